// The crank-angle windows opened the way the main window opens them: from the
// result tables (rod loads, cards) and the Table/Plots menu (torque effort),
// each showing the chosen throw or cylinder and leaving the kernel's record
// as it was when it closes.
#include "mainwindow/MainWindowFixture.h"
#include "GermanDesktop.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLocale>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstring>
#include <functional>

#include "mainwindow/DynamicWindows.h"
#include "graphs/dynamic/DynamicWindowParts.h"
#include "graphs/dynamic/frmDataOptions.h"
#include "graphs/dynamic/core/CurveDataExport.h"
#include "graphs/dynamic/core/PressureCards.h"
#include "graphs/dynamic/frmPVCards.h"
#include "graphs/dynamic/frmPVCardsControls.h"
#include "graphs/dynamic/frmRodLoads.h"
#include "graphs/dynamic/frmRodLoadsControls.h"
#include "graphs/dynamic/frmTorqueEffort.h"
#include "kernel/Kernel.h"
#include "kernel/Operating.h"
#include "kernel/Runs.h"
#include "graphs/dynamic/core/CrankAngleRuns.h"
#include "mainwindow/ModelFiles.h"
#include "mainwindow/OperatingPoint.h"
#include "mainwindow/TypedTwoStageUnit.h"
#include "mainwindow/frmMainControls.h"
#include "testsupport/MultiStageUnits.h"
#include "foundation/NumberTextQt.h"
#include "foundation/ToolWindows.h"

using namespace zolt;
using namespace zolt::testing;

namespace {

// Saves the window's picture when ZOLT_SCREENSHOTS names a folder.
void Screenshot(QWidget& w, const char* name)
{
    const QString dir = qEnvironmentVariable("ZOLT_SCREENSHOTS");
    if (!dir.isEmpty())
        w.grab().save(QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

// The two-stage unit analysed at 100 / 800 psig and 1000 RPM with weights on
// every throw.
void AnalysedUnit(frmMain& f)
{
    Kernel& K = f.Session.ModelKernel();
    test::BuildTwoStage(K);
    UnitData& U = K.Unit(1);
    U.Name = "Test Unit";
    U.MinRPM = 800;
    U.MaxRPM = 1200;
    test::GiveThrowsWeights(U, 60000, 40400);
    U.LoadSteps(1).Selected = U.LoadSteps(2).Selected = True;
    K.CrankAngleStepSetting = 5;
    K.CrankAngleStep = 5;
    test::SetPoint(K, 1000, 80, 100, 800, 1);
    U.Stages(1).PsPsig = 100;
    U.Stages(2).PdPsig = 800;
    f.chkOldRodLoads->setValue(vbUnchecked);
    Analysed(f); // after the edits, which lock the result tabs
    f.CurrentLoadStepValue = 1;
}

struct RecordFields {
    float net[4], pin[4], speed;
    CylinderData cyl2;
    void Take(const Kernel& K)
    {
        for (int t = 1; t <= 3; ++t) {
            net[t] = K.Unit(1).Throws(t).NetRLWeight;
            pin[t] = K.Unit(1).Throws(t).PinReversalWeight;
        }
        speed = K.CurSpeed;
        cyl2 = K.Unit(1).Cylinders(2);
    }
    void Compare(const Kernel& K) const
    {
        for (int t = 1; t <= 3; ++t) {
            QCOMPARE(K.Unit(1).Throws(t).NetRLWeight, net[t]);
            QCOMPARE(K.Unit(1).Throws(t).PinReversalWeight, pin[t]);
        }
        QCOMPARE(K.CurSpeed, speed);
        const CylinderData& c = K.Unit(1).Cylinders(2);
        for (auto [a, b] : {std::pair{&c.HE, &cyl2.HE}, std::pair{&c.CE, &cyl2.CE}}) {
            QCOMPARE(a->SuctionRf, b->SuctionRf);
            QCOMPARE(a->DischargeRfDeact, b->DischargeRfDeact);
            QCOMPARE(a->Clearance, b->Clearance);
            QCOMPARE(a->PsDropPer, b->PsDropPer);
            QCOMPARE(a->PdDropPer, b->PdDropPer);
        }
    }
};

} // namespace

class TestCrankAngleWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RegisterDynamicWindows(); }
    void init()
    {
        env = std::make_unique<MainWindowEnv>();
        w = LoadedWindow();
        AnalysedUnit(*w);
        Answer();
    }
    void cleanup()
    {
        w.reset();
        env.reset();
    }
    void rodLoadWindowShowsTheThrowAndPutsTheRecordBack();
    void rodLoadHalvesAreNamedUprightBesideThem();
    void rodLoadExportNamesTheSpeedOfItsForces();
    void rodLoadValueTypedOnTheThumbsPositionIsDrawn();
    void rodLoadWindowRunsTheThrowsWeightToEveryDigit();
    void pinReversalViewJudgesNetRodLoadsByTheReciprocatingWeight();
    void cardWindowShowsTheCylinderAndPutsTheRecordBack();
    void cardWindowReloadsTheCylinderOnEveryActivation();
    void crankAngleOffsetLastsForItsModelOnly();
    void cardDataAreOfTheCardShownWhenAsked();
    void cardAfterAWhatIfIsScaledToThePressuresOfTheRun();
    void whatIfRunsTheNumbersTheBoxesShow();
    void cardDataOfNoEndSaysNothingWasCopied();
    void whatIfCardKeepsItsPressuresWhenRedrawnAndInItsData();
    void rawDataOptionsStartFromTheirFirstChoicesEachShowing();
    void escapeLeavesTheCardAndTorqueWindowsOpen();
    void torqueWindowOpensFromTheMenuAndReports();
    void torqueInputsKeepTheirValuesInTheSession();
    void torqueInputsTakeTheDecimalKeyAndOnlyUSNumbersPasted();
    void torqueCurvesUseTheWeightsTypedBeforeTheLastAnalysis();
    void windowsLookedAtLeaveTheModelAsItWas();

private:
    std::unique_ptr<MainWindowEnv> env;
    std::unique_ptr<frmMain> w;
};

void TestCrankAngleWindows::rodLoadWindowShowsTheThrowAndPutsTheRecordBack()
{
    Kernel& K = w->Session.ModelKernel();
    RecordFields before;
    before.Take(K);
    QString throwCaption, top, reversal, weightBox;
    bool invalidShown = true;
    QString exported, invalidText, reversalTip, coveredCurve;
    WhenShown<frmRodLoads>([&](frmRodLoads& d) {
        throwCaption = d.lblThrowNum->Caption();
        top = d.lblYAxis(RodLoadsWindow::Axis::Top).Caption();
        invalidShown = d.lblInvalidConditions->isVisibleTo(&d);
        // A run that breaks a limit says which, under the caption.
        ThrowData& shown = K.Unit(1).Throws(2);
        const float keep = shown.MaxNetRLComp;
        shown.MaxNetRLComp = 1;
        d.DrawRodLoadGraph();
        invalidText = d.lblInvalidConditions->isVisibleTo(&d) ? d.lblInvalidConditions->Caption() : QString();
        Screenshot(d, "frmRodLoads_invalid");
        // The warning hides none of the three curves.
        const QRect banner = d.lblInvalidConditions->geometry();
        const float rpm2 = d.LastRun().RpmSquared;
        for (int a = 0; a <= 360; a += K.CrankAngleStep) {
            const float inertia = rpm2 * K.ThrowInertiaCoef(a), gas = K.ThrowGasForce(a);
            for (float force : {inertia, gas, inertia + gas}) {
                const QPoint at = d.Picture1->ToPixel(a, force).toPoint();
                if (banner.contains(at))
                    coveredCurve = QStringLiteral("%1 lbf at %2 deg").arg(force).arg(a);
            }
        }
        shown.MaxNetRLComp = keep;
        d.DrawRodLoadGraph();
        // A trial weight and the pin-reversal view redraw with the record's
        // weights put back after each run.
        d.txtRecipWeight->setText(QStringLiteral("450"));
        d.Option1(RodLoadsWindow::View::PinReversal).setValue(true);
        reversal = d.lblShowReversal->Caption();
        reversalTip = d.lblShowReversal->toolTip();
        weightBox = d.txtRecipWeight->Text();
        Screenshot(d, "frmRodLoads");
        // The curve data: confirmed, then the options dialog's OK.
        Answer({6});
        WhenShown<frmRLDataOptions>([](frmRLDataOptions& o) {
            o.Option1(DataOptionsWindow::Choice::TenDegrees).setValue(true);
            o.Command1->Press();
        });
        d.Command2->Press();
        exported = QApplication::clipboard()->text();
        d.Command1->Press();
    });
    w->ResultsGrid(Results::Throws).setRow(2);
    ResultsGridDblClick(*w, 1);

    QCOMPARE(throwCaption, QStringLiteral("Graph for Throw#: 2"));
    QCOMPARE(top, QStringLiteral("40,000"));
    QVERIFY(!invalidShown);
    QVERIFY2(invalidText.startsWith(QStringLiteral("Invalid Operating Conditions...\n")), qPrintable(invalidText));
    QVERIFY2(invalidText.contains(QStringLiteral("Net Rod Loads Exceeded.")), qPrintable(invalidText));
    QVERIFY2(coveredCurve.isEmpty(), qPrintable(coveredCurve));
    // The reversal says its step, and the results tables' step.
    QVERIFY2(reversalTip.contains(QStringLiteral("in 1° steps (the result tables use 5° steps)")), qPrintable(reversalTip));
    QVERIFY2(reversal.endsWith(QStringLiteral("°")) && reversal != QStringLiteral("360 °"), qPrintable(reversal));
    QCOMPARE(weightBox, QStringLiteral("320"));
    QVERIFY2(exported.startsWith(QStringLiteral("Header:\r\nRPM: \t1000\r\nThrow\t2\r\nForce:\tPin Reversals\r\n")),
             qPrintable(exported.left(80)));
    QCOMPARE(exported.count(QStringLiteral("\r\n")), 9 + 36);
    before.Compare(K);
    QCOMPARE(K.CrankAngleStep, 5);
    QCOMPARE(K.RodLoadThrow, -1);
}

// A speed typed beyond the slider's range draws nothing new; the curve data
// are those of a run at the speed their heading names, whatever the box held.
void TestCrankAngleWindows::rodLoadExportNamesTheSpeedOfItsForces()
{
    Kernel& K = w->Session.ModelKernel();
    QString exported, named, mismatch;
    float ranAt = 0;
    WhenShown<frmRodLoads>([&](frmRodLoads& d) {
        d.txtRPMs->setText(QStringLiteral("1300"));
        Answer({6});
        WhenShown<frmRLDataOptions>([](frmRLDataOptions& o) {
            o.Option1(DataOptionsWindow::Choice::TenDegrees).setValue(true);
            o.Command1->Press();
        });
        d.Command2->Press();
        exported = QApplication::clipboard()->text();
        const QStringList lines = exported.split(QStringLiteral("\r\n"));
        named = lines.value(1).section(QLatin1Char('\t'), 1);
        // The forces of a drawing at the named speed, formed from the
        // kernel's curves, against the exported figures.
        d.txtRPMs->setText(named);
        d.DrawRodLoadGraph();
        ranAt = d.LastRun().SpeedRpm;
        const float rpm2 = d.LastRun().RpmSquared;
        for (int i = 9; i < lines.size(); ++i) {
            if (lines[i].isEmpty())
                continue;
            const int a = lines[i].section(QLatin1Char('\t'), 0, 0).toInt();
            const double force = lines[i].section(QLatin1Char('\t'), 1).toDouble();
            const double expected = double(rpm2) * K.ThrowInertiaCoef(a) + K.ThrowGasForce(a);
            if (std::abs(force - expected) > 1.0 && mismatch.isEmpty())
                mismatch = QStringLiteral("%1 deg: %2 exported, %3 at %4 rpm").arg(a).arg(force).arg(expected).arg(ranAt);
        }
        d.Command1->Press();
    });
    w->ResultsGrid(Results::Throws).setRow(2);
    ResultsGridDblClick(*w, 1);

    QVERIFY2(exported.startsWith(QStringLiteral("Header:\r\nRPM: \t")), qPrintable(exported.left(40)));
    QCOMPARE(QLocale::c().toFloat(named), ranAt);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(exported.count(QStringLiteral("\r\n")), 9 + 36);
}

// A weight or speed typed in its box is drawn also when its slider's thumb
// stays where it stood (a weight within a thousandth of the last, a speed
// within half an rpm): the curves and the reversal are of the typed value.
void TestCrankAngleWindows::rodLoadValueTypedOnTheThumbsPositionIsDrawn()
{
    Kernel& K = w->Session.ModelKernel();
    float speedBefore = 0, speedTyped = 0, expectedSpeed = -1, inertiaBefore = 0, inertiaTyped = 0, savedWeight = 0;
    int thumbBefore = -1, thumbTyped = -2;
    WhenShown<frmRodLoads>([&](frmRodLoads& d) {
        savedWeight = ValVariant(d.txtRecipWeight->Text().toStdString());
        d.txtRPMs->setText(QString::number(d.HScroll3->Value()));
        d.DrawRodLoadGraph();
        speedBefore = d.LastRun().SpeedRpm;
        thumbBefore = d.HScroll3->Value();
        const bool up = thumbBefore < d.HScroll3->Max();
        expectedSpeed = up ? float(thumbBefore) + 0.4f : float(thumbBefore - 1) + 0.6f;
        d.txtRPMs->setText(up ? QString::number(thumbBefore) + QStringLiteral(".4")
                              : QString::number(thumbBefore - 1) + QStringLiteral(".6"));
        speedTyped = d.LastRun().SpeedRpm;
        thumbTyped = d.HScroll3->Value();
        inertiaBefore = K.ThrowInertiaCoef(0);
        d.txtRecipWeight->setText(QString::number(double(savedWeight) * 1.0005, 'f', 3));
        inertiaTyped = K.ThrowInertiaCoef(0);
        d.Command1->Press();
    });
    w->ResultsGrid(Results::Throws).setRow(2);
    ResultsGridDblClick(*w, 1);

    QVERIFY(savedWeight > 1);
    QCOMPARE(thumbTyped, thumbBefore);
    QCOMPARE(speedBefore, float(thumbBefore));
    QCOMPARE(speedTyped, expectedSpeed);
    QVERIFY2(std::abs(inertiaTyped / inertiaBefore - 1.0005f) < 1e-5f,
             qPrintable(QStringLiteral("%1 then %2").arg(inertiaBefore).arg(inertiaTyped)));
}

// The window opens on the throw's own weight, every digit of it, and the
// graph runs it (a weight shown to one place would run 123.5 lb for 123.456).
void TestCrankAngleWindows::rodLoadWindowRunsTheThrowsWeightToEveryDigit()
{
    Kernel& K = w->Session.ModelKernel();
    K.Unit(1).Throws(2).NetRLWeight = 123.456f;
    QString shown;
    float inertiaShown = 0, inertiaTyped = 0;
    WhenShown<frmRodLoads>([&](frmRodLoads& d) {
        shown = d.txtRecipWeight->Text();
        d.DrawRodLoadGraph();
        inertiaShown = K.ThrowInertiaCoef(0);
        d.txtRecipWeight->setText(QStringLiteral("123.456"));
        d.DrawRodLoadGraph();
        inertiaTyped = K.ThrowInertiaCoef(0);
        d.Command1->Press();
    });
    w->ResultsGrid(Results::Throws).setRow(2);
    ResultsGridDblClick(*w, 1);
    QCOMPARE(shown, QStringLiteral("123.456"));
    QCOMPARE(inertiaShown, inertiaTyped);
}

// The pin-reversal view draws the forces of the pin-reversal weight; the net
// rod loads are judged, as in the main window, by the reciprocating weight.
void TestCrankAngleWindows::pinReversalViewJudgesNetRodLoadsByTheReciprocatingWeight()
{
    Kernel& K = w->Session.ModelKernel();
    // A heavy pin-reversal weight: as the reciprocating weight it would
    // break the net rod-load limit.
    K.Unit(1).Throws(2).PinReversalWeight = 4000;
    QString gasInertia, pinReversal;
    const auto banner = [](frmRodLoads& d) {
        return d.lblInvalidConditions->isVisibleTo(&d) ? d.lblInvalidConditions->Caption() : QString();
    };
    WhenShown<frmRodLoads>([&](frmRodLoads& d) {
        gasInertia = banner(d);
        d.Option1(RodLoadsWindow::View::PinReversal).setValue(true);
        pinReversal = banner(d);
        d.Command1->Press();
    });
    w->ResultsGrid(Results::Throws).setRow(2);
    ResultsGridDblClick(*w, 1);

    QVERIFY2(!gasInertia.contains(QStringLiteral("Net Rod Loads Exceeded.")), qPrintable(gasInertia));
    QVERIFY2(!pinReversal.contains(QStringLiteral("Net Rod Loads Exceeded.")), qPrintable(pinReversal));
}

void TestCrankAngleWindows::rodLoadHalvesAreNamedUprightBesideThem()
{
    QStringList faults;
    WhenShown<frmRodLoads>([&](frmRodLoads& d) {
        const QRect picture(d.Picture1->mapTo(&d, QPoint(0, 0)), d.Picture1->size());
        const struct {
            const char* name;
            QString word;
            bool upper;
        } halves[] = {{"Image4", QStringLiteral("Tension"), true}, {"Image5", QStringLiteral("Compression"), false}};
        for (const auto& h : halves) {
            auto* v = d.findChild<VerticalWord*>(QLatin1String(h.name));
            if (!v || !v->isVisibleTo(&d)) {
                faults << QStringLiteral("%1 not shown").arg(QLatin1String(h.name));
                continue;
            }
            const QString tag = QStringLiteral("%1 \"%2\": ").arg(QLatin1String(h.name), v->Caption());
            if (v->Caption() != h.word)
                faults << tag + QStringLiteral("wrong word");
            // Tall enough for the whole word, and the word painted upright.
            if (v->height() < QFontMetrics(v->font()).horizontalAdvance(h.word))
                faults << tag + QStringLiteral("%1 px tall, shorter than the word").arg(v->height());
            const QImage img = v->grab().toImage();
            QRect ink;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (qGray(img.pixel(x, y)) < 128)
                        ink |= QRect(x, y, 1, 1);
            if (ink.height() < 2 * ink.width())
                faults << tag + QStringLiteral("ink %1x%2 is not upright").arg(ink.width()).arg(ink.height());
            // Left of the picture, beside its own half.
            const QRect at(v->mapTo(&d, QPoint(0, 0)), v->size());
            if (at.right() >= picture.left())
                faults << tag + QStringLiteral("not left of the picture");
            const int zero = picture.center().y();
            const int top = h.upper ? picture.top() : zero, bottom = h.upper ? zero : picture.bottom();
            if (at.top() < top || at.bottom() > bottom)
                faults << tag + QStringLiteral("%1..%2 outside its half of %3..%4")
                                    .arg(at.top()).arg(at.bottom()).arg(picture.top()).arg(picture.bottom());
        }
        d.Command1->Press();
    });
    w->ResultsGrid(Results::Throws).setRow(1);
    ResultsGridDblClick(*w, 1);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
}

void TestCrankAngleWindows::cardWindowShowsTheCylinderAndPutsTheRecordBack()
{
    Kernel& K = w->Session.ModelKernel();
    RecordFields before;
    before.Take(K);
    QString cylinder, offset, frame, pressureTitle;
    int phaseWhileOpen = 0;
    bool stayed = false;
    QList<MsgBoxScript::Call> warnings;
    WhenShown<frmPVCards>([&](frmPVCards& d) {
        cylinder = d.lblCylNum->Caption();
        pressureTitle = d.Label8->Caption();
        frame = d.fraDynamic->Caption();
        d.HScroll2(HESuctionRf).setValue(60);
        d.HScroll2(DropIn).setValue(7);
        d.Text1(HEFixedClearance).setText(QStringLiteral("0"));
        int enter = vbKey::Return;
        d.Text1_KeyPress(HEFixedClearance, enter);
        d.txtCrankAngleOffset->setText(QStringLiteral("60"));
        d.CrankAngleOffset();
        offset = d.txtCrankAngleOffset->Text();
        phaseWhileOpen = K.CrankPhaseDeg;
        Screenshot(d, "frmPVCards");
        d.Option1(PVCardsWindow::Card::PressureTime).setValue(true);
        Screenshot(d, "frmPVCards_PT");
        Answer({2}); // Cancel to the offset warning keeps the window
        d.Command1->Press();
        stayed = d.isVisible();
        Answer();
        d.Command1->Press();
        warnings = MsgBoxScript::Calls();
    });
    w->ResultsGrid(Results::CylinderEnds).setRow(3);
    ResultsGridDblClick(*w, 2);

    QCOMPARE(cylinder, QStringLiteral("Cylinder: #2"));
    QCOMPARE(pressureTitle, QStringLiteral("P r e s s u r e "));
    QCOMPARE(frame, QStringLiteral(" Dynamic Analysis: "));
    QCOMPARE(offset, QStringLiteral("45"));
    QCOMPARE(phaseWhileOpen, 45);
    QVERIFY(stayed);
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(warnings[0].text, QStringLiteral("Crank Angle Offset not zero! This will affect future calculations and "
                                              "graphs.\r\n\r\nRedo draw graphs to see changes!"));
    QCOMPARE(warnings[0].header, QStringLiteral("Zolt Warning:"));
    QCOMPARE(K.CrankPhaseDeg, 45); // the phase stays in force, unlike the what-if values
    before.Compare(K);
    QCOMPARE(K.PVCardCylinder, -1);
    QCOMPARE(K.CrankAngleStep, 5);
}

void TestCrankAngleWindows::crankAngleOffsetLastsForItsModelOnly()
{
    // The offset tried in the card window stays in force when it closes (the
    // user is warned): the model's later rod loads are those of a fresh
    // computation at that offset.  The next model starts without it.
    Kernel& K = w->Session.ModelKernel();
    RunLoadStep(K, 1, true, true); // the rod loads the result tables show
    WhenShown<frmPVCards>([&](frmPVCards& d) {
        d.txtCrankAngleOffset->setText(QStringLiteral("20"));
        d.CrankAngleOffset();
        Answer(); // OK to the offset warning
        d.Command1->Press();
    });
    w->ResultsGrid(Results::CylinderEnds).setRow(3);
    ResultsGridDblClick(*w, 2);
    QCOMPARE(K.CrankPhaseDeg, 20);
    const auto rodLoads = [](Kernel& k) {
        RunLoadStep(k, 1, true, true);
        QList<float> loads;
        for (int t = 1; t <= k.NumThrows; ++t) {
            const ThrowData& th = k.Unit(1).Throws(t);
            loads << th.NetLoadComp << th.NetLoadTens << th.PinLoadComp << th.PinLoadTens
                  << float(th.ReversalDegComp) << float(th.ReversalDegTens);
        }
        return loads;
    };
    auto left = std::make_unique<Kernel>(K);
    auto fresh = std::make_unique<Kernel>(K);
    fresh->TrigValid = false;
    MarkThrowsForRecalc(*fresh, -1);
    QCOMPARE(rodLoads(*left), rodLoads(*fresh));

    w->Session.ModelChanged = false;
    NewModelCommand(*w);
    QCOMPARE(K.CrankPhaseDeg, 0);
}

void TestCrankAngleWindows::cardDataAreOfTheCardShownWhenAsked()
{
    // A what-if card is shown when "&Raw Data" is pressed.  Coming back from
    // the question or the options dialog reloads the cylinder, and the
    // desktop may report that before the data are read: the clipboard still
    // gets the card that was shown.
    Kernel& K = w->Session.ModelKernel();
    QString whatIf, reloaded, exported;
    bool active = false;
    WhenShown<frmPVCards>([&](frmPVCards& d) {
        d.activateWindow();
        active = QTest::qWaitForWindowActive(&d);
        d.HScroll2(DropIn).setValue(15);
        const UnitData& U = K.Unit(1);
        PVCardExport e;
        e.Header = false;
        e.Step = 10;
        e.RodRatio = U.ConRodLengthIn / U.StrokeIn;
        const auto text = [&e](const Kernel& k) {
            const DegreeTable he = k.PVCardCurve1, ce = k.PVCardCurve2;
            e.HE = &he;
            e.CE = &ce;
            return QString::fromStdString(PVCardExportText(e).value_or(std::string()));
        };
        whatIf = text(K);
        Answer({6});
        WhenShown<frmPVDataOptions>([&](frmPVDataOptions& o) {
            d.activateWindow();
            active = active && QTest::qWaitForWindowActive(&d);
            o.Option1(DataOptionsWindow::Choice::TenDegrees).setValue(true);
            o.Check1->setValue(vbUnchecked);
            o.Command1->Press();
        });
        d.Command2->Press();
        exported = QApplication::clipboard()->text();
        reloaded = text(K);
        d.Command1->Press();
    });
    w->ResultsGrid(Results::CylinderEnds).setRow(1);
    ResultsGridDblClick(*w, 2);
    QVERIFY(active);
    QVERIFY(whatIf != reloaded);
    QCOMPARE(exported, whatIf);
}

void TestCrankAngleWindows::cardAfterAWhatIfIsScaledToThePressuresOfTheRun()
{
    // Larger drops move the cylinder's suction and discharge pressures apart;
    // the card drawn after the run takes its scale and reference lines from
    // them, not from the values put back after it.
    Kernel& K = w->Session.ModelKernel();
    QStringList after, expected;
    WhenShown<frmPVCards>([&](frmPVCards& d) {
        d.HScroll2(DropIn).setValue(20);
        // The run of the next change on a copy of the kernel, its range
        // taken while the run's values are in the record.
        PVWhatIfValues trial{};
        for (int i = 0; i < PVWhatIfBoxCount; ++i)
            trial[static_cast<std::size_t>(i)] = ValVariant(d.Text1(i).Text());
        trial[DropOut] = 20;
        const int c = K.PVCardCylinder;
        auto copy = std::make_unique<Kernel>(K);
        PVCardRange range;
        RunPVCardWhatIf(*copy, c, d.CurrLoadstep, trial, d.ValuesAtSelection(), [&](int) {
            range = CardRange(*copy, c, copy->PVCardCurve1, copy->PVCardCurve2, copy->CrankAngleStep);
        });
        const float div = (range.Top - range.Bottom) / 4;
        for (int i = PVCardsWindow::Axis::First; i <= PVCardsWindow::Axis::Last; ++i)
            expected << FormatUS(i == PVCardsWindow::Axis::Last ? range.Top : range.Bottom + static_cast<float>(i) * div,
                                 "##,##0.0");
        d.HScroll2(DropOut).setValue(20);
        for (int i = PVCardsWindow::Axis::First; i <= PVCardsWindow::Axis::Last; ++i)
            after << d.lblYAxis(i).Caption();
        d.Command1->Press();
    });
    w->ResultsGrid(Results::CylinderEnds).setRow(3);
    ResultsGridDblClick(*w, 2);
    QCOMPARE(after, expected);
}

void TestCrankAngleWindows::whatIfRunsTheNumbersTheBoxesShow()
{
    // A number typed into a what-if box and ended by Enter runs as typed,
    // not as the whole step of its slider; a crank-angle offset runs the
    // cylinder with the numbers the boxes show.  The card drawn is the one a
    // run of those numbers gives.
    Kernel& K = w->Session.ModelKernel();
    K.Unit(1).Cylinders(2).HE.SuctionRf = 3.7f; // between two slider steps
    struct Case {
        const char* name;
        int box;          //!< -1: the crank-angle offset
        const char* text;
    };
    const Case cases[] = {
        {"Rf between slider steps", HESuctionRf, "2.5"},
        {"clearance in hundredths", HEFixedClearance, "12.34"},
        {"Rf beyond the slider", CEDischargeRf, "612.5"},
        {"drop between slider steps", DropOut, "3.5"},
        {"crank-angle offset", -1, "10"},
    };
    QStringList faults;
    WhenShown<frmPVCards>([&](frmPVCards& d) {
        for (const Case& c : cases) {
            PVWhatIfValues trial{};
            const QString shownBefore = d.Text1(HESuctionRf).Text();
            if (c.box >= 0)
                d.Text1(c.box).setText(QString::fromLatin1(c.text));
            for (int i = 0; i < PVWhatIfBoxCount; ++i)
                trial[static_cast<std::size_t>(i)] = ValVariant(d.Text1(i).Text());
            auto copy = std::make_unique<Kernel>(K);
            if (c.box < 0) {
                copy->CrankPhaseDeg = 10;
                MarkThrowsForRecalc(*copy, -1);
            }
            RunPVCardWhatIf(*copy, copy->PVCardCylinder, d.CurrLoadstep, trial, d.ValuesAtSelection());
            if (c.box >= 0) {
                int enter = vbKey::Return;
                d.Text1_KeyPress(c.box, enter);
            } else {
                d.txtCrankAngleOffset->setText(QString::fromLatin1(c.text));
                d.CrankAngleOffset();
            }
            const int box = c.box >= 0 ? c.box : int(HESuctionRf);
            const QString expectedText = c.box >= 0 ? QString::fromLatin1(c.text) : shownBefore;
            if (d.Text1(box).Text() != expectedText)
                faults << QStringLiteral("%1: the box shows \"%2\" after the run, not \"%3\"")
                              .arg(QLatin1String(c.name), d.Text1(box).Text(), expectedText);
            for (int a = 0; a <= 360; ++a)
                if (K.PVCardCurve1(a) != copy->PVCardCurve1(a) || K.PVCardCurve2(a) != copy->PVCardCurve2(a)) {
                    faults << QStringLiteral("%1: the card at %2 deg is %3 / %4 psig, the numbers shown give %5 / %6")
                                  .arg(QLatin1String(c.name)).arg(a)
                                  .arg(double(K.PVCardCurve1(a))).arg(double(K.PVCardCurve2(a)))
                                  .arg(double(copy->PVCardCurve1(a))).arg(double(copy->PVCardCurve2(a)));
                    break;
                }
        }
        d.txtCrankAngleOffset->setText(QStringLiteral("0"));
        d.CrankAngleOffset();
        d.Command1->Press();
    });
    w->ResultsGrid(Results::CylinderEnds).setRow(3);
    ResultsGridDblClick(*w, 2);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QCOMPARE(K.Unit(1).Cylinders(2).HE.SuctionRf, 3.7f);
}

void TestCrankAngleWindows::cardDataOfNoEndSaysNothingWasCopied()
{
    // With the header asked for and neither end shown there are no curve
    // data: the clipboard keeps what it held, and the user is told, so that
    // it is not pasted for this card.
    QApplication::clipboard()->setText(QStringLiteral("held before"));
    QList<MsgBoxScript::Call> told;
    QString clip;
    WhenShown<frmPVCards>([&](frmPVCards& d) {
        d.chkHE->setValue(vbUnchecked);
        d.chkCE->setValue(vbUnchecked);
        Answer({6});
        WhenShown<frmPVDataOptions>([](frmPVDataOptions& o) { o.Command1->Press(); });
        d.Command2->Press();
        told = MsgBoxScript::Calls();
        clip = QApplication::clipboard()->text();
        Answer();
        d.Command1->Press();
    });
    w->ResultsGrid(Results::CylinderEnds).setRow(1);
    ResultsGridDblClick(*w, 2);
    QCOMPARE(clip, QStringLiteral("held before"));
    QCOMPARE(told.size(), 2); // the question, then the note
    QVERIFY2(told[1].text.startsWith(QStringLiteral("No curve data were copied")), qPrintable(told[1].text));
}

void TestCrankAngleWindows::whatIfCardKeepsItsPressuresWhenRedrawnAndInItsData()
{
    // After a what-if of the discharge drop the record holds the pressures
    // as selected again; the card shown is still the what-if's.  Drawn as a
    // pressure-time card, its scale and reference lines stay those of the
    // run, and its data name the run's discharge and suction pressures.
    Kernel& K = w->Session.ModelKernel();
    QStringList afterRun, redrawn;
    QString pdLine, psLine, expectedPd, expectedPs;
    WhenShown<frmPVCards>([&](frmPVCards& d) {
        PVWhatIfValues trial{};
        for (int i = 0; i < PVWhatIfBoxCount; ++i)
            trial[static_cast<std::size_t>(i)] = ValVariant(d.Text1(i).Text());
        trial[DropOut] = 20;
        const int c = K.PVCardCylinder;
        auto copy = std::make_unique<Kernel>(K);
        RunPVCardWhatIf(*copy, c, d.CurrLoadstep, trial, d.ValuesAtSelection(), [&](int) {
            const CylinderData& cyl = copy->Unit(1).Cylinders(c);
            expectedPd = FormatUS(std::max(cyl.HE.PdPsig, cyl.CE.PdPsig), "###0.0");
            expectedPs = FormatUS(std::min(cyl.HE.PsPsig, cyl.CE.PsPsig), "###0.0");
        });
        d.HScroll2(DropOut).setValue(20);
        for (int i = PVCardsWindow::Axis::First; i <= PVCardsWindow::Axis::Last; ++i)
            afterRun << d.lblYAxis(i).Caption();
        d.Option1(PVCardsWindow::Card::PressureTime).setValue(true);
        for (int i = PVCardsWindow::Axis::First; i <= PVCardsWindow::Axis::Last; ++i)
            redrawn << d.lblYAxis(i).Caption();
        Answer({6});
        WhenShown<frmPVDataOptions>([](frmPVDataOptions& o) { o.Command1->Press(); });
        d.Command2->Press();
        for (const QString& line : QApplication::clipboard()->text().split(QStringLiteral("\r\n"))) {
            if (line.startsWith(QStringLiteral("Pd: \t")))
                pdLine = line;
            if (line.startsWith(QStringLiteral("Ps: \t")))
                psLine = line;
        }
        Answer();
        d.Command1->Press();
    });
    w->ResultsGrid(Results::CylinderEnds).setRow(3);
    ResultsGridDblClick(*w, 2);
    QCOMPARE(redrawn, afterRun);
    QCOMPARE(pdLine, QStringLiteral("Pd: \t") + expectedPd + QStringLiteral("\t psig"));
    QCOMPARE(psLine, QStringLiteral("Ps: \t") + expectedPs);
}

void TestCrankAngleWindows::rawDataOptionsStartFromTheirFirstChoicesEachShowing()
{
    // The dialog is closed by OK or Cancel: each showing starts from
    // "Combined Forces", "1 degree" and the header, while the choices read by
    // the caller keep their last values.
    using namespace DataOptionsWindow;
    frmRLDataOptions o;
    WhenShown<frmRLDataOptions>([](frmRLDataOptions& d) {
        d.Option1(Choice::GasOnly).setValue(true);
        d.Option1(Choice::TenDegrees).setValue(true);
        d.Check1->setValue(vbUnchecked);
        d.Command1->Press();
    });
    o.exec();
    QCOMPARE(o.Options2, 1);
    QCOMPARE(o.Options3, 2);
    QCOMPARE(o.Options4, 0);
    bool combined = false, oneDegree = false, header = false;
    WhenShown<frmRLDataOptions>([&](frmRLDataOptions& d) {
        combined = d.Option1(Choice::Combined).Value();
        oneDegree = d.Option1(Choice::OneDegree).Value();
        header = d.Check1->Value() == vbChecked;
        d.Command2->Press();
    });
    o.exec();
    QVERIFY(combined);
    QVERIFY(oneDegree);
    QVERIFY(header);
    QVERIFY(o.Canceled);
    QCOMPARE(o.Options2, 1);
    QCOMPARE(o.Options3, 2);
}

void TestCrankAngleWindows::escapeLeavesTheCardAndTorqueWindowsOpen()
{
    // None of these windows has a Cancel button: Escape closes nothing, and
    // the torque inputs typed stay in their boxes.
    Kernel& K = w->Session.ModelKernel();
    frmPVCards cards(K, w.get());
    cards.CurrLoadstep = 1;
    cards.show();
    QTest::keyClick(&cards, Qt::Key_Escape);
    QVERIFY(cards.isVisible());
    cards.Command1->Press();
    QVERIFY(!cards.isVisible());

    CrankOffsets offsets{};
    frmTorqueEffort torque(K, 1, offsets, w.get());
    torque.show();
    QTest::keyClick(&torque, Qt::Key_Escape);
    QVERIFY(torque.isVisible());

    Array1<float, 1, 12> weights{}, crank{};
    frmTorqueEffortInputs inputs(weights, crank, w.get());
    inputs.show();
    QCOMPARE(inputs.minimumSize(), inputs.maximumSize()); // a fixed border: it cannot be resized
    inputs.Text1(0).setText(QStringLiteral("300"));
    QTest::keyClick(&inputs.Text1(0), Qt::Key_Escape);
    QVERIFY(inputs.isVisible());
    inputs.cmdOK->Press();
    QCOMPARE(weights(1), 300.0f);
}

void TestCrankAngleWindows::cardWindowReloadsTheCylinderOnEveryActivation()
{
    // A value typed into a what-if box does not survive a visit to another
    // window: coming back reloads the boxes from the cylinder.
    QString shown, typed, afterVisit;
    bool active = false;
    WhenShown<frmPVCards>([&](frmPVCards& d) {
        d.activateWindow();
        active = QTest::qWaitForWindowActive(&d);
        shown = d.Text1(HESuctionRf).Text();
        d.Text1(HESuctionRf).setText(QStringLiteral("77"));
        typed = d.Text1(HESuctionRf).Text();
        {
            QDialog other; // as a message box comes up over the window
            other.setWindowModality(Qt::ApplicationModal);
            other.show();
            other.activateWindow();
            active = active && QTest::qWaitForWindowActive(&other);
        }
        d.activateWindow();
        active = active && QTest::qWaitForWindowActive(&d);
        afterVisit = d.Text1(HESuctionRf).Text();
        d.Command1->Press();
    });
    w->ResultsGrid(Results::CylinderEnds).setRow(1);
    ResultsGridDblClick(*w, 2);
    QVERIFY(active);
    QVERIFY(!shown.isEmpty());
    QCOMPARE(typed, QStringLiteral("77"));
    QCOMPARE(afterVisit, shown);
}

void TestCrankAngleWindows::torqueWindowOpensFromTheMenuAndReports()
{
    Kernel& K = w->Session.ModelKernel();
    w->Combo1(Combo::PinReversalIncrement).setListIndex(2);
    Analysed(*w);
    K.CrankAngleStep = 1;
    w->Session.TorqueEffort.CrankOffsetDeg(2) = 180;
    // The weights as typed in the input window (the opening check reads them).
    for (int t = 1; t <= K.NumThrows; ++t)
        w->Session.TorqueEffort.ConRodRecipWt(t) = K.Unit(1).Throws(t).ConRodRecipWt;
    RecordFields before;
    before.Take(K);
    QString results, report;
    int throws = 0;
    float axisTop = 0;
    WhenShown<frmTorqueEffort>([&](frmTorqueEffort& d) {
        results = d.txtResults->Text();
        throws = d.Table().Throws;
        axisTop = d.AxisTop();
        d.chkHarmonics->setValue(vbChecked);
        Screenshot(d, "frmTorqueEffort");
        Answer();
        d.Command2->Press();
        report = QApplication::clipboard()->text();
        // Every computation put the trial weights back (the main window
        // re-evaluates its own point once the window has closed).
        before.Compare(K);
        d.accept();
    });
    w->mnuTablesAndPlots(8).Press();

    QVERIFY2(results.startsWith(QStringLiteral("MAX=")) && results.contains(QStringLiteral("MEAN=")), qPrintable(Shown().join("|")));
    QCOMPARE(throws, 3);
    QVERIFY(axisTop > 0);
    QCOMPARE(report.count(QStringLiteral("FIRST 24 HARMONICS:")), 4);
    QVERIFY(report.startsWith(QStringLiteral("Unit:\tTest Unit\r\n")));
    QVERIFY(report.contains(QStringLiteral("Throw #2 Offset:\t180\tdegrees\r\n")));
    QVERIFY(report.contains(QStringLiteral("\r\n\r\nHarmonics Just for Throw #\t3\r\n")));
    QVERIFY(Shown().contains(QStringLiteral("Harmonic table/Report copied to Windows Clipboard.")));
}

void TestCrankAngleWindows::torqueInputsKeepTheirValuesInTheSession()
{
    w->Session.TorqueEffort.ConRodRecipWt(1) = 80;
    QString shown;
    WhenShown<frmTorqueEffortInputs>([&](frmTorqueEffortInputs& d) {
        shown = d.Text1(0).Text();
        d.Text1(2).setText(QStringLiteral("95.5"));
        d.Text1(23).setText(QStringLiteral("-30"));
        d.cmdOK->Press();
    });
    QVERIFY(OpenCommandWindow(QStringLiteral("frmTorqueEffortInputs"), w.get(), true));
    QCOMPARE(shown, QStringLiteral(" 80"));
    QCOMPARE(w->Session.TorqueEffort.ConRodRecipWt(2), 95.5f);
    QCOMPARE(w->Session.TorqueEffort.CrankOffsetDeg(12), -30.0f);
}

void TestCrankAngleWindows::torqueInputsTakeTheDecimalKeyAndOnlyUSNumbersPasted()
{
    // On a German keyboard the decimal key types ",": a weight typed 150,5
    // is 150.5 lbm (not 1505), an offset 22,5 degrees 22.5.  A pasted text
    // that is no US number goes in not at all, with a message.
    test::GermanDesktop german;
    Array1<float, 1, 12> weights{}, crank{};
    frmTorqueEffortInputs inputs(weights, crank, w.get());
    inputs.show();
    const auto typed = [&](int box, const char* keys, bool keypad) {
        TextBox& t = inputs.Text1(box);
        t.setFocus();
        t.selectAll();
        for (const char* k = keys; *k; ++k)
            QTest::keyClick(&t, *k, *k == ',' && keypad ? Qt::KeypadModifier : Qt::NoModifier);
    };
    typed(0, "150,5", false);
    typed(1, "22,5", true);
    typed(2, "-7,25", false);
    QCOMPARE(inputs.Text1(0).Text(), QStringLiteral("150.5"));
    QCOMPARE(inputs.Text1(1).Text(), QStringLiteral("22.5"));
    for (const char* pasted : {"15,5", "1.234,5", "1,5E3"}) {
        Answer({1});
        inputs.Text1(4).setText(QStringLiteral("99"));
        inputs.Text1(4).selectAll();
        inputs.Text1(4).PasteTyped(QString::fromLatin1(pasted));
        QCOMPARE(inputs.Text1(4).Text(), QStringLiteral("99"));
        QCOMPARE(MsgBoxScript::Calls().size(), 1);
        QVERIFY2(MsgBoxScript::Calls().front().text.contains(QString::fromLatin1(pasted)), pasted);
    }
    Answer();
    inputs.Text1(5).selectAll();
    inputs.Text1(5).PasteTyped(QStringLiteral("1,234.5"));
    QCOMPARE(inputs.Text1(5).Text(), QStringLiteral("1234.5"));
    inputs.cmdOK->Press();
    QCOMPARE(weights(1), 150.5f);
    QCOMPARE(crank(1), 22.5f);
    QCOMPARE(weights(2), -7.25f);
    QCOMPARE(weights(3), 99.0f);
    QCOMPARE(crank(3), 1234.5f);
}

void TestCrankAngleWindows::torqueCurvesUseTheWeightsTypedBeforeTheLastAnalysis()
{
    // A unit typed on the window and analysed at 1-degree steps, without
    // connecting-rod weights (600 lbm pin-reversal weight on both throws).
    w = LoadedWindow();
    TypeTwoStageUnit(*w);
    w->Combo1(Combo::PinReversalIncrement).setListIndex(2);
    Answer();
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text()));

    const auto typeWeights = [&](bool ok) {
        WhenShown<frmTorqueEffortInputs>([ok](frmTorqueEffortInputs& d) {
            d.Text1(0).setText(QStringLiteral("300"));
            d.Text1(2).setText(QStringLiteral("150"));
            d.Text1(3).setText(QStringLiteral("180"));
            ok ? d.cmdOK->Press() : void(d.reject());
        });
        w->Command1(Cmd1::TorqueEffortItems).Press();
    };
    // The close box discards the weights: the results stay.
    typeWeights(false);
    QVERIFY(w->SSTab1->TabEnabled(MainTab::Performance));
    // OK: the weights are an edit of the model, which the next analysis takes.
    w->Session.ModelChanged = false;
    typeWeights(true);
    QVERIFY(w->Session.ModelChanged);
    QVERIFY(!w->SSTab1->TabEnabled(MainTab::Performance));
    w->Form_KeyDown(vbKey::F10, 0);
    QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text()));

    QString report;
    WhenShown<frmTorqueEffort>([&](frmTorqueEffort& d) {
        Answer();
        d.Command2->Press();
        report = QApplication::clipboard()->text();
        d.accept();
    });
    w->mnuTablesAndPlots(8).Press();
    QVERIFY2(report.contains(QStringLiteral("Throw #1 Weight:\t900.00\tlbm\r\n")), qPrintable(report.left(600)));
    QVERIFY2(report.contains(QStringLiteral("Throw #2 Weight:\t750.00\tlbm\r\n")), qPrintable(report.left(600)));
    QVERIFY(report.contains(QStringLiteral("Throw #2 Offset:\t180\tdegrees\r\n")));
}

//! The fields where two unit records differ, as "Throws(2)+40", for a report.
static QStringList RecordDifferences(const UnitData& a, const UnitData& b)
{
    const auto* pa = reinterpret_cast<const unsigned char*>(&a);
    const auto* pb = reinterpret_cast<const unsigned char*>(&b);
    const auto at = [&a](const void* p) { return reinterpret_cast<const unsigned char*>(p) - reinterpret_cast<const unsigned char*>(&a); };
    struct Block {
        const char* name;
        std::ptrdiff_t start, size;
        int count;
    };
    const Block blocks[] = {{"Cylinders", at(&a.Cylinders(1)), std::ptrdiff_t(sizeof(CylinderData)), 10},
                            {"Stages", at(&a.Stages(1)), std::ptrdiff_t(sizeof(StageData)), 6},
                            {"Throws", at(&a.Throws(1)), std::ptrdiff_t(sizeof(ThrowData)), 10}};
    QStringList out;
    for (std::ptrdiff_t i = 0; i < std::ptrdiff_t(sizeof(UnitData)); i += 4) {
        if (std::memcmp(pa + i, pb + i, std::min<std::ptrdiff_t>(4, std::ptrdiff_t(sizeof(UnitData)) - i)) == 0)
            continue;
        QString field = QStringLiteral("UnitData+%1").arg(i);
        for (const Block& k : blocks)
            if (i >= k.start && i < k.start + k.size * k.count)
                field = QStringLiteral("%1(%2)+%3").arg(QLatin1String(k.name)).arg((i - k.start) / k.size + 1).arg((i - k.start) % k.size);
        out << field;
    }
    return out;
}

void TestCrankAngleWindows::windowsLookedAtLeaveTheModelAsItWas()
{
    // Each crank-angle window, opened by name and left without typing, leaves the model as a twin that was never
    // looked at: the same record, the same next run, no change marked.
    Kernel& K = w->Session.ModelKernel();
    w->Combo1(Combo::PinReversalIncrement).setListIndex(2);
    for (int t = 1; t <= K.NumThrows; ++t)
        w->Session.TorqueEffort.ConRodRecipWt(t) = K.Unit(1).Throws(t).ConRodRecipWt;
    Analysed(*w);
    const std::pair<const char*, std::function<void()>> opens[] = {
        {"card window", [&] {
             WhenShown<frmPVCards>([](frmPVCards& d) { d.Command1->Press(); });
             OpenCommandWindow(QStringLiteral("frmPVCards"), w.get(), true);
         }},
        {"rod-load window", [&] {
             WhenShown<frmRodLoads>([](frmRodLoads& d) { d.Command1->Press(); });
             OpenCommandWindow(QStringLiteral("frmRodLoads"), w.get(), true);
         }},
        {"torque window", [&] {
             WhenShown<frmTorqueEffort>([](frmTorqueEffort& d) { d.accept(); });
             OpenCommandWindow(QStringLiteral("frmTorqueEffort"), w.get(), true);
         }},
    };
    for (const auto& [what, open] : opens) {
        const auto twin = std::make_unique<Kernel>(K);
        open();
        QVERIFY2(RecordDifferences(K.Unit(1), twin->Unit(1)).isEmpty(),
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(what), RecordDifferences(K.Unit(1), twin->Unit(1)).mid(0, 12).join(", "))));
        QVERIFY2(!w->Session.ModelChanged, what);
        QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), what);
        for (int ls = 1; ls <= 2; ++ls) {
            RunLoadStep(K, ls, true, true);
            RunLoadStep(*twin, ls, true, true);
            QCOMPARE(K.LastLoad, twin->LastLoad);
            QVERIFY2(RecordDifferences(K.Unit(1), twin->Unit(1)).isEmpty(),
                     qPrintable(QStringLiteral("%1, next run: %2").arg(QLatin1String(what), RecordDifferences(K.Unit(1), twin->Unit(1)).mid(0, 12).join(", "))));
        }
    }
}

QTEST_MAIN(TestCrankAngleWindows)
#include "tst_crankangle_windows.moc"

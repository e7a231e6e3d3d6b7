// The analysis command end to end on the main window: a two-stage unit typed
// into the boxes and tables analyses, unlocks the result tabs and reaches the
// kernel's unit record as typed; a second F10 only shows the results; an
// invalid unit lists its problems and keeps the tabs locked; an edit locks the
// tabs again.
#include "MainWindowFixture.h"
#include "mainwindow/ModelFiles.h"
#include "TypedTwoStageUnit.h"
#include "GermanDesktop.h"

#include "files/KernelFile.h"
#include "foundation/core/NumberText.h"
#include "kernel/Kernel.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/ModelAnalysis.h"
#include "mainwindow/PointLine.h"
#include "mainwindow/UnitEntryWindow.h"
#include "mainwindow/frmMainControls.h"
#include "platform/CommonDialog.h"

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <QColor>
#include <QFile>
#include <QTest>
#include <functional>
#include <tuple>

using namespace zolt;
using namespace zolt::testing;

namespace {

void PressF10(frmMain& w) { w.Form_KeyDown(vbKey::F10, 0); }

//! Exports the window's analysed unit, with `edit` applied to the record,
//! as a kernel file and imports that file again.
void ReimportAnalysedUnit(frmMain& w, const QString& path, const std::function<void(UnitData&)>& edit)
{
    Kernel& K = w.Session.ModelKernel();
    edit(K.Unit(1));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(QByteArray::fromStdString(KernelFileText(K, w.Session.Companions, KernelWriteOptions{})));
    out.close();
    w.Session.ModelChanged = false; // New clears the model without asking
    FileDialogScript::Push(path);
    Answer();
    ImportQorKernelFile(w);
    QVERIFY(Shown().join(QLatin1Char('|')).contains(QStringLiteral("Qor Kernel File successfully loaded.")));
}

// Notes whether the hourglass showed when a control's tool tip was last set.
struct BusyProbe : QObject {
    bool seen = false, busy = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::ToolTipChange) {
            seen = true;
            busy = QApplication::overrideCursor() != nullptr;
        }
        return false;
    }
};

} // namespace

class TestAnalysis : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        env = std::make_unique<MainWindowEnv>();
        // The gas tab works out mixtures from the installed component table
        // (the environment puts it into the program folder).
        QVERIFY(QFile::exists(env->program + QStringLiteral("Gases.DAT")));
    }
    void cleanup()
    {
        w.reset();
        env.reset();
    }
    void typedUnitAnalysesAndReachesTheRecord();
    void rodLoadStatusFollowsThePointShown();
    void nistStageWithoutCoefficientsIsRefused();
    void typedUnitAnalysesAlikeOnADecimalCommaDesktop();
    void grossFactorTheAnalysisCannotTakeIsRefusedBeforeItRuns();
    void repeatedPressesOnOneModelLeaveTheNextModelsWarningsShown();
    void importedUnitKeepsItsValuesWhenItsMakerOrCoolerBoxChanges();
    void invalidUnitListsItsProblems();
    void unwritableAutomaticCopyIsToldOnceAsWhatItIs();
    void editAfterAnalysisLocksTheResults();
    void importedRecordShowsAsTyped();
    void modelChangedHook();
    void analysisLeavesTheModelUnchanged();
    void stageGasSetsLeaveTheEngineersSetShown();
    void stageGasSetNoSetNumberIsNamed();
    void miscCompositionServesEveryStage();
    void hiddenStageGasSetsOutliveAnAnalysis();
    void importedMakerWithoutListItemSurvivesTheAnalysis();
    void codeTheAnalysisMadeOfMakerZeroComesBackAsMakerZero();
    void importedMinimumDischargeVolEffIsShownAndAnalysed();
    void importedValuesWithoutTheirOwnBoxSurviveTheAnalysis();
    void valuesOnlyAKernelFileBringsAreKeptAndNamedAtSave();
    void kernelFileExportNamesTheValuesItLeavesOut();
    void exportNamesTypedValuesAnImportTakesOtherwise();
    void kernelFileExportNamesTheGasViewItCannotCarry();
    void kernelFileExportNamesTheValvesACurveMethodMakerLeavesOut();
    void kernelFileExportNamesDeviceLettersAnImportChanges();
    void emptyMechanicalEfficiencyIsMissingOnEveryRoad();
    void fittedZUnitComesBackFromItsKernelFile();
    void kernelFileKeepsTheRatedSpeedPowerAndFriction();
    void refusedTransferKeepsTheTabsLocked();
    void refusedAnalysisKeepsTheMakerTheElevationFollows();
    void aTypedOperatingPointOutlivesEditsOfTheFrameAndRanges();
    void refusedAnalysisKeepsTheMakerTheElevationFollows_data();
    void performanceTabFollowsTheUnit();
    void firstSavedPointShowsTheFiguresOfItsSpeed();
    void kernelFileExportNamesTypedValuesItHoldsAsAnalysed();
    void savedPointsLeaveWhatTheyDoNotHold();
    void unitRecordValuesTypedWithTheDecimalKeyTakeEveryRoad();

private:
    std::unique_ptr<MainWindowEnv> env;
    std::unique_ptr<frmMain> w;
};

// A factor typed beyond what the analysis takes, and F10 pressed in the box:
// the box goes back to its factor, and the analysis runs with that one.
void TestAnalysis::grossFactorTheAnalysisCannotTakeIsRefusedBeforeItRuns()
{
    w = LoadedWindow();
    TypeTwoStageUnit(*w);
    TextBox& gross = w->Text1(Box::GrossBHPAdj);
    gross.setText(QStringLiteral("1.05"));
    Answer();
    PressF10(*w); // the Tuning tab opens with the results
    QVERIFY2(w->SSTab1->TabEnabled(MainTab::Tuning), qPrintable(w->txtAnalyzeResults->Text()));
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->SSTab1->setTab(MainTab::Tuning);
    gross.setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), &gross);
    gross.selectAll();
    QTest::keyClicks(&gross, QStringLiteral("859.268"));
    QCOMPARE(gross.Text(), QStringLiteral("859.268"));
    QVERIFY(!w->SSTab1->TabEnabled(MainTab::Performance));
    Answer();
    QTest::keyClick(&gross, Qt::Key_F10);
    QVERIFY2(Shown().join(QLatin1Char('|')).contains(QStringLiteral("Gross adjustment factors must be from 0.30 to 3.00.")),
             qPrintable(Shown().join(QLatin1Char('|'))));
    QCOMPARE(gross.Text(), QStringLiteral("1.05"));
    QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text()));
    QCOMPARE(w->Session.ModelKernel().Unit(1).GrossBHPAdj, 1.05f);
}

void TestAnalysis::repeatedPressesOnOneModelLeaveTheNextModelsWarningsShown()
{
    // A stage 1 of small bores: the displacement warning.
    const auto typeWithWarning = [this] {
        TypeTwoStageUnit(*w);
        for (int col : {1, 2})
            w->MSFlexGrid1(Table::Cylinders).setTextMatrix(5, col, QStringLiteral("4"));
    };
    w = LoadedWindow();
    typeWithWarning();
    Answer();
    PressF10(*w);
    QVERIFY2(w->txtAnalyzeResults->Text().contains(QStringLiteral("WARNINGS:")), qPrintable(w->txtAnalyzeResults->Text()));
    QCOMPARE(w->SSTab1->Tab(), int(MainTab::Analyze));
    for (int press = 0; press < 3; ++press)
        PressF10(*w);
    QCOMPARE(w->SSTab1->Tab(), int(MainTab::Performance));
    // That model's warnings were read: its next analysis shows the results.
    w->MainLockTabs();
    PressF10(*w);
    QCOMPARE(w->SSTab1->Tab(), int(MainTab::Performance));

    // Another model's warnings are shown before its results.
    Answer({6});
    NewModelCommand(*w);
    typeWithWarning();
    Answer();
    PressF10(*w);
    QVERIFY(w->SSTab1->TabEnabled(MainTab::Performance));
    QCOMPARE(w->SSTab1->Tab(), int(MainTab::Analyze));
}

void TestAnalysis::importedUnitKeepsItsValuesWhenItsMakerOrCoolerBoxChanges()
{
    // A unit of a curve-method maker whose stage 2 has no intercooler, with
    // one suction valve a corner (what the curve method's input would also
    // put there).
    w = LoadedWindow();
    TypeTwoStageUnit(*w);
    w->chkNoCooler(0).setValue(vbChecked);
    w->Text1(29).setText(QStringLiteral("15"));
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(MainTab::Performance), qPrintable(w->txtAnalyzeResults->Text()));
    ReimportAnalysedUnit(*w, env->data + QStringLiteral("curve.qkf"), [](UnitData& u) {
        u.OEMID = 26; // "26: Beta Curves"
        u.Cylinders(1).HE.SuctionValves = u.Cylinders(1).HE.SuctionValvesDeact = 1;
    });
    MSFlexGrid& cyl = w->MSFlexGrid1(Table::Cylinders);
    QCOMPARE(cyl.TextMatrix(8, 1), QStringLiteral("1"));
    QCOMPARE(w->chkNoCooler(0).Value(), int(vbChecked));
    QCOMPARE(w->Text1(29).Text(), QStringLiteral("15"));

    // The first maker: the unit's own values stay.
    w->Combo1(Combo::Maker).setListIndex(0);
    QCOMPARE(cyl.TextMatrix(8, 1), QStringLiteral("1"));
    // The box unticked: the range of a new model, not 0 .. the drop.
    w->chkNoCooler(0).setValue(vbUnchecked);
    for (int box : {28, 29}) {
        const QString tag = w->Text1(box).Tag();
        QCOMPARE(w->Text1(box).Text(), tag.isEmpty() ? QStringLiteral("55") : tag);
    }
}

// The unit typed on a German desktop (decimal comma, "." groups thousands)
// is taken as typed: the same checks pass and the same point results.
void TestAnalysis::typedUnitAnalysesAlikeOnADecimalCommaDesktop()
{
    const auto analysed = [this] {
        w = LoadedWindow();
        TypeTwoStageUnitMethane(*w);
        Answer();
        PressF10(*w);
        const Kernel& K = w->Session.ModelKernel();
        return std::tuple{w->txtAnalyzeResults->Text(), K.Unit(1).StrokeIn, K.LastLoad, K.LastFlow};
    };
    const auto us = analysed();
    QVERIFY2(std::get<0>(us).startsWith(QStringLiteral("No errors or missing data encountered")),
             qPrintable(std::get<0>(us)));
    QVERIFY(std::get<2>(us) > 0);
    test::GermanDesktop german;
    if (!german.Available())
        QSKIP("the de_DE.UTF-8 locale is not installed (scripts/test makes it)");
    const auto de = analysed();
    QCOMPARE(std::get<0>(de), std::get<0>(us));
    QCOMPARE(std::get<1>(de), std::get<1>(us));
    QCOMPARE(std::get<2>(de), std::get<2>(us));
    QCOMPARE(std::get<3>(de), std::get<3>(us));
}

// The rod-load status letters of the record are the point's: a point
// without a solution (the NIST method with a gas k of 0.5) has no
// rod-load verdict, neither the pin reversals an earlier point of the window
// found nor a fresh window's blank: the window analysed before and a fresh
// window opened on its model hold the same letters.
void TestAnalysis::rodLoadStatusFollowsThePointShown()
{
    const auto letters = [](frmMain& f) {
        QString out;
        const Kernel& K = f.Session.ModelKernel();
        for (int t = 1; t <= K.NumThrows; ++t)
            out += QLatin1Char(K.Unit(1).Throws(t).RodLoadStatus.c[0]);
        return out;
    };
    const auto analyse = [](frmMain& f) {
        LockTabs(f, true);
        Answer();
        f.Form_KeyDown(vbKey::F10, 0);
        QVERIFY2(f.SSTab1->TabEnabled(MainTab::Performance), qPrintable(f.txtAnalyzeResults->Text()));
    };
    auto typed = LoadedWindow();
    typed->show();
    TypeTwoStageUnitMethane(*typed);
    ShowAdvancedInputs(*typed);
    analyse(*typed);
    QCOMPARE(letters(*typed), QStringLiteral("PP")); // the case: reversals found
    typed->SSTab1->setTab(MainTab::GasData);
    typed->optGasMethod(GasOption::Nist).click();
    for (int s = 1; s <= 2; ++s) {
        typed->MSFlexGrid1(Table::HeatCapacity).setTextMatrix(1, s, QStringLiteral("0.5"));
        typed->MSFlexGrid1(Table::HeatCapacity).setTextMatrix(5, s, QStringLiteral("0.65"));
    }
    analyse(*typed);
    QVERIFY(typed->Session.ModelKernel().LimitFlags & LimitNoGoal);
    QCOMPARE(letters(*typed), QStringLiteral("  "));
    const QString path = env->data + QStringLiteral("letters.zlt");
    FileDialogScript::Clear();
    FileDialogScript::Push(path);
    Answer({6});
    SaveAsModelCommand(*typed);
    auto opened = LoadedWindow();
    opened->show();
    FileDialogScript::Clear();
    FileDialogScript::Push(path);
    Answer({6});
    OpenModelCommand(*opened);
    analyse(*opened);
    QCOMPARE(letters(*opened), letters(*typed));
}

// Under the NIST method a stage's gas k comes from its coefficients C0 to
// C3: a stage whose coefficients are all blank or 0 would run at a k of 0,
// so the analysis refuses the model and names the stage, rather than report
// the point as if it were solved.  One coefficient given is enough.
void TestAnalysis::nistStageWithoutCoefficientsIsRefused()
{
    w = LoadedWindow();
    w->show();
    TypeTwoStageUnitMethane(*w);
    w->SSTab1->setTab(MainTab::GasData);
    w->optGasMethod(GasOption::Nist).click();
    MSFlexGrid& coefficients = w->MSFlexGrid1(Table::HeatCapacity);
    const auto analysed = [&] {
        LockTabs(*w, true);
        Answer();
        w->Form_KeyDown(vbKey::F10, 0);
        return w->SSTab1->TabEnabled(MainTab::Performance);
    };
    const QString stage1 = QStringLiteral("NIST Coefficients for Stage#1: Data Missing!");
    const QString stage2 = QStringLiteral("NIST Coefficients for Stage#2: Data Missing!");
    struct Case {
        const char* name;
        const char* cells[2][5]; // C0..C3 and SG of stages 1 and 2
        bool refused1, refused2;
        bool noGravity1 = false, noGravity2 = false;
    };
    const Case cases[] = {
        {"all blank", {{"", "", "", "", ""}, {"", "", "", "", ""}}, true, true, true, true},
        {"stage 2 zeros", {{"1.3", "", "", "", "0.65"}, {"0", "0", "0", "0", "0.65"}}, false, true},
        {"stage 1 gravity only", {{"", "", "", "", "0.65"}, {"1.25", "0", "0", "-0.0001", "0.65"}}, true, false},
        {"one coefficient each", {{"", "0.0045", "", "", "0.65"}, {"1.25", "", "", "", "0.65"}}, false, false},
        // The table's gravity, blank or 0, is no gas either.
        {"stage 2 gravity blank", {{"1.3", "", "", "", "0.65"}, {"1.25", "", "", "", ""}}, false, false, false, true},
        {"stage 1 gravity 0", {{"1.3", "", "", "", "0"}, {"1.25", "", "", "", "0.65"}}, false, false, true, false},
    };
    for (const Case& c : cases) {
        for (int s = 1; s <= 2; ++s)
            for (int r = 1; r <= 5; ++r)
                coefficients.setTextMatrix(r, s, QString::fromLatin1(c.cells[s - 1][r - 1]));
        const bool ran = analysed();
        const QString text = w->txtAnalyzeResults->Text();
        QVERIFY2(text.contains(stage1) == c.refused1, qPrintable(QString::fromLatin1(c.name) + QStringLiteral(": ") + text));
        QVERIFY2(text.contains(stage2) == c.refused2, qPrintable(QString::fromLatin1(c.name) + QStringLiteral(": ") + text));
        QVERIFY2(text.contains(QStringLiteral("Specific Gravity not set, or invalid, to stage #1")) == c.noGravity1,
                 qPrintable(QString::fromLatin1(c.name) + QStringLiteral(": ") + text));
        QVERIFY2(text.contains(QStringLiteral("Specific Gravity not set, or invalid, to stage #2")) == c.noGravity2,
                 qPrintable(QString::fromLatin1(c.name) + QStringLiteral(": ") + text));
        QVERIFY2(ran == !(c.refused1 || c.refused2 || c.noGravity1 || c.noGravity2), qPrintable(QString::fromLatin1(c.name) + QStringLiteral(": ") + text));
    }
}

void TestAnalysis::typedUnitAnalysesAndReachesTheRecord()
{
    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    // "Update Point..." pressed before the analysis: the transfer ends the
    // update mode, so no saved point is replaced by the next list click.
    w->cmdPoints(PointButton::Update).Press();
    QVERIFY(w->Reports.PointUpdateMode);
    Answer();
    // The hourglass is gone before the first point is evaluated and its load
    // step shown (the list's click names the step in the list's tool tip).
    BusyProbe probe;
    w->lstLoadSteps->installEventFilter(&probe);
    PressF10(*w);
    QVERIFY(probe.seen);
    QVERIFY(!probe.busy);
    QVERIFY(!w->Reports.PointUpdateMode);
    const QString result = w->txtAnalyzeResults->Text();
    QVERIFY2(result.startsWith(QStringLiteral("No errors or missing data encountered")), qPrintable(result));
    QVERIFY2(w->lblSum->Caption().startsWith(QStringLiteral("1")), qPrintable(w->lblSum->Caption()));
    for (int t : {6, 7, 8})
        QVERIFY2(w->SSTab1->TabEnabled(t), qPrintable(result));
    for (const auto& c : MsgBoxScript::Calls())
        QVERIFY2(!c.header.contains(QStringLiteral("Run Time")), qPrintable(c.text));

    const Kernel& K = w->Session.ModelKernel();
    const UnitData& u = K.Unit(1);
    QCOMPARE(K.NumStages, 2);
    QCOMPARE(K.NumCylinders, 2);
    QCOMPARE(u.NumLoadSteps, 2);
    QCOMPARE(u.Name.Trimmed(), std::string("Two-stage test"));
    QCOMPARE(u.StrokeIn, 5.0f);
    QCOMPARE(u.RatedBHP, 1000.0f);
    QCOMPARE(u.Cylinders(2).HE.BoreIn, 6.0f);
    QCOMPARE(u.Cylinders(1).CE.RodIn, 2.0f);
    QCOMPARE(u.Stages(2).GasK, 1.28f);
    QCOMPARE(u.MaxPd, 1100.0f);
    QCOMPARE(u.LoadSteps(2).Cyl(1).HEPocketVolumeIn3, 100.0f);
    QCOMPARE(w->lstLoadSteps->ListCount(), 2);
    QCOMPARE(w->lstLoadSteps->List(1), QStringLiteral("2: 1A"));
    // The empty operating point took the middle of its ranges.
    QCOMPARE(w->txtOpCond(0).Text(), QStringLiteral("100"));
    QCOMPARE(w->txtOpCond(2).Text(), QStringLiteral("1200"));
    QCOMPARE(w->lstLSDefs->ListCount(), 2);
    QVERIFY(w->mnuExportQorKernelFile->Enabled());
    QVERIFY(!w->UpdatingScreen);

    // A second F10 without an edit only shows the results.
    w->SSTab1->setTab(5);
    w->txtAnalyzeResults->setText(QStringLiteral("kept"));
    PressF10(*w);
    QCOMPARE(w->SSTab1->Tab(), 6);
    QCOMPARE(w->txtAnalyzeResults->Text(), QStringLiteral("kept"));
}

void TestAnalysis::invalidUnitListsItsProblems()
{
    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    w->Text1(9).setText(QString());            // stroke missing
    w->MSFlexGrid1(0).setTextMatrix(2, 3, QStringLiteral("0")); // one end omitted only
    Answer();
    PressF10(*w);
    const QString result = w->txtAnalyzeResults->Text();
    QVERIFY2(result.contains(QStringLiteral("Stroke missing/out of range!")), qPrintable(result));
    QVERIFY2(result.contains(QStringLiteral("To omit a cylinder, you must omit BOTH ends!  Cyl#2")), qPrintable(result));
    QVERIFY(!result.contains(QStringLiteral("No errors")));
    for (int t : {6, 7, 8})
        QVERIFY(!w->SSTab1->TabEnabled(t));
}

// The automatic copy that the analysis keeps is no save the user asked for:
// a folder it cannot be written in is told once, by name, and never as a
// failed save of the model.
void TestAnalysis::unwritableAutomaticCopyIsToldOnceAsWhatItIs()
{
    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    {
        QFile blocker(env->data + QStringLiteral("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    }
    const QString folder = env->data + QStringLiteral("blocker");
    w->Session.AutoSavePath = folder + QStringLiteral("/AutoSaved.zlt");
    w->Session.ModelFileName = env->data + QStringLiteral("own.zlt");
    for (int run = 0; run < 2; ++run) {
        w->Text1(13).setText(QStringLiteral("5")); // changed: the analysis runs again
        MsgBoxScript::Clear();
        Answer();
        PressF10(*w);
        QStringList copy;
        for (const auto& c : MsgBoxScript::Calls()) {
            QVERIFY2(!c.text.contains(QStringLiteral("NOT saved")), qPrintable(c.text));
            if (c.text.contains(QStringLiteral("automatic copy")))
                copy << c.text;
        }
        QCOMPARE(copy.size(), run == 0 ? 1 : 0);
        if (run == 0) {
            QVERIFY2(copy[0].startsWith(QStringLiteral("The automatic copy of the model could not be written in the folder\r\n")
                                        + folder + QStringLiteral("\r\n")),
                     qPrintable(copy[0]));
            QVERIFY(copy[0].endsWith(QStringLiteral("This message is shown once.")));
        }
        QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text())); // the analysis went on
        QCOMPARE(w->Session.ModelFileName, env->data + QStringLiteral("own.zlt"));
    }
}

void TestAnalysis::editAfterAnalysisLocksTheResults()
{
    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    Answer();
    PressF10(*w);
    QVERIFY(w->SSTab1->TabEnabled(6));
    w->Session.ModelChanged = false;
    w->Text1(13).setText(QStringLiteral("5"));
    QVERIFY(!w->SSTab1->TabEnabled(6));
    QVERIFY(w->Session.ModelChanged);
    QCOMPARE(w->txtAnalyzeResults->Text(),
             QStringLiteral("Click button below to analyze current modeling for general errors (or press F10)."));
    QVERIFY(!w->mnuExportQorKernelFile->Enabled());
}

void TestAnalysis::importedRecordShowsAsTyped()
{
    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    Answer();
    PressF10(*w);
    QVERIFY(w->SSTab1->TabEnabled(6));
    auto typed = std::make_unique<UnitData>(w->Session.ModelKernel().Unit(1));

    // A new window gets the record put back, and analyses to the same record.
    auto w2 = LoadedWindow();
    w2->Session.ModelKernel() = w->Session.ModelKernel(); // the record and the kernel values it was analysed with
    w2->chkDoNotUseLSClr->setValue(vbChecked); // as the new-model reset leaves it
    LoadScreenFromModel(*w2);
    QCOMPARE(w2->txtVol(0).Text(), QStringLiteral("1"));
    QCOMPARE(w2->Text1(9).Text(), QStringLiteral("5"));
    QCOMPARE(w2->MSFlexGrid1(4).TextMatrix(2, 1), QStringLiteral("1A"));
    for (int t : {6, 7, 8})
        w2->SSTab1->setTabEnabled(t, false);
    Answer();
    PressF10(*w2);
    QVERIFY2(w2->SSTab1->TabEnabled(6), qPrintable(w2->txtAnalyzeResults->Text()));
    const UnitData& u = w2->Session.ModelKernel().Unit(1);
    QCOMPARE(u.Cylinders(1).HE.BoreIn, typed->Cylinders(1).HE.BoreIn);
    QCOMPARE(u.Cylinders(2).CE.FixedClearance, typed->Cylinders(2).CE.FixedClearance);
    QCOMPARE(u.LoadSteps(2).Cyl(1).HEPocketVolumeIn3, typed->LoadSteps(2).Cyl(1).HEPocketVolumeIn3);
    QCOMPARE(u.Throws(2).PinReversalWeight, typed->Throws(2).PinReversalWeight);
    // The throw summary, never built in this window, is built for the transfer.
    QCOMPARE(u.Throws(2).CylNum1, typed->Throws(2).CylNum1);
    QCOMPARE(u.MaxRPM, typed->MaxRPM);
}

void TestAnalysis::modelChangedHook()
{
    w = LoadedWindow();
    Kernel& K = w->Session.ModelKernel();
    auto unlock = [&](const QString& text) {
        for (int t : {6, 7, 8})
            w->SSTab1->setTabEnabled(t, true);
        w->txtAnalyzeResults->setText(text);
        w->mnuExportQorKernelFile->setEnabled(true);
        K.Unit(1).ModifiedSinceTuning = 0;
        w->Session.ModelChanged = false;
    };

    unlock(QStringLiteral("OK"));
    w->UpdatingScreen = true;
    LockTabs(*w, true); // the program filling its controls changes nothing
    w->UpdatingScreen = false;
    QVERIFY(w->SSTab1->TabEnabled(6));
    QVERIFY(!w->Session.ModelChanged);
    QCOMPARE(K.Unit(1).ModifiedSinceTuning, Flag(0));

    LockTabs(*w, false); // locks, but leaves the tuning mark
    QVERIFY(!w->SSTab1->TabEnabled(7));
    QVERIFY(w->Session.ModelChanged);
    QCOMPARE(K.Unit(1).ModifiedSinceTuning, Flag(0));
    QCOMPARE(w->txtAnalyzeResults->Text(),
             QStringLiteral("Click button below to analyze current modeling for general errors (or press F10)."));

    // Already locked: marks the model, leaves the text and menus alone.
    w->txtAnalyzeResults->setText(QStringLiteral("kept"));
    w->mnuExportQorKernelFile->setEnabled(true);
    LockTabs(*w, true);
    QCOMPARE(K.Unit(1).ModifiedSinceTuning, True);
    QCOMPARE(w->txtAnalyzeResults->Text(), QStringLiteral("kept"));
    QVERIFY(w->mnuExportQorKernelFile->Enabled());

    unlock(QStringLiteral("Click here"));
    LockTabs(*w, true);
    QCOMPARE(w->txtAnalyzeResults->Text(), QStringLiteral("Click here"));
}

void TestAnalysis::analysisLeavesTheModelUnchanged()
{
    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    // Stage 2 on gas set 2 with dynamic gas K, so that the transfer picks
    // each stage's set in the gas-set list.
    w->cmbGas->setListIndex(1);
    w->txtVol(0).setText(QStringLiteral("1"));
    w->cmbGas->setListIndex(0);
    w->chkZoltOptions(2).setValue(vbChecked);
    w->MSFlexGrid1(1).setTextMatrix(3, 2, QStringLiteral("2"));
    // A saved, tuned model.
    Kernel& K = w->Session.ModelKernel();
    w->Session.ModelChanged = false;
    K.Unit(1).ModifiedSinceTuning = 0;

    Answer();
    w->cmdDoIt->Press();
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    QCOMPARE(w->cmbGas->ListIndex(), 0); // the transfer's own clicks, set 2 and back to set 1
    QVERIFY(!w->Session.ModelChanged);
    QCOMPARE(K.Unit(1).ModifiedSinceTuning, Flag(0));
    QCOMPARE(w->lblCurvesTuned->BackColor(), QColor(255, 0, 255));
    QCOMPARE(w->lblCurvesTuned->Caption(), QStringLiteral("Compressor Performance Reflects Tuning"));

    // A changed model stays changed through the analysis.
    w->Text1(13).setText(QStringLiteral("5"));
    QVERIFY(w->Session.ModelChanged);
    QCOMPARE(K.Unit(1).ModifiedSinceTuning, True);
    Answer();
    w->cmdDoIt->Press();
    QVERIFY(w->Session.ModelChanged);
    QCOMPARE(w->lblCurvesTuned->BackColor(), QColor(255, 0, 0));

    // The user's own pick in the gas-set list is an edit.
    w->Session.ModelChanged = false;
    K.Unit(1).ModifiedSinceTuning = 0;
    w->cmbGas->setListIndex(1);
    QVERIFY(w->Session.ModelChanged);
    QCOMPARE(K.Unit(1).ModifiedSinceTuning, True);
}

// With dynamic gas K each stage takes its gas from its own set; the set the
// engineer left on the Gas Data tab is what the tab shows afterwards and the
// run's base gas, not the last stage's set.
void TestAnalysis::stageGasSetsLeaveTheEngineersSetShown()
{
    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    w->txtVol(0).setText(QStringLiteral("0.9"));
    w->txtVol(1).setText(QStringLiteral("0.1")); // set 1: methane and ethane
    w->cmbGas->setListIndex(1);
    w->txtVol(0).setText(QStringLiteral("1"));   // set 2: methane only
    w->cmbGas->setListIndex(0);
    w->chkZoltOptions(2).setValue(vbChecked);
    w->MSFlexGrid1(1).setTextMatrix(3, 2, QStringLiteral("2"));
    const QString shownSG = w->txtGas(1).Text();

    Answer();
    w->cmdDoIt->Press();
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    const UnitData& u = w->Session.ModelKernel().Unit(1);
    QVERIFY(u.Stages(1).SG > u.Stages(2).SG); // each stage on its own set
    QCOMPARE(w->cmbGas->ListIndex(), 0);
    QCOMPARE(w->txtVol(1).Text(), QStringLiteral("0.1"));
    QCOMPARE(w->txtGas(1).Text(), shownSG);
    QCOMPARE(u.Gas(1).Comp(1), 0.9f);
    QCOMPARE(u.Gas(1).Comp(2), 0.1f);
}

// A stage's gas-set cell that holds no set number (1 to 5) is not taken for
// another set without a word: 7 runs set 5 and 2.5 set 2, and the analysis
// says so among its warnings.  A number below 1 is set 1, as the option's
// tick and Open write it into the cell.
void TestAnalysis::stageGasSetNoSetNumberIsNamed()
{
    struct Case {
        const char* cell;
        int used;
        bool named;
    };
    for (const Case c : {Case{"7", 5, true}, Case{"2.5", 2, true}, Case{"3", 3, false}, Case{"0", 1, false}}) {
        w = LoadedWindow();
        TypeTwoStageUnitMethane(*w);
        const char* sets[5][2] = {{"0.9", "0.1"}, {"1", "0"}, {"0.8", "0.2"}, {"0.7", "0.3"}, {"0.6", "0.4"}};
        for (int s = 0; s < 5; ++s) {
            w->cmbGas->setListIndex(s);
            w->txtVol(0).setText(QString::fromLatin1(sets[s][0]));
            w->txtVol(1).setText(QString::fromLatin1(sets[s][1]));
        }
        w->cmbGas->setListIndex(0);
        w->chkZoltOptions(ZoltOption::DynamicGasK).setValue(vbChecked);
        w->MSFlexGrid1(Table::Stages).setTextMatrix(3, 2, QString::fromLatin1(c.cell));
        Answer();
        w->cmdDoIt->Press();
        QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
        const QString named = QStringLiteral("Stage #2's gas set %1 is none of the gas sets 1 to 5: the analysis uses set %2.")
                                  .arg(QString::fromLatin1(c.cell))
                                  .arg(c.used);
        QCOMPARE(w->txtAnalyzeResults->Text().contains(named), c.named);
        QVERIFY(!w->txtAnalyzeResults->Text().contains(QStringLiteral("Stage #1's gas set")));
        QCOMPARE(w->txtAnalyzeResults->Text().count(QStringLiteral("is none of the gas sets")), c.named ? 1 : 0);
        // The set named is the set run: stage 2's gas is that of a cell holding its number.
        const float sg = w->Session.ModelKernel().Unit(1).Stages(2).SG;
        w->MSFlexGrid1(Table::Stages).setTextMatrix(3, 2, QString::number(c.used));
        Answer();
        w->cmdDoIt->Press();
        QCOMPARE(w->Session.ModelKernel().Unit(1).Stages(2).SG, sg);
    }
}

// The gas sets serve the Redlich-Kwong and AGA-8 methods: under the Misc.
// method with the dynamic gas k, a stage whose set number is another than
// the one shown takes the extended table's composition like the others, and
// the analysis leaves the typed fractions in the table.
void TestAnalysis::miscCompositionServesEveryStage()
{
    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    w->optGasMethod(5).setValue(true); // ticks the dynamic gas k
    QCOMPARE(w->chkZoltOptions(ZoltOption::DynamicGasK).Value(), vbChecked);
    MSFlexGrid& gx = w->MSFlexGrid1(Table::ExtendedGases);
    const int methane = w->txtVol(0).Tag().section(QLatin1Char(':'), 1).toInt();
    const int ethane = w->txtVol(1).Tag().section(QLatin1Char(':'), 1).toInt();
    QVERIFY(methane > 0 && ethane > 0 && methane != ethane);
    for (int r = 1; r < gx.Rows(); ++r)
        gx.setTextMatrix(r, 10, QString());
    gx.setTextMatrix(methane, 10, QStringLiteral("0.9"));
    gx.setTextMatrix(ethane, 10, QStringLiteral("0.1"));
    w->CalcMiscGasMixture(-1);
    w->MSFlexGrid1(Table::Stages).setTextMatrix(3, 2, QStringLiteral("2"));

    Answer();
    w->cmdDoIt->Press();
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    const UnitData& u = w->Session.ModelKernel().Unit(1);
    QVERIFY(u.Stages(1).SG > 0.6f);
    QCOMPARE(u.Stages(2).SG, u.Stages(1).SG);
    QVERIFY2(u.Stages(2).GasK > 1.2f && u.Stages(2).GasK < 1.35f, qPrintable(QString::number(u.Stages(2).GasK)));
    QCOMPARE(gx.TextMatrix(methane, 10), QStringLiteral("0.9"));
    QCOMPARE(gx.TextMatrix(ethane, 10), QStringLiteral("0.1"));
}

// The stages' gas-set numbers are hidden while the gas k does not follow the
// gas analysis: an analysis run meanwhile takes no set from them and keeps
// them for when the option is taken again.
void TestAnalysis::hiddenStageGasSetsOutliveAnAnalysis()
{
    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    MSFlexGrid& st = w->MSFlexGrid1(1);
    w->chkZoltOptions(2).setValue(vbChecked);
    st.setTextMatrix(3, 2, QStringLiteral("3"));
    w->chkZoltOptions(2).setValue(vbUnchecked);

    Answer();
    w->cmdDoIt->Press();
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    const UnitData& u = w->Session.ModelKernel().Unit(1);
    QCOMPARE(u.Stages(2).UseDynamicGasK, Flag(0));
    QCOMPARE(u.Stages(2).GasK, st.TextMatrix(2, 2).toFloat());
    QCOMPARE(w->cmbGas->ListIndex(), 0);
    QCOMPARE(st.TextMatrix(3, 2), QStringLiteral("3"));

    w->chkZoltOptions(2).setValue(vbChecked);
    QCOMPARE(st.TextMatrix(3, 1), QStringLiteral("1"));
    QCOMPARE(st.TextMatrix(3, 2), QStringLiteral("3"));
}

void TestAnalysis::importedMakerWithoutListItemSurvivesTheAnalysis()
{
    struct Case {
        std::int32_t code;
        bool tarvo; // shown by "Force Tarvo Calcs"
    };
    // 27 from weights that would not make it again, 33, the Tarvo code, and
    // a code no list item or box gives.
    for (const Case c : {Case{27, false}, Case{33, false}, Case{39, true}, Case{12, false}}) {
        w = LoadedWindow();
        TypeTwoStageUnitMethane(*w);
        Answer();
        PressF10(*w);
        QVERIFY(w->SSTab1->TabEnabled(6));
        ReimportAnalysedUnit(*w, env->data + QStringLiteral("maker.qkf"), [&](UnitData& u) { u.OEMID = c.code; });
        QCOMPARE(w->Combo1(0).Text(), QStringLiteral("0: Qor"));
        QCOMPARE(w->chkTarvo->Value() == vbChecked, c.tarvo);
        Answer();
        PressF10(*w);
        QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
        QCOMPARE(w->Session.ModelKernel().Unit(1).OEMID, c.code);
    }

    // A maker the user picks afterwards is the unit's maker.
    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    Answer();
    PressF10(*w);
    ReimportAnalysedUnit(*w, env->data + QStringLiteral("maker.qkf"), [](UnitData& u) { u.OEMID = 33; });
    w->Combo1(0).setListIndex(2);
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    QCOMPARE(w->Session.ModelKernel().Unit(1).OEMID, 2);
}

// Maker 0 with a net rod-load weight of 1 on every throw is analysed as code
// 27, which no list item carries: its kernel file comes back as that maker
// and those weights, analysed as before the export and kept by the model file.
void TestAnalysis::codeTheAnalysisMadeOfMakerZeroComesBackAsMakerZero()
{
    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    for (int t = 1; t <= 2; ++t)
        w->MSFlexGrid1(Table::Throws).setTextMatrix(5, t, QStringLiteral("1"));
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    QCOMPARE(w->Session.ModelKernel().Unit(1).OEMID, 27);
    const QString load = w->txtLoad->Text(), flow = w->txtFlow->Text();
    QVERIFY(!load.isEmpty());

    ReimportAnalysedUnit(*w, env->data + QStringLiteral("code27.qkf"), [](UnitData&) {});
    QCOMPARE(w->Combo1(Combo::Maker).Text(), QStringLiteral("0: Qor"));
    QCOMPARE(w->Combo1(Combo::Maker).Tag(), QString());
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    QCOMPARE(w->Session.ModelKernel().Unit(1).OEMID, 27);
    QCOMPARE(w->txtLoad->Text(), load);
    QCOMPARE(w->txtFlow->Text(), flow);

    const QString model = env->data + QStringLiteral("code27.zlt");
    QVERIFY(WriteModelFile(*w, model));
    w->Session.ModelChanged = false;
    NewModelCommand(*w);
    w->Session.ModelFileName = model;
    Answer();
    QVERIFY(LoadModelFile(*w));
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    QCOMPARE(w->Session.ModelKernel().Unit(1).OEMID, 27);
    QCOMPARE(w->txtLoad->Text(), load);
}

// The site elevation follows the atmospheric pressure by the formula of the
// maker chosen. An analysis that refuses the model changes no input: the
// pressure box left again shows the same elevation, and an elevation typed
// gives the pressure the maker's formula gives.
void TestAnalysis::refusedAnalysisKeepsTheMakerTheElevationFollows_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("code");
    QTest::newRow("Ariel, old equation") << 3 << 3;
    QTest::newRow("Ariel, new equation") << 9 << 14;
    QTest::newRow("Dunmore") << 19 << 24;
    QTest::newRow("Marlow") << 1 << 1;
}

void TestAnalysis::refusedAnalysisKeepsTheMakerTheElevationFollows()
{
    QFETCH(int, position);
    QFETCH(int, code);
    w = LoadedWindow();
    w->show();
    TypeTwoStageUnitMethane(*w);
    w->Combo1(Combo::Maker).setListIndex(position);
    TextBox& pressure = w->Text1(Box::AtmosphericPressure);
    const auto leave = [](TextBox& box) {
        box.GotFocus.Raise();
        box.LostFocus.Raise();
    };
    pressure.setText(QStringLiteral("12.72"));
    leave(pressure);
    const QString elevation = w->txtElevation->Text();
    QVERIFY(!elevation.isEmpty());

    const QString stroke = w->Text1(Box::StrokeIn).Text();
    w->Text1(Box::StrokeIn).setText(QString()); // the analysis refuses the model
    Answer();
    PressF10(*w);
    QVERIFY(!w->SSTab1->TabEnabled(6));
    QCOMPARE(w->Session.ModelKernel().Unit(1).OEMID, code);
    leave(pressure);
    QCOMPARE(w->txtElevation->Text(), elevation);

    // An elevation typed is the site the analysis runs: the pressure box
    // takes that elevation's pressure to its last place, not a tenth of a
    // psi that stands for another elevation.
    w->Text1(Box::StrokeIn).setText(stroke);
    for (const char* feet : {"3000", "1000", "-50", "2500.5"}) {
        const float psia = BarometerFromElevation(QByteArray(feet).toFloat(), code);
        w->txtElevation->GotFocus.Raise();
        w->txtElevation->setText(QString::fromLatin1(feet));
        w->txtElevation->LostFocus.Raise();
        QCOMPARE(ValVariant(pressure.Text().toStdString()), psia);
        Answer();
        PressF10(*w);
        QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
        QCOMPARE(w->Session.ModelKernel().AtmPressPSIA, psia);
        QCOMPARE(w->txtElevation->Text(), QString::fromLatin1(feet));
    }
}

// The operating point the engineer typed after an analysis stays the point
// through edits of the frame data and the ranges: renaming the frame,
// another auxiliary load typed and typed back, a range widened; the next
// analysis runs it, while a box the analysis filled follows the ranges.  A
// range narrowed past a typed value is named before the range end takes
// its place.
void TestAnalysis::aTypedOperatingPointOutlivesEditsOfTheFrameAndRanges()
{
    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    const auto typeOp = [&](int i, const char* text) {
        TextBox& b = w->txtOpCond(i);
        b.selectAll();
        QTest::keyClicks(&b, QString::fromLatin1(text));
        b.LostFocus.Raise();
    };
    typeOp(0, "120");
    typeOp(1, "900");
    const QString load = w->txtLoad->Text();
    const QString aux = w->Text1(Box::AuxiliaryLoad).Text();
    const auto analyse = [&] {
        Answer();
        PressF10(*w);
        QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    };

    w->Text1(Box::FrameName).setText(QStringLiteral("TEST 2"));
    w->Text1(Box::AuxiliaryLoad).setText(QStringLiteral("35"));
    w->Text1(Box::AuxiliaryLoad).setText(aux);
    w->Text1(Box::SpeedMin).setText(QStringLiteral("850")); // a range widened
    const auto namesThePoint = [] {
        const QStringList told = Shown();
        return std::any_of(told.begin(), told.end(), [](const QString& m) { return m.contains(QStringLiteral("operating point")); });
    };
    analyse();
    QVERIFY2(!namesThePoint(), qPrintable(Shown().join(QStringLiteral(" | "))));
    QCOMPARE(w->txtOpCond(0).Text(), QStringLiteral("120"));
    QCOMPARE(w->txtOpCond(1).Text(), QStringLiteral("900"));
    QCOMPARE(w->txtLoad->Text(), load);
    QCOMPARE(w->HScroll1(0).Value(), 7000);
    // The suction temperature the analysis filled in follows its range.
    w->Text1(Box::SuctionTempMax).setText(QStringLiteral("100"));
    analyse();
    QCOMPARE(w->txtOpCond(1).Text(), QStringLiteral("900"));
    QCOMPARE(w->txtOpCond(3).Text(), QString::fromStdString(FormatUS((w->Session.ModelKernel().Unit(1).MinTs(1) + 100.0f) / 2, "")));

    // A suction-pressure range narrowed below the typed 120: the analysis
    // names it, then takes the range end.
    w->Text1(Box::SuctionPressureMax).setText(QStringLiteral("110"));
    Answer({1, 1, 1});
    PressF10(*w);
    const QStringList told = Shown();
    QVERIFY2(std::any_of(told.begin(), told.end(),
                         [](const QString& m) {
                             return m.contains(QStringLiteral("operating point")) && m.contains(QStringLiteral("120"))
                                 && m.contains(QStringLiteral("110"));
                         }),
             qPrintable(told.join(QStringLiteral(" | "))));
    QCOMPARE(w->txtOpCond(0).Text(), QStringLiteral("110.0"));
    QCOMPARE(w->HScroll1(0).Value(), 10000);
    QCOMPARE(w->txtOpCond(1).Text(), QStringLiteral("900"));
}

void TestAnalysis::importedMinimumDischargeVolEffIsShownAndAnalysed()
{
    // With the advanced settings shown before, and without: the import then
    // shows the box itself.
    for (bool advancedBefore : {true, false}) {
        w = LoadedWindow();
        if (advancedBefore) {
            Answer({6});
            QVERIFY(ShowAdvancedSettings(*w));
        }
        TypeTwoStageUnitMethane(*w);
        Answer();
        PressF10(*w);
        QVERIFY(w->SSTab1->TabEnabled(6));
        ReimportAnalysedUnit(*w, env->data + QStringLiteral("minve.qkf"), [](UnitData& u) { u.MinDischargeVE = 0.15f; });
        QCOMPARE(w->Text1(38).Text(), QStringLiteral("15"));
        QVERIFY(w->Text1(38).isVisibleTo(w.get()));
        Answer();
        PressF10(*w);
        QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
        QCOMPARE(w->Session.ModelKernel().Unit(1).MinDischargeVE, 0.15f);
    }
}

// What a kernel file gives the unit besides the boxes the import fills: an
// omitted load step, ignored internal rod-load errors, connecting-rod
// weights of a maker other than 6, and the advanced inputs (temperature
// adders, tuning factors, pressure drops) of a window that never showed them.
void TestAnalysis::importedValuesWithoutTheirOwnBoxSurviveTheAnalysis()
{
    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    Answer();
    PressF10(*w);
    QVERIFY(w->SSTab1->TabEnabled(6));
    QVERIFY(!w->Label1(Lbl1::MinDischargeVolEff).isVisibleTo(w.get()));
    ReimportAnalysedUnit(*w, env->data + QStringLiteral("kept.qkf"), [](UnitData& u) {
        u.LoadSteps(2).Selected = False;
        u.IgnoreInternalGRL = 1;
        u.Throws(1).ConRodRecipWt = 120;
        u.Throws(2).ConRodRecipWt = 95;
        u.Cylinders(1).HE.TsAdder = 5;
        u.Cylinders(1).CE.HPAdjFactor = 1.1f;
        u.Cylinders(2).HE.FlowAdjFactor = 0.9f;
        u.Cylinders(2).CE.PdDrop = 4;
        u.Stages(2).TsAdder = 7;
    });
    QCOMPARE(w->MSFlexGrid1(Table::Sequence).TextMatrix(2, SequenceCol::Omit), QStringLiteral("X"));
    QCOMPARE(w->chkSpecialGRL->Value(), int(vbChecked));
    QVERIFY(w->Label1(Lbl1::MinDischargeVolEff).isVisibleTo(w.get()));
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));

    const UnitData& u = w->Session.ModelKernel().Unit(1);
    QVERIFY(w->lstLoadSteps->Selected(0));
    QVERIFY(!w->lstLoadSteps->Selected(1));
    QCOMPARE(u.LoadSteps(2).Selected, False);
    QCOMPARE(u.IgnoreInternalGRL, 1.0f);
    QCOMPARE(u.Throws(1).ConRodRecipWt, 120.0f);
    QCOMPARE(u.Throws(2).ConRodRecipWt, 95.0f);
    QCOMPARE(u.Cylinders(1).HE.TsAdder, 5.0f);
    QCOMPARE(u.Cylinders(1).CE.HPAdjFactor, 1.1f);
    QCOMPARE(u.Cylinders(2).HE.FlowAdjFactor, 0.9f);
    QCOMPARE(u.Cylinders(2).CE.PdDrop, 4.0f);
    QCOMPARE(u.Stages(2).TsAdder, 7.0f);
}

// Values only a kernel file brings (cooler tube data and drop fraction, the
// frame friction exponent, the base efficiency, the power limit per throw, a
// tandem section): the analysis keeps them in place of its own constants,
// and since the model file has no place for them, a save names them in one
// message before it writes.  A typed model, and an import whose values are
// those the analysis uses anyway, save without a word.
void TestAnalysis::valuesOnlyAKernelFileBringsAreKeptAndNamedAtSave()
{
    const QString leftOut = QStringLiteral("The model file has no place for these values");
    // The number of messages naming left-out values, -1 when the save
    // failed or the file was written before the message showed.
    auto saveAs = [this, &leftOut](const QString& name) -> int {
        const QString path = env->data + name;
        int named = 0;
        bool writtenFirst = false;
        FileDialogScript::Push(path);
        Answer();
        MsgBoxScript::WhileOpen([&](const MsgBoxScript::Call& c) {
            if (c.text.startsWith(leftOut)) {
                ++named;
                writtenFirst = writtenFirst || QFile::exists(path);
            }
        });
        const bool saved = SaveAsModelCommand(*w);
        MsgBoxScript::WhileOpen({});
        return saved && !writtenFirst ? named : -1;
    };

    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    Answer();
    PressF10(*w);
    QVERIFY(w->SSTab1->TabEnabled(6));
    QCOMPARE(saveAs(QStringLiteral("typed.zlt")), 0);
    // "Force Tarvo Calcs" has no place in the model file either (an opened
    // model starts with it unticked): a save names it.
    Answer();
    w->chkTarvo->setValue(vbChecked);
    QCOMPARE(saveAs(QStringLiteral("tarvo.zlt")), 1);
    QVERIFY2(Shown().filter(leftOut).value(0).contains(QLatin1String("\"Force Tarvo Calcs\" ticked")),
             qPrintable(Shown().filter(leftOut).value(0)));
    w->chkTarvo->setValue(vbUnchecked);
    ReimportAnalysedUnit(*w, env->data + QStringLiteral("own.qkf"), [](UnitData&) {});
    Answer();
    PressF10(*w);
    QCOMPARE(saveAs(QStringLiteral("own.zlt")), 0);

    ReimportAnalysedUnit(*w, env->data + QStringLiteral("only.qkf"), [](UnitData& u) {
        StageData& s1 = u.Stages(1);
        s1.CoolerTubesPerPass = 20;
        s1.CoolerPasses = 2;
        s1.CoolerTubeLengthFt = 24;
        s1.CoolerTubeOD = 0.75f;
        s1.CoolerApproachF = 15;
        u.Stages(2).CoolerDropFraction = 0.02f;
        u.FrameFrictionExponent = 1.5f;
        u.BaseEfficiency = 0.97f;
        u.MaxBHPPerThrow = 400;
        u.Cylinders(2).NoHeatingAllowance = True;
        u.Stages(1).MaxDiffPressure = 500;
        u.Stages(2).MaxDiffPressure = 650;
    });
    for (int analysis = 1; analysis <= 2; ++analysis) {
        Answer();
        PressF10(*w);
        QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
        const UnitData& u = w->Session.ModelKernel().Unit(1);
        QCOMPARE(u.Stages(1).CoolerTubesPerPass, 20.0f);
        QCOMPARE(u.Stages(1).CoolerPasses, 2.0f);
        QCOMPARE(u.Stages(1).CoolerTubeLengthFt, 24.0f);
        QCOMPARE(u.Stages(1).CoolerTubeOD, 0.75f);
        QCOMPARE(u.Stages(1).CoolerApproachF, 15.0f);
        QCOMPARE(u.Stages(2).CoolerDropFraction, 0.02f);
        QCOMPARE(u.FrameFrictionExponent, 1.5f);
        QCOMPARE(u.BaseEfficiency, 0.97f);
        QCOMPARE(u.MaxBHPPerThrow, 400.0f);
        QCOMPARE(u.Cylinders(2).NoHeatingAllowance, True);
        QCOMPARE(u.Cylinders(1).NoHeatingAllowance, False);
        QCOMPARE(u.Stages(2).MaxDiffPressure, 650.0f);
    }
    QCOMPARE(saveAs(QStringLiteral("only.zlt")), 1);
    const QString text = Shown().filter(leftOut).value(0);
    for (const char* line : {"Stage 1 cooler: tubes per pass 20, passes 2, tube length (ft) 24, tube diameter (in) "
                             "0.75, approach (F) 15",
                             "Stage 2 cooler: pressure-drop fraction 0.02", "Frame friction exponent: 1.5",
                             "Base volumetric efficiency: 0.97", "BHP limit per throw: 400",
                             "Tandem section (no heating allowance) of cylinder(s) 2",
                             "Stage 2 pressure-differential limit (psi): 650 (the file keeps stage 1's, 500, for every stage)"})
        QVERIFY2(text.contains(QLatin1String(line)), qPrintable(text));

    // Opened from that file, the model has the analysis's own values again,
    // and a save has nothing to name.
    FileDialogScript::Push(env->data + QStringLiteral("only.zlt"));
    Answer();
    OpenModelCommand(*w);
    QCOMPARE(w->Session.ModelFileName, env->data + QStringLiteral("only.zlt"));
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    const UnitData& reopened = w->Session.ModelKernel().Unit(1);
    QCOMPARE(reopened.Stages(1).CoolerTubesPerPass, 0.0f);
    QCOMPARE(reopened.FrameFrictionExponent, 1.0f);
    QCOMPARE(reopened.BaseEfficiency, 1.0f);
    QCOMPARE(reopened.MaxBHPPerThrow, 1e8f);
    QCOMPARE(reopened.Cylinders(2).NoHeatingAllowance, False);
    QCOMPARE(saveAs(QStringLiteral("reopened.zlt")), 0);
}

// The kernel lines hold what the analysis took: limits at the rod-load
// alarm, the Tarvo efficiency, ratio and slippage.  Imported, those come back in
// place of the typed ones, so the export names them before it writes.
void TestAnalysis::kernelFileExportNamesTypedValuesItHoldsAsAnalysed()
{
    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    ComboBox& alarm = w->Combo1(Combo::RodLoadAlarm);
    for (int i = 0; i < alarm.ListCount(); ++i)
        if (alarm.List(i) == QStringLiteral("90%"))
            alarm.setListIndex(i);
    QCOMPARE(alarm.Text(), QStringLiteral("90%"));
    w->Text1(Box::MaxVolEff).setText(QStringLiteral("97"));
    w->Text1(Box::MaxRatioForVolEff).setText(QStringLiteral("4"));
    w->Combo1(Combo::Slippage).setListIndex(0); // "Yes", which the Tarvo mode takes as "No"
    Answer();
    w->chkTarvo->setValue(vbChecked);
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    QCOMPARE(w->Session.ModelKernel().Unit(1).Throws(1).MaxGasRLComp, 36000.0f);
    QCOMPARE(alarm.Text(), QStringLiteral("90%"));
    QCOMPARE(w->Text1(Box::MaxVolEff).Text(), QStringLiteral("97"));
    QCOMPARE(w->chkTarvo->Value(), int(vbChecked));
    FileDialogScript::Push(env->data + QStringLiteral("alarm.qkf"));
    Answer({6});
    ExportQorKernelFile(*w);
    const QString named = Shown().filter(QStringLiteral("The Qor Kernel File has no place for these values")).value(0);
    QVERIFY2(named.contains(QLatin1String("Rod-load limits: 90 % of those typed (the rod-load alarm), with the alarm at 100 %")),
             qPrintable(named));
    QVERIFY2(named.contains(QLatin1String("\"Force Tarvo Calcs\": 98 % and 3.5 (typed: 97 % and 4)")), qPrintable(named));
    QVERIFY2(named.contains(QLatin1String("Include Slippage in HP's Vol. Eff.: No, as \"Force Tarvo Calcs\" takes it (typed: Yes)")),
             qPrintable(named));
    w = LoadedWindow();
    FileDialogScript::Push(env->data + QStringLiteral("alarm.qkf"));
    Answer();
    ImportQorKernelFile(*w);
    QCOMPARE(w->Combo1(Combo::Slippage).Text(), QStringLiteral("No"));
}

// A minimum discharge VE typed outside the 2 to 20 % a kernel file's line is
// read with, and a deactivated valve nose narrower than the active one,
// which the reader widens, are named by the export before it writes; the
// import then shows what the export said it would.
void TestAnalysis::exportNamesTypedValuesAnImportTakesOtherwise()
{
    const QString leftOut = QStringLiteral("The Qor Kernel File has no place for these values");
    w = LoadedWindow();
    Answer({6});
    QVERIFY(ShowAdvancedSettings(*w));
    TypeTwoStageUnitMethane(*w);
    w->Text1(Box::MinDischargeVolEff).setText(QStringLiteral("25"));
    MSFlexGrid& cyl = w->MSFlexGrid1(Table::Cylinders);
    const float nose = frmMain::Num(cyl.TextMatrix(12, 1));
    QVERIFY(nose > 1.5f);
    const auto text = [](float v) { return QString::fromStdString(FormatUS(v, "")); };
    cyl.setTextMatrix(12, 1, text(nose) + QStringLiteral("/") + text(nose - 0.5f));
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    QCOMPARE(w->Session.ModelKernel().Unit(1).MinDischargeVE, 0.25f);

    const QString path = env->data + QStringLiteral("taken.qkf");
    FileDialogScript::Push(path);
    Answer({6});
    ExportQorKernelFile(*w);
    QVERIFY(QFile::exists(path));
    const QString named = Shown().filter(leftOut).value(0);
    for (const QString& line : {QStringLiteral("Min. discharge vol. eff. (%): 25 (an import takes 10"),
                                QStringLiteral("Cylinder 1 head end deactivated suction valve nose diameter (in): ")
                                    + text(nose - 0.5f) + QStringLiteral(" (an import takes ") + text(nose)})
        QVERIFY2(named.contains(line), qPrintable(named));

    w->Session.ModelChanged = false;
    FileDialogScript::Push(path);
    Answer();
    ImportQorKernelFile(*w);
    QCOMPARE(w->Text1(Box::MinDischargeVolEff).Text(), QStringLiteral("10"));
    QCOMPARE(w->Session.ModelKernel().Unit(1).Cylinders(1).HE.SuctionNoseDiaDeactIn, nose);
}

// A stage's suction-temperature line of the kernel file holds its
// temperature drop only when no cooler follows the stage: the export of a
// unit whose stage has both names that drop once, before it writes, and an
// export that keeps everything says nothing.
void TestAnalysis::kernelFileExportNamesTheValuesItLeavesOut()
{
    const QString leftOut = QStringLiteral("The Qor Kernel File has no place for these values");
    // The number of messages naming left-out values, -1 when the file was
    // written before the message showed.
    auto exportTo = [this, &leftOut](const QString& name) -> int {
        const QString path = env->data + name;
        int named = 0;
        bool writtenFirst = false;
        FileDialogScript::Push(path);
        Answer({6});
        MsgBoxScript::WhileOpen([&](const MsgBoxScript::Call& c) {
            if (c.text.startsWith(leftOut)) {
                ++named;
                writtenFirst = writtenFirst || QFile::exists(path);
            }
        });
        ExportQorKernelFile(*w);
        MsgBoxScript::WhileOpen({});
        return QFile::exists(path) && !writtenFirst ? named : -1;
    };

    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    Answer();
    PressF10(*w);
    QVERIFY(w->SSTab1->TabEnabled(6));
    // The reader clears the side streams of the last stage: the typed
    // side-stream temperature of stage 2 is named.
    QCOMPARE(exportTo(QStringLiteral("typed.qkf")), 1);
    QVERIFY2(Shown().filter(leftOut).value(0).contains(QLatin1String("Stage 2 (the last) side-stream temperature (F): 80")),
             qPrintable(Shown().filter(leftOut).value(0)));
    w->MSFlexGrid1(Table::Stages).setTextMatrix(10, 2, QStringLiteral("0"));
    w->Session.ModelKernel().Unit(1).Stages(2).SSInTemp = 0;
    QCOMPARE(exportTo(QStringLiteral("kept.qkf")), 0);
    StageData& s2 = w->Session.ModelKernel().Unit(1).Stages(2);
    s2.CoolerOutTemp = 110; // a cooler after the stage ...
    s2.TempDrop = 12.5f;    // ... and the drop after the stage before it
    QCOMPARE(exportTo(QStringLiteral("drop.qkf")), 1);
    QVERIFY2(Shown().filter(leftOut).value(0).contains(QLatin1String("Stage 2 suction temperature drop (F): 12.5")),
             qPrintable(Shown().filter(leftOut).value(0)));

    // The clearance table idles an end with a parasitic-loss multiplier of
    // its cell + 1 and names a load step with more than the file's label
    // holds; the file keeps neither.
    w->chkDoNotUseLSClr->setValue(vbUnchecked);
    MSFlexGrid& alt = w->MSFlexGrid1(7);
    const QStringList rows[] = {{QStringLiteral("Full"), QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("25"), QStringLiteral("25")},
                                {QStringLiteral("Half load, head end idle"), QStringLiteral("0.5"), QStringLiteral("20"), QStringLiteral("0"), QStringLiteral("-1")}};
    for (int k = 1; k <= 2; ++k)
        for (int col = 1; col <= 5; ++col)
            alt.setTextMatrix(k + 1, col, rows[k - 1][col - 1]);
    Answer();
    PressF10(*w);
    QVERIFY(w->SSTab1->TabEnabled(6));
    QCOMPARE(exportTo(QStringLiteral("idle.qkf")), 1);
    const QString named = Shown().filter(leftOut).value(0);
    for (const char* line : {"Load step 2 parasitic-loss multiplier of its idle ends: cylinder 1 head end 1.5, cylinder 2 crank end 0",
                             "Load step 2 name beyond its first 8 characters: Half load, head end idle"})
        QVERIFY2(named.contains(QLatin1String(line)), qPrintable(named));
    QVERIFY2(!named.contains(QLatin1String("Stage 2")) && !named.contains(QLatin1String("Load step 1")), qPrintable(named));

    // The auxiliary tuning has no place in the kernel file (the viewer file
    // keeps it): a row other than the neutral one is named.
    w->Session.ModelKernel().Constraints.AuxTune(1).Row(2)(1) = 0.25f;
    QCOMPARE(exportTo(QStringLiteral("tuned.qkf")), 1);
    QVERIFY2(Shown().filter(leftOut).value(0).contains(
                 QLatin1String("Auxiliary tuning of stage 2 (a0..a3, b0..b3): 1, 0.25, 0, 0, 1, 0, 0, 0")),
             qPrintable(Shown().filter(leftOut).value(0)));
    w->Session.ModelKernel().Constraints.AuxTune(1).Row(2)(1) = 0;

    // The file carries the fuel model's coefficients, not the measured
    // points they were fitted to: an import comes back without them, so the
    // export names each point before writing (a blank row says nothing).
    DriverConstraintData& dr = w->Session.ModelKernel().Constraints.DriverConstraints(1);
    dr.MaxSpeedFuelPoints(1) = {5400.5f, 1250, 0};
    dr.MaxSpeedFuelPoints(3) = {3100, 600, 0};
    dr.OtherSpeedFuelPoints(2) = {4100, 1000, 1000};
    const QString fuelPath = env->data + QStringLiteral("fuel points é.qkf");
    QCOMPARE(exportTo(QStringLiteral("fuel points é.qkf")), 1);
    const QString fuelNamed = Shown().filter(leftOut).value(0);
    for (const char* line : {"Measured fuel point 1 at maximum speed: 5400.5 scf/hr at 1250 BHP",
                             "Measured fuel point 3 at maximum speed: 3100 scf/hr at 600 BHP",
                             "Measured fuel point 2 at other speeds: 4100 scf/hr at 1000 BHP and 1000 RPM"})
        QVERIFY2(fuelNamed.contains(QLatin1String(line)), qPrintable(fuelNamed));
    QVERIFY2(!fuelNamed.contains(QLatin1String("Measured fuel point 2 at maximum speed")), qPrintable(fuelNamed));

    // The miscellaneous items: an import gives a new model's names, so a name
    // typed without data is named as well (a name cleared is no value lost).
    auto& items = w->Session.SideRecords.MiscDataItems;
    items[40].IDName = "Site_Name";
    items[2].IDName = "Intercooler_Make";
    items[0].IDName.clear();
    QCOMPARE(exportTo(QStringLiteral("items.qkf")), 1);
    const QString itemsNamed = Shown().filter(leftOut).value(0);
    for (const char* line : {"Miscellaneous data item 41: Site_Name, no data (an import gives no name)",
                             "Miscellaneous data item 3: Intercooler_Make, no data (an import gives IC1_Cooler_Make)"})
        QVERIFY2(itemsNamed.contains(QLatin1String(line)), qPrintable(itemsNamed));
    for (const char* item : {"Miscellaneous data item 1:", "Miscellaneous data item 2:"})
        QVERIFY2(!itemsNamed.contains(QLatin1String(item)), qPrintable(itemsNamed));
    FileDialogScript::Push(env->data + QStringLiteral("items.qkf"));
    Answer({6}); // clear the model shown
    ImportQorKernelFile(*w);
    QVERIFY(Shown().join(QLatin1Char('|')).contains(QStringLiteral("Qor Kernel File successfully loaded.")));
    QCOMPARE(items[40].IDName, std::string());
    QCOMPARE(items[2].IDName, std::string("IC1_Cooler_Make"));

    // What the import brings back: no measured point.
    w = LoadedWindow();
    FileDialogScript::Push(fuelPath);
    Answer();
    ImportQorKernelFile(*w);
    QVERIFY(Shown().join(QLatin1Char('|')).contains(QStringLiteral("Qor Kernel File successfully loaded.")));
    QCOMPARE(w->Session.ModelKernel().Constraints.DriverConstraints(1).MaxSpeedFuelPoints(1).Fuel, 0.0f);
}

// The kernel lines carry the gas the analysis takes: a gas view they have
// no place for is named before the file is written, and the import shows
// what the file carries.
void TestAnalysis::kernelFileExportNamesTheGasViewItCannotCarry()
{
    const QString leftOut = QStringLiteral("The Qor Kernel File has no place for these values");
    auto exportTo = [this, &leftOut](const QString& name) {
        const QString path = env->data + name;
        FileDialogScript::Push(path);
        Answer({6});
        ExportQorKernelFile(*w);
        const QString named = Shown().filter(leftOut).value(0);
        return QFile::exists(path) ? named : QStringLiteral("(no file)");
    };
    const auto importFrom = [this](const QString& name) {
        w = LoadedWindow();
        FileDialogScript::Push(env->data + name);
        Answer();
        ImportQorKernelFile(*w);
        QVERIFY(Shown().join(QLatin1Char('|')).contains(QStringLiteral("Qor Kernel File successfully loaded.")));
    };

    // The Misc. method's mixture goes as the Redlich-Kwong gas it is
    // analysed as.
    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    w->MSFlexGrid1(Table::Stages).setTextMatrix(10, 2, QStringLiteral("0"));
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    QVERIFY2(!exportTo(QStringLiteral("rk.qkf")).contains(QLatin1String("Gas method")), qPrintable(Shown().join(QLatin1Char('|'))));
    w->optGasMethod(GasOption::Misc).setValue(true);
    MSFlexGrid& gx = w->MSFlexGrid1(Table::ExtendedGases);
    const int methane = w->txtVol(0).Tag().section(QLatin1Char(':'), 1).toInt();
    for (int r = 1; r < gx.Rows(); ++r)
        gx.setTextMatrix(r, 10, r == methane ? QStringLiteral("1") : QString());
    w->CalcMiscGasMixture(-1);
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    const QString misc = exportTo(QStringLiteral("misc.qkf"));
    QVERIFY2(misc.contains(QLatin1String("Gas method: Misc. (the file carries the mixture as a Redlich-Kwong gas, and an "
                                         "import shows the Redlich-Kwong method)")),
             qPrintable(misc));
    importFrom(QStringLiteral("misc.qkf"));
    QVERIFY(w->optGasMethod(GasOption::RedlichKwong).Value());

    // Under the NIST method each stage's line carries the method's gravity
    // and k: the stages' own figures, hidden meanwhile, do not go.
    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    w->MSFlexGrid1(Table::Stages).setTextMatrix(10, 2, QStringLiteral("0"));
    w->optGasMethod(GasOption::Nist).setValue(true);
    const QStringList fit = {"0.998", "1", "0.00001", "-0.0001", "-1E-08", "1E-08", "-2E-08"};
    for (int c = 1; c <= 7; ++c)
        w->MSFlexGrid1(Table::Compressibility).setTextMatrix(1, c, fit[c - 1]);
    const QStringList heat = {"1.26", "0.0001", "-0.00002", "0.00001", "0.66"};
    for (int s = 1; s <= 2; ++s)
        for (int r = 1; r <= 5; ++r)
            w->MSFlexGrid1(Table::HeatCapacity).setTextMatrix(r, s, heat[r - 1]);
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    const QString nist = exportTo(QStringLiteral("nist.qkf"));
    for (const char* line : {"Stage 1 specific gravity and gas K (hidden under the NIST method): 0.65 and 1.28 (the file carries 0.66 and ",
                             "Stage 2 specific gravity and gas K (hidden under the NIST method): 0.65 and 1.28 (the file carries 0.66 and "})
        QVERIFY2(nist.contains(QLatin1String(line)), qPrintable(nist));
    importFrom(QStringLiteral("nist.qkf"));
    QCOMPARE(w->MSFlexGrid1(Table::Stages).TextMatrix(1, 1), QStringLiteral("0.66"));

    // So while the gas k follows the gas analysis: each stage's line carries
    // the gravity and k of the stage's gas.
    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    w->MSFlexGrid1(Table::Stages).setTextMatrix(10, 2, QStringLiteral("0"));
    Answer({6, 6});
    w->chkZoltOptions(ZoltOption::DynamicGasK).click();
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    const QString sg = QString::fromStdString(FormatUS(w->Session.ModelKernel().Unit(1).Stages(1).SG, ""));
    QVERIFY(sg != QLatin1String("0.65"));
    const QString dynamic = exportTo(QStringLiteral("dynamic.qkf"));
    for (const char* stage : {"Stage 1", "Stage 2"})
        QVERIFY2(dynamic.contains(QLatin1String(stage) + QStringLiteral(" specific gravity and gas K (hidden while the gas K follows "
                                                                          "the gas analysis): 0.65 and 1.28 (the file carries ")
                                  + sg + QStringLiteral(" and ")),
                 qPrintable(dynamic));
    importFrom(QStringLiteral("dynamic.qkf"));
    QCOMPARE(w->MSFlexGrid1(Table::Stages).TextMatrix(1, 1), sg);
}

// A curve-method maker (the simple input mode hides the valve rows) has its
// valves in the curves: the analysis, and the kernel lines after it, take
// one valve of 1 in per corner and no pin-reversal weight.  The export names
// the values typed otherwise, and the import shows what the file carries.
void TestAnalysis::kernelFileExportNamesTheValvesACurveMethodMakerLeavesOut()
{
    const QString leftOut = QStringLiteral("The Qor Kernel File has no place for these values");
    const QString path = env->data + QStringLiteral("curves.qkf");
    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    w->MSFlexGrid1(Table::Stages).setTextMatrix(10, 2, QStringLiteral("0"));
    MSFlexGrid& cyl = w->MSFlexGrid1(Table::Cylinders);
    for (const auto& [row, text] : {std::pair{8, "2"}, std::pair{12, "3"}, std::pair{13, "2"}, std::pair{17, "2.5/3"}})
        cyl.setTextMatrix(row, 1, QString::fromLatin1(text));
    for (int row : {8, 12, 13, 17})
        cyl.setTextMatrix(row, 2, QStringLiteral("1"));
    w->MSFlexGrid1(Table::Throws).setTextMatrix(7, 1, QStringLiteral("600"));
    w->MSFlexGrid1(Table::Throws).setTextMatrix(7, 2, QStringLiteral("0"));
    ComboBox& maker = w->Combo1(Combo::Maker);
    for (int i = 0; i < maker.ListCount(); ++i)
        if (maker.List(i).startsWith(QLatin1String("26:")))
            maker.setListIndex(i);
    QVERIFY(maker.Text().startsWith(QLatin1String("26:")));
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    FileDialogScript::Push(path);
    Answer({6});
    ExportQorKernelFile(*w);
    QVERIFY(QFile::exists(path));
    const QString named = Shown().filter(leftOut).value(0);
    for (const char* line :
         {"Cylinder 1 head end valves: 1 per corner of 1 in, as the curve-method maker's analysis takes them (typed: suction "
          "valves per corner 2, suction valve nose diameter (in) 3, discharge valves per corner 2, discharge valve nose "
          "diameter (in) 2.5)",
          "Weights for pin reversal: 0, as the curve-method maker's analysis takes them (typed: throw 1: 600)"})
        QVERIFY2(named.contains(QLatin1String(line)), qPrintable(named));
    QVERIFY2(!named.contains(QLatin1String("Cylinder 1 crank end valves")), qPrintable(named));

    w = LoadedWindow();
    FileDialogScript::Push(path);
    Answer();
    ImportQorKernelFile(*w);
    QVERIFY(Shown().join(QLatin1Char('|')).contains(QStringLiteral("Qor Kernel File successfully loaded.")));
    QCOMPARE(w->MSFlexGrid1(Table::Cylinders).TextMatrix(8, 1), QStringLiteral("1"));
    QCOMPARE(frmMain::Num(w->MSFlexGrid1(Table::Throws).TextMatrix(7, 1)), 0.0f);
}

// A unit whose speed range ends below its rated speed: its kernel file
// brings back the rated speed, power and frame friction as typed, and the
// imported unit allows the same load at every speed of a wider range.
void TestAnalysis::kernelFileKeepsTheRatedSpeedPowerAndFriction()
{
    const QString folder = env->data + QStringLiteral("Verdichter Ölfeld/");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("Einheit Süd.qkf");
    w = LoadedWindow();
    TypeTwoStageUnit(*w);
    w->Text1(Box::RatedBHP).setText(QStringLiteral("1000"));
    w->Text1(Box::FrameFriction).setText(QStringLiteral("20"));
    w->Text1(Box::SpeedMax).setText(QStringLiteral("1100"));
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    FileDialogScript::Push(path);
    Answer({6});
    ExportQorKernelFile(*w);
    QVERIFY(QFile::exists(path));

    w = LoadedWindow();
    FileDialogScript::Push(path);
    Answer();
    ImportQorKernelFile(*w);
    QVERIFY2(!Shown().join(QLatin1Char('|')).contains(QLatin1String("rated speed")), qPrintable(Shown().join(QLatin1Char('|'))));
    QCOMPARE(w->Text1(Box::RatedSpeed).Text(), QStringLiteral("1200"));
    QCOMPARE(w->Text1(Box::RatedBHP).Text(), QStringLiteral("1000"));
    QCOMPARE(w->Text1(Box::FrameFriction).Text(), QStringLiteral("20"));
    // Widened to the rated speed, the range allows the rated power there.
    w->Text1(Box::SpeedMax).setText(QStringLiteral("1200"));
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    QCOMPARE(w->Session.ModelKernel().Unit(1).RatedBHP, 1000.0f);
    QCOMPARE(w->Session.ModelKernel().Unit(1).FrameFrictionHP, 20.0f);
}

// The kernel lines carry each load step's pocket volumes, not the device
// table: an import letters one device per distinct volume of an end in the
// order the steps open them.  The export names the load steps whose devices
// come back under other letters, as the import then shows them, and the
// devices no step opens; a table the import gives back as it was is not
// named.
void TestAnalysis::kernelFileExportNamesDeviceLettersAnImportChanges()
{
    const QString leftOut = QStringLiteral("The Qor Kernel File has no place for these values");
    const struct {
        const char* name;
        std::vector<std::tuple<int, int, const char*>> devices; // row, column, volume
        const char* step2;
        const char* imported; // the step's devices after the import
        std::vector<const char*> named;
    } cases[] = {
        {"another cylinder's device B", {{3, 5, "50"}, {4, 5, "40"}}, "1A 2B", "1A2A",
         {"Load step 2 devices: 1A 2B (an import letters them 1A2A: the file carries the pocket volumes, not the device table)",
          "Loading device 2A: head end 50, crank end 0 (no load step opens it: an import leaves it out)"}},
        {"a device of both ends", {{3, 3, "80"}}, "1a", "1A1B",
         {"Load step 2 devices: 1a (an import letters them 1A1B: the file carries the pocket volumes, not the device table)"}},
        {"letters that come back", {{4, 1, "60"}}, "1A;note", "1A",
         {"Loading device 1B: head end 60, crank end 0 (no load step opens it: an import leaves it out)"}},
        {"nothing lost", {{3, 5, "40"}}, "1A2A", "1A2A", {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        w = LoadedWindow();
        TypeTwoStageUnitMethane(*w);
        MSFlexGrid& dev = w->MSFlexGrid1(Table::Devices);
        for (const auto& [row, col, v] : c.devices)
            dev.setTextMatrix(row, col, QString::fromLatin1(v));
        w->MSFlexGrid1(Table::Sequence).setTextMatrix(2, 1, QString::fromLatin1(c.step2));
        Answer();
        PressF10(*w);
        QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
        const QString path = env->data + QStringLiteral("devices%1.qkf").arg(++n);
        FileDialogScript::Push(path);
        Answer({6});
        ExportQorKernelFile(*w);
        const QString named = Shown().filter(leftOut).value(0);
        for (const char* line : c.named)
            QVERIFY2(named.contains(QLatin1String(line)), qPrintable(QLatin1String(c.name) + QStringLiteral(": ") + named));
        if (c.named.empty())
            QVERIFY2(!named.contains(QLatin1String("device")), qPrintable(named));
        w->Session.ModelChanged = false;
        FileDialogScript::Push(path);
        Answer();
        ImportQorKernelFile(*w);
        QVERIFY2(w->MSFlexGrid1(Table::Sequence).TextMatrix(2, 1) == QLatin1String(c.imported),
                 qPrintable(QLatin1String(c.name) + QStringLiteral(": ") + w->MSFlexGrid1(Table::Sequence).TextMatrix(2, 1)));
    }
}

// An empty mechanical efficiency is missing data, typed or opened: the
// analysis names it instead of running the cylinders at 1.00, and Save keeps
// it empty.  A saved efficiency comes back as it was.
void TestAnalysis::emptyMechanicalEfficiencyIsMissingOnEveryRoad()
{
    const QString missing = QStringLiteral("Mechanical Efficiency missing/out of range!");
    for (const char* typed : {"", "0.93"}) {
        w = LoadedWindow();
        TypeTwoStageUnitMethane(*w);
        w->Combo1(Combo::MechEfficiency).setText(QString::fromLatin1(typed));
        const bool empty = *typed == 0;
        for (const bool reopened : {false, true}) {
            if (reopened) {
                const QString path = env->data + QStringLiteral("efficiency.zlt");
                QVERIFY(WriteModelFile(*w, path));
                w = LoadedWindow();
                w->Session.ModelFileName = path;
                QVERIFY(LoadModelFile(*w));
                QCOMPARE(w->Combo1(Combo::MechEfficiency).Text(), QString::fromLatin1(typed));
            }
            Answer();
            PressF10(*w);
            const QString said = w->txtAnalyzeResults->Text();
            QVERIFY2(said.contains(missing) == empty, qPrintable(said));
            QVERIFY2(w->SSTab1->TabEnabled(6) == !empty, qPrintable(said));
            if (!empty)
                QCOMPARE(w->Session.ModelKernel().Unit(1).MechEfficiency, 0.93f);
        }
    }
}

// A unit on the fitted-Z gas method: its kernel file brings back the method
// with the fit and each stage's k fit and gravity; the imported unit
// analyses and exports the same file again.
void TestAnalysis::fittedZUnitComesBackFromItsKernelFile()
{
    const QString first = env->data + QStringLiteral("fit1.qkf"), second = env->data + QStringLiteral("fit2.qkf");
    auto exportTo = [this](const QString& path) {
        FileDialogScript::Push(path);
        Answer({6});
        ExportQorKernelFile(*w);
        return QFile::exists(path);
    };
    // Z base, A0, A1, B1, A2, B2, C1; the k fit C0..C3 and the gravity.
    const QStringList fit = {"0.998", "1", "0.00001", "-0.0001", "-1E-08", "1E-08", "-2E-08"};
    const QStringList stage[2] = {{"1.26", "0.0001", "-0.00002", "0.00001", "0.65"},
                                  {"1.24", "0.0002", "0.00001", "-0.00001", "0.66"}};

    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    w->MSFlexGrid1(Table::Stages).setTextMatrix(10, 2, QStringLiteral("0")); // the file keeps no side stream after the last stage
    w->optGasMethod(GasOption::Nist).setValue(true);
    for (int c = 1; c <= 7; ++c)
        w->MSFlexGrid1(Table::Compressibility).setTextMatrix(1, c, fit[c - 1]);
    for (int s = 1; s <= 2; ++s)
        for (int r = 1; r <= 5; ++r)
            w->MSFlexGrid1(Table::HeatCapacity).setTextMatrix(r, s, stage[s - 1][r - 1]);
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    const UnitData typed = w->Session.ModelKernel().Unit(1);
    QVERIFY(exportTo(first));

    w = LoadedWindow();
    FileDialogScript::Push(first);
    Answer();
    ImportQorKernelFile(*w);
    QVERIFY(Shown().join(QLatin1Char('|')).contains(QStringLiteral("Qor Kernel File successfully loaded.")));
    QVERIFY(w->optGasMethod(GasOption::Nist).Value());
    QCOMPARE(w->chkZoltOptions(ZoltOption::DynamicGasK).Value(), int(vbChecked));
    for (int c = 1; c <= 7; ++c)
        QCOMPARE(frmMain::Num(w->MSFlexGrid1(Table::Compressibility).TextMatrix(1, c)), frmMain::Num(fit[c - 1]));
    for (int s = 1; s <= 2; ++s)
        for (int r = 1; r <= 5; ++r)
            QCOMPARE(frmMain::Num(w->MSFlexGrid1(Table::HeatCapacity).TextMatrix(r, s)), frmMain::Num(stage[s - 1][r - 1]));
    QCOMPARE(frmMain::Num(w->txtVol(0).Text()), 1.0f);

    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    const UnitData& imported = w->Session.ModelKernel().Unit(1);
    QCOMPARE(imported.GasMethod, typed.GasMethod);
    for (int k = 1; k <= 7; ++k)
        QCOMPARE(imported.ZFitCoef(k), typed.ZFitCoef(k));
    for (int s = 1; s <= 2; ++s) {
        QCOMPARE(imported.Stages(s).Zs, typed.Stages(s).Zs);
        QCOMPARE(imported.Stages(s).GasK, typed.Stages(s).GasK);
    }
    QVERIFY(exportTo(second));
    QFile a(first), b(second);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QList<QByteArray> la = a.readAll().split('\n'), lb = b.readAll().split('\n');
    for (int i = 0; i < std::max(la.size(), lb.size()); ++i)
        QVERIFY2(la.value(i) == lb.value(i), qPrintable(QStringLiteral("line %1: %2 -> %3").arg(i + 1).arg(
                                                 QString::fromLatin1(la.value(i)), QString::fromLatin1(lb.value(i)))));

    // Makers 26 and 7 keep their curve slots 7 to 9 on those lines: the
    // export names the fit's last three and stage 1's own coefficient it
    // leaves out, once and before writing, and the import says so.
    UnitData& u = w->Session.ModelKernel().Unit(1);
    u.OEMID = 26;
    u.Stages(1).MethodCoef(7) = 0.5f;
    const QString leftOut = QStringLiteral("The Qor Kernel File has no place for these values");
    const QString third = env->data + QStringLiteral("fit3.qkf");
    int named = 0;
    FileDialogScript::Push(third);
    Answer({6});
    MsgBoxScript::WhileOpen([&](const MsgBoxScript::Call& c) {
        if (c.text.startsWith(leftOut))
            named += QFile::exists(third) ? 100 : 1;
    });
    ExportQorKernelFile(*w);
    MsgBoxScript::WhileOpen({});
    QVERIFY(QFile::exists(third));
    QCOMPARE(named, 1);
    const QString text = Shown().filter(leftOut).value(0);
    for (const char* line : {"Stage 1 method coefficient 7 (its line holds the fitted Z): .5", "NIST compressibility A2: -1E-08",
                             "NIST compressibility B2: 1E-08", "NIST compressibility C1: -2E-08"})
        QVERIFY2(text.contains(QLatin1String(line)), qPrintable(text));
    w->Session.ModelChanged = false; // New clears the model without asking
    FileDialogScript::Push(third);
    Answer();
    ImportQorKernelFile(*w);
    QVERIFY2(Shown().join(QLatin1Char('|')).contains(QStringLiteral("A2, B2 and C1 are not in the file")),
             qPrintable(Shown().join(QLatin1Char('|'))));
}

void TestAnalysis::refusedTransferKeepsTheTabsLocked()
{
    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    w->MSFlexGrid1(4).setTextMatrix(2, 1, QStringLiteral("3")); // a cylinder without its device letter
    Answer();
    PressF10(*w);
    bool shown = false;
    for (const auto& c : MsgBoxScript::Calls())
        shown = shown || (c.header == QStringLiteral("Error:") && c.text.startsWith(QStringLiteral("Certain modeling data")));
    QVERIFY(shown);
    QVERIFY(w->txtAnalyzeResults->Text().contains(QStringLiteral("Review unloading sequences for errors.")));
    for (int t : {6, 7, 8})
        QVERIFY(!w->SSTab1->TabEnabled(t));
    QVERIFY(!w->UpdatingScreen);

    // A device letter that names no row of the device table is a run-time
    // error of the analysis, and the result tabs stay locked.
    w->MSFlexGrid1(4).setTextMatrix(2, 1, QStringLiteral("1-"));
    Answer();
    PressF10(*w);
    bool runTimeError = false;
    for (const auto& c : MsgBoxScript::Calls())
        runTimeError = runTimeError
                       || (c.header == QStringLiteral("Zolt Run Time Error:")
                           && c.text == QStringLiteral("Error(s) occurred in analyzing model. Please review model.\r\n\r\n"
                                                       "Error No. = 9 Subscript out of range"));
    QVERIFY2(runTimeError, qPrintable(Shown().join(QLatin1Char('|'))));
    for (int t : {6, 7, 8})
        QVERIFY(!w->SSTab1->TabEnabled(t));
    QVERIFY(!w->UpdatingScreen);
}

void TestAnalysis::performanceTabFollowsTheUnit()
{
    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    // A variable-volume pocket on the head end of cylinder 1 (throw 1, stage 1).
    const std::pair<int, const char*> pocket[] = {{29, "5"}, {30, "50"}, {31, "0.5"}, {32, "5"}};
    for (auto [r, t] : pocket)
        w->MSFlexGrid1(0).setTextMatrix(r, 1, QString::fromLatin1(t));
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));

    // The slot of throw 1 shows with its throw and stage; the others stay hidden.
    QCOMPARE(w->Label7(41).Caption(), QStringLiteral("T=1 :S=1"));
    for (QWidget* c : {static_cast<QWidget*>(&w->Label7(21)), static_cast<QWidget*>(&w->Label7(41)),
                       static_cast<QWidget*>(&w->Label7(51)), static_cast<QWidget*>(&w->txtVVPs(0))})
        QVERIFY(!c->isHidden());
    for (QWidget* c : {static_cast<QWidget*>(&w->Label7(22)), static_cast<QWidget*>(&w->Label7(42)),
                       static_cast<QWidget*>(&w->Label7(52)), static_cast<QWidget*>(&w->txtVVPs(1))})
        QVERIFY(c->isHidden());

    // The suction-temperature box of stage 2 shows with its unit; those of
    // stages 3 to 6 are hidden with theirs.
    QVERIFY(!w->Label6(23).isHidden());
    for (int s = 3; s <= 6; ++s) {
        QVERIFY(w->txtOpCond(s + 4).isHidden());
        QVERIFY(w->Label6(s + 21).isHidden());
    }

    // No special two-stage mode: the n-stage adjustment stays hidden with its unit.
    QVERIFY(w->Label7(8).isHidden());
    QVERIFY(w->lblNstgAdj->isHidden());

    // The load labels hold the bare numbers that the point report quotes.
    QCOMPARE(w->lblRatedLoad->Caption(), QStringLiteral("1000"));
    bool number = false;
    w->lblAllowedLoad->Caption().toDouble(&number);
    QVERIFY2(number, qPrintable(w->lblAllowedLoad->Caption()));
    w->lblPistonSpeed->Caption().toDouble(&number);
    QVERIFY2(number, qPrintable(w->lblPistonSpeed->Caption()));

    // The fixed n-stage pressure mode shows the adjustment in the pressure unit.
    w->chkZoltOptions(5).setValue(vbChecked);
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    QVERIFY(!w->Label7(8).isHidden());
    QCOMPARE(w->Label7(8).Caption(), QStringLiteral("psig"));
    QCOMPARE(w->lblNstgAdj->Caption(), QStringLiteral("n-Stg Adjust:"));
    // The interstage pressure stays free until the engineer sets it: the box
    // is empty and the first results come from the unfixed unit.
    QCOMPARE(w->txtNstgAdj->Text(), QString());
    QCOMPARE(w->Session.ModelKernel().Unit(1).Stages(1).NStageAdjust, 0.0f);

    // Dragging a thumb evaluates at the dragged position before it is let go:
    // the pocket slider of throw 1, and the interstage pressure half way along
    // its range of 50 to 1100 psig.
    UnitData& U = w->Session.ModelKernel().Unit(1);
    w->HScroll2(0).setSliderDown(true);
    w->HScroll2(0).setSliderPosition(450);
    QCOMPARE(w->txtVVPs(0).Text(), QStringLiteral("45.0"));
    QCOMPARE(U.Cylinders(1).HE.VVCPOpenFraction, 0.45f);
    w->HScroll2(0).setSliderDown(false);
    w->HScroll3->setSliderDown(true);
    w->HScroll3->setSliderPosition(5000);
    QCOMPARE(w->txtNstgAdj->Text(), QStringLiteral("575.0"));
    QCOMPARE(U.Stages(1).NStageAdjust, 575.0f);
    w->HScroll3->setSliderDown(false);
    // A pressure typed into the box is the one fixed, to its last digit, and
    // the box shows it so; the thumb only follows it (a slider step of the
    // range is 0.105 psi).
    for (const char* typed : {"812.55", "812.5", "100.03"}) {
        w->txtNstgAdj->setText(QString::fromLatin1(typed));
        w->txtNstgAdj->LostFocus.Raise();
        const float value = QByteArray(typed).toFloat();
        QCOMPARE(U.Stages(1).NStageAdjust, value);
        QCOMPARE(ValVariant(w->txtNstgAdj->Text().toStdString()), value);
    }
    QCOMPARE(w->txtNstgAdj->Text(), QStringLiteral("100.03"));

    // The only pocket on throw 2: its slot alone shows, right under the
    // header and inside the page.
    for (auto [r, t] : pocket) {
        w->MSFlexGrid1(0).setTextMatrix(r, 1, QStringLiteral("0"));
        w->MSFlexGrid1(0).setTextMatrix(r, 3, QString::fromLatin1(t));
    }
    LockTabs(*w, true); // as an edit of the table does
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    // The analysis frees the interstage pressure again; the thumb is back at
    // its start with the emptied box, not at the pressure fixed before.
    QCOMPARE(w->txtNstgAdj->Text(), QString());
    QCOMPARE(w->Session.ModelKernel().Unit(1).Stages(1).NStageAdjust, 0.0f);
    QCOMPARE(w->HScroll3->Value(), 0);
    QVERIFY(w->txtVVPs(0).isHidden());
    QVERIFY(!w->txtVVPs(1).isHidden());
    w->resize(1280, 1000); // a page with room to spare
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->SSTab1->setTab(6);
    w->SSTab4->setTab(0);
    QCoreApplication::processEvents();
    QWidget* page = w->SSTab4->Page(0);
    const QRect header(w->Label7(40).mapTo(page, QPoint()), w->Label7(40).size());
    const QRect slot(w->txtVVPs(1).mapTo(page, QPoint()), w->txtVVPs(1).size());
    QCOMPARE(w->Label7(40).Caption(), QStringLiteral("Thrw : Stg"));
    QVERIFY2(page->rect().contains(slot), qPrintable(QStringLiteral("slot at %1,%2 on a page of %3x%4")
                                                        .arg(slot.x()).arg(slot.y()).arg(page->width()).arg(page->height())));
    // Measured from the header's text, which stands in the middle of its label.
    QVERIFY2(slot.top() - header.center().y() <= 2 * slot.height(),
             qPrintable(QStringLiteral("header text at %1, slot at %2").arg(header.center().y()).arg(slot.top())));
}

// A saved point puts back only what it holds: a stage temperature saved
// blank (its box was hidden) leaves the typed one, and the points report
// leaves the typed operating point on screen.
void TestAnalysis::savedPointsLeaveWhatTheyDoNotHold()
{
    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    const auto type = [this](int index, const char* text) {
        TextBox& box = w->txtOpCond(index);
        box.selectAll();
        QTest::keyClicks(&box, QString::fromLatin1(text));
        box.LostFocus.Raise();
    };
    QVERIFY(w->txtOpCond(OpCond::LaterSuctionTemp).Visible());
    PointLineValues blank;
    blank.LoadStep = 1;
    blank.Ps = QStringLiteral("80");
    blank.Pd = QStringLiteral("900");
    blank.Speed = QStringLiteral("1000");
    blank.Ts1 = QStringLiteral("80");
    blank.Torque = QStringLiteral("100");
    blank.Ambient = QStringLiteral("60");
    w->lstPoints->AddItem(MakePointLine(blank)); // stage 2's box was hidden
    type(OpCond::LaterSuctionTemp, "110");
    w->lstPoints->setListIndex(0);
    QCOMPARE(w->txtOpCond(OpCond::SuctionPressure).Text(), QStringLiteral("80"));
    QCOMPARE(w->txtOpCond(OpCond::LaterSuctionTemp).Text(), QStringLiteral("110"));

    type(OpCond::SuctionPressure, "120");
    const QString load = w->txtLoad->Text();
    Answer({6});
    w->cmdPoints(PointButton::Report).Press();
    QCOMPARE(w->txtOpCond(OpCond::SuctionPressure).Text(), QStringLiteral("120"));
    QCOMPARE(w->txtLoad->Text(), load);
}

// With the points page chosen, the analysis puts its first saved point on
// screen while the handlers are quiet: everything shown must then be computed
// at that point's speed, as when the speed is typed.
void TestAnalysis::firstSavedPointShowsTheFiguresOfItsSpeed()
{
    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    const auto typeSpeed = [this](const char* text) {
        TextBox& speed = w->txtOpCond(OpCond::Speed);
        speed.selectAll();
        QTest::keyClicks(&speed, QString::fromLatin1(text));
        speed.LostFocus.Raise();
    };
    typeSpeed("950");
    w->cmdPoints(PointButton::Add).Press();
    QCOMPARE(w->lstPoints->ListCount(), 1);
    typeSpeed("1100");

    // Analysed again: the unit starts at the speed in the box, then the point comes.
    LockTabs(*w, true);
    w->PointMode = true;
    Answer();
    PressF10(*w);
    QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    QCOMPARE(w->txtOpCond(OpCond::Speed).Text(), QStringLiteral("950"));
    const Kernel& K = w->Session.ModelKernel();
    QCOMPARE(K.CurSpeed, 950.0f);
    QCOMPARE(K.Unit(1).SpeedRPM, 950.0f);
    QCOMPARE(K.Unit(1).SpeedRatio, 950.0f / 1200.0f);
    const QString load = w->txtLoad->Text(), flow = w->txtFlow->Text(), allowed = w->lblAllowedLoad->Caption();
    QVERIFY(!load.isEmpty());

    // The same speed typed: the same figures.
    typeSpeed("950");
    QCOMPARE(w->txtLoad->Text(), load);
    QCOMPARE(w->txtFlow->Text(), flow);
    QCOMPARE(w->lblAllowedLoad->Caption(), allowed);
}

QTEST_MAIN(TestAnalysis)

// Values of the unit record typed with a German keyboard's decimal key, each
// committed another way, reach the record as typed through the analysis, come
// back from Save and Open, from the kernel file and its import, and a New
// model gives the record's reset values.
void TestAnalysis::unitRecordValuesTypedWithTheDecimalKeyTakeEveryRoad()
{
    test::GermanDesktop german;
    if (!german.Available())
        QSKIP("the de_DE.UTF-8 locale is not installed (scripts/test makes it)");
    enum class Commit { Tab, Enter, Click };
    const struct {
        int box;
        const char* keys;
        const char* shown;
        float UnitData::*field;
        double value;
        float reset;
        Commit commit;
    } cases[] = {
        {Box::StrokeIn, "5,123456", "5.123456", &UnitData::StrokeIn, 5.123456, 0.0f, Commit::Tab},
        {Box::MinSuctionVolEff, "12,345678", "12.345678", &UnitData::MinCalcVE, 0.12345678, 0.3f, Commit::Enter},
        {Box::AuxiliaryLoad, "987,65432", "987.65432", &UnitData::AuxLoadHP, 987.65432, 0.0f, Commit::Click},
        {Box::ConRodLength, "12,3456789", "12.3456789", &UnitData::ConRodLengthIn, 12.3456789, 0.0f, Commit::Tab},
    };
    const auto inRecord = [&](const char* road) {
        const UnitData& u = w->Session.ModelKernel().Unit(1);
        for (const auto& c : cases)
            QVERIFY2(std::fabs(double(u.*c.field) - c.value) <= 1e-6 * std::fabs(c.value),
                     qPrintable(QStringLiteral("%1: box %2 holds %3 in the record, typed %4")
                                    .arg(QLatin1String(road)).arg(c.box).arg(double(u.*c.field), 0, 'g', 9)
                                    .arg(QLatin1String(c.shown))));
    };
    const auto analyse = [&] {
        Answer();
        PressF10(*w);
        QVERIFY2(w->SSTab1->TabEnabled(6), qPrintable(w->txtAnalyzeResults->Text()));
    };

    w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    w->show();
    for (const auto& c : cases) {
        TextBox& box = w->Text1(c.box);
        box.setText(QString());
        box.SetFocus();
        for (const char ch : std::string(c.keys))
            QTest::keyClick(&box, ch == ',' ? Qt::Key_Comma : Qt::Key(ch), Qt::NoModifier);
        switch (c.commit) {
        case Commit::Tab: QTest::keyClick(&box, Qt::Key_Tab); break;
        case Commit::Enter: QTest::keyClick(&box, Qt::Key_Return); break;
        case Commit::Click: w->Text1(Box::UnitName).SetFocus(); break;
        }
        QCOMPARE(box.Text(), QString::fromLatin1(c.shown));
    }
    analyse();
    inRecord("typed");

    // Save, then Open in a fresh window.
    const QString model = env->data + QStringLiteral("record roads.zlt");
    QVERIFY(WriteModelFile(*w, model));
    w = LoadedWindow();
    w->Session.ModelFileName = model;
    QVERIFY(LoadModelFile(*w));
    for (const auto& c : cases)
        QCOMPARE(w->Text1(c.box).Text(), QString::fromLatin1(c.shown));
    analyse();
    inRecord("Save and Open");

    // The kernel file, exported and imported into a fresh window.
    const QString kernel = env->data + QStringLiteral("record roads.qkf");
    FileDialogScript::Push(kernel);
    Answer({6});
    ExportQorKernelFile(*w);
    QVERIFY(QFile::exists(kernel));
    w = LoadedWindow();
    FileDialogScript::Push(kernel);
    Answer();
    ImportQorKernelFile(*w);
    analyse();
    inRecord("kernel file");

    // New: the record's reset values.
    Answer({6});
    NewModelCommand(*w);
    const UnitData& u = w->Session.ModelKernel().Unit(1);
    for (const auto& c : cases)
        QCOMPARE(u.*c.field, c.reset);
}

#include "tst_analysis.moc"

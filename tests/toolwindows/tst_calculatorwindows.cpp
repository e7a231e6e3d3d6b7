#include "PictureChecks.h"
#include "GermanDesktop.h"
#include "mainwindow/MainWindowFixture.h"
#include "foundation/ToolWindows.h"
#include "toolwindows/calculators/CalculatorControls.h"
#include "toolwindows/calculators/CalculatorWindows.h"
#include "toolwindows/calculators/core/RfTables.h"
#include "toolwindows/calculators/frmAddLiner.h"
#include "toolwindows/calculators/frmClrCalc.h"
#include "toolwindows/calculators/frmConversions.h"
#include "toolwindows/calculators/frmDerateCalc.h"
#include "toolwindows/calculators/frmEstimateDevices.h"
#include "toolwindows/calculators/frmRadialValveInfo.h"
#include "toolwindows/calculators/frmRevenues.h"
#include "toolwindows/calculators/frmRfWorksheet.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QTest>
#include <array>
#include <QTimer>

#include <optional>

using namespace zolt;
using namespace zolt::testing;

class TestCalculatorWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init()
    {
        env = std::make_unique<MainWindowEnv>();
        RegisterCalculatorWindows();
        w = LoadedWindow();
    }
    void cleanup()
    {
        w.reset();
        env.reset();
    }
    void frameDerateReturnsTheAcceptedRating();
    void revenueCalculatorComparesWithThePreviousOpening();
    void revenueIsInDollarsOnEveryDesktop();
    void clearanceCalculatorStartsFromTheCurrentCylinder();
    void clearanceVolumeTypedStaysWhileTheOtherInputsChange();
    void clearanceCalculatorStartsFromTheClearanceBehindAShownVolume();
    void clearanceCalculatorTakesTheTailRod();
    void linerAndDeviceEstimates();
    void deviceListHeadingStandsOverItsColumns();
    void deviceEstimatorNotesAndResultBoxes();
    void radialValveEstimates();
    void estimatorBoxesTakeTheDecimalKey();
    void picturesShowWholeOnTheirPages();
    void escapeClosesNoCalculatorWithoutACancelButton();
    void fixedBorderCalculatorsCannotBeResized();
    void enterPressesTheFocusedButton();

private:
    std::unique_ptr<MainWindowEnv> env;
    std::unique_ptr<frmMain> w;
};

void TestCalculatorWindows::frameDerateReturnsTheAcceptedRating()
{
    using namespace DerateBox;
    w->Text1(11).setText(QStringLiteral("1000"));
    w->Text1(10).setText(QStringLiteral("1200"));
    w->Text1(12).setText(QStringLiteral("30"));
    w->Text1(22).setText(QStringLiteral("900"));
    w->Text1(23).setText(QStringLiteral("1000"));
    // The window names the typed speed range that Accept replaces, and
    // nothing while the inputs give no rating.
    const auto notes = [](frmDerateCalc& d) {
        QStringList out;
        for (const QLabel* l : d.findChildren<QLabel*>())
            if (l->text().contains(QStringLiteral("speed range")))
                out << l->text();
        return out;
    };
    WhenShown<frmDerateCalc>([&](frmDerateCalc& d) {
        QCOMPARE(d.Text1(DeratedLoad).Text(), QStringLiteral("1000.0")); // driver speed starts at the rated speed
        d.Text1(DriverSpeed).setText(QStringLiteral("1561"));
        QCOMPARE(d.Text1(DeratedLoad).Text(), QStringLiteral("-1.0"));
        QCOMPARE(notes(d), QStringList());
        d.Text1(DriverSpeed).setText(QStringLiteral("1000"));
        QCOMPARE(d.Text1(DeratedLoad).Text(), QStringLiteral("833.3"));
        QCOMPARE(d.Text1(DeratedFriction).Text(), QStringLiteral("25.00"));
        QCOMPARE(notes(d), QStringList{QStringLiteral(
                               "Accept also changes the operating speed range from 900 - 1000 RPM to 750 - 1000 RPM.")});
        d.cmdAccept->Press();
    });
    w->mnuCalcFrameDerate->Press();
    QCOMPARE(w->Text1(11).Text(), QStringLiteral("833.3"));
    QCOMPARE(w->Text1(10).Text(), QStringLiteral("1000"));
    QCOMPARE(w->Text1(12).Text(), QStringLiteral("25.00"));
    QCOMPARE(w->Text1(23).Text(), QStringLiteral("1000"));
    QCOMPARE(w->Text1(22).Text(), QStringLiteral("750"));

    // Escape is Cancel: the main window keeps its values.
    WhenShown<frmDerateCalc>([](frmDerateCalc& d) {
        d.Text1(DriverSpeed).setText(QStringLiteral("900"));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    w->mnuCalcFrameDerate->Press();
    QCOMPARE(w->Text1(11).Text(), QStringLiteral("833.3"));
    // Also when typed into the speed box the user is editing.
    bool closed = false;
    WhenShown<frmDerateCalc>([&closed](frmDerateCalc& d) {
        d.activateWindow();
        d.Text1(DriverSpeed).SetFocus();
        QTest::keyClicks(&d.Text1(DriverSpeed), QStringLiteral("9"));
        QTest::keyClick(&d.Text1(DriverSpeed), Qt::Key_Escape);
        closed = !d.isVisible();
        if (!closed)
            d.cmdCancel->Press();
    });
    w->mnuCalcFrameDerate->Press();
    QVERIFY(closed);
    QCOMPARE(w->Text1(11).Text(), QStringLiteral("833.3"));
}

void TestCalculatorWindows::revenueCalculatorComparesWithThePreviousOpening()
{
    using namespace RevenueBox;
    Analysed(*w);
    w->Label6(12).setCaption(QStringLiteral("MMscfd"));
    Revenues() = RevenueValues{};
    struct Seen {
        QString current, previous, difference, previousFlow;
    };
    Seen seen;
    auto open = [&](const char* flow, std::function<void(frmRevenues&)> before) {
        w->txtFlow->setText(QString::fromLatin1(flow));
        WhenShown<frmRevenues>([&, before](frmRevenues& r) {
            if (before)
                before(r);
            seen = {r.lblRevCurr->Caption(), r.lblRevPrev->Caption(), r.lblRevDiff->Caption(),
                    r.Label3(PreviousFlow).Caption()};
            r.cmdCancel->Press();
        });
        w->mnuRevenueCalc->Press();
    };
    open("9", [](frmRevenues& r) { r.Text1(Price).setText(QStringLiteral("3.00")); });
    QCOMPARE(seen.previousFlow, QStringLiteral("0.00"));
    QCOMPARE(seen.previous, QStringLiteral("$0"));
    open("10", {}); // the price typed before is still there
    QCOMPARE(seen.current, QStringLiteral("$28,500"));
    QCOMPARE(seen.previous, QStringLiteral("$25,650"));
    QCOMPARE(seen.difference, QStringLiteral("$2,850"));
    open("10", [](frmRevenues& r) {
        r.Combo1->setListIndex(2);
        r.cmdReset->Press();
    });
    QCOMPARE(seen.previousFlow, QString());
    QCOMPARE(seen.current, QStringLiteral("$867,540"));
    QCOMPARE(seen.difference, QStringLiteral("$867,540"));

    // Escape typed into a box presses Close, the window's cancel button.
    bool closed = false;
    w->txtFlow->setText(QStringLiteral("10"));
    WhenShown<frmRevenues>([&closed](frmRevenues& r) {
        r.activateWindow();
        r.Text1(Price).SetFocus();
        QTest::keyClick(&r.Text1(Price), Qt::Key_Escape);
        closed = !r.isVisible();
        if (!closed)
            r.cmdCancel->Press();
    });
    w->mnuRevenueCalc->Press();
    QVERIFY(closed);
}

// The price is in dollars, so is the revenue: a German or French desktop's
// currency (28.500 €) would name another sum.
void TestCalculatorWindows::revenueIsInDollarsOnEveryDesktop()
{
    using namespace RevenueBox;
    Analysed(*w);
    w->Label6(12).setCaption(QStringLiteral("MMscfd"));
    Revenues() = RevenueValues{};
    for (const QLocale& desktop : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::French, QLocale::France)}) {
        QLocale::setDefault(desktop);
        QString current, difference;
        w->txtFlow->setText(QStringLiteral("10"));
        WhenShown<frmRevenues>([&](frmRevenues& r) {
            r.Text1(Price).setText(QStringLiteral("3.00"));
            r.cmdReset->Press();
            current = r.lblRevCurr->Caption();
            difference = r.lblRevDiff->Caption();
            r.cmdCancel->Press();
        });
        w->mnuRevenueCalc->Press();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(current, QStringLiteral("$28,500"));
        QCOMPARE(difference, QStringLiteral("$28,500"));
    }
}

void TestCalculatorWindows::clearanceCalculatorStartsFromTheCurrentCylinder()
{
    using namespace ClrBox;
    MSFlexGrid& g = w->MSFlexGrid1(0);
    w->Text1(9).setText(QStringLiteral("5"));
    g.setTextMatrix(5, 2, QStringLiteral("10")); // bore, crank-end column
    g.setTextMatrix(6, 2, QStringLiteral("2"));
    g.setTextMatrix(7, 1, QStringLiteral("10"));
    g.setTextMatrix(7, 2, QStringLiteral("0"));
    g.setCol(2);
    w->mnuClrCalc->Press();
    auto* c = Opened<frmClrCalc>(*w);
    QVERIFY(c);
    QCOMPARE(c->Text1(Bore).Text(), QStringLiteral("10"));
    QCOMPARE(c->Text1(HeVolume).Text(), QStringLiteral("39.270"));
    c->Text1(CeVolume).setText(QStringLiteral("37.699"));
    QCOMPARE(c->Text1(CePercent).Text(), QStringLiteral("10.000"));
    c->cmdVolDif->Press();
    c->cmdVolDif->Press();
    QCOMPARE(c->Label5(DiffHe).Caption(), QStringLiteral("0.000"));
    c->Text1(Stroke).setText(QStringLiteral("0")); // nothing swept: a volume cannot be a percent
    c->Text1(HeVolume).setText(QStringLiteral("12"));
    QCOMPARE(c->Text1(HeVolume).Text(), QStringLiteral("0"));
    QCOMPARE(c->Text1(HePercent).Text(), QStringLiteral("10.000"));
}

// A clearance volume typed in stays what was typed while inputs it does not
// depend on change: the percent shown beside it has three places, but the
// volume is worked back from the percent it stands for.  (From the shown
// 25.465 % a rod typed afterwards turned the head end's 100 in3 into 100.001,
// and "Volume Differences" then showed a change of 0.001 that nobody made.)
void TestCalculatorWindows::clearanceVolumeTypedStaysWhileTheOtherInputsChange()
{
    using namespace ClrBox;
    for (bool germanKeys : {false, true}) {
        std::optional<test::GermanDesktop> german;
        if (germanKeys)
            german.emplace();
        frmClrCalc c;
        c.show();
        const auto type = [&c](int box, const QString& text) {
            TextBox& t = c.Text1(box);
            t.setFocus();
            t.selectAll();
            QTest::keyClicks(&t, text);
        };
        const QString point = germanKeys ? QStringLiteral(",") : QStringLiteral(".");
        type(Bore, QStringLiteral("10"));
        type(Stroke, QStringLiteral("5"));
        type(HeVolume, QStringLiteral("100"));
        QCOMPARE(c.Text1(HePercent).Text(), QStringLiteral("25.465"));
        type(CeVolume, QStringLiteral("95") + point + QStringLiteral("5"));
        c.cmdVolDif->Press();
        type(Rod, QStringLiteral("2") + point + QStringLiteral("5"));
        QCOMPARE(c.Text1(Rod).Text(), QStringLiteral("2.5"));
        QCOMPARE(c.Text1(HeVolume).Text(), QStringLiteral("100.000"));
        type(Stroke, QStringLiteral("5"));
        QCOMPARE(c.Text1(HeVolume).Text(), QStringLiteral("100.000"));
        c.cmdVolDif->Press();
        QCOMPARE(c.Label5(DiffHe).Caption(), QStringLiteral("0.000"));
        // The crank end keeps its percent: its volume follows the rod.
        QCOMPARE(c.Text1(CePercent).Text(), QStringLiteral("24.319"));
        QCOMPARE(c.Text1(CeVolume).Text(), QStringLiteral("89.531")); // 95.5 x 93.75 / 100
        // A percent typed in is the number typed, also where it reads as
        // the one shown before.
        type(HePercent, QStringLiteral("25") + point + QStringLiteral("465"));
        QCOMPARE(c.Text1(HeVolume).Text(), QStringLiteral("100.001"));
    }
}

// With the cylinder table showing clearances as volumes, the calculator
// starts from the clearance each shown volume stands for, not from its two
// places: a small head end at 10 % (0.628 in3, shown 0.63) showed 10.027 %.
// A volume typed into the table is taken as typed.
void TestCalculatorWindows::clearanceCalculatorStartsFromTheClearanceBehindAShownVolume()
{
    using namespace ClrBox;
    MSFlexGrid& g = w->MSFlexGrid1(0);
    w->Text1(9).setText(QStringLiteral("2"));
    for (int col : {1, 2}) {
        g.setTextMatrix(5, col, QStringLiteral("2"));
        g.setTextMatrix(7, col, QStringLiteral("10"));
    }
    g.setTextMatrix(6, 2, QStringLiteral("0.5"));
    w->mnuClrAsVol->Press();
    QVERIFY(w->mnuClrAsVol->Checked());
    QCOMPARE(g.TextMatrix(7, 1), QStringLiteral("0.63"));
    QCOMPARE(g.TextMatrix(7, 2), QStringLiteral("0.59"));
    g.setCol(1);
    w->mnuClrCalc->Press();
    auto* c = Opened<frmClrCalc>(*w);
    QVERIFY(c);
    QCOMPARE(c->Text1(HePercent).Text(), QStringLiteral("10.000"));
    QCOMPARE(c->Text1(HeVolume).Text(), QStringLiteral("0.628"));
    QCOMPARE(c->Text1(CePercent).Text(), QStringLiteral("10.000"));
    QCOMPARE(c->Text1(CeVolume).Text(), QStringLiteral("0.589"));
    c->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    g.setTextMatrix(7, 1, QStringLiteral("0.7")); // typed as a volume
    w->mnuClrCalc->Press();
    c = Opened<frmClrCalc>(*w);
    QVERIFY(c);
    QCOMPARE(c->Text1(HeVolume).Text(), QStringLiteral(".7")); // plain number text
    QCOMPARE(c->Text1(HePercent).Text(), QStringLiteral("11.141"));
    QCOMPARE(c->Text1(CePercent).Text(), QStringLiteral("10.000"));
}

// A head end with a tail rod sweeps the bore less the tail rod, as the
// model's head end does: 10 % of bore 10 with a 2 in tail rod over a 5 in
// stroke is 37.699 in3 (not 39.270), and under the volume view the head
// end opens at the 10 % the model holds.
void TestCalculatorWindows::clearanceCalculatorTakesTheTailRod()
{
    using namespace ClrBox;
    MSFlexGrid& g = w->MSFlexGrid1(0);
    w->Text1(9).setText(QStringLiteral("5"));
    for (int col : {1, 2}) {
        g.setTextMatrix(5, col, QStringLiteral("10"));
        g.setTextMatrix(6, col, QStringLiteral("2"));
        g.setTextMatrix(7, col, QStringLiteral("10"));
    }
    for (const bool volumes : {false, true}) {
        if (volumes) {
            w->mnuClrAsVol->Press();
            QVERIFY(w->mnuClrAsVol->Checked());
            QCOMPARE(g.TextMatrix(7, 1), QStringLiteral("37.70"));
        }
        g.setCol(1);
        w->mnuClrCalc->Press();
        auto* c = Opened<frmClrCalc>(*w);
        QVERIFY(c);
        QCOMPARE(c->Text1(HePercent).Text(), volumes ? QStringLiteral("10.000") : QStringLiteral("10"));
        QCOMPARE(c->Text1(HeVolume).Text(), QStringLiteral("37.699"));
        QCOMPARE(c->Text1(CeVolume).Text(), QStringLiteral("37.699"));
        c->Text1(HeVolume).setText(QStringLiteral("75.398"));
        QCOMPARE(c->Text1(HePercent).Text(), QStringLiteral("20.000"));
        c->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void TestCalculatorWindows::linerAndDeviceEstimates()
{
    using namespace LinerBox;
    w->Text1(9).setText(QStringLiteral("5"));
    w->mnuAddLiner->Press();
    auto* l = Opened<frmAddLiner>(*w);
    QVERIFY(l);
    QCOMPARE(l->Label1(8).Caption(), QStringLiteral(" Stroke = 5.00 in"));
    for (auto [box, text] : {std::pair{Bore, "10"}, {BaseClearance, "15"}, {Valves, "4"}, {NoseDiameter, "3"}})
        l->Text1(box).setText(QString::fromLatin1(text));
    l->Text1(Bore + CrankEnd).setText(QStringLiteral("10"));
    l->Text1(BaseClearance + CrankEnd).setText(QStringLiteral("12"));
    QCOMPARE(l->Text1(HeResult).Text(), QStringLiteral("15")); // no thickness yet
    l->Text1(Thickness).setText(QStringLiteral("0.25"));
    QCOMPARE(l->Text1(HeResult).Text(), QStringLiteral("17.72"));
    QCOMPARE(l->Text1(CeResult).Text(), QStringLiteral("12")); // the crank end has no valves
    QCOMPARE(l->Label1(13).Caption(), QStringLiteral("9.500"));
    QCOMPARE(l->Label1(14).Caption(), QString()); // not estimated: no bore beside 12
    // An estimate that stops keeps no new bore beside the base clearance.
    for (auto [box, text] : {std::pair{Thickness, "0"}, {Valves, "0"}}) {
        l->Text1(Thickness).setText(QStringLiteral("0.25"));
        l->Text1(Valves).setText(QStringLiteral("4"));
        QCOMPARE(l->Label1(13).Caption(), QStringLiteral("9.500"));
        l->Text1(box).setText(QString::fromLatin1(text));
        QCOMPARE(l->Text1(HeResult).Text(), QStringLiteral("15"));
        QCOMPARE(l->Label1(13).Caption(), QString());
    }

    using namespace DeviceBox;
    w->mnuEstimateValveItems->Press();
    auto* d = Opened<frmEstimateDevices>(*w);
    QVERIFY(d);
    QCOMPARE(d->Text1(PortDiameter).Text(), QStringLiteral("4.25"));
    QCOMPARE(d->Text2(DeckAndHalf).Text(), QStringLiteral("116.589"));
    QCOMPARE(d->Text2(RadialUnloading).Text(), QStringLiteral("144.133"));
    d->Text1(Velocity).setText(QStringLiteral("0"));
    QCOMPARE(d->Text1(PortDiameter).Text(), QStringLiteral("n/a"));
    // Backspace is discarded; Delete cuts.
    d->show();
    d->SSTab1->setTab(1);
    d->Text2(Port).SetFocus();
    d->Text2(Port).setCursorPosition(3);
    QTest::keyClick(&d->Text2(Port), Qt::Key_Backspace);
    QCOMPARE(d->Text2(Port).Text(), QStringLiteral("4.5"));
    d->Text2(Port).setCursorPosition(2);
    QTest::keyClick(&d->Text2(Port), Qt::Key_Delete);
    QCOMPARE(d->Text2(Port).Text(), QStringLiteral("4."));
    QCOMPARE(d->List1->ListCount(), 39);
}

// Page 1 opens with its introduction; the gravity tooltip is the note's; the
// result boxes take typing like every box of the window.
void TestCalculatorWindows::deviceEstimatorNotesAndResultBoxes()
{
    using namespace DeviceBox;
    w->mnuEstimateValveItems->Press();
    auto* d = Opened<frmEstimateDevices>(*w);
    QVERIFY(d);
    d->show();
    d->SSTab1->setTab(1);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    const QString intro = QStringLiteral("This option estimates");
    const QLabel *introLabel = nullptr, *gravityNote = nullptr;
    for (QLabel* l : d->findChildren<QLabel*>()) {
        if (l->text().startsWith(intro))
            introLabel = l;
        else if (l->text() == QLatin1String("Use 0.70 for Nat. Gas, or 1.00."))
            gravityNote = l;
    }
    QVERIFY(introLabel && gravityNote);
    QVERIFY(introLabel->geometry().bottom() < d->Text2(Nose).y());
    QCOMPARE(gravityNote->toolTip(), QStringLiteral(" Use 1.00 if you do not know about gas being compressed. "));
    QVERIFY(d->Text1(Gravity).toolTip().isEmpty());

    for (int i = DeckAndHalf; i <= RadialUnloading; ++i)
        QVERIFY(!d->Text2(i).isReadOnly());
    QVERIFY(!d->Text1(PortDiameter).isReadOnly());
    // Without a nose or port diameter there is no estimate: the results say
    // n/a, as the port diameter does without its inputs, and none of the
    // figures of the diameters typed before stands beside the empty box.
    const auto results = [d] {
        QStringList r;
        for (int i = DeckAndHalf; i <= RadialUnloading; ++i)
            r << d->Text2(i).Text();
        return r;
    };
    const QStringList none(4, QStringLiteral("n/a"));
    d->Text2(Nose).setText(QString());
    QCOMPARE(results(), none);
    d->Text2(Nose).setText(QStringLiteral("7.25"));
    QCOMPARE(results(), (QStringList{QStringLiteral("116.589"), QStringLiteral("170.313"), QStringLiteral("128.229"),
                                     QStringLiteral("144.133")}));
    d->Text2(Port).setText(QStringLiteral("0"));
    QCOMPARE(results(), none);
    // A number typed over a result is no estimate either.
    d->activateWindow();
    d->Text2(DeckAndHalf).SetFocus();
    d->Text2(DeckAndHalf).selectAll();
    QTest::keyClicks(&d->Text2(DeckAndHalf), QStringLiteral("5x"));
    QCOMPARE(results(), none);
}

// The reference list's two heading lines over its fixed-pitch rows: each
// heading word starts (or, over a number, ends) at the pixel where its
// column does in every row, as drawn in the fonts the window shows.
void TestCalculatorWindows::deviceListHeadingStandsOverItsColumns()
{
    w->show();
    w->mnuEstimateValveItems->Press();
    auto* d = Opened<frmEstimateDevices>(*w);
    QVERIFY(d);
    d->show();
    d->SSTab1->setTab(2);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QWidget* page = d->SSTab1->Page(2);
    const QLabel *top = nullptr, *units = nullptr;
    for (QLabel* l : page->findChildren<QLabel*>()) {
        if (l->text().startsWith(QStringLiteral("Bore Diam")))
            top = l;
        else if (l->text().startsWith(QStringLiteral("(in)")))
            units = l;
    }
    QVERIFY(top && units);
    const QFontMetrics list(d->List1->font());
    // x in the page of the text's first `chars` characters' end.
    const auto inHeading = [&](const QLabel* l, qsizetype chars) {
        return l->mapTo(page, l->contentsRect().topLeft()).x() +
               QFontMetrics(l->font()).horizontalAdvance(l->text().left(chars));
    };
    const auto inRow = [&](int row, qsizetype chars) {
        const QRect item = d->List1->visualItemRect(d->List1->item(row));
        const int margin = d->List1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, d->List1) + 1;
        return d->List1->viewport()->mapTo(page, item.topLeft()).x() + margin +
               list.horizontalAdvance(d->List1->List(row).left(chars));
    };
    const QString h1 = top->text(), h2 = units->text();
    const auto& devices = DeviceReferenceList();
    for (int row = 0; row < int(devices.size()); ++row) {
        const QString text = d->List1->List(row);
        const qsizetype type = text.indexOf(QString::fromLatin1(devices[size_t(row)].DeviceType));
        const qsizetype ref = text.lastIndexOf(QString::fromLatin1(devices[size_t(row)].Reference));
        const QString added = QString::number(devices[size_t(row)].AddedClearanceIn3, 'f', 1);
        const QString pocket = QString::number(devices[size_t(row)].PocketVolumeIn3, 'f', 1);
        const qsizetype addedEnd = text.indexOf(added, type + 1) + added.size();
        const qsizetype pocketEnd = text.indexOf(pocket, addedEnd) + pocket.size();
        const struct {
            const char* what;
            int heading, cell;
        } columns[] = {
            {"bore", inHeading(units, 0), inRow(row, 0)},
            {"device type", inHeading(units, h2.indexOf(QStringLiteral("Device Type"))), inRow(row, type)},
            {"added clearance", inHeading(top, h1.indexOf(QStringLiteral("Added Fixed")) + 11), inRow(row, addedEnd)},
            {"pocket volume", inHeading(top, h1.indexOf(QStringLiteral("Clr Vol.")) + 8), inRow(row, pocketEnd)},
            {"reference", inHeading(units, h2.indexOf(QStringLiteral("Qor Ref."))), inRow(row, ref)},
        };
        for (const auto& c : columns)
            QVERIFY2(std::abs(c.heading - c.cell) <= 1,
                     qPrintable(QStringLiteral("row %1, %2: heading at %3 px, column at %4 px")
                                    .arg(row)
                                    .arg(QLatin1String(c.what))
                                    .arg(c.heading)
                                    .arg(c.cell)));
    }
}

void TestCalculatorWindows::radialValveEstimates()
{
    w->mnuRadialValve->Press();
    auto* r = Opened<frmRadialValveInfo>(*w);
    QVERIFY(r);
    // The estimates of the shown diameter from the start.
    QCOMPARE(r->Text1->Text(), QStringLiteral("6.5"));
    QCOMPARE(r->Label2(RadialBox::Rf).Caption(), QStringLiteral("47.2"));
    // The diameter's scroll bar leaves room to slide: 30 small steps of at least 5 px.
    r->show();
    QVERIFY(QTest::qWaitForWindowExposed(r));
    QVERIFY2(r->HScroll1->width() >= 150, qPrintable(QString::number(r->HScroll1->width())));
    // ... beside a box that shows the longest diameter whole.
    QVERIFY(r->Text1->width() >= r->Text1->fontMetrics().horizontalAdvance(QStringLiteral("13.000")) + 8);
    r->Text1->setText(QStringLiteral("6.5"));
    r->ApplyNoseDiameter();
    QCOMPARE(r->Label2(RadialBox::Rf).Caption(), QStringLiteral("47.2"));
    QCOMPARE(r->Label2(RadialBox::Rf).ToolTipText(), QStringLiteral(" EFA = 7.0"));
    QCOMPARE(r->Label2(RadialBox::Clearance + RadialBox::Discharge).Caption(), QStringLiteral("22.6"));
    r->Text1->setText(QStringLiteral("20"));
    r->ApplyNoseDiameter();
    QCOMPARE(r->Text1->Text(), QStringLiteral("13.000"));
    const QString atTheTop = r->Label2(RadialBox::Clearance).Caption();
    // Typed beyond the range again with the slider at its end already, it
    // is estimated at the end too, not as typed.
    for (const char* beyond : {"20", "99.9"}) {
        r->Text1->setText(QString::fromLatin1(beyond));
        r->ApplyNoseDiameter();
        QCOMPARE(r->Text1->Text(), QStringLiteral("13.000"));
        QCOMPARE(r->Label2(RadialBox::Clearance).Caption(), atTheTop);
    }
    r->Option1(2).setValue(true);
    QCOMPARE(r->Text1->Text(), QStringLiteral("6.500"));
    QCOMPARE(r->Label2(RadialBox::Rf).Caption(), QStringLiteral("126.1"));
}

// On a German keyboard the decimal key types ",": in the estimators' boxes
// it is the decimal point (a nose diameter typed 7,5 is 7.5, not 75 clamped
// to 13).
void TestCalculatorWindows::estimatorBoxesTakeTheDecimalKey()
{
    test::GermanDesktop german;
    frmRadialValveInfo radial;
    radial.show();
    radial.Text1->setFocus();
    radial.Text1->selectAll();
    QTest::keyClicks(radial.Text1, QStringLiteral("7,5"));
    QCOMPARE(radial.Text1->Text(), QStringLiteral("7.5"));
    radial.ApplyNoseDiameter();
    QCOMPARE(radial.Text1->Text(), QStringLiteral("7.500"));

    frmEstimateDevices devices;
    devices.show();
    TextBox& nose = devices.Text2(DeviceBox::Nose);
    nose.setFocus();
    nose.selectAll();
    QTest::keyClick(&nose, '5');
    QTest::keyClick(&nose, ',', Qt::KeypadModifier);
    QTest::keyClick(&nose, '2');
    QCOMPARE(nose.Text(), QStringLiteral("5.2"));

    // The estimates are written into boxes that are read back as typed: in
    // US text on a German desktop too ("1,25" would be read as 125).
    for (int i = DeviceBox::Speed; i <= DeviceBox::Velocity; ++i)
        devices.Text1(i).setText(QString::fromLatin1(std::array{"1200", "100", "0.65", "10000"}[std::size_t(i)]));
    const QString port = devices.Text1(DeviceBox::PortDiameter).Text();
    QVERIFY2(port.contains(QLatin1Char('.')) && !port.contains(QLatin1Char(',')), qPrintable(port));
    for (int i = DeviceBox::DeckAndHalf; i <= DeviceBox::RadialUnloading; ++i) {
        const QString t = devices.Text2(i).Text();
        QVERIFY2(t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char(',')), qPrintable(t));
    }
}

// The valve, radial valve, pocket and liner sketches show whole on their pages, at the
// size their controls have; the liner's cut-outs carry their note.
void TestCalculatorWindows::picturesShowWholeOnTheirPages()
{
    frmAddLiner liner(5.0f);
    frmEstimateDevices devices;
    frmRfWorksheet rf(0);
    frmRadialValveInfo radial;
    struct Shown {
        QWidget* window;
        std::function<void()> choose; // brings the picture's page forward
        const Image* picture;
    };
    const std::function<void()> none = [] {};
    const auto rfPages = [&rf](int page, int inner) {
        return [&rf, page, inner] {
            rf.SSTab1->setTab(page);
            rf.SSTab2->setTab(inner);
        };
    };
    const Shown cases[] = {
        {&liner, none, liner.Image1},
        {&radial, none, radial.Image1},
        {&devices, [&devices] { devices.SSTab1->setTab(0); }, devices.Image1},
        {&rf, rfPages(RfPage::General, RfBox::DRValves), &rf.Image1(RfBox::PlateValve)},
        {&rf, rfPages(RfPage::General, RfBox::DRValves), &rf.Image1(RfBox::PoppetValve)},
        {&rf, rfPages(RfPage::FlowArea, RfBox::DRValves), rf.Image2},
        {&rf, rfPages(RfPage::FlowArea, RfBox::IRValves), rf.Image3},
    };
    for (const Shown& c : cases) {
        c.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(c.window));
        c.choose();
        QCoreApplication::processEvents();
        const QString fault = PictureFault(*c.picture);
        QVERIFY2(fault.isEmpty(), qPrintable(c.window->objectName() + QStringLiteral(": ") + fault));
    }
    QCOMPARE(liner.Image1->ToolTipText(), QStringLiteral(" Applies 60% of Full Disc"));
    // Below the porting options, above the banner.
    QVERIFY(liner.Image1->y() > liner.optCutouts(5).mapTo(&liner, QPoint(0, 0)).y());
    QVERIFY(liner.Image1->geometry().bottom() < liner.Label1(9).y());
}

// These calculators have no cancel button: only the title bar's close
// unloads them, so Escape neither closes them nor loses what was typed.
void TestCalculatorWindows::escapeClosesNoCalculatorWithoutACancelButton()
{
    for (const char* name : {"frmRfWorksheet", "frmClrCalc", "frmAddLiner", "frmEstimateDevices",
                             "frmRadialValveInfo", "frmConvertMassVol"}) {
        QVERIFY(ShowToolWindow(QString::fromLatin1(name), w.get(), false));
        QPointer<QWidget> win;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String(name) && t->isVisible())
                win = t;
        QVERIFY2(win, name);
        if (QWidget* f = win->focusWidget())
            QTest::keyClick(f, Qt::Key_Escape);
        QTest::keyClick(win.data(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY2(win && win->isVisible(), name);
        win->close();
        QCoreApplication::processEvents();
    }
}

// Calculators with a fixed border keep the size they open with: the user
// cannot drag their edges.
void TestCalculatorWindows::fixedBorderCalculatorsCannotBeResized()
{
    frmDerateCalc derate(w.get());
    frmRevenues revenues(Revenues(), w.get());
    derate.show();
    revenues.show();
    std::vector<QPointer<QWidget>> windows = {&derate, &revenues};
    for (const char* name :
         {"frmConversions", "frmConvertMassVol", "frmClrCalc", "frmAddLiner", "frmRadialValveInfo"}) {
        QVERIFY(ShowToolWindow(QString::fromLatin1(name), w.get(), false));
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String(name) && t->isVisible())
                windows.emplace_back(t);
    }
    QCOMPARE(windows.size(), std::size_t(7));
    for (const QPointer<QWidget>& win : windows) {
        const QByteArray name = win->objectName().toLatin1();
        QVERIFY2(win->minimumSize() == win->maximumSize(), name.constData());
        QVERIFY2(win->size() == win->minimumSize(), name.constData());
    }
    for (const QPointer<QWidget>& win : windows)
        if (win && win != &derate && win != &revenues)
            win->close();
    QCoreApplication::processEvents();
}

// Enter on a focused button presses it: in the derate calculator Enter in
// the driver speed moves on to Accept and the next Enter accepts.
void TestCalculatorWindows::enterPressesTheFocusedButton()
{
    using namespace DerateBox;
    w->Text1(11).setText(QStringLiteral("1000"));
    w->Text1(10).setText(QStringLiteral("1200"));
    w->Text1(12).setText(QStringLiteral("30"));
    bool acceptFocused = false, acceptedByEnter = false;
    WhenShown<frmDerateCalc>([&](frmDerateCalc& d) {
        d.activateWindow();
        d.Text1(DriverSpeed).SetFocus();
        d.Text1(DriverSpeed).setText(QStringLiteral("1000"));
        QTest::keyClick(&d.Text1(DriverSpeed), Qt::Key_Return);
        acceptFocused = d.focusWidget() == d.cmdAccept;
        QTest::keyClick(d.cmdAccept, Qt::Key_Return);
        acceptedByEnter = !d.isVisible();
        if (!acceptedByEnter)
            d.cmdCancel->Press();
    });
    w->mnuCalcFrameDerate->Press();
    QVERIFY(acceptFocused);
    QVERIFY(acceptedByEnter);
    QCOMPARE(w->Text1(11).Text(), QStringLiteral("833.3"));

    // The unit calculator's copy button, pressed by keypad Enter.
    QVERIFY(ShowToolWindow(QStringLiteral("frmConversions"), w.get(), false));
    frmConversions* f = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* c = dynamic_cast<frmConversions*>(t); c && c->isVisible())
            f = c;
    QVERIFY(f);
    f->activateWindow();
    f->Text1(ConvBox::English).setText(QStringLiteral("12"));
    QApplication::clipboard()->clear();
    f->Command3->SetFocus();
    QTest::keyClick(f->Command3, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12"));
    QVERIFY(f->isVisible());
    f->close();
    QCoreApplication::processEvents();
}

QTEST_MAIN(TestCalculatorWindows)
#include "tst_calculatorwindows.moc"

// Unit boxes, the site elevation, the window keys and the model options.
#include "MainWindowFixture.h"
#include "GermanDesktop.h"

#include "foundation/NumberTextQt.h"
#include "kernel/Kernel.h"
#include "files/ModelFileFormat.h"
#include "mainwindow/ScreenToRecord.h"
#include "mainwindow/ModelFiles.h"
#include "mainwindow/frmMainControls.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace zolt;
using namespace zolt::testing;

class TestMainWindowInput : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        env = std::make_unique<MainWindowEnv>();
        w = LoadedWindow();
    }
    void cleanup()
    {
        w.reset();
        env.reset();
    }
    void rangeEditsClearTheOperatingPointAndLockTheResults_data();
    void rangeEditsClearTheOperatingPointAndLockTheResults();
    void leavingABoxChecksItsValue_data();
    void leavingABoxChecksItsValue();
    void aRefusedGrossFactorGoesBackToTheOneTheBoxWasLeftWith();
    void leavingTheEfficiencyListOnAnEntryChangesNothing();
    void anEfficiencyOutOfRangeStaysForTheAnalysisToRefuse();
    void curveFitWarningShowsOncePerModel();
    void elevationAndAtmosphericPressureFollowEachOther();
    void elevationFollowsTheLawOfTheMakerShown();
    void tabbingThroughTheElevationKeepsThePressure_data();
    void tabbingThroughTheElevationKeepsThePressure();
    void enterMovesTheFocus_data();
    void enterMovesTheFocus();
    void numericBoxesFilterTheirKeys();
    void everySuctionTemperatureBoxKeepsATypedMinus();
    void aPasteTheBoxWouldRefuseLeavesItsNumber();
    void everyRoadTakesOneValueOrNothing_data();
    void everyRoadTakesOneValueOrNothing();
    void typingOnTheTuningTabKeepsItOpen();
    void mouseEntryReplacesTheNumber();
    void keysTypedRightAfterEntryAllStay();
    void notesMarkTheModelChangedOnly();
    void windowKeys();
    void aCommandByItsKeysLeavesTheFocusedBoxFirst();
    void f12AnalysesFirstAndStopsWhenTheAnalysisFails();
    void dynamicDropsWarnOnlyWhenCheckedByHand();
    void dynamicGasKSwapsRowsAndRepairsGasSets();
    void twoStageModesExcludeEachOther();
    void flangeOnlyRodLoadsSwapsNoteAndIncrementList();
    void tarvoAndRowFilterOptions();

private:
    //! Shows the tab pages that hold `target`.
    void Reveal(QWidget& target)
    {
        for (int pass = 0; pass < 3; ++pass)
            for (SSTab* tabs : w->findChildren<SSTab*>())
                for (int t = 0; t < tabs->Tabs(); ++t)
                    if (tabs->Page(t)->isAncestorOf(&target) && tabs->Tab() != t)
                        tabs->setTab(t);
    }
    void ShowAndFocus(QWidget& target)
    {
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        target.setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), &target);
    }
    std::unique_ptr<MainWindowEnv> env;
    std::unique_ptr<frmMain> w;
};

void TestMainWindowInput::rangeEditsClearTheOperatingPointAndLockTheResults_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<bool>("clears");
    QTest::newRow("rated speed") << 10 << true;
    QTest::newRow("maximum pressure ratio") << 8 << true;
    QTest::newRow("last suction temperature") << 37 << true;
    QTest::newRow("maximum volumetric efficiency") << 5 << false;
    QTest::newRow("gross BHP adjustment") << 39 << false;
}

void TestMainWindowInput::rangeEditsClearTheOperatingPointAndLockTheResults()
{
    QFETCH(int, box);
    QFETCH(bool, clears);
    Analysed(*w);
    // The even boxes hold what the analysis filled in from the ranges, the
    // odd ones a value of the engineer's, which stays the point.
    for (int i = 0; i <= 10; ++i) {
        w->txtOpCond(i).setText(QStringLiteral("12"));
        w->txtOpCond(i).setTag(QStringLiteral("*"));
        w->OpCondFilled[std::size_t(i)] = i % 2 == 0 ? QStringLiteral("12") : QStringLiteral("15");
    }
    w->Text1(box).setText(QStringLiteral("1.1"));
    for (int i = 0; i <= 10; ++i) {
        QCOMPARE(w->txtOpCond(i).Text().isEmpty(), clears && i % 2 == 0);
        QCOMPARE(w->txtOpCond(i).Tag().isEmpty(), clears && i % 2 == 0);
    }
    QVERIFY(w->Session.ModelChanged);
    for (int t : {6, 7, 8})
        QVERIFY(!w->SSTab1->TabEnabled(t));
    QVERIFY(w->txtAnalyzeResults->Text().startsWith(QStringLiteral("Click button below")));
    QVERIFY(!w->mnuExportQorKernelFile->Enabled());
    QVERIFY(w->Session.ModelKernel().Unit(1).ModifiedSinceTuning != 0);
}

void TestMainWindowInput::leavingABoxChecksItsValue_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("told"); //!< the start of the message shown, empty for none
    const QString ved = QStringLiteral("Min VEd must be from 2(%) to 20(%).");
    const QString unusual = QStringLiteral("Gross adjustment factors outside of 0.80 to 1.20 are");
    const QString refused = QStringLiteral("Gross adjustment factors must be from 0.30 to 3.00.\r\nResetting to the previous value.");
    QTest::newRow("VEd 2 is allowed") << 38 << "2" << "2" << "";
    QTest::newRow("VEd 20 is allowed") << 38 << "20" << "20" << "";
    QTest::newRow("VEd 1.99 resets") << 38 << "1.99" << "10" << ved;
    QTest::newRow("VEd 20.01 resets") << 38 << "20.01" << "10" << ved;
    QTest::newRow("empty VEd resets") << 38 << "" << "10" << ved;
    // The gross adjustment boxes held 1.05 when they got the focus.
    QTest::newRow("gross 0.8 is fine") << 39 << "0.8" << "0.8" << "";
    QTest::newRow("gross 1.2 is fine") << 40 << "1.2" << "1.2" << "";
    QTest::newRow("gross 1.25 warns and stays") << 39 << "1.25" << "1.25" << unusual;
    QTest::newRow("gross 0.3 warns and stays") << 40 << "0.3" << "0.3" << unusual;
    QTest::newRow("gross 3 warns and stays") << 39 << "3" << "3" << unusual;
    QTest::newRow("gross 0 (none) warns and stays") << 39 << "0" << "0" << unusual;
    QTest::newRow("empty gross warns") << 40 << "" << "" << unusual;
    QTest::newRow("gross 859.268 is refused") << 39 << "859.268" << "1.05" << refused;
    QTest::newRow("gross 3.01 is refused") << 40 << "3.01" << "1.05" << refused;
    QTest::newRow("gross 0.29 is refused") << 39 << "0.29" << "1.05" << refused;
    QTest::newRow("gross 0.1 is refused") << 40 << ".1" << "1.05" << refused;
}

void TestMainWindowInput::leavingABoxChecksItsValue()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(QString, told);
    w->Text1(box).setText(QStringLiteral("1.05"));
    w->Text1_GotFocus(box);
    w->Text1(box).setText(typed);
    Answer();
    w->Text1_LostFocus(box);
    QCOMPARE(w->Text1(box).Text(), after);
    QCOMPARE(Shown().size(), told.isEmpty() ? 0 : 1);
    if (!told.isEmpty()) {
        QVERIFY2(Shown().first().startsWith(told), qPrintable(Shown().first()));
        QCOMPARE(MsgBoxScript::Calls().first().header, QStringLiteral("Zolt Warning:"));
    }
}

// Leaving the mechanical-efficiency list puts a typed number in form; an
// entry of the list is in form already, and leaving it (as after New with
// the focus there) neither rewrites it nor marks the model changed.
void TestMainWindowInput::leavingTheEfficiencyListOnAnEntryChangesNothing()
{
    ComboBox& eff = w->Combo1(Combo::MechEfficiency);
    eff.setListIndex(0);
    w->Session.ModelChanged = false;
    eff.LostFocus.Raise();
    QCOMPARE(eff.Text(), eff.List(0));
    QVERIFY(!w->Session.ModelChanged);
    eff.setText(QStringLiteral(".9"));
    eff.LostFocus.Raise();
    QCOMPARE(eff.Text(), QStringLiteral("0.90"));

    // The form never takes a place the typed efficiency has: 0.955 typed by
    // its keys and left by a click elsewhere stays 0.955 (not 0.96), and the
    // analysis reads what the list shows.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"0.955", "0.955"}, {"0.9375", "0.9375"}, {".97", "0.97"}, {"1", "1.00"}};
    w->show();
    QApplication::setActiveWindow(w.get());
    auto* edit = dynamic_cast<TextBox*>(eff.lineEdit());
    QVERIFY(edit);
    for (const auto& c : cases) {
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        w->Text1(Box::UnitName).setFocus(Qt::MouseFocusReason);
        QVERIFY2(eff.Text() == QLatin1String(c.shown), qPrintable(QLatin1String(c.typed) + QStringLiteral(": ") + eff.Text()));
    }
}

// An efficiency outside 0.6 to 1 is left as typed: the analysis refuses it
// with its message and runs no other efficiency in its place.
void TestMainWindowInput::anEfficiencyOutOfRangeStaysForTheAnalysisToRefuse()
{
    ComboBox& eff = w->Combo1(Combo::MechEfficiency);
    for (const char* typed : {"85", "1.5", "0.5"}) {
        Answer();
        eff.setText(QString::fromLatin1(typed));
        eff.LostFocus.Raise();
        QCOMPARE(eff.Text(), QString::fromLatin1(typed));
    }
    eff.setText(QStringLiteral("85"));
    eff.LostFocus.Raise();
    Answer();
    w->cmdDoIt->Press();
    QVERIFY2(w->txtAnalyzeResults->Text().contains(QStringLiteral("Mechanical Efficiency out of range!")),
             qPrintable(w->txtAnalyzeResults->Text().left(300)));
    QVERIFY(!w->SSTab1->TabEnabled(MainTab::Performance));
}

void TestMainWindowInput::aRefusedGrossFactorGoesBackToTheOneTheBoxWasLeftWith()
{
    // Two edits of the box while it keeps the focus: the second goes back
    // to what the first left, not to what the box held when it was entered.
    TextBox& gross = w->Text1(Box::GrossFlowAdj);
    gross.setText(QStringLiteral("1.05"));
    w->Text1_GotFocus(Box::GrossFlowAdj);
    gross.setText(QStringLiteral("1.1"));
    w->Text1_LostFocus(Box::GrossFlowAdj);
    gross.setText(QStringLiteral("30"));
    Answer();
    w->Text1_LostFocus(Box::GrossFlowAdj);
    QCOMPARE(gross.Text(), QStringLiteral("1.1"));
    QCOMPARE(Shown().size(), 1);
}

void TestMainWindowInput::curveFitWarningShowsOncePerModel()
{
    w->TextAtFocus = w->Text1(18).Text();
    w->Text1_LostFocus(18); // unchanged: never a warning
    w->Session.ModelKernel().Unit(1).OEMID = 7;
    w->Text1_LostFocus(18);
    QVERIFY(Shown().isEmpty());
    w->Text1(18).setText(QStringLiteral("50"));
    w->Text1_LostFocus(18);
    QCOMPARE(Shown().size(), 1);
    QVERIFY(Shown().first().startsWith(QStringLiteral("This model includes some curvefit items")));
    w->Text1(19).setText(QStringLiteral("500"));
    w->Text1_LostFocus(19);
    QCOMPARE(Shown().size(), 1);
    // The next model of the run gets the reminder again.
    Answer({6});
    NewModelCommand(*w);
    w->Session.ModelKernel().Unit(1).OEMID = 7;
    w->TextAtFocus = w->Text1(18).Text();
    w->Text1(18).setText(QStringLiteral("60"));
    Answer();
    w->Text1_LostFocus(18);
    QCOMPARE(Shown().size(), 1);
    Answer();
    w->Session.ModelKernel().Unit(1).OEMID = 0;
    QVERIFY(!w->CheckCurveFitRanges());
    w->Session.ModelKernel().Constraints.PdBoundCoef(12)(0) = 3.5f;
    QVERIFY(w->CheckCurveFitRanges());
    w->Session.ModelKernel().Constraints.PdBoundCoef(12)(0) = NoPdBound;
}

void TestMainWindowInput::elevationAndAtmosphericPressureFollowEachOther()
{
    w->Session.ModelKernel().Unit(1).OEMID = 3;
    w->Text1(1).setText(QStringLiteral("14.69595"));
    w->Text1_LostFocus(1);
    QCOMPARE(w->txtElevation->Text(), QStringLiteral("0.0"));
    w->txtElevation->setText(QStringLiteral("0"));
    w->Session.ModelChanged = false;
    w->txtElevation_LostFocus();
    QCOMPARE(w->Text1(1).Text(), QStringLiteral("14.69595"));
    QVERIFY(w->Session.ModelChanged); // an ordinary change of the pressure box
    w->txtElevation->setText(QStringLiteral("  "));
    w->txtElevation_LostFocus();
    QCOMPARE(w->Text1(1).Text(), QStringLiteral("14.69595"));
    // A pressure read from a file moves the elevation along with it.
    w->Text1(1).setText(QStringLiteral("14.2"));
    w->UpdatingScreen = true;
    w->Text1(1).setText(QStringLiteral("14.69595"));
    w->UpdatingScreen = false;
    QCOMPARE(w->txtElevation->Text(), QStringLiteral("0.0"));
}

// Makers 3, 14 and 24 relate elevation and pressure by another law: the
// elevation shown is always the pressure's by the maker's law, so passing
// through the elevation box leaves the pressure as it is.
void TestMainWindowInput::elevationFollowsTheLawOfTheMakerShown()
{
    const auto shown = [](int maker) { return FormatUS(double(ElevationFromBarometer(10.0f, maker)), "####0.0"); };
    QVERIFY(shown(3) != shown(1));
    w->Combo1(Combo::Maker).setListIndex(3); // "3: Ariel (Old VE Eq.)"
    w->Text1(Box::AtmosphericPressure).setText(QStringLiteral("10.0"));
    const QString path = env->data + QStringLiteral("site.zlt");
    QVERIFY(WriteModelFile(*w, path));
    Answer({6});
    NewModelCommand(*w);
    w->Session.ModelFileName = path; // the file's pressure arrives before its maker
    QVERIFY(LoadModelFile(*w, ModelLoad::OverNewModel));
    QCOMPARE(w->txtElevation->Text(), shown(3));
    w->txtElevation_LostFocus();
    QCOMPARE(w->Text1(Box::AtmosphericPressure).Text(), QStringLiteral("10.0"));

    w->Combo1(Combo::Maker).setListIndex(1); // "1: Marlow"
    QCOMPARE(w->txtElevation->Text(), shown(1));
    w->txtElevation_LostFocus();
    QCOMPARE(w->Text1(Box::AtmosphericPressure).Text(), QStringLiteral("10.0"));
}

// Leaving the elevation box by Tab without typing must not write the
// elevation back as a pressure; an elevation typed there still sets the
// pressure, that of the elevation typed.
void TestMainWindowInput::tabbingThroughTheElevationKeepsThePressure_data()
{
    QTest::addColumn<QString>("pressure");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::newRow("13.25 passed through") << "13.25" << "" << "13.25";
    QTest::newRow("13.45 passed through") << "13.45" << "" << "13.45";
    QTest::newRow("elevation 0 typed") << "13.25" << "0" << "14.69595";
}

void TestMainWindowInput::tabbingThroughTheElevationKeepsThePressure()
{
    QFETCH(QString, pressure);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    w->Session.ModelKernel().Unit(1).OEMID = 3;
    w->Text1(Box::AtmosphericPressure).setText(pressure);
    w->Text1_LostFocus(Box::AtmosphericPressure);
    Analysed(*w);
    QCOMPARE(w->Text1(Box::AtmosphericPressure).Text(), pressure);
    w->Session.ModelChanged = false;
    ShowAndFocus(*w->txtElevation);
    if (!typed.isEmpty())
        QTest::keyClicks(w->txtElevation, typed);
    QTest::keyClick(w->txtElevation, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != w->txtElevation);
    QCOMPARE(w->Text1(Box::AtmosphericPressure).Text(), after);
    const bool changed = after != pressure;
    QCOMPARE(w->Session.ModelChanged, changed);
    QCOMPARE(w->SSTab1->TabEnabled(MainTab::Performance), !changed);
}

void TestMainWindowInput::enterMovesTheFocus_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("base temperature to min suction VE") << 3 << "Text1(7)";
    QTest::newRow("min suction VE to reversal") << 7 << "Text1(4)";
    QTest::newRow("min VE for calcs to ratio") << 6 << "Text1(8)";
    QTest::newRow("ratio to slippage") << 8 << "Combo1(7)";
    QTest::newRow("con rod to mechanical efficiency") << 15 << "Combo1(9)";
    QTest::newRow("min discharge VE to stroke") << 38 << "Text1(9)";
    QTest::newRow("gross flow to gross BHP") << 40 << "Text1(39)";
    QTest::newRow("stroke to rated speed") << 9 << "Text1(10)";
    QTest::newRow("unit name to maker list") << 0 << "Combo1(0)";
}

void TestMainWindowInput::enterMovesTheFocus()
{
    QFETCH(int, from);
    QFETCH(QString, to);
    if (from >= 39) {
        Analysed(*w);
        w->SSTab1->setTab(8);
    }
    if (from == 38) { // shown with the advanced settings ("Frame data:")
        Answer({6});
        w->Label35(27).Click.Raise();
    }
    ShowAndFocus(w->Text1(from));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QWidget* expected = to.startsWith(QStringLiteral("Combo1"))
                            ? static_cast<QWidget*>(&w->Combo1(to.mid(7, to.size() - 8).toInt()))
                            : static_cast<QWidget*>(&w->Text1(to.mid(6, to.size() - 7).toInt()));
    QWidget* now = QApplication::focusWidget();
    QVERIFY2(now == expected || (now && now->parentWidget() == expected), qPrintable(to));
}

void TestMainWindowInput::numericBoxesFilterTheirKeys()
{
    ShowAndFocus(w->Text1(4));
    w->Text1(4).setText(QString());
    QTest::keyClicks(&w->Text1(4), QStringLiteral("-3x0"));
    QCOMPARE(w->Text1(4).Text(), QStringLiteral("30"));
    w->Text1(3).setFocus();
    w->Text1(3).setText(QString());
    QTest::keyClicks(&w->Text1(3), QStringLiteral("-40"));
    QCOMPARE(w->Text1(3).Text(), QStringLiteral("-40"));
    w->Text1(17).setFocus();
    QTest::keyClicks(&w->Text1(17), QStringLiteral("JGK/4"));
    QCOMPARE(w->Text1(17).Text(), QStringLiteral("JGK/4"));
}

// Gas is taken in below 0 °F at any stage: the range boxes of the later
// stages keep a typed minus as the first stage's do, where the sign once fell
// away without a word ("-49" became 49).
void TestMainWindowInput::everySuctionTemperatureBoxKeepsATypedMinus()
{
    w->Combo1(Combo::Stages).setListIndex(5); // six stages: every range row shows
    for (int stage = 1; stage <= 6; ++stage) {
        for (const int box : {Box::SuctionTempMinOf(stage), Box::SuctionTempMaxOf(stage)}) {
            Reveal(w->Text1(box));
            ShowAndFocus(w->Text1(box));
            w->Text1(box).setText(QStringLiteral("-50"));
            w->Text1(box).selectAll();
            QTest::keyClicks(&w->Text1(box), QStringLiteral("-49"));
            QVERIFY2(w->Text1(box).Text() == QStringLiteral("-49"),
                     qPrintable(QStringLiteral("Text1(%1) shows \"%2\"").arg(box).arg(w->Text1(box).Text())));
        }
    }
}

// A pasted number goes in as typed, or not at all: a character the box's
// keys refuse would make it another number ("2,5" would read 25), so the
// box keeps what it held.  Blanks and line breaks around a copied cell are
// left out.
void TestMainWindowInput::aPasteTheBoxWouldRefuseLeavesItsNumber()
{
    ShowAndFocus(w->Text1(4));
    const struct {
        int box;
        const char* pasted;
        const char* shown;
    } cases[] = {
        {4, "2,5", "100"},         {4, "1.234,5", "100"}, {4, "-5", "100"},  {4, "12.5 x", "100"},
        {4, "12.5\r\n", "12.5"}, {4, " 1 000 ", "1000"}, {4, "37.5", "37.5"}, {3, "-5", "-5"},
    };
    for (const auto& c : cases) {
        TextBox& box = w->Text1(c.box);
        box.setFocus();
        box.setText(QStringLiteral("100"));
        box.selectAll();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        QTest::keySequence(&box, QKeySequence::Paste);
        QCOMPARE(box.Text(), QString::fromLatin1(c.shown));
    }
}

namespace {

enum class Road { CtrlV, EditMenu, ContextMenu, MiddleButton, Drop, InputMethod };

//! Text dragged from another program and dropped at the start of `on`.
void DropText(QWidget& on, const QString& text)
{
    const QPoint at(2, on.height() / 2);
    QMimeData dragged;
    dragged.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&on, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&on, &move);
    QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&on, &drop);
}

//! A text with its line breaks and tabs written out, for a message.
QString Visible(QString text)
{
    return text.replace(QLatin1Char('\r'), QStringLiteral("<CR>"))
        .replace(QLatin1Char('\n'), QStringLiteral("<LF>"))
        .replace(QLatin1Char('\t'), QStringLiteral("<TAB>"));
}

//! The box's own context menu, its Paste chosen.
void PasteFromContextMenu(QLineEdit& box)
{
    QTimer::singleShot(0, &box, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String("edit-paste") || a->text().startsWith(QLatin1String("&Paste")))
                a->trigger();
        menu->close();
    });
    QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&box, &open);
}

} // namespace

void TestMainWindowInput::everyRoadTakesOneValueOrNothing_data()
{
    QTest::addColumn<int>("road");
    QTest::newRow("Ctrl+V") << int(Road::CtrlV);
    QTest::newRow("Edit menu") << int(Road::EditMenu);
    QTest::newRow("context menu") << int(Road::ContextMenu);
    QTest::newRow("middle button") << int(Road::MiddleButton);
    QTest::newRow("drop") << int(Road::Drop);
    QTest::newRow("input method") << int(Road::InputMethod);
}

// Text that arrives in a box or a table's cell editor by any road goes in as
// typed: a line break or tab is a blank, which a number box or cell refuses
// between two values ("12", "5" would read 125), and a character its keys
// refuse ("2,5" would read 25, "-5" would read 5) leaves it as it was; so
// does the mechanical-efficiency list, whose typed text the analysis reads
// as a number.  A name takes the text on one line.
void TestMainWindowInput::everyRoadTakesOneValueOrNothing()
{
    QFETCH(int, road);
    const Road how = Road(road);
    if (how == Road::MiddleButton && !QGuiApplication::clipboard()->supportsSelection())
        QSKIP("This desktop keeps no selection for the middle button to paste.");
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));

    // The boxes and cells, each opened empty with the focus in it.
    enum Target { Stroke, SuctionPressure, UnitName, BoreCell, StepNameCell, Efficiency, Targets };
    const char* targetNames[] = {"stroke",   "least suction pressure", "unit name", "bore cell", "load-step name cell",
                                 "mechanical efficiency"};
    const auto open = [this](Target t) -> QLineEdit* {
        TextBox& editor = *w->txtGridBox;
        if (editor.isVisible())
            QTest::keyClick(&editor, Qt::Key_Escape);
        if (t == BoreCell || t == StepNameCell) {
            MSFlexGrid& g = w->MSFlexGrid1(t == BoreCell ? Table::Cylinders : Table::Clearances);
            const int row = t == BoreCell ? 5 : 2, col = 1; // cylinder 1's head end; load step 1
            Reveal(g);
            g.setFocus(Qt::OtherFocusReason);
            g.setRow(row);
            g.setCol(col);
            g.setTextMatrix(row, col, QString());
            QTest::keyClick(&g, Qt::Key_Return); // opens the editor on the cell's text
            return editor.isVisible() ? &editor : nullptr;
        }
        if (t == Efficiency) {
            ComboBox& list = w->Combo1(Combo::MechEfficiency);
            Reveal(list);
            list.setFocus(Qt::OtherFocusReason);
            list.setEditText(QString());
            return list.lineEdit();
        }
        TextBox& box = t == Stroke            ? w->Text1(Box::StrokeIn)
                       : t == SuctionPressure ? w->Text1(Box::SuctionPressureMin)
                                              : w->Text1(Box::UnitName);
        Reveal(box);
        box.setFocus(Qt::OtherFocusReason);
        box.setText(QString());
        return &box;
    };
    const struct {
        const char* text;
        const char* took[Targets]; // as the targets above
    } cases[] = {
        {"37.5", {"37.5", "37.5", "37.5", "37.5", "37.5", "37.5"}},
        {"12\n5", {"", "", "12 5", "", "12 5", ""}},
        {"12\r\n5", {"", "", "12 5", "", "12 5", ""}},
        {"12\t5", {"", "", "12 5", "", "12 5", ""}},
        {"2,5", {"", "", "2,5", "", "2,5", ""}},
        {"-5", {"", "-5", "-5", "", "-5", ""}},
        {"Unit\r\n4", {"", "", "Unit 4", "", "Unit 4", ""}},
        {"12.5\r\n", {"12.5", "12.5", "12.5 ", "12.5", "12.5 ", "12.5"}},
    };
    QStringList wrong;
    for (int t = 0; t < Targets; ++t) {
        const Target target = Target(t);
        const bool cell = target == BoreCell || target == StepNameCell;
        if (cell && how == Road::ContextMenu)
            continue; // the cell editor has no context menu
        for (const auto& c : cases) {
            if (!w->isActiveWindow()) { // a context menu was the active window
                w->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(w.get()));
            }
            QLineEdit* box = open(target);
            QVERIFY2(box, targetNames[t]);
            // A list's text part takes the keys through the list, which has the focus.
            QWidget* focus = target == Efficiency ? box->parentWidget() : box;
            QTRY_COMPARE(QApplication::focusWidget(), focus);
            const QString text = QString::fromLatin1(c.text);
            switch (how) {
            case Road::CtrlV:
                QGuiApplication::clipboard()->setText(text);
                QTest::keySequence(focus, QKeySequence::Paste);
                break;
            case Road::EditMenu:
                QGuiApplication::clipboard()->setText(text);
                w->mnuPaste->Press();
                break;
            case Road::ContextMenu:
                QGuiApplication::clipboard()->setText(text);
                PasteFromContextMenu(*box);
                break;
            case Road::MiddleButton:
                QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
                QTest::mouseClick(box, Qt::MiddleButton, {}, QPoint(2, box->height() / 2));
                break;
            case Road::Drop:
                DropText(*box, text);
                break;
            case Road::InputMethod: {
                QInputMethodEvent commit;
                commit.setCommitString(text);
                QApplication::sendEvent(focus, &commit);
                break;
            }
            }
            const QString want = QString::fromLatin1(c.took[t]);
            if (box->text() != want)
                wrong << QStringLiteral("%1 took \"%2\" as \"%3\", not \"%4\"")
                             .arg(QString::fromLatin1(targetNames[t]), Visible(text), Visible(box->text()), want);
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void TestMainWindowInput::typingOnTheTuningTabKeepsItOpen()
{
    Analysed(*w);
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->SSTab1->setTab(8);
    TextBox& gross = w->Text1(Box::GrossBHPAdj);
    ShowAndFocus(gross);
    gross.selectAll();
    for (QChar key : QStringLiteral("1.25"))
        QTest::keyClick(&gross, key.toLatin1());
    QCOMPARE(gross.Text(), QStringLiteral("1.25"));
    QVERIFY(w->SSTab1->TabEnabled(8));
    QCOMPARE(w->SSTab1->Tab(), 8);
    for (int t : {6, 7})
        QVERIFY(!w->SSTab1->TabEnabled(t));
    // Leaving the box: the warning, and the typed factor stays.
    Answer();
    w->Text1(Box::GrossFlowAdj).setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(Shown().join("|").contains(QStringLiteral("Gross adjustment factors outside of 0.80 to 1.20")));
    QCOMPARE(gross.Text(), QStringLiteral("1.25"));
}

void TestMainWindowInput::mouseEntryReplacesTheNumber()
{
    // Entered with a click from another box, and clicked again after entry
    // with the keyboard: typing replaces the number either way.
    TextBox& speed = w->Text1(Box::RatedSpeed);
    ShowAndFocus(w->Text1(Box::UnitName));
    speed.setText(QStringLiteral("850"));
    QTest::mouseClick(&speed, Qt::LeftButton, {}, QPoint(speed.width() - 4, speed.height() / 2));
    QCOMPARE(QApplication::focusWidget(), &speed);
    QTest::keyClicks(&speed, QStringLiteral("1000"));
    QCOMPARE(speed.Text(), QStringLiteral("1000"));

    ShowAndFocus(w->Text1(Box::StrokeIn));
    speed.setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(speed.SelLength(), int(speed.Text().size()));
    QTest::mouseClick(&speed, Qt::LeftButton, {}, QPoint(4, speed.height() / 2));
    QTest::keyClicks(&speed, QStringLiteral("900"));
    QCOMPARE(speed.Text(), QStringLiteral("900"));
}

void TestMainWindowInput::keysTypedRightAfterEntryAllStay()
{
    // A box entered selects its text again a moment later, for the caret a
    // click puts down; keys typed before then stay: a rated speed typed
    // 1150 quickly is 1150, not 50.  The decimal key of a German keyboard
    // types the point here as in every number box.
    TextBox& speed = w->Text1(Box::RatedSpeed);
    ShowAndFocus(w->Text1(Box::UnitName));
    speed.setText(QStringLiteral("850"));
    speed.setFocus(Qt::TabFocusReason);
    QTest::keyClicks(&speed, QStringLiteral("11"));
    // The second select-all has had its turn once its watch is gone.
    QTRY_VERIFY_WITH_TIMEOUT(!speed.findChild<QObject*>(QStringLiteral("keysSinceEntry"), Qt::FindDirectChildrenOnly),
                             60000);
    QTest::keyClicks(&speed, QStringLiteral("50"));
    QCOMPARE(speed.Text(), QStringLiteral("1150"));
    ShowAndFocus(w->Text1(Box::UnitName));
    speed.setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(speed.SelLength(), int(speed.Text().size())); // entry still selects the text

    test::GermanDesktop german;
    TextBox& stroke = w->Text1(Box::StrokeIn);
    stroke.setFocus(Qt::TabFocusReason);
    QTest::keyClicks(&stroke, QStringLiteral("15,5"));
    QCOMPARE(stroke.Text(), QStringLiteral("15.5"));
}

void TestMainWindowInput::notesMarkTheModelChangedOnly()
{
    Analysed(*w);
    w->txtUnitNotes->setText(QStringLiteral("Station 4, unit B"));
    QVERIFY(w->Session.ModelChanged);
    QVERIFY(w->SSTab1->TabEnabled(6));
}

void TestMainWindowInput::windowKeys()
{
    int analyses = 0, points = 0, plc = 0;
    w->cmdDoIt->Click.Connect([&] { ++analyses; });
    w->cmdAddPoint->Click.Connect([&] { ++points; });
    w->Command2(3).Click.Connect([&] { ++plc; });
    ShowAndFocus(w->Text1(0));

    QTest::keyClick(&w->Text1(0), Qt::Key_F10);
    QCOMPARE(w->SSTab1->Tab(), 5);
    QCOMPARE(analyses, 1);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5); // not on the Performance tab
    QCOMPARE(points, 0);
    Analysed(*w);
    w->SSTab1->setTab(6);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QCOMPARE(points, 1);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12); // analysed: straight to the controller data
    QCOMPARE(analyses, 1);
    QCOMPARE(w->SSTab1->Tab(), 7);
    QCOMPARE(w->SSTab5->Tab(), 4);
    QCOMPARE(plc, 1);

    w->SSTab2->setTab(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!w->AbortRequested);
    w->SSTab2->setTab(2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(w->AbortRequested);

    // With the cell editor open F10 and F12 belong to the editor.
    w->SSTab1->setTab(2);
    w->MSFlexGrid1(0).setRow(5);
    w->MSFlexGrid1(0).setCol(1);
    w->GridEdit('5');
    QVERIFY(w->EditorOpen());
    QVERIFY(!w->Form_KeyDown(vbKey::F10, 0));
    QVERIFY(!w->Form_KeyDown(vbKey::F12, 0));
    QCOMPARE(analyses, 1);
    QCOMPARE(w->SSTab1->Tab(), 2);
}

// Save, Exit and F10 given by their keys while the focus is still in the box
// just typed: the box is handled as if left first (the elevation sets the
// pressure, a gross adjustment is checked), as a click elsewhere would.
void TestMainWindowInput::aCommandByItsKeysLeavesTheFocusedBoxFirst()
{
    Analysed(*w); // the Tuning tab is open
    const QString path = env->data + QStringLiteral("keys.zlt");
    w->Session.ModelFileName = path;
    QVERIFY(WriteModelFile(*w, path));
    w->Session.ModelChanged = false;
    const QString gross = w->Text1(Box::GrossBHPAdj).Text();
    const QString pressure = QString::fromStdString(PressureTextOfElevation(1000.0f, w->Session.ModelKernel().Unit(1).OEMID));
    QVERIFY(pressure != w->Text1(Box::AtmosphericPressure).Text());
    const auto saveByKeys = [this] {
        QApplication::setActiveWindow(w.get());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
        QWidget* menu = QApplication::activePopupWidget();
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key_S);
        QVERIFY(!QApplication::activePopupWidget());
    };
    const auto saved = [&] {
        ModelFileData d;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return d;
        ReadModelText(file.readAll().toStdString(), d);
        return d;
    };

    // A gross adjustment the analysis cannot take is refused at the Save,
    // with its message, and the file keeps the factor in force.
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->SSTab1->setTab(8);
    ShowAndFocus(w->Text1(Box::GrossBHPAdj));
    w->Text1(Box::GrossBHPAdj).selectAll();
    QTest::keyClicks(&w->Text1(Box::GrossBHPAdj), "5");
    Answer();
    saveByKeys();
    QVERIFY2(Shown().size() == 1 && Shown()[0].startsWith(QStringLiteral("Gross adjustment factors must be from 0.30 to 3.00.")),
             qPrintable(Shown().join(QStringLiteral(" | "))));
    QCOMPARE(w->Text1(Box::GrossBHPAdj).Text(), gross);
    QCOMPARE(QString::fromStdString(saved().GrossAdj[0]), gross);
    // Leaving the box afterwards says nothing more.
    Answer();
    w->Text1(Box::GrossFlowAdj).setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), &w->Text1(Box::GrossFlowAdj));
    QVERIFY(Shown().isEmpty());

    // An elevation typed, then Alt+F, S: the file holds its pressure.
    w->SSTab1->setTab(MainTab::GeneralFrame);
    ShowAndFocus(*w->txtElevation);
    w->txtElevation->selectAll();
    QTest::keyClicks(w->txtElevation, "1000");
    Answer();
    saveByKeys();
    QCOMPARE(QApplication::focusWidget(), w->txtElevation);
    QCOMPARE(w->Text1(Box::AtmosphericPressure).Text(), pressure);
    QCOMPARE(QString::fromStdString(saved().Text1[Box::AtmosphericPressure]), pressure);
    QVERIFY(!w->Session.ModelChanged);

    // Another elevation typed, then Exit: the window asks about the change.
    w->txtElevation->selectAll();
    QTest::keyClicks(w->txtElevation, "2500");
    Answer({2}); // Cancel: the window stays
    QVERIFY(!w->close());
    QVERIFY2(!Shown().isEmpty() && Shown()[0].startsWith(QStringLiteral("Changes to current file have not been saved!")),
             qPrintable(Shown().join(QStringLiteral(" | "))));

    // F10 with the focus in the box: the analysis reads the elevation's
    // pressure.
    ShowAndFocus(*w->txtElevation);
    w->txtElevation->selectAll();
    QTest::keyClicks(w->txtElevation, "1000");
    Answer();
    QString analysed;
    w->cmdDoIt->Click.Connect([&] { analysed = w->Text1(Box::AtmosphericPressure).Text(); });
    QTest::keyClick(w->txtElevation, Qt::Key_F10);
    QCOMPARE(analysed, pressure);
}

void TestMainWindowInput::f12AnalysesFirstAndStopsWhenTheAnalysisFails()
{
    int analyses = 0, plc = 0;
    w->cmdDoIt->Click.Connect([&] { ++analyses; });
    w->Command2(3).Click.Connect([&] { ++plc; });
    w->show();
    QVERIFY(w->Form_KeyDown(vbKey::F12, 0));
    QCOMPARE(analyses, 1);
    QCOMPARE(w->SSTab1->Tab(), 5);
    QCOMPARE(plc, 0);
    // An analysis that succeeds opens the way to the controller data.
    w->cmdDoIt->Click.Connect([&] { Analysed(*w); });
    QVERIFY(w->Form_KeyDown(vbKey::F12, 0));
    QCOMPARE(w->SSTab1->Tab(), 7);
    QCOMPARE(plc, 1);
}

void TestMainWindowInput::dynamicDropsWarnOnlyWhenCheckedByHand()
{
    w->UpdatingScreen = true;
    w->chkZoltOptions(1).setValue(vbChecked);
    w->UpdatingScreen = false;
    QVERIFY(Shown().isEmpty());
    w->chkZoltOptions(1).setValue(vbUnchecked);
    QVERIFY(Shown().isEmpty());
    QVERIFY(w->Session.ModelChanged);
    w->chkZoltOptions(1).setValue(vbChecked);
    QCOMPARE(Shown().size(), 1);
    QVERIFY(Shown().first().startsWith(QStringLiteral("Dynamic pressure drops will be considered")));
}

void TestMainWindowInput::dynamicGasKSwapsRowsAndRepairsGasSets()
{
    MSFlexGrid& st = w->MSFlexGrid1(1);
    Kernel& k = w->Session.ModelKernel();
    k.NumStages = 2;
    st.setTextMatrix(3, 1, QStringLiteral("7"));
    st.setTextMatrix(3, 2, QStringLiteral("0"));
    st.setTextMatrix(3, 3, QString());
    st.setTextMatrix(3, 4, QStringLiteral("3"));
    w->optGasMethod(1).setValue(true);
    w->SSTab6->setTab(5); // the Misc. page is shown: no AGA-8 note
    Answer();
    w->chkZoltOptions(2).setValue(vbChecked);
    QVERIFY(Shown().isEmpty());
    QCOMPARE(st.RowHeight(1), 0);
    QCOMPARE(st.RowHeight(2), 0);
    QCOMPARE(st.RowHeight(3), st.RowHeight(0));
    QCOMPARE(st.TextMatrix(3, 1), QStringLiteral("1"));
    QCOMPARE(st.TextMatrix(3, 2), QStringLiteral("1"));
    QCOMPARE(st.TextMatrix(3, 3), QStringLiteral("1"));
    QCOMPARE(st.TextMatrix(3, 4), QStringLiteral("3"));
    QCOMPARE(w->ResultsGrid(0).TextMatrix(7, 0), QStringLiteral("Gas K-Value:"));
    QVERIFY(k.Unit(1).Stages(1).UseDynamicGasK && k.Unit(1).Stages(2).UseDynamicGasK);
    QVERIFY(!k.Unit(1).Stages(3).UseDynamicGasK);

    w->chkZoltOptions(2).setValue(vbUnchecked);
    QCOMPARE(st.RowHeight(1), st.RowHeight(0));
    QCOMPARE(st.RowHeight(3), 0);
    QCOMPARE(w->ResultsGrid(0).TextMatrix(7, 0), QString());
    QVERIFY(!k.Unit(1).Stages(1).UseDynamicGasK);

    w->SSTab6->setTab(1); // AGA-8 page: only gas set 1 is supported
    w->chkZoltOptions(2).setValue(vbChecked);
    QCOMPARE(Shown().size(), 1);
    k.NumStages = 0;
}

void TestMainWindowInput::twoStageModesExcludeEachOther()
{
    w->Combo1(2).setListIndex(2); // three stages
    w->chkZoltOptions(5).setValue(vbChecked);
    QCOMPARE(w->chkZoltOptions(5).Value(), vbUnchecked);
    w->Combo1(2).setListIndex(1); // two stages
    w->chkZoltOptions(6).setValue(vbChecked);
    w->chkZoltOptions(5).setValue(vbChecked);
    QCOMPARE(w->chkZoltOptions(5).Value(), vbChecked);
    QCOMPARE(w->chkZoltOptions(6).Value(), vbUnchecked);
    w->chkZoltOptions(6).setValue(vbChecked);
    QCOMPARE(w->chkZoltOptions(5).Value(), vbUnchecked);
}

void TestMainWindowInput::flangeOnlyRodLoadsSwapsNoteAndIncrementList()
{
    QVERIFY(w->Label17(12).Visible());
    QVERIFY(!w->Combo1(8).Visible());
    w->Session.ModelChanged = false;
    w->chkOldRodLoads->setValue(vbUnchecked);
    QVERIFY(!w->Label17(12).Visible());
    QVERIFY(w->Combo1(8).Visible());
    QVERIFY(w->Session.ModelChanged);
    w->chkOldRodLoads->setValue(vbChecked);
    QVERIFY(w->Label17(12).Visible());
    QVERIFY(!w->Combo1(8).Visible());
}

void TestMainWindowInput::tarvoAndRowFilterOptions()
{
    w->Session.ModelChanged = false;
    w->chkTarvo->setValue(vbChecked);
    QCOMPARE(MsgBoxScript::Calls().size(), 1);
    QCOMPARE(MsgBoxScript::Calls().first().header, QStringLiteral("Tarvo Method"));
    QVERIFY(w->Session.ModelChanged);
    Answer();
    w->Session.ModelChanged = false;
    w->chkTarvo->setValue(vbUnchecked);
    QVERIFY(Shown().isEmpty());
    QVERIFY(w->Session.ModelChanged);

    MSFlexGrid& gx = w->MSFlexGrid1(5);
    gx.setTextMatrix(2, 10, QStringLiteral("0.25"));
    w->Session.ModelChanged = false;
    w->chkZoltOptions(4).setValue(vbChecked);
    QCOMPARE(gx.RowHeight(1), 0);
    QVERIFY(gx.RowHeight(2) > 0);
    QVERIFY(!w->Session.ModelChanged); // display only
    w->chkZoltOptions(4).setValue(vbUnchecked);
    QCOMPARE(gx.RowHeight(1), gx.RowHeight(0));
}

QTEST_MAIN(TestMainWindowInput)
#include "tst_mainwindow_input.moc"

// The model tables edited on the loaded main window: the editor, the table
// keys and the model-changed lock reach the window's own state.
#include "MainWindowFixture.h"
#include "SweepActions.h"
#include "TypedTwoStageUnit.h"

#include "kernel/Kernel.h"
#include "mainwindow/PointLine.h"
#include "mainwindow/frmMainControls.h"
#include "mainwindow/ModelFiles.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace zolt;
using namespace zolt::testing;

class TestMainWindowTables : public QObject {
    Q_OBJECT
private slots:
    void typingIntoTheCylinderTableChangesTheModel();
    void theStageTableOpensNoEditorWhileTheWindowFillsItself();
    void stagesTabTakesOnlyComputedGasProperties();
    void rightClickOffersCylinderCommandsOnlyOnTheCylinderTable();
    void sizingTheColumnsRaisesTheUnitsStageCountToOne();
    void anEditLeftOpenBelongsToTheModelItWasTypedIn();
    void aTabChangeCommitsTheOpenEditFirst();
    void theCylindersTabFillingEmptyCellsChangesTheModel();
    void loadStepRowCommandsCarryTheStepsOwnValues();
    void pocketStepKeysAfterEnterChangeTheModel();
};

void TestMainWindowTables::typingIntoTheCylinderTableChangesTheModel()
{
    MainWindowEnv env;
    auto w = LoadedWindow();
    Analysed(*w);
    MSFlexGrid& cyl = w->MSFlexGrid1(0);
    w->SSTab1->setTab(2);
    cyl.setRow(5);
    cyl.setCol(1);
    QTest::keyClick(&cyl, '9');
    QVERIFY(w->EditorOpen());
    QVERIFY(!w->SSTab1->TabEnabled(6)); // opening an edit locks the result tabs
    QTest::keyClicks(w->txtGridBox, ".5");
    QTest::keyClick(w->txtGridBox, Qt::Key_Return);
    QVERIFY(!w->EditorOpen());
    QCOMPARE(cyl.TextMatrix(5, 1), QStringLiteral("9.5"));
    QCOMPARE(cyl.TextMatrix(5, 2), QStringLiteral("9.5"));
    QVERIFY(w->Session.ModelChanged);
    QCOMPARE(w->CurrentGridIndex(), 0);
    QCOMPARE(cyl.Row(), 6);

    // Escape leaves the edited cell as it was and takes back the echo
    // written into the crank end.
    cyl.setRow(20); // MWP, echoed into the crank end while typing
    QTest::keyClick(&cyl, '3');
    QCOMPARE(cyl.TextMatrix(20, 2), QStringLiteral("3"));
    QTest::keyClick(w->txtGridBox, Qt::Key_Escape);
    QVERIFY(!w->EditorOpen());
    QCOMPARE(cyl.TextMatrix(20, 1), QString());
    QCOMPARE(cyl.TextMatrix(20, 2), QString());

    // F10 in the editor commits like Enter before the analysis runs.
    cyl.setRow(18);
    QTest::keyClick(&cyl, '3');
    QTest::keyClick(w->txtGridBox, Qt::Key_F10);
    QVERIFY(!w->EditorOpen());
    QCOMPARE(cyl.TextMatrix(18, 1), QStringLiteral("3"));
}

void TestMainWindowTables::theStageTableOpensNoEditorWhileTheWindowFillsItself()
{
    MainWindowEnv env;
    auto w = LoadedWindow();
    Analysed(*w);
    MSFlexGrid& st = w->MSFlexGrid1(1);
    st.setRow(5);
    st.setCol(1);
    w->UpdatingScreen = true;
    QTest::keyClick(&st, '4');
    QVERIFY(!w->EditorOpen());
    QVERIFY(w->SSTab1->TabEnabled(6));
    w->UpdatingScreen = false;
    QTest::keyClick(&st, '4');
    QVERIFY(w->EditorOpen());
}

void TestMainWindowTables::stagesTabTakesOnlyComputedGasProperties()
{
    MainWindowEnv env;
    auto w = LoadedWindow();
    MSFlexGrid& st = w->MSFlexGrid1(1);
    w->txtGas(0).setText(QStringLiteral("N/A"));
    w->txtGas(1).setText(QStringLiteral("N/A"));
    w->SSTab1->setTab(3);
    QCOMPARE(st.TextMatrix(1, 1), QString());
    QCOMPARE(st.TextMatrix(2, 1), QString());

    w->SSTab1->setTab(2);
    w->txtGas(0).setText(QStringLiteral("1.27"));
    w->txtGas(1).setText(QStringLiteral("0.65"));
    w->SSTab1->setTab(3);
    QCOMPARE(st.TextMatrix(1, 1), QStringLiteral("0.65"));
    QCOMPARE(st.TextMatrix(2, 1), QStringLiteral("1.27"));
}

// A menu takes no focus from the cell editor, so Save, New, Open and Exit
// run while an edit is still open.
void TestMainWindowTables::anEditLeftOpenBelongsToTheModelItWasTypedIn()
{
    MainWindowEnv env;
    auto w = LoadedWindow();
    MSFlexGrid& cyl = w->MSFlexGrid1(0);
    const QString path = env.data + QStringLiteral("unit.zlt");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    w->Session.ModelFileName = path;

    // Saved with the editor open: the file holds the typed bore, and the
    // model saved is the model shown.
    cyl.setTextMatrix(7, 1, QStringLiteral("12"));
    cyl.setRow(5);
    cyl.setCol(1);
    QTest::keyClick(&cyl, '9');
    QTest::keyClicks(w->txtGridBox, ".5");
    QVERIFY(SaveModelCommand(*w));
    QVERIFY(!w->EditorOpen());
    QCOMPARE(cyl.TextMatrix(5, 1), QStringLiteral("9.5"));
    QVERIFY(!w->Session.ModelChanged);

    // Open (New, then the file) with the editor open on another cell: the
    // edit does not land later in the opened model.
    cyl.setRow(7);
    QTest::keyClick(&cyl, '4');
    Answer({6});
    NewModelCommand(*w);
    QVERIFY(!w->EditorOpen());
    w->Session.ModelFileName = path;
    QVERIFY(LoadModelFile(*w, ModelLoad::OverNewModel));
    cyl.setRow(8); // leaving the cell commits any edit still open
    QCOMPARE(cyl.TextMatrix(5, 1), QStringLiteral("9.5"));
    QCOMPARE(cyl.TextMatrix(7, 1), QStringLiteral("12"));
    QVERIFY(!w->Session.ModelChanged);
}

// The editor floats above the tab pages: a tab change with an edit open
// commits it before the new page is set up from the tables.
void TestMainWindowTables::aTabChangeCommitsTheOpenEditFirst()
{
    MainWindowEnv env;
    auto w = LoadedWindow();
    MSFlexGrid& cyl = w->MSFlexGrid1(0);
    w->SSTab1->setTab(2);
    cyl.setRow(3); // the frame throw of cylinder 1
    cyl.setCol(1);
    QTest::keyClick(&cyl, '2');
    QVERIFY(w->EditorOpen());
    w->SSTab1->setTab(3);
    QVERIFY(!w->EditorOpen());
    QVERIFY(!w->txtGridBox->isVisible());
    QCOMPARE(cyl.TextMatrix(3, 1), QStringLiteral("2"));
    QCOMPARE(w->MSFlexGrid10->TextMatrix(0, 1), QStringLiteral("C#:S#"));
    QCOMPARE(w->MSFlexGrid10->TextMatrix(0, 2), QStringLiteral("C#1:S#1"));
}

// The Cylinders tab gives a cylinder without a throw its own number: that
// goes into the saved model, so an engineer closing it is asked to save.
// Looking at the tab again, with nothing left to fill, changes nothing.
void TestMainWindowTables::theCylindersTabFillingEmptyCellsChangesTheModel()
{
    MainWindowEnv env;
    auto w = LoadedWindow();
    MSFlexGrid& cyl = w->MSFlexGrid1(Table::Cylinders);
    w->SSTab1->setTab(MainTab::GeneralFrame);
    cyl.setTextMatrix(3, 1, QString());
    cyl.setTextMatrix(3, 2, QString());
    w->Session.ModelFileName = env.data + QStringLiteral("nothrow.zlt");
    QVERIFY(WriteModelFile(*w, w->Session.ModelFileName));
    QVERIFY(LoadModelFile(*w, ModelLoad::OverNewModel));
    QVERIFY(!w->Session.ModelChanged);
    QCOMPARE(cyl.TextMatrix(3, 1), QString());

    w->SSTab1->setTab(MainTab::Cylinders);
    QCOMPARE(cyl.TextMatrix(3, 1), QStringLiteral("1"));
    QCOMPARE(cyl.TextMatrix(3, 2), QStringLiteral("1"));
    QVERIFY(w->Session.ModelChanged);

    QVERIFY(WriteModelFile(*w, w->Session.ModelFileName));
    QVERIFY(!w->Session.ModelChanged);
    w->SSTab1->setTab(MainTab::GeneralFrame);
    w->SSTab1->setTab(MainTab::Cylinders);
    QVERIFY(!w->Session.ModelChanged);
}

// Ctrl+5 and Ctrl+1 in the loading-device editor opened by Enter on a saved
// device-A volume, without a key typed: the column's steps they write are
// saved with the model, so the keys change the model (and the unit since its
// tuning) exactly when they change the column.  Opening the editor marks the
// model by its own rule; that mark is taken off once it is open, so that
// what is seen is the key's own.
void TestMainWindowTables::pocketStepKeysAfterEnterChangeTheModel()
{
    MainWindowEnv env;
    auto w = LoadedWindow();
    TypeTwoStageUnitMethane(*w);
    MSFlexGrid& dev = w->MSFlexGrid1(Table::Devices);
    auto& unit = w->Session.ModelKernel().Unit(1);
    const struct {
        Qt::Key key;
        const char* deviceA; // what the cell holds before
        const char* row3;    // and afterwards
        const char* row12;
    } cases[] = {
        {Qt::Key_5, "200", "10.0", "100.0"},
        {Qt::Key_1, "350", "35.0", "350.0"},
    };
    for (const auto& c : cases) {
        for (int r = 3; r < dev.Rows(); ++r)
            dev.setTextMatrix(r, 1, r == 3 ? QString::fromLatin1(c.deviceA) : QString());
        Analysed(*w);
        w->SSTab1->setTab(MainTab::LoadSteps);
        w->show();
        QApplication::setActiveWindow(w.get());
        dev.SetFocus();
        w->setCurrentGridIndex(Table::Devices);
        dev.setRow(3);
        dev.setCol(1);
        QTest::keyClick(&dev, Qt::Key_Return);
        QVERIFY(w->EditorOpen());
        w->Session.ModelChanged = false;
        unit.ModifiedSinceTuning = 0;
        const std::string before = SavedText(*w);
        QTest::keyClick(w->txtGridBox, c.key, Qt::ControlModifier);
        QVERIFY(!w->EditorOpen());
        const QString at = QString::fromLatin1(c.deviceA);
        QVERIFY2(dev.TextMatrix(3, 1) == QLatin1String(c.row3), qPrintable(at + QStringLiteral(": ") + dev.TextMatrix(3, 1)));
        QVERIFY2(dev.TextMatrix(12, 1) == QLatin1String(c.row12), qPrintable(at));
        QVERIFY2(SavedText(*w) != before, qPrintable(at));
        QVERIFY2(w->Session.ModelChanged, qPrintable(at));
        QVERIFY2(unit.ModifiedSinceTuning != 0, qPrintable(at));
    }
}

QTEST_MAIN(TestMainWindowTables)
void TestMainWindowTables::sizingTheColumnsRaisesTheUnitsStageCountToOne()
{
    MainWindowEnv env;
    auto w = LoadedWindow();
    Kernel& k = w->Session.ModelKernel();
    k.NumStages = 0;
    w->SizeGridColumns();
    QCOMPARE(k.NumStages, 1);
    QVERIFY(w->ResultsGrid(0).ColWidth(1) > 0);
    QCOMPARE(w->ResultsGrid(0).ColWidth(2), 0);
    k.NumStages = 3; // a count of 1 or more stays
    w->SizeGridColumns();
    QCOMPARE(k.NumStages, 3);
}


void TestMainWindowTables::rightClickOffersCylinderCommandsOnlyOnTheCylinderTable()
{
    MainWindowEnv env;
    auto w = LoadedWindow();
    w->resize(1016, 712);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    struct Case {
        int tab, table;
        bool cylinderCommands;
    };
    for (const Case& c : {Case{2, 0, true}, Case{3, 1, false}, Case{3, 2, false}}) {
        w->SSTab1->setTab(c.tab);
        MSFlexGrid& g = w->MSFlexGrid1(c.table);
        const QPoint cell(ToPixels(g.ColPos(1)) + 5, ToPixels(g.RowPos(2)) + 5);
        bool shown = false, copyShown = false, quickShown = false;
        QTimer::singleShot(0, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                shown = true;
                copyShown = w->mnuCopyCylinderData->Visible();
                quickShown = w->mnuCylQuickList->Visible();
                popup->close();
            }
        });
        QTest::mouseClick(g.viewport(), Qt::RightButton, {}, cell);
        QVERIFY2(shown, qPrintable(QStringLiteral("table %1").arg(c.table)));
        QCOMPARE(copyShown, c.cylinderCommands);
        QCOMPARE(quickShown, c.cylinderCommands);
        QCOMPARE(w->CurrentGridIndex(), c.table);
    }
}

// The tuning cubics, the Pd bounds and the speed bands belong to a load step:
// a row command of the load-step table in force takes them along with the
// step's row; the table not in force numbers no load steps.
void TestMainWindowTables::loadStepRowCommandsCarryTheStepsOwnValues()
{
    MainWindowEnv env;
    auto w = LoadedWindow();
    OperatingConstraints& oc = w->Session.ModelKernel().Constraints;
    MSFlexGrid& seq = w->MSFlexGrid1(Table::Sequence);
    QVERIFY(seq.Rows() > 5);
    const QString devices[] = {QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    const struct {
        const char* name;
        bool standard;
        int row, code, shift;
        std::array<int, 4> rows;   // the step whose row the table's rows 1..4 hold afterwards (0: empty)
        std::array<int, 4> values; // the step whose values steps 1..4 hold afterwards (0: none)
        const char* band;
    } cases[] = {
        {"Shift+Insert at step 2", true, 2, vbKey::Insert, vbShiftMask, {1, 0, 2, 3}, {1, 0, 2, 3}, "3/4"},
        {"Shift+Delete at step 2", true, 2, vbKey::Delete, vbShiftMask, {1, 3, 0, 0}, {1, 3, 0, 0}, "2"},
        {"Alt+Down at step 1", true, 1, vbKey::Down, vbAltMask, {2, 1, 3, 0}, {2, 1, 3, 0}, "1/3"},
        {"Alt+Up at step 3", true, 3, vbKey::Up, vbAltMask, {1, 3, 2, 0}, {1, 3, 2, 0}, "3/2"},
        {"Shift+Delete, Alternate Method", false, 2, vbKey::Delete, vbShiftMask, {1, 3, 0, 0}, {1, 2, 3, 0}, "2/3"},
    };
    for (const auto& c : cases) {
        w->chkDoNotUseLSClr->setValue(c.standard ? vbChecked : vbUnchecked);
        ResetConstraintsForNewUnit(oc);
        for (int r = 1; r < seq.Rows(); ++r)
            seq.setTextMatrix(r, SequenceCol::Devices, r <= 3 ? devices[r] : QString());
        for (int n = 1; n <= 3; ++n) {
            oc.VETuneCoef(n)(4) = 1.0f + 0.01f * float(n);
            oc.PdBoundCoef(n)(0) = 100.0f * float(n);
        }
        oc.UnusableRPMText(1, 2) = "2/3";
        oc.UnusableRPMText(2, 2) = "ALL";
        // A saved point of each step, told apart by its suction pressure.
        w->lstPoints->Clear();
        for (int n = 1; n <= 3; ++n) {
            PointLineValues p;
            p.LoadStep = n;
            p.Ps = QString::number(10 * n);
            w->lstPoints->AddItem(MakePointLine(p));
        }

        seq.setRow(c.row);
        seq.setCol(1);
        int key = c.code;
        seq.KeyDown.Raise(key, c.shift);

        for (int r = 1; r <= 4; ++r) {
            const int n = c.values[std::size_t(r - 1)];
            const QString at = QStringLiteral("%1, step %2").arg(QLatin1String(c.name)).arg(r);
            QVERIFY2(seq.TextMatrix(r, SequenceCol::Devices) == devices[c.rows[std::size_t(r - 1)]], qPrintable(at));
            QVERIFY2(oc.VETuneCoef(r)(4) == (n > 0 ? 1.0f + 0.01f * float(n) : 1.0f), qPrintable(at));
            QVERIFY2(oc.VETuneCoef(r)(0) == 1.0f, qPrintable(at));
            QVERIFY2(oc.PdBoundCoef(r)(0) == (n > 0 ? 100.0f * float(n) : NoPdBound), qPrintable(at));
        }
        QCOMPARE(oc.UnusableRPMText(1, 2), std::string(c.band));
        QCOMPARE(oc.UnusableRPMText(2, 2), std::string("ALL"));
        // Each saved point comes back on its own step; a deleted step's go.
        QStringList points, expected;
        for (int i = 0; i < w->lstPoints->ListCount(); ++i) {
            const PointLineFields p = ParsePointLine(w->lstPoints->List(i));
            points << QStringLiteral("%1@%2").arg(p.Ps / 10).arg(p.LoadStep);
        }
        for (int r = 1; r <= 4; ++r)
            if (const int n = c.values[std::size_t(r - 1)]; n > 0)
                expected << QStringLiteral("%1@%2").arg(n).arg(r);
        points.sort();
        expected.sort();
        QCOMPARE(points, expected);
    }

    // Under the Alternate Method its own table numbers the steps from its row 2.
    w->chkDoNotUseLSClr->setValue(vbUnchecked);
    ResetConstraintsForNewUnit(oc);
    oc.VETuneCoef(2)(4) = 1.02f;
    oc.UnusableRPMText(1, 2) = "1/2";
    MSFlexGrid& alt = w->MSFlexGrid1(Table::Clearances);
    alt.setRow(2);
    alt.setCol(1);
    int del = vbKey::Delete;
    alt.KeyDown.Raise(del, vbShiftMask);
    QCOMPARE(oc.VETuneCoef(1)(4), 1.02f);
    QCOMPARE(oc.VETuneCoef(2)(4), 1.0f);
    QCOMPARE(oc.UnusableRPMText(1, 2), std::string("1"));
}

#include "tst_mainwindow_tables.moc"


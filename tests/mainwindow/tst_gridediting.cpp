// The model tables of the main window edited as the user does: keys typed on
// the tables and into the floating editor, table keys and the clipboard.
#include "GermanDesktop.h"
#include "foundation/QorMsgBox.h"
#include "mainwindow/frmMain_grids.h"
#include "platform/NumberKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>
#include <functional>
#include <memory>

using namespace zolt;

namespace {

struct Shape {
    int index, rows, cols, fixedRows, fixedCols;
};
// The model tables as the main window shapes them.
constexpr Shape kShapes[] = {{0, 34, 21, 2, 1}, {1, 12, 7, 1, 1},   {2, 8, 11, 1, 1},   {3, 29, 41, 3, 1},
                             {4, 200, 4, 1, 1}, {5, 399, 11, 1, 10}, {7, 202, 22, 2, 1}, {9, 6, 7, 1, 1},
                             {10, 2, 8, 1, 1}};

} // namespace

class TestGridEditing : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typingIntoACylinderCellAndLeavingItWritesTheValue();
    void escapeLeavesTheCellAndUndoesTheEcho();
    void theEchoFollowsCorrectionsInTheEditor();
    void aTypedEndKeepsTheOtherEndsOwnValue();
    void aLoadStepOpenedAndLeftWithoutAKeyStaysAsItWas();
    void onlyARealChangeMarksTheUnitModifiedSinceTuning();
    void enterAppliesTheTableRulesAndMovesDown();
    void theEditorCommitsWhenItLosesTheFocus();
    void arrowKeysCommitAndMove();
    void theWheelLeavesAnEditedTableStill();
    void editorCopyAndCutPutTheSelectionOnTheClipboard();
    void ctrlVInTheEditorTypesTheClipboardIn();
    void aCopiedBlockPastesBackUnchanged();
    void pasteWithNothingCopiedInTheTableKeepsTheCells();
    void anLsEntryPasteTakesOnlyWhatCouldBeTyped();
    void onlyTheTableCommandsSwallowTheirCtrlKey();
    void aBlockLargerThanTheTableIsClipped();
    void deleteAndCutKeepHiddenCellsButTheAdvancedRows();
    void loadStepRowInsertAndDeleteKeepTheOtherRows();
    void manualVvpDataBuildsTheLoadSteps();
    void ctrl5SpreadsTheTypedPocketVolume();
    void aQuickListCylinderDroppedOnACrankEndFillsItsCylinder();
    void aQuickListCylinderTakesTheClearanceFormShown();
    void aRightClickSelectsTheColumnForItsMenu();
    void theDecimalKeyTypesThePointInEveryNumberCell();

private:
    MSFlexGrid& G(int i) { return *m_grids.at(i); }
    TextBox& Box() { return m_edit->Editor().txtGridBox(); }
    // Types on a table as the user does: the first key opens the editor,
    // the others go into it.
    void Type(int table, const char* keys)
    {
        QTest::keyClick(&G(table), keys[0]);
        if (keys[1])
            QTest::keyClicks(&Box(), keys + 1);
    }
    void Go(int table, int row, int col)
    {
        m_edit->setCurrentGrid(table);
        G(table).setRow(row);
        G(table).setCol(col);
    }

    std::unique_ptr<QWidget> m_host;
    std::map<int, MSFlexGrid*> m_grids;
    std::unique_ptr<MainGridEditing> m_edit;
    QLineEdit* m_other = nullptr;
    int m_locks = 0;
    int m_marks = 0; // LockTabs calls that mark the unit modified since tuning
    bool m_modelChanged = false;
    bool m_lsEntryMode = false;
    int m_gasMixtures = 0;
};

void TestGridEditing::init()
{
    m_host = std::make_unique<QWidget>();
    m_host->resize(1200, 900);
    m_grids.clear();
    int y = 0;
    for (const Shape& s : kShapes) {
        auto* g = new MSFlexGrid(m_host.get());
        g->setRows(s.rows);
        g->setCols(s.cols);
        g->setFixedRows(s.fixedRows);
        g->setFixedCols(s.fixedCols);
        g->setGeometry(0, y, 1100, 90);
        y += 95;
        m_grids[s.index] = g;
    }
    m_other = new QLineEdit(m_host.get());
    m_other->setGeometry(0, 860, 100, 20);

    m_locks = 0;
    m_marks = 0;
    m_modelChanged = false;
    m_lsEntryMode = false;
    m_gasMixtures = 0;
    MainGridHost host;
    host.LockTabs = [this](bool markModified) {
        ++m_locks;
        m_marks += markModified ? 1 : 0;
    };
    host.SetModelChanged = [this] { m_modelChanged = true; };
    host.LSEntryMode = [this] { return m_lsEntryMode; };
    host.CalcMiscGasMixture = [this](int) { ++m_gasMixtures; };
    m_edit = std::make_unique<MainGridEditing>(m_host.get(), host);
    for (auto& [i, g] : m_grids)
        m_edit->AttachModelTable(i, g);
    MsgBoxScript::Clear();
    QGuiApplication::clipboard()->clear();
}

void TestGridEditing::cleanup()
{
    m_edit.reset();
    m_host.reset();
    MsgBoxScript::Clear();
}

// Ctrl+V in the open editor types the clipboard's text in at the caret, as
// the cell's key rules take it: a number in US text goes in (its thousands
// groups dropped), a text that is no such number is refused with a message
// and the editor keeps what it held, whatever the desktop's decimal mark.
void TestGridEditing::ctrlVInTheEditorTypesTheClipboardIn()
{
    const struct {
        int table, row, col;
        const char* clipboard;
        const char* stored; // the cell after Enter
        bool refused;
    } cases[] = {
        {0, 5, 3, "12.5", "12.5", false},     // a bore
        {0, 7, 1, "1,234.5", "1234.5", false}, // a clearance, grouped
        {0, 7, 1, "15,5", "9", true},          // a decimal comma is no US number
        {0, 7, 1, "1E5", "9", true},
        {7, 3, 1, "Step 2", "Step 2", false}, // a load-step name
    };
    for (const auto& c : cases) {
        const QString at = QString::fromLatin1(c.clipboard);
        G(c.table).setTextMatrix(c.row, c.col, QString());
        Go(c.table, c.row, c.col);
        Type(c.table, "9");
        QVERIFY2(m_edit->EditorOpen(), qPrintable(at));
        Box().selectAll();
        MsgBoxScript::Clear();
        for (int i = 0; i < 5; ++i)
            MsgBoxScript::Push(1);
        QGuiApplication::clipboard()->setText(at);
        QTest::keyClick(&Box(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY2(m_edit->EditorOpen(), qPrintable(at));
        QCOMPARE(MsgBoxScript::Calls().size(), c.refused ? 1 : 0);
        if (c.refused)
            QVERIFY2(MsgBoxScript::Calls().front().text.contains(QLatin1Char('"') + at + QLatin1Char('"')),
                     qPrintable(MsgBoxScript::Calls().front().text));
        QTest::keyClick(&Box(), Qt::Key_Return);
        QVERIFY2(G(c.table).TextMatrix(c.row, c.col) == QLatin1String(c.stored),
                 qPrintable(at + QStringLiteral(": ") + G(c.table).TextMatrix(c.row, c.col)));
    }
}

void TestGridEditing::typingIntoACylinderCellAndLeavingItWritesTheValue()
{
    Go(0, 5, 3); // bore of cylinder 2, head end
    QTest::keyClick(&G(0), '4');
    QVERIFY(m_edit->EditorOpen());
    QCOMPARE(Box().Text(), QStringLiteral("4"));
    QCOMPARE(G(0).TextMatrix(5, 4), QStringLiteral("4")); // echoed into the crank end at once
    // A comma is no key of the cell; the exponent letter after the number is
    // refused too, and said so (the keys after it would make another number).
    const auto shown = NumberTextMessageBox();
    QStringList said;
    NumberTextMessageBox() = [&](const QString& m) { said << m; };
    QTest::keyClicks(&Box(), ".5,e");
    NumberTextMessageBox() = shown;
    QCOMPARE(Box().Text(), QStringLiteral("4.5"));
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.front().contains(QStringLiteral("\"4.5\"")), qPrintable(said.front()));
    G(0).setCol(5); // leaving the cell commits
    QVERIFY(!m_edit->EditorOpen());
    QCOMPARE(G(0).TextMatrix(5, 3), QStringLiteral("4.5"));
    QCOMPARE(G(0).TextMatrix(5, 4), QStringLiteral("4.5"));
    QVERIFY(m_modelChanged);
    QVERIFY(m_locks > 0);

    // A fixed cell never opens the editor.
    Go(0, 1, 3);
    QTest::keyClick(&G(0), '7');
    QVERIFY(!m_edit->EditorOpen());
    QCOMPARE(G(0).TextMatrix(1, 3), QString());
}

void TestGridEditing::escapeLeavesTheCellAndUndoesTheEcho()
{
    G(0).setTextMatrix(5, 1, QStringLiteral("12"));
    G(0).setTextMatrix(9, 1, QStringLiteral("Y"));
    G(0).setTextMatrix(14, 1, QStringLiteral("N"));
    Go(0, 5, 1);
    Type(0, "13");
    QCOMPARE(G(0).TextMatrix(5, 2), QStringLiteral("13"));
    QTest::keyClick(&Box(), Qt::Key_Escape);
    QVERIFY(!m_edit->EditorOpen());
    QCOMPARE(G(0).TextMatrix(5, 1), QStringLiteral("12"));
    QCOMPARE(G(0).TextMatrix(5, 2), QString()); // the cancelled echo is taken back

    // The opposite bypass letter written at once is taken back as well: the
    // two rows stay opposites.
    Go(0, 9, 1);
    QTest::keyClick(&G(0), 'n');
    QCOMPARE(G(0).TextMatrix(14, 1), QStringLiteral("Y"));
    QTest::keyClick(&Box(), Qt::Key_Escape);
    QCOMPARE(G(0).TextMatrix(9, 1), QStringLiteral("Y"));
    QCOMPARE(G(0).TextMatrix(14, 1), QStringLiteral("N"));

    // A committed edit keeps its echo.
    Go(0, 5, 1);
    Type(0, "14");
    QTest::keyClick(&Box(), Qt::Key_Return);
    QCOMPARE(G(0).TextMatrix(5, 1), QStringLiteral("14"));
    QCOMPARE(G(0).TextMatrix(5, 2), QStringLiteral("14"));
}

void TestGridEditing::theEchoFollowsCorrectionsInTheEditor()
{
    // A typo corrected with Backspace: the crank end echoes what the head
    // end's editor holds, not the text before the correction.
    Go(0, 5, 1);
    Type(0, "45");
    QCOMPARE(G(0).TextMatrix(5, 2), QStringLiteral("45"));
    QTest::keyClick(&Box(), Qt::Key_Backspace);
    QCOMPARE(G(0).TextMatrix(5, 2), QStringLiteral("4"));
    QTest::keyClick(&Box(), Qt::Key_Return);
    QCOMPARE(G(0).TextMatrix(5, 1), QStringLiteral("4"));
    QCOMPARE(G(0).TextMatrix(5, 2), QStringLiteral("4"));

    // The same with Delete in front of the caret, in the MWP row.
    Go(0, 20, 1);
    Type(0, "14500");
    QTest::keyClick(&Box(), Qt::Key_Left);
    QTest::keyClick(&Box(), Qt::Key_Delete);
    QTest::keyClick(&Box(), Qt::Key_Return);
    QCOMPARE(G(0).TextMatrix(20, 1), QStringLiteral("1450"));
    QCOMPARE(G(0).TextMatrix(20, 2), QStringLiteral("1450"));

    // Escape still puts the crank end back, corrections and all.
    Go(0, 18, 1);
    Type(0, "35");
    QCOMPARE(G(0).TextMatrix(18, 2), QStringLiteral("35"));
    QTest::keyClick(&Box(), Qt::Key_Backspace);
    QTest::keyClick(&Box(), Qt::Key_Escape);
    QCOMPARE(G(0).TextMatrix(18, 2), QString());
}

void TestGridEditing::aTypedEndKeepsTheOtherEndsOwnValue()
{
    // The echo fills an other end that is empty; one holding its own value
    // keeps it, whichever way the edit ends.
    struct Case {
        const char* name;
        int row;
        const char* keys;
        Qt::Key end;
        const char* crankEndAfter;
    };
    const Case cases[] = {
        {"MWP, Enter", 20, "1500", Qt::Key_Return, "1440"},
        {"bore, Enter", 5, "12.5", Qt::Key_Return, "11.75"},
        {"bore, cell left", 5, "12", Qt::Key_Right, "11.75"},
        {"discharge temperature, Escape", 18, "300", Qt::Key_Escape, "325"},
        {"temperature adder, Enter", 19, "5", Qt::Key_Return, "10"},
    };
    for (const Case& c : cases) {
        G(0).setTextMatrix(c.row, 3, QString());
        G(0).setTextMatrix(c.row, 4, QLatin1String(c.crankEndAfter));
        Go(0, c.row, 3); // cylinder 2, head end
        Type(0, c.keys);
        QVERIFY2(G(0).TextMatrix(c.row, 4) == QLatin1String(c.crankEndAfter), c.name);
        QTest::keyClick(&Box(), c.end);
        QVERIFY2(!m_edit->EditorOpen(), c.name);
        QVERIFY2(G(0).TextMatrix(c.row, 4) == QLatin1String(c.crankEndAfter), c.name);
        if (c.end != Qt::Key_Escape)
            QVERIFY2(G(0).TextMatrix(c.row, 3) == QLatin1String(c.keys), c.name);
    }

    // Stage, throw and lube factor are one value of the cylinder: both cells
    // show what is typed into either.
    G(0).setTextMatrix(4, 3, QStringLiteral("1"));
    G(0).setTextMatrix(4, 4, QStringLiteral("1"));
    Go(0, 4, 4);
    Type(0, "1.2");
    QCOMPARE(G(0).TextMatrix(4, 3), QStringLiteral("1.2"));
    QTest::keyClick(&Box(), Qt::Key_Return);
    QCOMPARE(G(0).TextMatrix(4, 3), QStringLiteral("1.2"));
    QCOMPARE(G(0).TextMatrix(4, 4), QStringLiteral("1.2"));

    // The crank end typed first, the head end empty: the echo fills it.
    G(0).setTextMatrix(20, 1, QString());
    G(0).setTextMatrix(20, 2, QString());
    Go(0, 20, 2);
    Type(0, "1440");
    QCOMPARE(G(0).TextMatrix(20, 1), QStringLiteral("1440"));
    QTest::keyClick(&Box(), Qt::Key_Return);
    QCOMPARE(G(0).TextMatrix(20, 1), QStringLiteral("1440"));
    QCOMPARE(G(0).TextMatrix(20, 2), QStringLiteral("1440"));
}

void TestGridEditing::aLoadStepOpenedAndLeftWithoutAKeyStaysAsItWas()
{
    // An empty Standard-Method cell opens on the text of the one above, as a
    // proposal: Enter takes it over, but leaving the cell any other way
    // without a key leaves it empty.
    m_host->show();
    QApplication::setActiveWindow(m_host.get());
    QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    G(4).setTextMatrix(1, 1, QStringLiteral("1A 2A"));
    G(4).setTextMatrix(1, 2, QStringLiteral("h1"));
    G(4).setTextMatrix(1, 3, QStringLiteral("X"));
    const struct {
        const char* name;
        std::function<void()> leave;
    } roads[] = {
        {"another box clicked", [this] { m_other->setFocus(); }},
        {"another table clicked", [this] { G(1).setFocus(); }},
        {"another cell of the table", [this] { G(4).setRow(5); }},
        {"Down", [this] { QTest::keyClick(&Box(), Qt::Key_Down); }},
        {"Escape", [this] { QTest::keyClick(&Box(), Qt::Key_Escape); }},
        {"a refused key, then another box", [this] {
             QTest::keyClick(&Box(), '/');
             m_other->setFocus();
         }},
    };
    for (int col = 1; col <= 3; ++col) {
        for (std::size_t i = 0; i < std::size(roads); ++i) {
            if (col == 3 && i == 5)
                continue; // every key types the omit mark
            const auto& r = roads[i];
            Go(4, 2, col);
            G(4).setFocus();
            QTest::mouseDClick(G(4).viewport(), Qt::LeftButton, {},
                               QPoint(ToPixels(G(4).CellLeft()) - G(4).viewport()->x() + 3,
                                      ToPixels(G(4).CellTop()) - G(4).viewport()->y() + 3));
            QTRY_VERIFY2(m_edit->EditorOpen() && Box().hasFocus(), r.name);
            QVERIFY2(Box().Text() == G(4).TextMatrix(1, col), r.name);
            r.leave();
            QTRY_VERIFY2(!m_edit->EditorOpen(), r.name);
            QVERIFY2(G(4).TextMatrix(2, col).isEmpty(), qPrintable(QStringLiteral("%1, column %2").arg(QLatin1String(r.name)).arg(col)));
        }
    }

    // A key typed over the proposal is the engineer's own text, committed
    // however the cell is left.
    Go(4, 2, 1);
    G(4).setFocus();
    QTest::keyClick(&G(4), Qt::Key_Return);
    QCOMPARE(Box().Text(), QStringLiteral("1A 2A"));
    QTest::keyClick(&Box(), Qt::Key_Backspace); // the selected proposal goes
    QTest::keyClicks(&Box(), "3B");
    m_other->setFocus();
    QTRY_VERIFY(!m_edit->EditorOpen());
    QCOMPARE(G(4).TextMatrix(2, 1), QStringLiteral("3B"));
}

void TestGridEditing::onlyARealChangeMarksTheUnitModifiedSinceTuning()
{
    // Opening an edit, a copy or a selection locks the results, but only a
    // changed cell makes a tuned unit "modified since tuning".
    G(0).setTextMatrix(5, 1, QStringLiteral("12"));
    G(0).setTextMatrix(5, 2, QStringLiteral("12"));
    G(4).setTextMatrix(1, 1, QStringLiteral("1A"));
    const auto key = [this](int table, int row, int col, Qt::Key k, Qt::KeyboardModifiers m = {}) {
        return [=, this] {
            Go(table, row, col);
            QTest::keyClick(&G(table), k, m);
        };
    };
    const auto then = [this](std::function<void()> first, const char* keys, Qt::Key last) {
        return [=, this] {
            first();
            if (*keys)
                QTest::keyClicks(&Box(), keys);
            QTest::keyClick(&Box(), last);
        };
    };
    const struct {
        const char* name;
        std::function<void()> act;
        bool marks;
    } cases[] = {
        {"opened and cancelled", then(key(0, 5, 1, Qt::Key_Return), "", Qt::Key_Escape), false},
        {"typed and cancelled", then(key(0, 5, 1, Qt::Key_9), "", Qt::Key_Escape), false},
        {"opened and left as it was", then(key(0, 5, 1, Qt::Key_Return), "", Qt::Key_Return), false},
        {"Ctrl+C", key(0, 5, 1, Qt::Key_C, Qt::ControlModifier), false},
        {"the Ctrl key alone", key(0, 5, 1, Qt::Key_Control, Qt::ControlModifier), false},
        {"Shift+Down in the load steps", key(4, 1, 1, Qt::Key_Down, Qt::ShiftModifier), false},
        {"Alt+Up on the first load step", key(4, 1, 1, Qt::Key_Up, Qt::AltModifier), false},
        {"a new value typed", then(key(0, 5, 1, Qt::Key_1), "3", Qt::Key_Return), true},
        {"Ctrl+V", key(0, 6, 1, Qt::Key_V, Qt::ControlModifier), true},
        {"Enter filling the empty other end", then(key(0, 6, 1, Qt::Key_Return), "", Qt::Key_Return), true},
    };
    for (const auto& c : cases) {
        m_locks = m_marks = 0;
        c.act();
        QVERIFY2(!m_edit->EditorOpen(), c.name);
        QVERIFY2(m_locks > 0, c.name);
        QVERIFY2((m_marks > 0) == c.marks, c.name);
    }
}

void TestGridEditing::enterAppliesTheTableRulesAndMovesDown()
{
    // Rod-load limits are typed in kips and fill the empty shown throws.
    G(2).setColWidth(5, 0); // throw 5 hidden
    Go(2, 1, 1);
    Type(2, "45");
    QTest::keyClick(&Box(), Qt::Key_Return);
    QVERIFY(!m_edit->EditorOpen());
    QCOMPARE(G(2).TextMatrix(1, 1), QStringLiteral("45000"));
    QCOMPARE(G(2).TextMatrix(1, 10), QStringLiteral("45000"));
    QCOMPARE(G(2).TextMatrix(1, 5), QString());
    QCOMPARE(G(2).Row(), 2);
    Type(2, "42.5");
    QTest::keyClick(&Box(), Qt::Key_Return);
    QCOMPARE(G(2).TextMatrix(2, 1), QStringLiteral("42500"));

    // Enter skips hidden rows and fills an empty other end of the cylinder.
    G(0).setRowHeight(7, 0);
    Go(0, 6, 2); // rod, crank end
    Type(0, "2.5");
    QTest::keyClick(&Box(), Qt::Key_Return);
    QCOMPARE(G(0).TextMatrix(6, 1), QStringLiteral("2.5"));
    QCOMPARE(G(0).Row(), 8);

    // From the last row Enter goes to the first data row of the next column.
    Go(1, 11, 1);
    QTest::keyClick(&G(1), '3');
    QTest::keyClick(&Box(), Qt::Key_Return);
    QCOMPARE(G(1).TextMatrix(11, 1), QStringLiteral("3"));
    QCOMPARE(G(1).Row(), 1);
    QCOMPARE(G(1).Col(), 2);

    // Standard-Method definitions: an empty step opens on the one above.
    G(4).setTextMatrix(1, 1, QStringLiteral("1A 2A"));
    Go(4, 2, 1);
    QTest::keyClick(&G(4), Qt::Key_Return);
    QCOMPARE(Box().Text(), QStringLiteral("1A 2A"));
    QTest::keyClick(&Box(), Qt::Key_Return);
    QCOMPARE(G(4).TextMatrix(2, 1), QStringLiteral("1A 2A"));
}

void TestGridEditing::theEditorCommitsWhenItLosesTheFocus()
{
    m_host->show();
    QApplication::setActiveWindow(m_host.get());
    QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    Go(1, 5, 2);
    G(1).setFocus();
    Type(1, "-3");
    QTRY_VERIFY(Box().hasFocus());
    m_other->setFocus();
    QTRY_VERIFY(!m_edit->EditorOpen());
    QCOMPARE(G(1).TextMatrix(5, 2), QStringLiteral("-3"));
    QCOMPARE(Box().Text(), QString());

    // A table gaining the focus commits an open edit into its own cell.
    Go(5, 3, 10);
    G(5).setFocus();
    QTest::keyClick(&G(5), '7');
    QTRY_VERIFY(Box().hasFocus());
    G(9).setFocus();
    QTRY_VERIFY(!m_edit->EditorOpen());
    QCOMPARE(G(5).TextMatrix(3, 10), QStringLiteral("7"));
    QCOMPARE(m_edit->CurrentGrid(), 9);
    QVERIFY(m_gasMixtures > 0);
}

// The wheel turned over a table with its editor open (over the table or
// its scroll bar) leaves the table where it is: the editor stays over the
// cell it edits.  With the editor closed the turn scrolls the table.
void TestGridEditing::theWheelLeavesAnEditedTableStill()
{
    m_host->show();
    QApplication::setActiveWindow(m_host.get());
    QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    MSFlexGrid& g = G(0);
    const auto turn = [](QWidget* over) {
        const QPointF at(over->width() / 2.0, over->height() / 2.0);
        QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &wheel);
    };
    Go(0, 5, 1);
    g.setFocus();
    Type(0, "12");
    QTRY_VERIFY(Box().hasFocus());
    const int top = g.TopRow();
    const QRect over = Box().geometry();
    for (QWidget* w : {static_cast<QWidget*>(g.viewport()), static_cast<QWidget*>(g.verticalScrollBar())}) {
        turn(w);
        QCOMPARE(g.TopRow(), top);
        QVERIFY(m_edit->EditorOpen());
        QCOMPARE(Box().geometry(), over);
    }
    QTest::keyClick(&Box(), Qt::Key_Return);
    QVERIFY(!m_edit->EditorOpen());
    QCOMPARE(g.TextMatrix(5, 1), QStringLiteral("12"));
    turn(g.viewport());
    QVERIFY(g.TopRow() > top);
}

void TestGridEditing::arrowKeysCommitAndMove()
{
    Go(1, 5, 2);
    Type(1, "12");
    QTest::keyClick(&Box(), Qt::Key_Down);
    QVERIFY(!m_edit->EditorOpen());
    QCOMPARE(G(1).TextMatrix(5, 2), QStringLiteral("12"));
    QCOMPARE(G(1).Row(), 6);

    Type(1, "7");
    QTest::keyClick(&Box(), Qt::Key_Left); // caret after the 7: moves in the text
    QVERIFY(m_edit->EditorOpen());
    QTest::keyClick(&Box(), Qt::Key_Left); // caret at the start: to the cell on the left
    QVERIFY(!m_edit->EditorOpen());
    QCOMPARE(G(1).TextMatrix(6, 2), QStringLiteral("7"));
    QCOMPARE(G(1).Col(), 1);

    // A refused first key opens the editor empty.
    QTest::keyClick(&G(1), 'q');
    QVERIFY(m_edit->EditorOpen());
    QCOMPARE(Box().Text(), QString());
    QTest::keyClick(&Box(), Qt::Key_Up);
    QCOMPARE(G(1).TextMatrix(6, 1), QString());
    QCOMPARE(G(1).Row(), 5);
}

// Ctrl+C and Ctrl+X in the editor put the selected part of its text on the
// clipboard, an empty text when nothing is selected; Ctrl+X then takes the
// selection out of the text.
void TestGridEditing::editorCopyAndCutPutTheSelectionOnTheClipboard()
{
    struct Case {
        Qt::Key key;
        int selStart, selLength;
        QString text, clipboard;
    };
    const Case cases[] = {
        {Qt::Key_C, 1, 2, QStringLiteral("12.5"), QStringLiteral("2.")},
        {Qt::Key_X, 0, 2, QStringLiteral(".5"), QStringLiteral("12")},
        {Qt::Key_C, 2, 0, QStringLiteral("12.5"), QString()},
        {Qt::Key_X, 2, 0, QStringLiteral("12.5"), QString()},
    };
    for (const Case& c : cases) {
        G(0).setTextMatrix(5, 1, QStringLiteral("12.5"));
        Go(0, 5, 1);
        QTest::keyClick(&G(0), Qt::Key_Return);
        QVERIFY(m_edit->EditorOpen());
        Box().setSelStart(c.selStart);
        Box().setSelLength(c.selLength);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(&Box(), c.key, Qt::ControlModifier);
        QCOMPARE(Box().Text(), c.text);
        QCOMPARE(QGuiApplication::clipboard()->text(), c.clipboard);
        QTest::keyClick(&Box(), Qt::Key_Escape);
    }
}

void TestGridEditing::aCopiedBlockPastesBackUnchanged()
{
    for (int r = 5; r <= 6; ++r)
        for (int c = 1; c <= 3; ++c)
            G(0).setTextMatrix(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
    Go(0, 5, 1);
    G(0).setRowSel(6);
    G(0).setColSel(3);
    QTest::keyClick(&G(0), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("5.1\t5.2\t5.3\r\n6.1\t6.2\t6.3\r\n"));

    Go(1, 5, 2); // another table
    QTest::keyClick(&G(1), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(G(1).TextMatrix(5, 2), QStringLiteral("5.1"));
    QCOMPARE(G(1).TextMatrix(6, 4), QStringLiteral("6.3"));
    QCOMPARE(G(1).TextMatrix(7, 2), QString());
    QVERIFY(!m_edit->EditorOpen()); // Ctrl+V opens no editor

    // One cell: the table's own last single-cell text.
    G(2).setTextMatrix(3, 1, QStringLiteral("7000"));
    Go(2, 3, 1);
    QTest::keyClick(&G(2), Qt::Key_C, Qt::ControlModifier);
    Go(2, 4, 2);
    QTest::keyClick(&G(2), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(G(2).TextMatrix(4, 2), QStringLiteral("7000"));

    // In LS Entry Mode Ctrl+V takes spreadsheet text from the clipboard.
    m_lsEntryMode = true;
    QGuiApplication::clipboard()->setText(QStringLiteral("1A 2A\th1\t\r\n3B\t\tX\r\n"));
    Go(4, 3, 1);
    QTest::keyClick(&G(4), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(G(4).TextMatrix(3, 1), QStringLiteral("1A 2A"));
    QCOMPARE(G(4).TextMatrix(3, 2), QStringLiteral("h1"));
    QCOMPARE(G(4).TextMatrix(4, 3), QStringLiteral("X"));
}

void TestGridEditing::pasteWithNothingCopiedInTheTableKeepsTheCells()
{
    // A single cell copied in the cylinder table is no copy of the stage
    // table: Ctrl+V there has nothing to paste and the cell keeps its value.
    G(0).setTextMatrix(5, 1, QStringLiteral("14"));
    Go(0, 5, 1);
    QTest::keyClick(&G(0), Qt::Key_C, Qt::ControlModifier);
    G(1).setTextMatrix(5, 2, QStringLiteral("0.65"));
    Go(1, 5, 2);
    QTest::keyClick(&G(1), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(G(1).TextMatrix(5, 2), QStringLiteral("0.65"));
    QCOMPARE(G(0).TextMatrix(5, 1), QStringLiteral("14"));

    // An empty cell copied is pasted as such.
    Go(1, 6, 2);
    QTest::keyClick(&G(1), Qt::Key_C, Qt::ControlModifier);
    Go(1, 5, 2);
    QTest::keyClick(&G(1), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(G(1).TextMatrix(5, 2), QString());

    // Likewise "Paste Column" with no column copied or cut in the table.
    for (int r = 1; r < 12; ++r)
        G(2).setTextMatrix(r, 3, QStringLiteral("250"));
    Go(2, 1, 3);
    m_locks = 0;
    m_edit->PasteColumn();
    QCOMPARE(G(2).TextMatrix(1, 3), QStringLiteral("250"));
    QCOMPARE(G(2).TextMatrix(7, 3), QStringLiteral("250"));
    QCOMPARE(m_locks, 0);

    // The extended gas table's reference columns are fixed: neither a cut
    // nor a paste of a copied fraction column changes a constant.
    MSFlexGrid& gases = G(5);
    gases.setTextMatrix(1, 3, QStringLiteral("16.0430"));
    gases.setTextMatrix(1, 4, QStringLiteral("343.0000"));
    gases.setTextMatrix(1, 10, QStringLiteral("0.9"));
    Go(5, 1, 3);
    m_edit->CutColumn();
    QCOMPARE(gases.TextMatrix(1, 3), QStringLiteral("16.0430"));
    Go(5, 1, 10);
    m_edit->CopyColumn();
    Go(5, 1, 4);
    m_edit->PasteColumn();
    QCOMPARE(gases.TextMatrix(1, 4), QStringLiteral("343.0000"));
    QCOMPARE(m_locks, 0);
}

void TestGridEditing::anLsEntryPasteTakesOnlyWhatCouldBeTyped()
{
    m_lsEntryMode = true;
    G(7).setTextMatrix(3, 2, QStringLiteral("8.5"));
    G(7).setTextMatrix(3, 3, QStringLiteral("9.5"));

    // A decimal comma, which the number reading would take for a thousands
    // separator (125): nothing is pasted, not even the cell before it, and
    // the message says why.
    QGuiApplication::clipboard()->setText(QStringLiteral("12.5\t12,5\r\n"));
    MsgBoxScript::Push(1);
    Go(7, 3, 2);
    QTest::keyClick(&G(7), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(G(7).TextMatrix(3, 2), QStringLiteral("8.5"));
    QCOMPARE(G(7).TextMatrix(3, 3), QStringLiteral("9.5"));
    QCOMPARE(MsgBoxScript::Calls().size(), 1);
    QVERIFY(MsgBoxScript::Calls().front().text.contains(QStringLiteral("\"12,5\"")));

    // A control character is no key a cell types: a Backspace between two
    // digits would be stored, the cell showing 12 while it reads 1; in a
    // name it would end the model file's line.  Nothing is pasted.
    G(7).setTextMatrix(3, 1, QStringLiteral("Step 1"));
    for (const QString& text : {QStringLiteral("1\b2"), QStringLiteral("Step\x0b"
                                                                       "2\t9")}) {
        MsgBoxScript::Push(1);
        QGuiApplication::clipboard()->setText(text);
        Go(7, 3, text.startsWith(QLatin1Char('S')) ? 1 : 2);
        QTest::keyClick(&G(7), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(G(7).TextMatrix(3, 1), QStringLiteral("Step 1"));
        QCOMPARE(G(7).TextMatrix(3, 2), QStringLiteral("8.5"));
    }
    QCOMPARE(MsgBoxScript::Calls().size(), 3);

    // What the cells take goes in as typed: a name, clearances with a sign,
    // and in the Standard Method an omit mark typed as x reads "X".
    QGuiApplication::clipboard()->setText(QStringLiteral("Step 2\t12.5\t-3\r\n"));
    Go(7, 3, 1);
    QTest::keyClick(&G(7), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(G(7).TextMatrix(3, 1), QStringLiteral("Step 2"));
    QCOMPARE(G(7).TextMatrix(3, 2), QStringLiteral("12.5"));
    QCOMPARE(G(7).TextMatrix(3, 3), QStringLiteral("-3"));
    QGuiApplication::clipboard()->setText(QStringLiteral("1A 2B\th1 c2\tx"));
    Go(4, 2, 1);
    QTest::keyClick(&G(4), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(G(4).TextMatrix(2, 1), QStringLiteral("1A 2B"));
    QCOMPARE(G(4).TextMatrix(2, 2), QStringLiteral("h1 c2"));
    QCOMPARE(G(4).TextMatrix(2, 3), QStringLiteral("X"));
    QCOMPARE(MsgBoxScript::Calls().size(), 3);
}

void TestGridEditing::onlyTheTableCommandsSwallowTheirCtrlKey()
{
    // The command keys end in the table; other Ctrl keys type nothing there
    // and go on to the window.
    struct KeysSeen : QObject {
        QList<int> keys;
        bool eventFilter(QObject*, QEvent* e) override
        {
            // (the Ctrl key itself, pressed before each key, goes on too)
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() != Qt::Key_Control)
                keys << static_cast<QKeyEvent*>(e)->key();
            return false;
        }
    } window;
    m_host->installEventFilter(&window);
    Go(1, 5, 2);
    const Qt::Key keys[] = {Qt::Key_R, Qt::Key_L, Qt::Key_A, Qt::Key_C, Qt::Key_X,
                            Qt::Key_V, Qt::Key_B, Qt::Key_Z, Qt::Key_5, Qt::Key_0};
    for (Qt::Key k : keys)
        QTest::keyClick(&G(1), k, Qt::ControlModifier);
    m_host->removeEventFilter(&window);
    QCOMPARE(window.keys, (QList<int>{Qt::Key_B, Qt::Key_Z, Qt::Key_5, Qt::Key_0}));
    QVERIFY(!m_edit->EditorOpen()); // Ctrl+5 and Ctrl+0 type no digit
}

void TestGridEditing::aBlockLargerThanTheTableIsClipped()
{
    for (int r = 1; r < 399; ++r)
        G(5).setTextMatrix(r, 10, QString::number(r));
    Go(5, 1, 10);
    G(5).setRowSel(398);
    QTest::keyClick(&G(5), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(m_edit->Block.BlockRows(), 398);
    Go(9, 2, 6);
    QTest::keyClick(&G(9), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(G(9).TextMatrix(2, 6), QStringLiteral("1"));
    QCOMPARE(G(9).TextMatrix(5, 6), QStringLiteral("4"));
    QCOMPARE(G(9).TextMatrix(5, 5), QString());

    // The pop-up's column commands hold the whole 398-row gas column.
    Go(5, 1, 10);
    m_edit->CutColumn();
    QCOMPARE(G(5).TextMatrix(398, 10), QString());
    m_edit->PasteColumn();
    QCOMPARE(G(5).TextMatrix(398, 10), QStringLiteral("398"));
}

void TestGridEditing::deleteAndCutKeepHiddenCellsButTheAdvancedRows()
{
    for (int r = 2; r < 34; ++r)
        G(0).setTextMatrix(r, 1, QStringLiteral("v"));
    G(0).setRowHeight(19, 0); // an advanced row, hidden: emptied as shown
    G(0).setRowHeight(20, 0); // another hidden row: kept
    Go(0, 2, 1);
    G(0).setRowSel(33);
    QTest::keyClick(&G(0), Qt::Key_Delete);
    QCOMPARE(G(0).TextMatrix(18, 1), QString());
    QCOMPARE(G(0).TextMatrix(19, 1), QString());
    QCOMPARE(G(0).TextMatrix(20, 1), QStringLiteral("v"));
    QCOMPARE(G(0).TextMatrix(0, 1), QStringLiteral("")); // headers untouched
    QVERIFY(m_locks > 0);

    for (int r = 1; r < 6; ++r)
        G(5).setTextMatrix(r, 10, QStringLiteral("0.2"));
    Go(5, 1, 10);
    G(5).setRowSel(5);
    QTest::keyClick(&G(5), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0.2\r\n0.2\r\n0.2\r\n0.2\r\n0.2\r\n"));
    QCOMPARE(G(5).TextMatrix(3, 10), QString());
    QCOMPARE(G(5).TextMatrix(1, 9), QString());
    QVERIFY(m_gasMixtures > 0);
}

void TestGridEditing::loadStepRowInsertAndDeleteKeepTheOtherRows()
{
    auto column = [this](int from, int to) {
        QStringList out;
        for (int r = from; r <= to; ++r)
            out << G(4).TextMatrix(r, 1);
        return out;
    };
    for (int r = 1; r <= 3; ++r)
        G(4).setTextMatrix(r, 1, QStringLiteral("%1A").arg(r));
    Go(4, 2, 2);
    QTest::keyClick(&G(4), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(column(1, 5), (QStringList{"1A", "", "2A", "3A", ""}));
    QCOMPARE(G(4).Col(), 1);
    QTest::keyClick(&G(4), Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(column(1, 4), (QStringList{"1A", "2A", "3A", ""}));
    QTest::keyClick(&G(4), Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(column(1, 3), (QStringList{"1A", "3A", "2A"}));
    QCOMPARE(G(4).Row(), 3);
    Go(4, 1, 1);
    QTest::keyClick(&G(4), Qt::Key_Up, Qt::AltModifier); // the first step stays first
    QCOMPARE(column(1, 2), (QStringList{"1A", "3A"}));

    // A full table keeps its last step and says why nothing was inserted.
    G(4).setTextMatrix(199, 1, QStringLiteral("9J"));
    MsgBoxScript::Push(1);
    Go(4, 2, 1);
    QTest::keyClick(&G(4), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(G(4).TextMatrix(199, 1), QStringLiteral("9J"));
    QCOMPARE(column(1, 3), (QStringList{"1A", "3A", "2A"}));
    QCOMPARE(MsgBoxScript::Calls().size(), 1);
}

void TestGridEditing::manualVvpDataBuildsTheLoadSteps()
{
    auto pocket = [this](int c, const char* stage, const char* volume) {
        G(0).setTextMatrix(2, 2 * c - 1, stage);
        G(0).setTextMatrix(29, 2 * c - 1, "2");
        G(0).setTextMatrix(30, 2 * c - 1, volume);
        G(0).setTextMatrix(32, 2 * c - 1, "4");
        G(0).setTextMatrix(33, 2 * c - 1, "0");
    };
    pocket(1, "1", "400");
    pocket(2, "1", "200");
    pocket(3, "2", "100");
    bool checked = false;
    m_edit->Host.CheckDoNotUseLSClr = [&] { checked = true; };

    MsgBoxScript::Push(2); // Cancel: nothing changes
    Go(3, 3, 1);
    QTest::keyClick(&G(3), Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(G(4).TextMatrix(2, 1), QString());
    QCOMPARE(G(0).TextMatrix(32, 1), QStringLiteral("4"));
    QVERIFY(!m_edit->EditorOpen());

    MsgBoxScript::Push(1);
    MsgBoxScript::Push(6); // just the first stage
    QTest::keyClick(&G(3), Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(G(3).TextMatrix(3, 1), QStringLiteral("40"));
    QCOMPARE(G(3).TextMatrix(12, 5), QStringLiteral("200"));
    QCOMPARE(G(3).TextMatrix(3, 9), QString());
    QCOMPARE(G(4).TextMatrix(1, 1), QString());
    QCOMPARE(G(4).TextMatrix(2, 1), QStringLiteral("1A 2A "));
    QCOMPARE(G(4).TextMatrix(11, 1), QStringLiteral("1J 2J "));
    QCOMPARE(G(7).TextMatrix(2, 1), QStringLiteral("Full Load"));
    QCOMPARE(G(7).TextMatrix(12, 1), QStringLiteral("Open all VVPs 100%"));
    QCOMPARE(G(0).TextMatrix(32, 1), QStringLiteral("0"));
    QCOMPARE(G(0).TextMatrix(32, 5), QStringLiteral("4"));
    QVERIFY(checked);
    QCOMPARE(MsgBoxScript::Calls().size(), 3); // no "nothing created" message

    MsgBoxScript::Push(1);
    MsgBoxScript::Push(7); // all cylinders; the first two have no pocket travel left
    QTest::keyClick(&G(3), Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(G(4).TextMatrix(2, 1), QStringLiteral("3A "));
}

void TestGridEditing::ctrl5SpreadsTheTypedPocketVolume()
{
    Go(3, 3, 5);
    Type(3, "350");
    QVERIFY(m_edit->EditorOpen());
    QTest::keyClick(&Box(), Qt::Key_5, Qt::ControlModifier);
    QVERIFY(!m_edit->EditorOpen());
    QCOMPARE(G(3).TextMatrix(3, 5), QStringLiteral("17.5"));
    QCOMPARE(G(3).TextMatrix(22, 5), QStringLiteral("350.0"));
    QCOMPARE(G(3).TextMatrix(23, 5), QString());

    // Opened on a saved volume without typing: the steps it rewrites are a
    // change of the model like any typed one.
    G(3).setTextMatrix(3, 6, QStringLiteral("200"));
    Go(3, 3, 6);
    QTest::keyClick(&G(3), Qt::Key_Return);
    QVERIFY(m_edit->EditorOpen());
    m_marks = 0;
    QTest::keyClick(&Box(), Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(G(3).TextMatrix(12, 6), QStringLiteral("200.0"));
    QVERIFY(m_marks > 0);
}

void TestGridEditing::aQuickListCylinderDroppedOnACrankEndFillsItsCylinder()
{
    m_edit->Host.QuickListIndex = [] { return 1; };
    m_edit->Host.QuickListItem = [](int i) {
        return i == 1 ? QStringLiteral("14 x 5|14|2.5|16") : QStringLiteral("other|1");
    };
    const int w0 = G(0).ColWidth(0), w1 = G(0).ColWidth(1);
    m_edit->TableDragOver(0, w0 + 3 * w1 + w1 / 2, 100, 2); // over column 4, cylinder 2's crank end
    QCOMPARE(G(0).Col(), 3);
    QCOMPARE(G(0).ColSel(), 4);
    QVERIFY(m_edit->DragActive);
    m_edit->TableDragDrop(0);
    QVERIFY(!m_edit->DragActive);
    QCOMPARE(G(0).TextMatrix(5, 3), QStringLiteral("14"));
    QCOMPARE(G(0).TextMatrix(7, 3), QStringLiteral("16"));
    QCOMPARE(G(0).TextMatrix(9, 4), QStringLiteral("Y"));
    QCOMPARE(G(0).TextMatrix(5, 1), QString());
    QVERIFY(m_locks > 0);
}

void TestGridEditing::aQuickListCylinderTakesTheClearanceFormShown()
{
    // With clearances shown as volumes, the entry's percents go in as the
    // volumes of each end (stroke 5 in: 392.70 in3 swept by a 10 in head
    // end, 376.99 in3 by its crank end with a 2 in rod); -1, the database's
    // "not supplied", leaves its cell empty.
    bool asVolumes = true;
    m_edit->Host.ClearancesAsVolumes = [&] { return asVolumes; };
    m_edit->Host.StrokeIn = [] { return 5.0f; };
    m_edit->Host.QuickListItem = [](int) {
        return QStringLiteral("Q|10|0|12.5|2|-1|2|3.5|350|-1|10|2|16.1|2|3.5|2|3.5|350|1500");
    };
    G(0).setTextMatrix(20, 1, QStringLiteral("1440"));
    Go(0, 5, 1);
    m_edit->ApplyQuickListCylinder(0);
    QCOMPARE(G(0).TextMatrix(7, 1), QStringLiteral("49.09"));
    QCOMPARE(G(0).TextMatrix(7, 2), QStringLiteral("60.70"));
    QCOMPARE(G(0).TextMatrix(12, 1), QString());
    QCOMPARE(G(0).TextMatrix(20, 1), QString());
    QCOMPARE(G(0).TextMatrix(20, 2), QStringLiteral("1500"));

    // Shown as percents, the entry's own numbers.
    asVolumes = false;
    m_edit->ApplyQuickListCylinder(0);
    QCOMPARE(G(0).TextMatrix(7, 1), QStringLiteral("12.5"));
    QCOMPARE(G(0).TextMatrix(7, 2), QStringLiteral("16.1"));
}

void TestGridEditing::aRightClickSelectsTheColumnForItsMenu()
{
    // While the menu is open the whole column from row 1 down is selected;
    // after it, row 1 is current and the selection reaches up to row 0.
    struct Seen {
        int table = -1, row = -1, rowSel = -1, col = -1, colSel = -1;
    } seen;
    MSFlexGrid& stages = G(1);
    m_edit->Host.ShowEditPopup = [&](int table) {
        seen = {table, stages.Row(), stages.RowSel(), stages.Col(), stages.ColSel()};
    };
    Go(1, 4, 1);
    const QPoint inColumn3(ToPixels(stages.ColPos(3)) + 5, ToPixels(stages.RowPos(2)) + 5);
    QTest::mousePress(stages.viewport(), Qt::RightButton, {}, inColumn3);
    QCOMPARE(seen.table, 1);
    QCOMPARE(seen.row, 1);
    QCOMPARE(seen.rowSel, stages.Rows() - 1);
    QCOMPARE(seen.col, 3);
    QCOMPARE(seen.colSel, 3);
    QCOMPARE(stages.Row(), 1);
    QCOMPARE(stages.RowSel(), 0);
    QCOMPARE(stages.Col(), 3);

    // In the cylinder table row 1 is a heading row: the first data row
    // becomes current instead.
    Go(0, 5, 1);
    QTest::mousePress(G(0).viewport(), Qt::RightButton, {},
                      QPoint(ToPixels(G(0).ColPos(3)) + 5, ToPixels(G(0).RowPos(6)) + 5));
    QCOMPARE(seen.table, 0);
    QCOMPARE(G(0).Row(), 2);
    QCOMPARE(G(0).Col(), 3);

    // The load-step tables have no column menu.
    seen = {};
    Go(4, 3, 1);
    QTest::mousePress(G(4).viewport(), Qt::RightButton, {},
                      QPoint(ToPixels(G(4).ColPos(2)) + 5, ToPixels(G(4).RowPos(2)) + 5));
    QCOMPARE(seen.table, -1);
    QCOMPARE(G(4).Row(), 3);
}

QTEST_MAIN(TestGridEditing)
#include "tst_gridediting.moc"

// On a German or French keyboard the decimal key types ",": in a number cell
// it is the decimal point, as in the window's number boxes ("15,5" stored as
// 155 would be a 155 % clearance).  A text cell keeps the ",".  A pasted
// text that is no US number is refused with a message, never read as
// another number.
void TestGridEditing::theDecimalKeyTypesThePointInEveryNumberCell()
{
    test::GermanDesktop german;
    struct Case {
        int table, row, col;
        const char* keys;
        bool keypad; // the keypad's decimal key rather than the main block's
        const char* stored;
    };
    const Case cases[] = {
        {0, 5, 3, "15,5", false, "15.5"},          // a number row of the cylinder table
        {0, 21, 5, "12,25", true, "12.25"},        // another, the keypad's key
        {0, 12, 7, "4,25/3,75", false, "4.25/3.75"}, // an active / deactivated pair
        {1, 6, 2, "-0,5", false, "-0.5"},
        {9, 2, 3, "1,05", true, "1.05"},
        {7, 3, 2, "12,5", false, "12.5"},          // a load-step clearance
        {7, 3, 1, "Step 15,5", false, "Step 15,5"}, // a load-step name is text
    };
    for (const Case& c : cases) {
        G(c.table).setTextMatrix(c.row, c.col, QString());
        Go(c.table, c.row, c.col);
        const QString keys = QString::fromLatin1(c.keys);
        for (qsizetype i = 0; i < keys.size(); ++i) {
            QWidget* to = i == 0 ? static_cast<QWidget*>(&G(c.table)) : &Box();
            const char k = keys.at(i).toLatin1();
            QTest::keyClick(to, k, k == ',' && c.keypad ? Qt::KeypadModifier : Qt::NoModifier);
        }
        m_edit->Editor().Commit();
        QVERIFY(!m_edit->EditorOpen());
        QVERIFY2(G(c.table).TextMatrix(c.row, c.col) == QString::fromLatin1(c.stored), c.keys);
    }

    // Pasted into a number cell's editor (a drop, the middle button), a
    // text that is no US number changes nothing and the message names it;
    // a US number goes in as it reads.
    struct Paste {
        const char* text;
        const char* stored;
    };
    const Paste pastes[] = {{"15,5", nullptr}, {"1.234,5", nullptr}, {"1,5E3", nullptr}, {"15.5", "15.5"},
                            {"1,234.5", "1234.5"}};
    for (const Paste& p : pastes) {
        MsgBoxScript::Clear();
        if (!p.stored)
            MsgBoxScript::Push(1);
        G(0).setTextMatrix(5, 5, QStringLiteral("9"));
        Go(0, 5, 5);
        QTest::keyClick(&G(0), Qt::Key_Return);
        QVERIFY(m_edit->EditorOpen());
        Box().selectAll();
        Box().PasteTyped(QString::fromLatin1(p.text));
        m_edit->Editor().Commit();
        QVERIFY2(G(0).TextMatrix(5, 5) == QString::fromLatin1(p.stored ? p.stored : "9"), p.text);
        QCOMPARE(MsgBoxScript::Calls().size(), p.stored ? 0 : 1);
        if (!p.stored)
            QVERIFY2(MsgBoxScript::Calls().front().text.contains(QString::fromLatin1(p.text)), p.text);
    }
}

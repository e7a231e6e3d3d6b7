// The miscellaneous-items window: the items shown without enclosing quotes,
// written back cut to their fields whenever the window closes, Clear, and
// the editor's characters, lengths and Enter moves.
#include "mainwindow/MainWindowFixture.h"

#include "mainwindow/ModelSession.h"
#include "toolwindows/databases/frmMiscDBItems.h"
#include "toolwindows/databases/frmMiscDBItemsControls.h"

#include <QTest>

using namespace zolt;
using namespace zolt::testing;
using namespace zolt::MiscItems;

namespace {
constexpr int Yes = 6, No = 7;
} // namespace

class MiscItemsWindow : public QObject {
    Q_OBJECT
    //! The model's records the window shows and edits.
    ModelSideRecords records;
    auto& Items() { return records.MiscDataItems; }

private slots:
    void init()
    {
        Answer();
        for (auto& m : Items())
            m = {};
    }

    void shownAndWrittenBack()
    {
        Items()[0] = {"Driver_Make", "Acme"};
        Items()[5] = {" \"Quoted\" ", "\"in quotes\""};
        {
            frmMiscDBItems w(records);
            MSFlexGrid& g = w.MSFlexGrid1(ItemsGrid);
            QCOMPARE(g.Rows(), 65);
            QCOMPARE(g.TextMatrix(64, Col::Item), QStringLiteral("64"));
            QCOMPARE(g.TextMatrix(1, Col::IDName), QStringLiteral("Driver_Make"));
            QCOMPARE(g.TextMatrix(6, Col::IDName), QStringLiteral("Quoted"));
            QCOMPARE(g.TextMatrix(6, Col::Data), QStringLiteral("in quotes"));
            // A cell that holds more than its field is cut on close.
            g.setTextMatrix(2, Col::IDName, QString(40, QLatin1Char('n')));
            g.setTextMatrix(2, Col::Data, QString(130, QLatin1Char('d')));
            QCOMPARE(Items()[5].IDName, std::string(" \"Quoted\" ")); // not before closing
            w.reject(); // any way of closing writes back
        }
        QCOMPARE(Items()[5].IDName, std::string("Quoted"));
        QCOMPARE(Items()[1].IDName, std::string(32, 'n'));
        QCOMPARE(Items()[1].Data, std::string(128, 'd'));
        QCOMPARE(Items()[0].Data, std::string("Acme"));
    }

    void clearAsksFirst()
    {
        Items()[0] = {"Driver_Make", "Acme"};
        frmMiscDBItems w(records);
        Answer({No});
        w.Command1_Click();
        QCOMPARE(w.MSFlexGrid1(ItemsGrid).TextMatrix(1, Col::Data), QStringLiteral("Acme"));
        QCOMPARE(MsgBoxScript::Calls()[0].icon, 4 + 0x100); // Yes/No, No by default
        Answer({Yes});
        w.Command1_Click();
        QCOMPARE(w.MSFlexGrid1(ItemsGrid).TextMatrix(1, Col::IDName), QString());
        QCOMPARE(Items()[0].IDName, std::string("Driver_Make")); // the items change on close
        w.accept();
        QVERIFY(Items()[0].IDName.empty());
        QVERIFY(Items()[0].Data.empty());
    }

    // There is no cancel button: Escape on the table neither closes the
    // window nor writes the items back.
    void escapeKeepsTheWindowOpen()
    {
        Items()[0] = {"Driver_Make", "Acme"};
        frmMiscDBItems w(records);
        w.show();
        w.activateWindow();
        MSFlexGrid& g = w.MSFlexGrid1(ItemsGrid);
        g.setFocus();
        g.setTextMatrix(1, Col::Data, QStringLiteral("Other"));
        QTest::keyClick(&g, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QCOMPARE(Items()[0].Data, std::string("Acme"));
        w.close();
        QCOMPARE(Items()[0].Data, std::string("Other"));
    }

    void editorCharactersLengthsAndMoves()
    {
        frmMiscDBItems w(records);
        w.show();
        MSFlexGrid& g = w.MSFlexGrid1(ItemsGrid);
        TextBox& box = w.Editor().txtGridBox();
        g.setFocus();
        g.setRow(3);
        g.setCol(Col::IDName);
        bool changed = false;
        w.SetModelChanged = [&] { changed = true; };
        QTest::keyClick(&g, 'A');
        QTest::keyClicks(&box, QStringLiteral("b\"c_1 #") + QString(40, QLatin1Char('x')));
        QVERIFY(changed);
        QTest::keyClick(&box, Qt::Key_Return);
        const QString name = g.TextMatrix(3, Col::IDName);
        QCOMPARE(name.size(), 32); // the 33rd character was refused
        QVERIFY(name.startsWith(QStringLiteral("Abc_1 #x"))); // no double quote
        QCOMPARE(g.Col(), int(Col::Data));

        // Enter on the value of the last item wraps to the first identifier.
        g.setRow(64);
        g.setCol(Col::Data);
        QTest::keyClick(&g, 'v');
        // Escape in the open cell keeps what was typed.
        QTest::keyClick(&box, Qt::Key_Escape);
        QCOMPARE(box.Text(), QStringLiteral("v"));
        QVERIFY(box.isVisible());
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(g.TextMatrix(64, Col::Data), QStringLiteral("v"));
        QCOMPARE(g.Row(), 1);
        QCOMPARE(g.Col(), int(Col::IDName));

        // A single pasted cell is cut to the column's field.
        g.setRow(5);
        g.setCol(Col::Data);
        g.setTextMatrix(5, Col::Data, QString(100, QLatin1Char('q')));
        QVERIFY(w.GridKeys().KeyDown(ItemsGrid, 'C', vbCtrlMask));
        g.setCol(Col::IDName);
        QVERIFY(w.GridKeys().KeyDown(ItemsGrid, 'V', vbCtrlMask));
        QCOMPARE(g.TextMatrix(5, Col::IDName), QString(32, QLatin1Char('q')));

        // So is every cell of a pasted block: values pasted into the names
        // show as the names will be stored, and values stay whole.
        g.setTextMatrix(6, Col::Data, QString(50, QLatin1Char('r')));
        g.setRow(5);
        g.setCol(Col::Data);
        g.setRowSel(6);
        g.setColSel(Col::Data);
        QVERIFY(w.GridKeys().KeyDown(ItemsGrid, 'C', vbCtrlMask));
        g.setRow(10);
        g.setCol(Col::IDName);
        QVERIFY(w.GridKeys().KeyDown(ItemsGrid, 'V', vbCtrlMask));
        QCOMPARE(g.TextMatrix(10, Col::IDName), QString(32, QLatin1Char('q')));
        QCOMPARE(g.TextMatrix(11, Col::IDName), QString(32, QLatin1Char('r')));
        g.setCol(Col::Data);
        QVERIFY(w.GridKeys().KeyDown(ItemsGrid, 'V', vbCtrlMask));
        QCOMPARE(g.TextMatrix(10, Col::Data), QString(100, QLatin1Char('q')));
        w.accept();
        QCOMPARE(Items()[9].IDName, std::string(32, 'q'));
    }
};

QTEST_MAIN(MiscItemsWindow)
#include "tst_miscitems.moc"

// The equipment database windows as the main window opens them: the user's
// cylinders edited, sorted and saved, a damaged user file moved aside, the
// maker sets with their clearance dialog, the quick list dropped onto the
// cylinder table, and the driver table.
#include "mainwindow/MainWindowFixture.h"

#include "files/CylinderDatabase.h"
#include "foundation/core/DataFiles.h"
#include "mainwindow/ModelFiles.h"
#include "mainwindow/frmMainControls.h"
#include "foundation/ToolWindows.h"
#include "toolwindows/databases/CylinderDatabaseControls.h"
#include "toolwindows/databases/DatabaseWindows.h"
#include "toolwindows/databases/frmDriverDatabase.h"
#include "toolwindows/databases/frmOEMDBS.h"
#include "toolwindows/databases/frmQuickCylinders.h"
#include "toolwindows/databases/frmSuperiorFC.h"
#include "toolwindows/databases/frmUserDBS.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTest>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <QTimer>

#include <functional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace zolt;
using namespace zolt::testing;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

const QByteArray TwoCylinders = "A\r\nHeader Info\r\n"
                                "100,\"Big 9.25\",\"9.25\",\"9.5\",\"350\",\"0\",\"18.5\",\"1500\",\"2\",\"3.2\",\"2\","
                                "\"3.3\",\"2.5\",\"20.1\",\"1550\",\"2\",\"3.4\",\"2\",\"3.5\",\"400\"\r\n"
                                "100,\"Small 6\",\"6\",\"6\",\"350\",\"0\",\"15\",\"3000\",\"1\",\"2.5\",\"1\",\"2.5\","
                                "\"2\",\"17\",\"3000\",\"1\",\"2.5\",\"1\",\"2.5\",\"150\"\r\n";

void TypeKeys(QWidget* target, const QString& keys)
{
    for (QChar c : keys)
        QTest::keyClick(target, c.toLatin1());
}

} // namespace

class CylinderDatabases : public QObject {
    Q_OBJECT
    std::unique_ptr<MainWindowEnv> env;
    std::unique_ptr<frmMain> w;

    QString UserFile() const { return env->data + QStringLiteral("UserCylinders.DAT"); }

    frmUserDBS& OpenUser()
    {
        ShowToolWindow(QStringLiteral("frmUserDBS"), w.get(), false);
        auto* u = w->findChild<frmUserDBS*>(QStringLiteral("frmUserDBS"));
        Q_ASSERT(u);
        return *u;
    }

private slots:
    void initTestCase() { RegisterDatabaseWindows(); }
    void init()
    {
        env = std::make_unique<MainWindowEnv>();
        for (const char* table : {"OEMCylinders.DAT", "Common Drivers.dat"})
            QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/") + QString::fromLatin1(table),
                        env->program + QString::fromLatin1(table));
        w = LoadedWindow();
    }
    void cleanup()
    {
        w.reset();
        env.reset();
    }

    void aMissingUserFileIsMadeAndAnEmptyGridOffersNewRows()
    {
        frmUserDBS& u = OpenUser();
        QCOMPARE(ReadAll(UserFile()), QByteArray("A\r\nHeader Info\r\n"));
        QCOMPARE(u.LastDataRow, 23);
        QCOMPARE(u.MSFlexGrid1->Rows(), 24);
        QCOMPARE(u.MSFlexGrid1->TextMatrix(0, 0), QStringLiteral("USER-DEFINED"));
        QVERIFY(!u.DataChanged);
        u.cmdClose->Press(); // unchanged: closes without a question
        QVERIFY(!u.isVisible());
        QVERIFY(Shown().isEmpty());
    }

    void aDamagedUserFileIsKeptAsideAndTheWindowOpensEmpty()
    {
        const QByteArray damaged = "A\r\nHeader Info\r\n100,\"cut short\",\"9\",\"1\"";
        WriteAll(UserFile(), damaged);
        frmUserDBS& u = OpenUser();
        QCOMPARE(ReadAll(UserFile() + QStringLiteral(".bak")), damaged);
        QCOMPARE(ReadAll(UserFile()), QByteArray("A\r\nHeader Info\r\n"));
        QCOMPARE(Shown().size(), 1);
        QVERIFY(Shown()[0].contains(QStringLiteral("corrupt")));
        QVERIFY(u.isVisible());
        QVERIFY(u.MSFlexGrid1->isVisible());
        QVERIFY(u.cmdSave->isEnabled());
        QCOMPARE(u.LastDataRow, 23);
        QVERIFY(!QApplication::overrideCursor());

        // A second damaged file does not replace the first one kept aside.
        u.close();
        WriteAll(UserFile(), "A");
        OpenUser();
        QCOMPARE(ReadAll(UserFile() + QStringLiteral(".bak")), damaged);
        QCOMPARE(ReadAll(UserFile() + QStringLiteral(".2.bak")), QByteArray("A"));
    }

    void anUnreadableUserFileSaysWhyAndIsNeverWrittenOver()
    {
        // Whatever keeps the file from being read (the tests may run as
        // root, whom permissions do not stop), the window says why, starts
        // empty and keeps Save from writing the empty grid over the file.
        const QByteArray user = QFile::encodeName(UserFile());
        struct Case {
            const char* name;
            std::function<bool()> make;
            std::string cause;
        };
        // The system's own words for an I/O error, in the desktop's language.
        std::string ioError = std::strerror(EIO);
        ioError[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(ioError[0])));
        std::vector<Case> cases = {
            {"a folder in its place", [&] { return QDir().mkdir(UserFile()); }, "it is a folder, not a file"},
            {"a named pipe", [&] { return ::mkfifo(user.constData(), 0600) == 0; }, "it is a named pipe, not a file"},
            // Reading a process's memory from its start fails with an I/O error.
            {"an I/O error", [&] { return ::symlink("/proc/self/mem", user.constData()) == 0; }, ioError},
        };
        if (::geteuid() != 0)
            cases.push_back({"no read permission", [&] {
                                 WriteAll(UserFile(), TwoCylinders);
                                 return ::chmod(user.constData(), 0200) == 0;
                             },
                             "you have no permission to read it"});
        for (const Case& c : cases) {
            QVERIFY2(c.make(), c.name);
            struct stat before {};
            QCOMPARE(::lstat(user.constData(), &before), 0);
            Answer();
            frmUserDBS& u = OpenUser();
            QVERIFY2(Shown().size() == 1 && Shown()[0].contains(UserFile()) && Shown()[0].contains(QString::fromLocal8Bit(c.cause.c_str())),
                     qPrintable(QLatin1String(c.name) + QStringLiteral(": ") + Shown().join(QStringLiteral(" | "))));
            QVERIFY2(!u.cmdSave->isEnabled(), c.name);
            u.MSFlexGrid1->setTextMatrix(2, 0, QStringLiteral("Typed"));
            u.DataChanged = true;
            QVERIFY2(!u.SaveUserCylinders(), c.name);
            struct stat after {};
            QCOMPARE(::lstat(user.constData(), &after), 0);
            QVERIFY2(after.st_ino == before.st_ino && after.st_mode == before.st_mode, c.name);
            u.DataChanged = false;
            u.close();
            QDir().rmdir(UserFile());
            QFile::remove(UserFile());
        }
    }

    void typingMarksChangesAndNumericCellsTakeShortNumbers()
    {
        WriteAll(UserFile(), TwoCylinders);
        frmUserDBS& u = OpenUser();
        MSFlexGrid& g = *u.MSFlexGrid1;
        QCOMPARE(u.LastDataRow, 25);
        g.setRow(4);
        g.setCol(CylField::HEBore);
        QTest::keyClick(&g, Qt::Key_X); // refused, yet a change
        QVERIFY(u.DataChanged);
        QVERIFY(u.Editor().IsOpen());
        TypeKeys(u.txtGridBox, QStringLiteral("12.5.3456789"));
        QCOMPARE(u.txtGridBox->Text(), QStringLiteral("12.53456")); // one point, eight characters
        QTest::keyClick(u.txtGridBox, Qt::Key_Return);
        QCOMPARE(g.TextMatrix(4, CylField::HEBore), QStringLiteral("12.53456"));
        QCOMPARE(g.Row(), 5);

        g.setRow(4);
        g.setCol(CylField::Name);
        QTest::keyClick(&g, 'N');
        TypeKeys(u.txtGridBox, QStringLiteral("ew, \"quoted\""));
        QTest::keyClick(u.txtGridBox, Qt::Key_Return);
        QCOMPARE(g.TextMatrix(4, 0), QStringLiteral("New, \"quoted\""));

        // Escape with an open edit drops the edit only.
        QTest::keyClick(&g, 'Z');
        QVERIFY(u.Editor().IsOpen());
        Answer();
        QTest::keyClick(u.txtGridBox, Qt::Key_Escape);
        QVERIFY(!u.Editor().IsOpen());
        QVERIFY(u.DataChanged);
        QCOMPARE(ReadAll(UserFile()), TwoCylinders);
        QCOMPARE(g.TextMatrix(4, 0), QStringLiteral("New, \"quoted\""));

        // Escape without an open edit saves, asking nothing, and keeps the window.
        QTest::keyClick(&g, Qt::Key_Escape);
        QVERIFY(u.isVisible());
        QVERIFY(MsgBoxScript::Calls().isEmpty());
        QVERIFY(!u.DataChanged);
        QVERIFY(ReadAll(UserFile()) != TwoCylinders);
        u.close();
        frmUserDBS& again = OpenUser();
        QCOMPARE(again.MSFlexGrid1->TextMatrix(4, 0), QStringLiteral("New, \"quoted\""));
        QCOMPARE(again.MSFlexGrid1->TextMatrix(4, 1), QStringLiteral("12.53456"));
        QCOMPARE(again.LastDataRow, 26);
    }

    // Delete empties the block from the current cell to the end of the
    // selection. After the right button has marked a column's header cells,
    // Delete leaves the headers alone (the file and the mark too).
    void deleteEmptiesTheSelectionButNeverAHeader()
    {
        WriteAll(UserFile(), TwoCylinders);
        frmUserDBS& u = OpenUser();
        u.show();
        MSFlexGrid& g = *u.MSFlexGrid1;
        g.setFocus();
        g.setRow(2);
        g.setCol(CylField::HEBore);
        g.MouseDown.Raise(vbRightButton, 0, 0, 0); // the press the desktop reports
        QCOMPARE(g.Row(), 1);
        QCOMPARE(g.RowSel(), 0);
        QTest::keyClick(&g, Qt::Key_Delete);
        QCOMPARE(g.TextMatrix(1, CylField::HEBore), QStringLiteral("Diam"));
        QCOMPARE(g.TextMatrix(0, CylField::HEBore), QStringLiteral("HE Bore"));
        QVERIFY(!u.DataChanged);

        g.setRow(2);
        g.setCol(CylField::HEBore);
        g.setRowSel(3);
        g.setColSel(CylField::CEBore);
        QTest::keyClick(&g, Qt::Key_Delete);
        QVERIFY(u.DataChanged);
        for (int r : {2, 3})
            for (int c : {int(CylField::HEBore), int(CylField::CEBore)})
                QVERIFY(g.TextMatrix(r, c).isEmpty());
        QCOMPARE(g.TextMatrix(2, CylField::Name), QStringLiteral("Big 9.25"));
        QCOMPARE(g.TextMatrix(2, CylField::MaxTd), QStringLiteral("350"));
        QVERIFY(!u.Editor().IsOpen());
    }

    // The grid gaining the focus only commits an open edit: the header row
    // that the right button made current stays current, with its mark.
    void theGridGainingTheFocusKeepsTheMarkedHeader()
    {
        WriteAll(UserFile(), TwoCylinders);
        frmUserDBS& u = OpenUser();
        QVERIFY(QTest::qWaitForWindowActive(&u));
        MSFlexGrid& g = *u.MSFlexGrid1;
        g.setFocus();
        g.setRow(2);
        g.setCol(CylField::HEBore);
        QTest::keyClick(&g, '7');
        QVERIFY(u.Editor().IsOpen());
        g.MouseDown.Raise(vbRightButton, 0, 0, 0);
        QCOMPARE(g.Row(), 1);
        u.Command2->setFocus();
        g.setFocus();
        QVERIFY(g.hasFocus());
        QCOMPARE(g.Row(), 1);
        QCOMPARE(g.RowSel(), 0);
        QCOMPARE(g.Col(), int(CylField::HEBore));
        QVERIFY(!u.Editor().IsOpen());
        QCOMPARE(g.TextMatrix(2, CylField::HEBore), QStringLiteral("7"));
        QCOMPARE(g.TextMatrix(1, CylField::HEBore), QStringLiteral("Diam"));
        Answer({6});
        u.cmdClose->Press();
    }

    // The block runs from the current cell down and to the right: a
    // selection that reaches up or left of it empties the current cell
    // alone, never cells of the other cylinders.
    void deleteEmptiesOnlyFromTheCurrentCellDownAndRight()
    {
        WriteAll(UserFile(), TwoCylinders);
        frmUserDBS& u = OpenUser();
        u.show();
        MSFlexGrid& g = *u.MSFlexGrid1;
        g.setFocus();
        struct Case {
            const char* name;
            int rowSel, colSel;
            bool block; // the rectangle from the current cell is emptied
        };
        const Case cases[] = {
            {"down and right", 4, 3, true},
            {"down and left", 4, 1, false},
            {"up and right", 2, 3, false},
            {"up and left", 2, 1, false},
        };
        for (const Case& c : cases) {
            for (int r = 2; r <= 4; ++r)
                for (int col = 0; col <= 4; ++col)
                    g.setTextMatrix(r, col, QStringLiteral("x"));
            g.setRow(3);
            g.setCol(2);
            g.setRowSel(c.rowSel);
            g.setColSel(c.colSel);
            QTest::keyClick(&g, Qt::Key_Delete);
            for (int r = 2; r <= 4; ++r)
                for (int col = 0; col <= 4; ++col) {
                    const bool emptied = (r == 3 && col == 2) || (c.block && r >= 3 && col >= 2 && col <= 3);
                    QVERIFY2(g.TextMatrix(r, col).isEmpty() == emptied,
                             qPrintable(QStringLiteral("%1: cell %2,%3").arg(QLatin1String(c.name)).arg(r).arg(col)));
                }
        }
    }

    void aFailedSaveIsReportedAndKeepsTheChanges()
    {
        WriteAll(UserFile(), TwoCylinders);
        frmUserDBS& u = OpenUser();
        u.MSFlexGrid1->setTextMatrix(2, 0, QStringLiteral("Renamed"));
        u.DataChanged = true;
        // The data folder turns into a file: nothing can be written there.
        const std::string folder = DataFolder;
        DataFolder = (env->program + QStringLiteral("OEMCylinders.DAT/")).toStdString();
        Answer();
        u.cmdSave->Press();
        DataFolder = folder;
        QVERIFY(u.DataChanged);
        QCOMPARE(Shown().size(), 1);
        QCOMPARE(ReadAll(UserFile()), TwoCylinders);
    }

    void sortingMovesWholeRowsAndEveryRecordIsSavedAfterwards()
    {
        WriteAll(UserFile(), TwoCylinders);
        frmUserDBS& u = OpenUser();
        MSFlexGrid& g = *u.MSFlexGrid1;
        u.Command3->Press(); // size, descending first
        QCOMPARE(g.TextMatrix(2, 0), QStringLiteral("Big 9.25"));
        u.Command3->Press();
        QCOMPARE(g.TextMatrix(2, 0), QString()); // empty rows count as 0
        QCOMPARE(g.TextMatrix(24, 0), QStringLiteral("Small 6"));
        QCOMPARE(g.TextMatrix(24, CylField::HEMAWP), QStringLiteral("3000"));
        QCOMPARE(g.TextMatrix(25, 0), QStringLiteral("Big 9.25"));
        QCOMPARE(g.TextMatrix(25, CylField::Weight), QStringLiteral("400"));
        QVERIFY(!u.DataChanged);
        u.DataChanged = true;
        u.cmdSave->Press();
        const QByteArray saved = ReadAll(UserFile());
        QVERIFY(saved.contains("\"Small 6\""));
        QVERIFY(saved.contains("\"Big 9.25\""));
    }

    void aUserCylinderDroppedFromTheQuickListFillsTheCylinderTable()
    {
        WriteAll(UserFile(), TwoCylinders);
        frmUserDBS& u = OpenUser();
        u.MSFlexGrid1->setRow(2);
        u.Command4->Press();
        frmQuickCylinders* q = FindQuickCylinders(w.get());
        QVERIFY(q && q->isVisible());
        QCOMPARE(q->List1->ListCount(), 1);
        const QString entry = q->List1->List(0);
        QCOMPARE(entry.left(56), QStringLiteral("Big 9.25") + QString(29, QLatin1Char(' '))
                                     + QStringLiteral("  9.250        1500"));
        QCOMPARE(w->mnuQL1(0).Caption(), QStringLiteral("1: Big 9.25") + QString(29, QLatin1Char(' ')));
        // The row shows its display part and nothing of the values after it:
        // past the MAWP column the row is blank up to the list's right edge.
        QCoreApplication::processEvents(); // the list lays out its rows
        const QImage shown = q->List1->viewport()->grab().toImage();
        const QRect row = q->List1->visualItemRect(q->List1->item(0)) & q->List1->viewport()->rect();
        const int ch = q->List1->fontMetrics().horizontalAdvance(QLatin1Char('0'));
        const QRgb blank = shown.pixel(row.right(), row.center().y());
        const auto inked = [&](int from, int to) {
            for (int x = from; x <= to; ++x)
                for (int y = row.top(); y <= row.bottom(); ++y)
                    if (shown.pixel(x, y) != blank)
                        return true;
            return false;
        };
        QVERIFY(inked(row.left(), row.left() + ch * 56)); // the name, bore and MAWP are drawn
        QVERIFY(row.right() > row.left() + ch * 60);
        QVERIFY(!inked(row.left() + ch * 60, row.right()));

        // Drag the entry over the second cylinder's crank end and drop it
        // (the grid's drag events, as the desktop raises them).
        q->List1->setListIndex(0);
        MSFlexGrid& table = w->MSFlexGrid1(0);
        const int x = table.ColWidth(0) + table.ColWidth(1) * 5 / 2 + 30;
        QMimeData mime;
        mime.setText(entry);
        table.OLEDragOver.Raise(x, 600, 0);
        table.OLEDragOver.Raise(x, 600, 2);
        table.OLEDragDrop.Raise(&mime, x, 600);
        QCOMPARE(table.TextMatrix(5, 3), QStringLiteral("9.25"));  // HE bore
        QCOMPARE(table.TextMatrix(20, 3), QStringLiteral("1500")); // HE MAWP
        QCOMPARE(table.TextMatrix(5, 4), QStringLiteral("9.5"));   // CE bore
        QCOMPARE(table.TextMatrix(6, 4), QStringLiteral("2.5"));   // CE rod
        QCOMPARE(table.TextMatrix(20, 4), QStringLiteral("1550")); // CE MAWP
        QCOMPARE(table.TextMatrix(5, 1), QString());

        // The list lives on when closed; a new model empties it.
        q->cmdClose->Press();
        QVERIFY(!q->isVisible());
        QCOMPARE(FindQuickCylinders(w.get()), q);
        Answer({6}); // clear the changed model
        QVERIFY(ClearModel(*w));
        QCOMPARE(q->List1->ListCount(), 0);
        QCOMPARE(w->mnuQL1(0).Caption(), QStringLiteral("1:"));
    }

    void theQuickListTakesTenCylindersAndRenumbersItsMenu()
    {
        WriteAll(UserFile(), TwoCylinders);
        frmUserDBS& u = OpenUser();
        u.MSFlexGrid1->setRow(3);
        for (int i = 0; i < 10; ++i)
            u.Command4->Press();
        Answer();
        u.Command4->Press();
        QCOMPARE(Shown(), QStringList{QStringLiteral(
                              "Limit exceeded. A maximum of 10 cylinders can be added to the QuickList.")});
        frmQuickCylinders& q = *FindQuickCylinders(w.get());
        QCOMPARE(q.List1->ListCount(), 10);
        u.MSFlexGrid1->setRow(10); // a row without a name adds nothing
        q.Command1_Click();
        u.Command4->Press();
        QCOMPARE(q.List1->ListCount(), 0);

        u.MSFlexGrid1->setRow(2);
        u.Command4->Press();
        u.MSFlexGrid1->setRow(3);
        u.Command4->Press();
        u.MSFlexGrid1->setRow(2);
        u.Command4->Press();
        q.List1->setListIndex(1);
        q.Command2->Press();
        QVERIFY(w->mnuQL1(0).Caption().startsWith(QStringLiteral("1: Big")));
        QVERIFY(w->mnuQL1(1).Caption().startsWith(QStringLiteral("2: Big")));
        QCOMPARE(w->mnuQL1(2).Caption(), QStringLiteral("3: "));
        QCOMPARE(w->mnuQL1(9).Caption(), QStringLiteral("10: "));
    }

    // The quick list has no cancel button: Escape leaves it shown.
    void theQuickListStaysOnEscape()
    {
        WriteAll(UserFile(), TwoCylinders);
        frmUserDBS& u = OpenUser();
        u.MSFlexGrid1->setRow(2);
        u.Command4->Press();
        frmQuickCylinders& q = *FindQuickCylinders(w.get());
        q.activateWindow();
        q.List1->setFocus();
        QTest::keyClick(q.List1, Qt::Key_Escape);
        QVERIFY(q.isVisible());
        QCOMPARE(q.List1->ListCount(), 1);
    }

    // Space and Backspace on the grid open the editor on the cell's text
    // and count as a change, as every other key does.
    void spaceAndBackspaceOpenTheEditor()
    {
        WriteAll(UserFile(), TwoCylinders);
        for (auto key : {Qt::Key_Space, Qt::Key_Backspace}) {
            frmUserDBS& u = OpenUser();
            QVERIFY(QTest::qWaitForWindowActive(&u));
            MSFlexGrid& g = *u.MSFlexGrid1;
            g.setFocus();
            g.setRow(2);
            g.setCol(CylField::HEBore);
            QVERIFY(!u.DataChanged);
            QTest::keyClick(&g, key);
            QVERIFY(u.DataChanged);
            TextBox* box = u.findChild<TextBox*>(QStringLiteral("txtGridBox"));
            QVERIFY(box && box->isVisible());
            QCOMPARE(box->Text(), g.TextMatrix(2, CylField::HEBore).trimmed());
            Answer({6});
            u.cmdClose->Press();
        }
    }

    // Copy to Quick List shows the quick list also from a row without a
    // cylinder (a header row); nothing is added.
    void copyFromAHeaderRowShowsTheQuickList()
    {
        WriteAll(UserFile(), TwoCylinders);
        frmUserDBS& u = OpenUser();
        // The instruction names the button with its access key: the "&" marks
        // the key (shown underlined), it is not shown as text.
        QCOMPARE(u.Label2->Caption(),
                 QStringLiteral(" Enter data for user-defined cylinders below, then save changes. To add a user-defined "
                                "cylinder to the Quick List of Cylinders, click on that cylinder's row, then select the "
                                "Copy to &Quick List button."));
        QCOMPARE(u.Label2->buddy(), static_cast<QWidget*>(u.Command4));
        u.MSFlexGrid1->setRow(0);
        u.Command4->Press();
        frmQuickCylinders* q = FindQuickCylinders(w.get());
        QVERIFY(q && q->isVisible());
        QCOMPARE(q->List1->ListCount(), 0);
        QVERIFY(Shown().isEmpty());
    }

    // The maker links go to the desktop's opener; when it finds no program
    // to show web pages they say so, as the other links of the program do.
    void driverLinksWithoutABrowserSaySo()
    {
        const QByteArray savedPath = qgetenv("PATH");
        for (int exitCode : {0, 3}) { // 3: what the opener gives when no browser is installed
            const QString bin = env->dir.path() + QStringLiteral("/bin%1").arg(exitCode);
            QDir().mkpath(bin);
            QFile opener(bin + QStringLiteral("/xdg-open"));
            QVERIFY(opener.open(QIODevice::WriteOnly));
            opener.write(QStringLiteral("#!/bin/sh\nexit %1\n").arg(exitCode).toLatin1());
            opener.close();
            opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("PATH", bin.toLocal8Bit() + ":" + savedPath);
            frmDriverDatabase d(w.get());
            Answer();
            d.Label2_Click(DriverDB::Link::Cummins);
            qputenv("PATH", savedPath);
            QCOMPARE(Shown().size(), exitCode == 0 ? 0 : 1);
            if (exitCode != 0)
                QVERIFY(Shown()[0].startsWith(QStringLiteral("Sorry, an active Internet connection was not found.")));
        }
    }

    void theMakerWindowShowsASetAndAsksForTheBaseVolumeItems()
    {
        // The main window's maker is a base-volume set with a 6 in stroke.
        w->Text1(Box::StrokeIn).setText(QStringLiteral("6"));
        const int superior = w->Combo1(0).findText(QStringLiteral("2: Superior"));
        QVERIFY(superior >= 0);
        w->Combo1(0).setListIndex(superior);
        int asked = 0;
        QString strokeShown;
        QTimer answer;
        answer.setInterval(5);
        connect(&answer, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* d = dynamic_cast<frmSuperiorFC*>(top); d && d->isVisible()) {
                    ++asked;
                    strokeShown = d->Text1(SuperiorFC::Field::Stroke).Text();
                    d->Text1(SuperiorFC::Field::Rod).setText(QStringLiteral("2.5"));
                    d->cmdContinue->Press();
                }
        });
        answer.start();
        ShowToolWindow(QStringLiteral("frmOEMDBS"), w.get(), false);
        auto* m = w->findChild<frmOEMDBS*>(QStringLiteral("frmOEMDBS"));
        QVERIFY(m && m->isVisible());
        answer.stop();
        QCOMPARE(asked, 1);
        QCOMPARE(strokeShown, QStringLiteral("6"));
        QCOMPARE(m->Combo1->Text(), QStringLiteral("2: Superior"));
        QCOMPARE(m->lblSuperiorNotes->Caption(),
                 QStringLiteral("Cylinder Clearances shown for Head and Crank Ends based on STROKE = 6.00 in., and "
                                "ROD = 2.500 in."));
        QVERIFY(m->NextRow > 3);
        const QString clearance = m->MSFlexGrid1->TextMatrix(2, CylField::HEFixClr);
        QVERIFY(clearance.toDouble() > 5 && clearance.toDouble() < 30); // a percentage, not a volume

        m->Command3->Press(); // largest HE bore first, then smallest
        const double first = m->MSFlexGrid1->TextMatrix(2, 1).toDouble();
        m->Command3->Press();
        QVERIFY(m->MSFlexGrid1->TextMatrix(2, 1).toDouble() < first);

        // Double clicks copy cylinders to the quick list, ten at most.
        Answer();
        for (int i = 0; i < 11; ++i) {
            m->MSFlexGrid1->setRow(2 + i % (m->NextRow - 2));
            m->MSFlexGrid1_DblClick();
        }
        QCOMPARE(FindQuickCylinders(w.get())->List1->ListCount(), 10);
        QCOMPARE(Shown(), QStringList{QStringLiteral("Quick List can only reference a MAX of 10 cylinder types.")});

        // Escape closes it.
        QTest::keyClick(m->MSFlexGrid1, Qt::Key_Escape);
        QVERIFY(!m->isVisible());
    }

    // A double click on a cylinder's name copies that cylinder, whichever row
    // was current before; a click on a value cell then a double click on
    // another name must not copy the first one.
    void doubleClickOnANameCopiesThatCylinder()
    {
        const int plain = w->Combo1(0).findText(QStringLiteral("2: Superior")) == 0 ? 1 : 0;
        w->Combo1(0).setListIndex(plain);
        Answer();
        ShowToolWindow(QStringLiteral("frmOEMDBS"), w.get(), false);
        auto* m = w->findChild<frmOEMDBS*>(QStringLiteral("frmOEMDBS"));
        QVERIFY(m && m->isVisible());
        MSFlexGrid& g = *m->MSFlexGrid1;
        QVERIFY(m->NextRow >= 4);
        const auto cellCentre = [&g](int r, int c) {
            return QPoint(ToPixels(g.ColPos(c) + g.ColWidth(c) / 2), ToPixels(g.RowPos(r) + g.RowHeight(r) / 2));
        };
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCentre(2, 1));
        QCOMPARE(g.Row(), 2);
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, cellCentre(3, 0));
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, cellCentre(2, 0));
        frmQuickCylinders* q = FindQuickCylinders(w.get());
        QVERIFY(q);
        QCOMPARE(q->List1->ListCount(), 2);
        QVERIFY(q->List1->List(0).contains(g.TextMatrix(3, 0).trimmed()));
        QVERIFY(q->List1->List(1).contains(g.TextMatrix(2, 0).trimmed()));
        QVERIFY(g.TextMatrix(2, 0) != g.TextMatrix(3, 0));
        QVERIFY(Shown().isEmpty());
    }

    // Right after a fill the current row is a header row: a double click
    // then shows the quick list and adds nothing (a heading is no cylinder).
    void doubleClickOnAHeaderRowShowsTheQuickListOnly()
    {
        const int plain = w->Combo1(0).findText(QStringLiteral("2: Superior")) == 0 ? 1 : 0;
        w->Combo1(0).setListIndex(plain);
        Answer();
        ShowToolWindow(QStringLiteral("frmOEMDBS"), w.get(), false);
        auto* m = w->findChild<frmOEMDBS*>(QStringLiteral("frmOEMDBS"));
        QVERIFY(m && m->isVisible());
        MSFlexGrid& g = *m->MSFlexGrid1;
        QVERIFY(g.Row() < 2);
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {},
                           QPoint(ToPixels(g.ColPos(1) + g.ColWidth(1) / 2), ToPixels(g.RowHeight(0) / 2)));
        frmQuickCylinders* q = FindQuickCylinders(w.get());
        QVERIFY(q && q->isVisible());
        QCOMPARE(q->List1->ListCount(), 0);
        QVERIFY(Shown().isEmpty());
    }

    // The boxes take what is typed, key by key; the range is checked when a
    // box is left and at Continue, with a message, and the text stays.
    void theBaseVolumeDialogChecksItsRangesWhenABoxIsLeft()
    {
        // A main-window stroke outside the range opens as the nearest limit.
        for (const auto& [main, opened] : {std::pair{"", "4"}, {"3", "4"}, {"9.5", "8"}, {"6.5", "6.5"}}) {
            frmSuperiorFC o([main = main](int) { return QString::fromLatin1(main); });
            QCOMPARE(o.Text1(SuperiorFC::Field::Stroke).Text(), QString::fromLatin1(opened));
            QCOMPARE(o.SuperiorStroke, QString::fromLatin1(opened).toFloat());
        }
        frmSuperiorFC d([](int) { return QStringLiteral("5"); });
        QCOMPARE(d.SuperiorStroke, 5.0f);
        QCOMPARE(d.SuperiorRodDiam, 2.0f);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        TextBox& stroke = d.Text1(SuperiorFC::Field::Stroke);
        TextBox& rod = d.Text1(SuperiorFC::Field::Rod);
        const QString strokeMessage = QStringLiteral("The unit's stroke must be from 4 to 8 in.");
        const QString rodMessage = QStringLiteral("The crank end rod diameter must be from 2 to 4 in.");

        // Backspace over the rod, then 3.5: no key is rewritten on the way.
        Answer();
        rod.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&rod, Qt::Key_End);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&rod, Qt::Key_Backspace);
        QCOMPARE(rod.Text(), QString());
        QTest::keyClicks(&rod, "3.5");
        QCOMPARE(rod.Text(), QStringLiteral("3.5"));
        QCOMPARE(d.SuperiorRodDiam, 3.5f);
        QVERIFY(Shown().isEmpty());

        // Values out of range, or no number, stay as typed and are named when
        // the box is left; the value in force stays the last one in range.
        const struct {
            int box;
            const char* typed;
            QString message;
        } cases[] = {{SuperiorFC::Field::Stroke, "3", strokeMessage},
                     {SuperiorFC::Field::Stroke, "9.5", strokeMessage},
                     {SuperiorFC::Field::Stroke, "", strokeMessage},
                     {SuperiorFC::Field::Rod, "1.5", rodMessage},
                     {SuperiorFC::Field::Rod, "5", rodMessage}};
        for (const auto& c : cases) {
            Answer();
            TextBox& box = d.Text1(c.box);
            box.setFocus(Qt::TabFocusReason);
            box.setText(QString::fromLatin1(c.typed));
            QTest::keyClick(&box, Qt::Key_Return); // on to the next control
            QVERIFY2(Shown() == QStringList{c.message}, c.typed);
            QTRY_VERIFY2(box.hasFocus(), c.typed);
            QCOMPARE(box.Text(), QString::fromLatin1(c.typed));
            QCOMPARE(d.SuperiorStroke, 5.0f);
            QCOMPARE(d.SuperiorRodDiam, 3.5f);
            // Continue is refused while the box holds it.
            Answer();
            d.cmdContinue->Press();
            QVERIFY2(d.isVisible(), c.typed);
            QVERIFY2(Shown() == QStringList{c.message}, c.typed);
            box.setText(c.box == SuperiorFC::Field::Stroke ? QStringLiteral("5") : QStringLiteral("3.5"));
        }

        // The bounds themselves pass.
        Answer();
        stroke.setText(QStringLiteral("8"));
        rod.setText(QStringLiteral("2"));
        d.cmdContinue->Press();
        QVERIFY(Shown().isEmpty());
        QVERIFY(!d.isVisible());
        QCOMPARE(d.SuperiorStroke, 8.0f);
        QCOMPARE(d.SuperiorRodDiam, 2.0f);
    }

    // The boxes select their text on entry, also when entered with the mouse:
    // typing replaces the stroke the dialog opened with.
    void theBaseVolumeBoxesAreReplacedByTyping()
    {
        frmSuperiorFC d([](int) { return QStringLiteral("5.5"); });
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        for (auto [box, typed] : {std::pair{int(SuperiorFC::Field::Stroke), "6.5"}, {int(SuperiorFC::Field::Rod), "3.5"}}) {
            TextBox& t = d.Text1(box);
            QTest::mouseClick(&t, Qt::LeftButton, {}, QPoint(t.width() - 4, t.height() / 2));
            QTest::keyClicks(&t, QString::fromLatin1(typed));
            QCOMPARE(t.Text(), QString::fromLatin1(typed));
        }
        QCOMPARE(d.SuperiorStroke, 6.5f);
        QCOMPARE(d.SuperiorRodDiam, 3.5f);
        d.cmdContinue->Press();
    }

    void theDriverTableListsEveryRatingPoint()
    {
        frmDriverDatabase d(w.get());
        MSFlexGrid& g = *d.MSFlexGrid1;
        QCOMPARE(g.TextMatrix(0, DriverDB::Col::Elevation), QStringLiteral("Elevation (ft)"));
        QCOMPARE(g.TextMatrix(1, DriverDB::Col::Row), QStringLiteral("1"));
        QVERIFY(!g.TextMatrix(1, DriverDB::Col::Model).isEmpty());
        QCOMPARE(g.TextMatrix(2, DriverDB::Col::Model), g.TextMatrix(1, DriverDB::Col::Model));
        QVERIFY(Shown().isEmpty());
        // Maker and model names fit their columns in the face they show in.
        g.ensurePolished();
        const QFontMetrics fm(g.font());
        for (int r = 1; r < g.Rows(); ++r)
            for (int c : {int(DriverDB::Col::Manufacturer), int(DriverDB::Col::Model)})
                QVERIFY2(fm.horizontalAdvance(g.TextMatrix(r, c)) < ToPixels(g.ColWidth(c)), qPrintable(g.TextMatrix(r, c)));

        Answer();
        d.OpenUrl = [](const QUrl&) { return false; };
        d.Label2_Click(DriverDB::Link::Cummins);
        QCOMPARE(Shown().size(), 1);
        QVERIFY(Shown()[0].startsWith(QStringLiteral("Sorry, an active Internet connection was not found.")));

        QFile::remove(env->program + QStringLiteral("Common Drivers.dat"));
        Answer();
        frmDriverDatabase empty(w.get());
        QCOMPARE(Shown(), QStringList{QStringLiteral("Common Drivers.dat file missing. Re-install Zolt.")});
        QCOMPARE(MsgBoxScript::Calls()[0].header, QStringLiteral("Zolt Error:"));
        QVERIFY(empty.MSFlexGrid1->TextMatrix(1, 1).isEmpty());
    }

    // A table of more rating points than the grid was laid out for shows
    // every one of them, the last record's last point included.
    void theDriverTableShowsEveryRowOfALongFile()
    {
        const QString path = env->program + QStringLiteral("Common Drivers.dat");
        const QByteArray kept = ReadAll(path);
        const auto restore = qScopeGuard([&] { WriteAll(path, kept); });
        QByteArray text = "A plain table of drivers\r\n";
        const int records = 200;
        for (int r = 1; r <= records; ++r) {
            text += "Engine,Maker " + QByteArray::number(r) + ",M" + QByteArray::number(r) + ",100,1000";
            for (int p = 0; p < 8; ++p)
                text += "," + QByteArray::number(1000 + 10 * p) + "," + QByteArray::number(r * 10 + p);
            text += "\r\n";
        }
        WriteAll(path, text);
        {
            frmDriverDatabase d(w.get());
            const MSFlexGrid& g = *d.MSFlexGrid1;
            const int last = records * 8;
            QVERIFY2(g.Rows() > last, qPrintable(QString::number(g.Rows())));
            QCOMPARE(g.TextMatrix(last, DriverDB::Col::Row), QString::number(last));
            QCOMPARE(g.TextMatrix(last, DriverDB::Col::Model), QStringLiteral("M%1").arg(records));
            QCOMPARE(g.TextMatrix(last, DriverDB::Col::Speed), QStringLiteral("1070"));
            QCOMPARE(g.TextMatrix(last, DriverDB::Col::HP), QString::number(records * 10 + 7));
            QVERIFY(Shown().isEmpty());
        }
    }

    // The driver table has no cancel button: Escape leaves it open; its
    // control box closes it.
    void theDriverTableStaysOpenOnEscape()
    {
        frmDriverDatabase d(w.get());
        d.show();
        d.activateWindow();
        d.MSFlexGrid1->setFocus();
        QTest::keyClick(d.MSFlexGrid1, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        QVERIFY(d.close());
        QVERIFY(!d.isVisible());
    }
};

QTEST_MAIN(CylinderDatabases)
#include "tst_cylinderdatabases.moc"

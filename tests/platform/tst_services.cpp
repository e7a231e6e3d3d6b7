/*
 * Exercises desktop services against a live Qt application: file-type registration, launcher
 * quoting, fonts, printer choice, synthetic keystrokes, window capture and wheel routing. The
 * setup points the XDG directories at a temporary folder first, so the registration and font tests
 * can look for files there instead of in the user's own home. The rest builds small windows, sends
 * them events or calls and reads the result back from widget state, the clipboard or pixels. Tests
 * that depend on delivered input or painted content wait until their window is exposed.
 */
#include "foundation/core/Globals.h"
#include "platform/Controls.h"
#include "platform/DesktopRegistry.h"
#include "platform/Fonts.h"
#include "platform/FixedPitch.h"
#include "platform/Keystrokes.h"
#include "platform/Printers.h"
#include "platform/ScreenCapture.h"
#include "platform/SystemInfo.h"
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace zolt;

namespace {
//! Counts Ctrl+C presses and tries to send another one from inside.
class ReentrantBox : public QLineEdit {
public:
    // Counts nested presses too, so any value above 1 means a second Ctrl+C got in while the first
    // was still being handled.
    int copies = 0;

protected:
    // Counts before sending again, so a nested press would show up in the total. Without a guard
    // in SendCtrlC this handler would call itself without end. The base class still gets the
    // event, so an ordinary copy goes on working.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_C && e->modifiers() & Qt::ControlModifier) {
            ++copies;
            SendCtrlC(this);
        }
        QLineEdit::keyPressEvent(e);
    }
};
} // namespace

// The temporary folder is a member, so it outlives every test and is removed when the test object
// is destroyed.
class ServicesTest : public QObject {
    Q_OBJECT
    QTemporaryDir home;

private slots:
    // Qt Test runs this once before the other slots, so the variables are in place before any test
    // registers a type or looks for a data folder.
    void initTestCase()
    {
        QVERIFY(home.isValid());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    }

    void fileTypeAssociation()
    {
        const QString exe = QCoreApplication::applicationFilePath();
        // The type must start out unknown, or the check after registration would prove nothing.
        QVERIFY(!IsFileTypeRegistered("Zolt.Form"));
        QVERIFY(RegisterFileType("zlt", "Zolt.Form", "Zolt Files", "Open", exe, QString(), false, QString()));
        QVERIFY(IsFileTypeRegistered("Zolt.Form"));
        // Shows that the entry landed under the redirected data folder, not in the real one.
        QVERIFY(DesktopEntryPath("Zolt.Form").startsWith(home.path() + "/data/applications/"));
        QFile xml(MimePackagePath("Zolt.Form"));
        QVERIFY(xml.open(QIODevice::ReadOnly));
        const QByteArray x = xml.readAll();
        QVERIFY(x.contains("type=\"application/x-zolt-form\""));
        QVERIFY(x.contains("<glob pattern=\"*.zlt\"/>"));
        QVERIFY(x.contains("<comment>Zolt Files</comment>"));
        QFile entry(DesktopEntryPath("Zolt.Form"));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QByteArray e = entry.readAll();
        QVERIFY(e.contains("MimeType=application/x-zolt-form;"));
        // The program path goes through the same quoting as any Exec argument, while %f stays
        // outside it: it is the field code the desktop replaces with the opened file.
        QVERIFY(e.contains("Exec=" + DesktopExecArgument(exe).toUtf8() + " %f"));
    }

    void fileTypeRefusals()
    {
        const QString exe = QCoreApplication::applicationFilePath();
        // A colon or a double quote in the extension is refused, and so is a program that does not
        // exist. The last check makes sure that none of the three attempts left a registration
        // behind.
        QVERIFY(!RegisterFileType(".z:t", "Bad.One", "x", "Open", exe, QString(), false, QString()));
        QVERIFY(!RegisterFileType(".z\"t", "Bad.One", "x", "Open", exe, QString(), false, QString()));
        QVERIFY(!RegisterFileType(".zlt", "Bad.One", "x", "Open", home.path() + "/no-such-program", QString(), false, QString()));
        QVERIFY(!IsFileTypeRegistered("Bad.One"));
    }

    void execArgumentsAreQuotedNotShellText()
    {
        // A plain path passes unchanged and a blank brings quotes. Inside the quotes, $ and the
        // backquote get a backslash. A percent sign is doubled even without quotes, because a
        // single one would start a field code.
        QCOMPARE(DesktopExecArgument("/opt/zolt/ZoltModeler"), QString("/opt/zolt/ZoltModeler"));
        QCOMPARE(DesktopExecArgument("/opt/my zolt/Z"), QString("\"/opt/my zolt/Z\""));
        QCOMPARE(DesktopExecArgument("/a/$(rm -rf x)`y`"), QString("\"/a/\\$(rm -rf x)\\`y\\`\""));
        QCOMPARE(DesktopExecArgument("/a/100%"), QString("/a/100%%"));
    }

    // Arguments are item width, box width and factor. 267 is cut to 200 and doubled to 400; 33 is
    // raised to 100 and doubled to 200. An item of 120 lies between the two limits and gets 143,
    // more than its own width.
    void comboDropWidth()
    {
        // A box 100 pixels wide: a very wide item is limited to twice the box,
        // a narrow one gets the box's own width; the factor comes last.
        QCOMPARE(ComboDropWidth(267, 100, 2), 400);
        QCOMPARE(ComboDropWidth(33, 100, 2), 200);
        QCOMPARE(ComboDropWidth(50, 100, 1), 100);
        QCOMPARE(ComboDropWidth(120, 100, 1), 143);
    }

    void systemFacts()
    {
        QCOMPARE(GetOSName(), QString("OTHER"));
        QVERIFY(GetWindowsUserName().size() <= 24);
        // This name has 32 characters, over the limit of 24: the result is empty, not a shortened
        // name. The next name is returned at once, so the variable is read again on each call.
        qputenv("USER", "a-user-name-that-is-far-too-long");
        QCOMPARE(GetWindowsUserName(), QString());
        qputenv("USER", "engineer");
        QCOMPARE(GetWindowsUserName(), QString("engineer"));
        QVERIFY(GetScreenWidthPixels() > 0);
    }

    // The faces the windows ask for by name draw real text once the program
    // has registered them, whichever faces this desktop has: the face
    // itself or its free stand-in, loaded for this program only.
    void fontsForThisProgramOnly()
    {
        // With SkipFont set, even a missing file counts as installed. It is a global, so it must
        // be reset before the real checks below.
        SkipFont = true;
        QVERIFY(InstallFont("no-such-font.ttf"));
        SkipFont = false;
        QVERIFY(!InstallFont("no-such-font.ttf"));
        QCOMPARE(FreeFontFileFor("TAHOMA.TTF"), QString("DejaVuSans.ttf"));
        if (!QFontDatabase::families().contains("Tahoma", Qt::CaseInsensitive)
            && FindFontFile("DejaVuSans.ttf").isEmpty())
            QSKIP("neither Tahoma nor its free stand-in is on this machine");
        // Regular and bold files are both loaded, since the loop below measures Tahoma in both
        // weights.
        for (const char* file : {"tahoma.ttf", "tahomabd.ttf", "cour.ttf", "courbd.ttf"})
            QVERIFY2(InstallFont(file), file);
        // Nothing was installed for the desktop.
        QVERIFY(!QDir(home.path() + "/data/fonts").exists());

        const int px = 20;
        for (const bool bold : {false, true}) {
            QFont tahoma("Tahoma");
            tahoma.setPixelSize(px);
            tahoma.setBold(bold);
            const QFontMetricsF m(tahoma);
            QVERIFY(m.horizontalAdvance(QLatin1Char('a')) > 0);
            QVERIFY2(m.height() >= 0.9 * px && m.height() <= 1.6 * px, qPrintable(QString::number(m.height())));
            // Ink on the page, about as tall as the capitals of the size asked.
            QImage page(200, 2 * px, QImage::Format_RGB32);
            // A new QImage holds undefined pixels, so without the fill stray dark ones could pass
            // for ink.
            page.fill(Qt::white);
            {
                // The inner block ends the painter before the pixels are read.
                QPainter p(&page);
                p.setFont(tahoma);
                p.setPen(Qt::black);
                p.drawText(QPointF(2, 1.5 * px), QStringLiteral("HZ"));
            }
            // The start values are crossed on purpose: if no dark pixel is found, bottom stays -1,
            // below top, and the check fails.
            int top = page.height(), bottom = -1;
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x)
                    if (qGray(page.pixel(x, y)) < 128) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            // The inked rows must number 10 to 20 for a 20 pixel font, which rules out both a
            // blank page and wrongly scaled glyphs.
            QVERIFY2(bottom >= top && bottom - top + 1 >= 0.5 * px && bottom - top + 1 <= px,
                     qPrintable(QString("%1..%2").arg(top).arg(bottom)));
        }
        // "Courier New" keeps columns: every character advances alike.
        QFont courier("Courier New");
        courier.setPixelSize(px);
        QVERIFY(QFontMetricsF(courier).horizontalAdvance(QLatin1Char('M')) > 0);
        QVERIFY(IsFixedPitch(courier));
    }

    void printerChoiceStaysInTheProgram()
    {
        // An unknown name is refused and leaves the default printer as the current one.
        QVERIFY(!SelectPrinterByName("No Such Printer 42"));
        QCOMPARE(CurrentPrinterName(), DefaultPrinterName());
    }

    void keystrokesReachTheFocusedBox()
    {
        QWidget w;
        auto* box = new QLineEdit(&w);
        auto* next = new QLineEdit(&w);
        auto* lay = new QVBoxLayout(&w);
        lay->addWidget(box);
        lay->addWidget(next);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* report = new QPlainTextEdit(&w);
        lay->addWidget(report);
        report->setPlainText("line 1\nline 2");
        SendCtrlEnd(report); // the end of a long text
        // Six characters, the line break and six more: the end of the text is position 13.
        QCOMPARE(report->textCursor().position(), 13);
        box->setText("hello world");
        box->setCursorPosition(11);
        // From 11, the end of "hello world", one word back is 6, the start of "world".
        SendLeftArrow(2, box); // a word back
        QCOMPARE(box->cursorPosition(), 6);
        box->selectAll();
        SendCtrlC(box);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("hello world"));
        SendCtrlX(box);
        QCOMPARE(box->text(), QString());
        SendCtrlV(box);
        QCOMPARE(box->text(), QString("hello world"));
        // One undo takes back just the paste, so the box returns to the empty state the cut left.
        SendCtrlZ(box);
        QCOMPARE(box->text(), QString());
    }

    void keystrokeGuardStopsReentry()
    {
        ReentrantBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        SendCtrlC(&box);
        // The handler tried a second Ctrl+C from inside the first; a count of 1 shows it never
        // arrived.
        QCOMPARE(box.copies, 1);
    }

    void captureGivesTheWindowsPixels()
    {
        QWidget w;
        w.resize(600, 400);
        // The widget must paint its own background for the palette colour to appear in the
        // capture.
        w.setAutoFillBackground(true);
        QPalette p = w.palette();
        p.setColor(QPalette::Window, QColor(255, 224, 192));
        w.setPalette(p);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPixmap pm = CaptureForm(&w);
        // A pixmap is sized in device pixels; dividing by the ratio gives the widget's own units,
        // so the check also holds on a scaled display.
        QCOMPARE(pm.size() / pm.devicePixelRatio(), QSize(600, 400));
        QCOMPARE(pm.toImage().pixelColor(10, 10), QColor(255, 224, 192));
        // The last two arguments are width and height; only the size of the part is checked here,
        // not its position.
        QCOMPARE(CaptureWindow(&w, 10, 20, 30, 40).size() / pm.devicePixelRatio(), QSize(30, 40));
    }

    void wheelScrollsTheFocusedTableOneRow()
    {
        QWidget main;
        auto* table = new QTableWidget(20, 2, &main);
        auto* text = new QLineEdit(&main);
        auto* lay = new QVBoxLayout(&main);
        lay->addWidget(table);
        lay->addWidget(text);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        int ups = 0, downs = 0;
        bool tableFocused = true;
        // The hook takes a focus query, then the actions for up and down. A flag answers the
        // query, so the test can switch focus without moving it.
        HookMouseWheel(&main, {[&] { return tableFocused; }, [&] { ++ups; }, [&] { ++downs; }});
        auto turn = [&](int delta) {
            // The event goes to the viewport, the child that lies under the pointer in a table. A
            // notch is 120 units, and positive means away from the user.
            QWheelEvent ev(QPointF(5, 5), table->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
            return QApplication::sendEvent(table->viewport(), &ev);
        };
        // One event gives one row, however large its delta: -360 calls the down action once, not
        // three times.
        turn(-360); // three notches towards the user: one row down
        QCOMPARE(downs, 1);
        turn(120);
        QCOMPARE(ups, 1);
        tableFocused = false; // a text box has the focus: nothing scrolls
        turn(120);
        QCOMPARE(ups, 1);
        QCOMPARE(downs, 1);
    }

    void wheelLeavesListsAndSlidersAsTheyAre()
    {
        // Qt would change a list or slider under the pointer, focused or not;
        // a turn meant to scroll past it must not choose another maker or
        // move the operating point.  Views still scroll.
        QWidget main;
        auto* text = new QLineEdit(&main);
        auto* list = new ComboBox(&main);
        auto* slider = new HScrollBar(&main);
        auto* notes = new QPlainTextEdit(&main);
        auto* lay = new QVBoxLayout(&main);
        for (QWidget* w : std::initializer_list<QWidget*>{text, list, slider, notes})
            lay->addWidget(w);
        for (const char* item : {"one", "two", "three"})
            list->AddItem(QString::fromLatin1(item));
        list->setListIndex(0);
        slider->setMin(0);
        slider->setMax(100);
        slider->setValue(50);
        notes->setPlainText(QStringLiteral("line\n").repeated(200));
        // The window is kept small and the text long, so that the notes have something to scroll.
        main.resize(300, 200);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        int clicks = 0, changes = 0;
        // Connected after the start values are set, so the counters see only changes the wheel
        // causes.
        list->Click.Connect([&] { ++clicks; });
        slider->Change.Connect([&] { ++changes; });
        HookMouseWheel(&main, {[] { return false; }, [] {}, [] {}});
        // Focus starts elsewhere, so the first turn over each control meets it unfocused and the
        // second focused.
        text->setFocus();
        auto turn = [](QWidget* over) {
            QWheelEvent ev(QPointF(5, 5), over->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(over, &ev);
        };
        for (QWidget* over : std::initializer_list<QWidget*>{list, slider}) {
            turn(over);
            over->setFocus(); // also when it has the focus
            turn(over);
        }
        // A downward turn from the first of three items, or from 50 in 0 to 100, has room to move,
        // so unchanged values mean the turn was really ignored.
        QCOMPARE(list->ListIndex(), 0);
        QCOMPARE(slider->Value(), 50);
        QCOMPARE(clicks, 0);
        QCOMPARE(changes, 0);
        // The view's own scroll bar gets the same turn and must still move, so the hook may not
        // simply block every bar.
        QScrollBar* bar = notes->verticalScrollBar();
        turn(bar);
        QVERIFY(bar->value() > 0);
    }
};

// Supplies main with an application object, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(ServicesTest)
#include "tst_services.moc"

// The breakaway window's copy and layouts, and the reference windows: each
// opens from the main window and closes, the version history keeps its
// columns, and every maker link shows and opens only as a secure web page.
#include "PictureChecks.h"
#include "mainwindow/MainWindowFixture.h"

#include "mainwindow/frmMainControls.h"
#include "foundation/ToolWindows.h"
#include "platform/FixedPitch.h"
#include "toolwindows/reference/ReferenceWindows.h"
#include "toolwindows/reference/ReferenceWindowsControls.h"
#include "toolwindows/reference/ReleaseNotes.h"
#include "toolwindows/reference/frmBreakaway.h"
#include "toolwindows/reference/frmBreakawayControls.h"
#include "toolwindows/reference/frmNotes.h"
#include "mainwindow/frmViewerOptions.h"

#include <QAbstractButton>
#include <QFile>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTextDocument>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace zolt;
using namespace zolt::testing;
using namespace zolt::ReferenceWindows;

namespace {
constexpr int Yes = 6, No = 7;

//! Closes the next modal window that opens, noting its name and caption.
//! With escaped, Escape is pressed first, and escaped tells whether that
//! closed the window.
void CloseNextModal(QString& seen, bool* escaped = nullptr)
{
    QTimer::singleShot(0, [&seen, escaped] {
        QPointer<QWidget> m = QApplication::activeModalWidget();
        if (!m)
            return;
        seen = m->objectName() + QLatin1Char('|') + m->windowTitle();
        if (escaped) {
            QTest::keyClick(m.data(), Qt::Key_Escape);
            *escaped = !m || !m->isVisible();
        }
        if (m && m->isVisible())
            m->close();
    });
}
} // namespace

class ReferenceWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RegisterReferenceWindows(); }
    void init() { MsgBoxScript::Clear(); }

    void breakawayCopiesShownCellsAndTogglesLayout()
    {
        MSFlexGrid src[3];
        const int shape[3][2] = {{14, 7}, {11, 9}, {21, 17}};
        for (int k = 0; k < 3; ++k) {
            src[k].setRows(shape[k][0]);
            src[k].setCols(shape[k][1]);
            for (int i = 0; i < shape[k][0]; ++i)
                for (int j = 0; j < shape[k][1]; ++j)
                    src[k].setTextMatrix(i, j, QStringLiteral("%1:%2,%3").arg(k).arg(i).arg(j));
        }
        src[2].setColWidth(3, 0);  // hidden column
        src[1].setRowHeight(4, 0); // hidden row
        frmBreakaway b([&src](int k) { return &src[k]; });
        b.CopyHeadings();
        b.Fill();
        QCOMPARE(b.ResultsGrid(Breakaway::Throws).ColToolTip(7), QString());
        src[1].setColToolTip(7, QStringLiteral("counted in 5 degree steps"));
        b.Fill();
        QCOMPARE(b.ResultsGrid(Breakaway::Throws).ColToolTip(7), QString()); // texts only
        MSFlexGrid& cyl = b.ResultsGrid(Breakaway::CylinderEnds);
        QCOMPARE(cyl.TextMatrix(0, 3), QStringLiteral("2:0,3"));
        QCOMPARE(cyl.TextMatrix(20, 0), QStringLiteral("2:20,0"));
        QCOMPARE(cyl.TextMatrix(20, 16), QStringLiteral("2:20,16"));
        QCOMPARE(cyl.ColWidth(3), 0);
        QCOMPARE(cyl.TextMatrix(5, 3), QString()); // skipped while hidden
        QCOMPARE(b.ResultsGrid(Breakaway::Throws).TextMatrix(4, 2), QString());
        QCOMPARE(b.ResultsGrid(Breakaway::Throws).TextMatrix(5, 2), QStringLiteral("1:5,2"));

        Frame &S = b.Frame1(Breakaway::Stages), &T = b.Frame1(Breakaway::Throws), &C = b.Frame1(Breakaway::CylinderEnds);
        QVERIFY(!b.Horizontal());
        b.Frame1_DblClick();
        QVERIFY(b.Horizontal());
        QVERIFY(S.x() < T.x() && T.x() < C.x()); // throw table in the middle
        // Side by side the whole of the tallest table is inside the window.
        for (Frame* f : {&S, &T, &C})
            QVERIFY(b.rect().contains(f->geometry().adjusted(0, qMax(0, -f->y()), 0, 0)));
        b.Frame1(Breakaway::Throws).DblClick.Raise();
        QVERIFY(!b.Horizontal());
        QCOMPARE(T.x(), S.x());
        QCOMPARE(C.x(), S.x());
        QVERIFY(S.y() < T.y() && T.y() < C.y()); // stage, throw, cylinder from the top
        QVERIFY(b.height() >= C.geometry().bottom());

        // No cancel button: Escape closes nothing, from a table or the window.
        b.show();
        QTest::keyClick(&b.ResultsGrid(Breakaway::Stages), Qt::Key_Escape);
        QTest::keyClick(&b, Qt::Key_Escape);
        QVERIFY(b.isVisible());
    }

    void versionHistoryColumns()
    {
        const std::vector<Release> rel = {{QStringLiteral("2.5.03-10"),
                                           QStringLiteral("05-Mar-2021"),
                                           {{ReleaseItem::FixCritical, QStringLiteral("first\nsecond")},
                                            {ReleaseItem::Add, QStringLiteral("added")}}}};
        const QStringList lines = ReleaseNotesText(QStringLiteral("Title"), rel).split(QStringLiteral("\r\n"));
        const int v = lines.indexOf(QStringLiteral("v2.5.03-10     05-Mar-2021"));
        QVERIFY(v > 0);
        QCOMPARE(lines[v + 1], QStringLiteral(" FIX CRITICAL: first"));
        QCOMPARE(lines[v + 2], QString(15, QLatin1Char(' ')) + QStringLiteral("second"));
        QCOMPARE(lines[v + 3], QStringLiteral("          Add: added"));
        // The program's own notes keep the same columns throughout.
        const QStringList own = ReleaseNotesText(QStringLiteral("Zolt"), ZoltReleases()).split(QStringLiteral("\r\n"));
        for (const QString& l : own) {
            if (l.startsWith(QLatin1Char('v')))
                QVERIFY2(l.mid(15, 1) != QStringLiteral(" ") && l.at(14) == QLatin1Char(' '), qPrintable(l));
            else if (l.startsWith(QLatin1Char(' ')))
                QVERIFY2(l.size() > 15 && l.at(14) == QLatin1Char(' ') && l.at(15) != QLatin1Char(' ')
                             && (l.at(13) == QLatin1Char(':') || l.left(15).trimmed().isEmpty()),
                         qPrintable(l));
        }
    }

    void versionHistoryShowsInAFixedPitchFace()
    {
        // Owned by the main window, whose style sheet names one face for all
        // its controls, the notes still line up in columns.
        MainWindowEnv env;
        auto f = LoadedWindow();
        frmBugs w(f.get());
        w.Text1->ensurePolished();
        QVERIFY(IsFixedPitch(w.Text1->font()));
    }

    void versionWindowScrollsToTheEndOnce()
    {
        frmBugs w;
        QVERIFY(w.windowTitle().endsWith(QStringLiteral("    Version: %1.%2.%3")
                                             .arg(ZOLT_VERSION_MAJOR)
                                             .arg(ZOLT_VERSION_MINOR)
                                             .arg(ZOLT_VERSION_REVISION)));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Text1->setFixedHeight(60);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5000); // until the new height is laid out
        w.Command1_GotFocus();
        QTRY_COMPARE(w.Text1->textCursor().atEnd(), true);
        w.Text1->moveCursor(QTextCursor::Start);
        w.Command1_GotFocus(); // not again until the window is opened anew
        QVERIFY(w.Text1->textCursor().atStart());
    }

    // Six links lie inside the window; the last four continue the column
    // below its lower edge and are never seen.
    void sixMakerLinksShownAndOpenedSecurely()
    {
        QList<QUrl> opened;
        bool online = true;
        frmOEMwebsites w;
        w.OpenUrl = [&](const QUrl& u) {
            opened << u;
            return online;
        };
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.Label2(MakerLink::NeumanEsser).Caption(), QStringLiteral("Neuman & Esser"));
        for (int i = 0; i < MakerLink::Count; ++i) {
            Label& l = w.Label2(i);
            if (i <= MakerLink::Superior)
                QVERIFY2(l.isVisible() && w.rect().contains(l.geometry()), qPrintable(l.Caption()));
            else
                QVERIFY2(l.geometry().top() >= w.height(), qPrintable(l.Caption()));
            QVERIFY(QUrl(l.ToolTipText()).scheme() == QStringLiteral("https"));
        }
        QCOMPARE(w.Label2(MakerLink::NeumanEsserGroup).geometry().left(), w.Label2(MakerLink::Superior).geometry().left());
        w.Label2(MakerLink::Superior).Click.Raise();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.front().toString(), w.Label2(MakerLink::Superior).ToolTipText());
        online = false;
        MsgBoxScript::Push(1);
        w.Label2(MakerLink::Ariel).Click.Raise();
        QCOMPARE(MsgBoxScript::Calls().size(), 1);
        QCOMPARE(MsgBoxScript::Calls().front().text, QStringLiteral("Sorry, an active Internet connection was not found."));
        // An address that is not a secure web page never reaches the desktop.
        w.Label2(MakerLink::Rix).setToolTipText(QStringLiteral("file:///etc/passwd"));
        MsgBoxScript::Push(1);
        w.Label2(MakerLink::Rix).Click.Raise();
        QCOMPARE(opened.size(), 2);
    }

    // A double click anywhere on the announcement opens the product's page;
    // a desktop that cannot open it says where to look.
    void announcementOpensTheProductPageOnADoubleClick()
    {
        frmPro w;
        QList<QUrl> opened;
        bool online = true;
        w.OpenUrl = [&](const QUrl& u) {
            opened << u;
            return online;
        };
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.Label1->font().bold());
        QVERIFY(w.rect().contains(w.Label1->geometry()));
        QTest::mouseDClick(w.Image1, Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>{QUrl(frmPro::ProductSite)});
        QVERIFY(MsgBoxScript::Calls().isEmpty());
        online = false;
        MsgBoxScript::Push(1);
        QTest::mouseDClick(w.Label1, Qt::LeftButton);
        QCOMPARE(opened.size(), 2);
        QCOMPARE(MsgBoxScript::Calls().size(), 1);
        QCOMPARE(MsgBoxScript::Calls().front().text,
                 QStringLiteral("Sorry, an active Internet connection was not found. Please visit ") + frmPro::ProductSite
                     + QStringLiteral(" for information about ") + frmPro::ProductName + QLatin1Char('.'));
    }

    // Every sketch shows whole on its tab, at the size its control has.
    void picturesShowWholeOnTheirTabs()
    {
        struct Shown {
            QWidget* window;
            SSTab* tabs; // null: no tabs
            int tab;
            const Image* picture;
        };
        frmTandemNotes tandem;
        frmThermo thermo;
        frmHydroCarbons hydrocarbons;
        const Shown cases[] = {
            {&tandem, tandem.SSTab1, TandemTab::Common, &tandem.Image1(TandemPicture::RodOnlyChamber)},
            {&tandem, tandem.SSTab1, TandemTab::Common, &tandem.Image1(TandemPicture::VentedChamber)},
            {&tandem, tandem.SSTab1, TandemTab::Rare, &tandem.Image1(TandemPicture::SmallOutboard)},
            {&tandem, tandem.SSTab1, TandemTab::Rare, &tandem.Image1(TandemPicture::SmallInboard)},
            {&thermo, thermo.SSTab1, ThermoTab::StatePhases, &thermo.Image1(ThermoTab::StatePhases)},
            {&thermo, thermo.SSTab1, ThermoTab::TwoPhase, &thermo.Image1(ThermoTab::TwoPhase)},
            {&thermo, thermo.SSTab1, ThermoTab::AllPhases, &thermo.Image1(ThermoTab::AllPhases)},
            {&hydrocarbons, nullptr, 0, hydrocarbons.Image1},
        };
        for (const Shown& c : cases) {
            c.window->show();
            QVERIFY(QTest::qWaitForWindowExposed(c.window));
            if (c.tabs)
                c.tabs->setTab(c.tab);
            QCoreApplication::processEvents();
            const QString fault = PictureFault(*c.picture);
            QVERIFY2(fault.isEmpty(), qPrintable(c.window->objectName() + QStringLiteral(": ") + fault));
        }
        QCOMPARE(thermo.Image1.Count(), 3); // the notes tab holds its text only
    }

    // The note on where liquid can form reads clear of the bubble-point line.
    void liquidNoteOfThePhaseDiagramIsNotCrossed()
    {
        frmThermo thermo;
        const QImage pic =
            thermo.Image1(ThermoTab::AllPhases).pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        const auto near = [](QRgb p, int r, int g, int b) {
            return std::abs(qRed(p) - r) + std::abs(qGreen(p) - g) + std::abs(qBlue(p) - b) < 60;
        };
        QRect note; // the note's words, in their own colour
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x)
                if (near(pic.pixel(x, y), 130, 100, 0))
                    note |= QRect(x, y, 1, 1);
        QVERIFY2(note.width() > 40 && note.height() > 15, "the note is drawn");
        note.adjust(-2, -2, 2, 2);
        int line = 0; // pixels of the bubble-point line over the note
        for (int y = note.top(); y <= note.bottom(); ++y)
            for (int x = note.left(); x <= note.right(); ++x)
                line += near(pic.pixel(x, y), 0, 70, 190);
        QCOMPARE(line, 0);
    }

    // Print Form puts the window's image on the page, the shown tab's two
    // sketches in their places.
    void tandemPrintFormCarriesThePictures()
    {
        frmTandemNotes w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto printed = [&w](QSize size) {
            QImage page(size, QImage::Format_RGB32);
            page.fill(Qt::white);
            QPainter p(&page);
            w.PaintForm(p, page.rect());
            return page;
        };
        for (int tab : {TandemTab::Common, TandemTab::Rare}) {
            w.SSTab1->setTab(tab);
            QCoreApplication::processEvents();
            // A page the window's own size takes the image as shown, pixel for pixel.
            const QImage same = printed(w.size());
            // A sheet of paper takes it enlarged, the pictures' areas drawn on.
            const QImage sheet = printed(QSize(w.width() * 3, w.width() * 4));
            for (int i = 2 * tab; i < 2 * tab + 2; ++i) {
                const Image& img = w.Image1(i);
                QVERIFY(img.isVisible());
                const QRect at(img.mapTo(&w, QPoint(0, 0)), img.size());
                QCOMPARE(same.copy(at), img.pixmap().toImage().convertToFormat(QImage::Format_RGB32));
                const QRect enlarged(at.topLeft() * 3, at.size() * 3);
                QVERIFY2(InkShare(sheet.copy(enlarged)) > LeastInk, qPrintable(QString::number(i)));
            }
        }
    }

    void rodLoadLinkAsksFirst()
    {
        int opens = 0;
        frmRLRef w;
        // The note's "above table" is not shipped: the window says so.
        auto* missing = w.findChild<QLabel*>(QStringLiteral("lblTableMissing"));
        QVERIFY(missing && missing->text().contains(QStringLiteral("not included")));
        // ... and then refers to no table above.
        for (const QLabel* l : w.findChildren<QLabel*>())
            QVERIFY2(!l->text().contains(QStringLiteral("above")), qPrintable(l->text()));
        w.OpenUrl = [&](const QUrl& u) {
            ++opens;
            return u.scheme() == QStringLiteral("https");
        };
        MsgBoxScript::Push(No);
        w.lblLink_Click();
        QCOMPARE(opens, 0);
        QVERIFY(MsgBoxScript::Calls().front().text.contains(
            QStringLiteral("A Discussion of the Various Loads Used to Rate Reciprocating Compressors")));
        MsgBoxScript::Push(Yes);
        w.lblLink_Click();
        QCOMPARE(opens, 1);
        QCOMPARE(MsgBoxScript::Calls().size(), 2);
    }

    // The special notes send the engineer to buttons, labels and tabs of the
    // main window by their captions: each of them is there.
    void specialNotesNameTheMainWindowsControls()
    {
        MainWindowEnv env;
        auto f = LoadedWindow();
        frmQorOnly notes(f.get());
        QTextDocument doc;
        doc.setHtml(notes.lblNotes->text());
        const QString text = doc.toPlainText();
        const auto plain = [](QString caption) { return caption.remove(QLatin1Char('&')); };
        QStringList buttons, labels, tabs;
        for (const QAbstractButton* b : f->findChildren<QAbstractButton*>())
            buttons << plain(b->text());
        for (const QLabel* l : f->findChildren<QLabel*>())
            labels << l->text();
        for (int i = 0; i < f->SSTab1->Tabs(); ++i)
            tabs << plain(f->SSTab1->TabCaption(i));
        const struct {
            const char* pattern;
            const QStringList& captions;
        } kinds[] = {{R"re(the "([^"]+)" button)re", buttons},
                     {R"re(the label "([^"]+)")re", labels},
                     {R"re(on the (\S+) tab)re", tabs}};
        for (const auto& k : kinds) {
            int named = 0;
            for (const QRegularExpressionMatch& m : QRegularExpression(QString::fromLatin1(k.pattern)).globalMatch(text)) {
                ++named;
                QVERIFY2(k.captions.contains(m.captured(1)), qPrintable(m.captured(0)));
            }
            QVERIFY2(named > 0, k.pattern);
        }
    }

    void loadStepOptionsShowTheirCaptionsAsWritten()
    {
        // The caption of option 12 sets its advice apart by four blanks,
        // which the shown text keeps.
        frmLoadStepMethods w(nullptr);
        QString shown;
        for (const QLabel* l : w.findChildren<QLabel*>()) {
            QTextDocument doc;
            doc.setHtml(l->text());
            shown += doc.toPlainText() + QLatin1Char('\n');
        }
        QVERIFY2(shown.contains(
                     QStringLiteral("Option 12: Load without Optimization    (*** Select this option if not sure. ***)")),
                 qPrintable(shown.left(600)));
    }

    // "More Info" of the viewer-file options window shows the methods window
    // modal, owned by the options window, which stays open behind it.
    void loadStepMethodsAreOwnedByTheViewerOptionsWindow()
    {
        frmViewerOptions options;
        options.setWindowModality(Qt::ApplicationModal);
        options.show();
        QVERIFY(QTest::qWaitForWindowExposed(&options));
        QTRY_COMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(&options));
        QString seen;
        QWidget* owner = nullptr;
        QTimer::singleShot(0, [&] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                seen = m->objectName() + QLatin1Char('|') + m->windowTitle();
                owner = m->parentWidget();
                m->close();
            }
        });
        options.cmdMoreInfo_Click();
        QCOMPARE(seen, QStringLiteral("frmLoadStepMethods|Zolt Load Step Selection Methods"));
        QCOMPARE(owner, static_cast<QWidget*>(&options));
        QVERIFY(options.isVisible());
    }

    // A model named after an imported file has no private notes of its own
    // yet: the notes of the model file of that name are neither shown for it
    // nor written over when the window closes.
    void notesOfAnImportAreNotThoseOfTheFileItIsNamedAfter()
    {
        MainWindowEnv env;
        auto f = LoadedWindow();
        const QString model = env.data + QStringLiteral("Station.zlt"), side = env.data + QStringLiteral("Station.dat");
        QFile notes(side);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("private notes of the station's own model");
        notes.close();
        f->Session.ModelFileName = f->Session.UnconfirmedModelFileName = model;
        QString shown = QStringLiteral("not opened");
        bool typable = true;
        QTimer::singleShot(0, [&] {
            auto* n = dynamic_cast<frmNotes*>(QApplication::activeModalWidget());
            if (!n)
                return;
            shown = n->Text2->Text();
            typable = n->Text2->isEnabled();
            n->Text1->setText(QStringLiteral("public"));
            n->close();
        });
        f->Label35(Link::ProjectNotes).Click.Raise();
        QCOMPARE(shown, QString());
        QVERIFY(!typable);
        QCOMPARE(f->txtUnitNotes->Text(), QStringLiteral("public"));
        QVERIFY(notes.open(QIODevice::ReadOnly));
        QCOMPARE(notes.readAll(), QByteArray("private notes of the station's own model"));
    }

    void eachWindowOpensFromTheMainWindowAndCloses()
    {
        MainWindowEnv env;
        auto f = LoadedWindow();
        QPixmap icon(16, 16);
        icon.fill(Qt::darkRed);
        f->setWindowIcon(QIcon(icon)); // the windows take the main window's icon
        struct Case {
            std::function<void()> open;
            const char* name;
            const char* caption;
            bool modal;
            bool escapeCloses; // only the windows with a cancel button
        };
        const Case cases[] = {
            {[&] { f->Command1(Cmd1::TuningNotes).Click.Raise(); }, "frmTuningIssues",
             "Zolt: Common Tuning Issues", true, false},
            {[&] { f->Command1(Cmd1::TandemNotes).Click.Raise(); }, "frmTandemNotes",
             "Zolt Notes on Tandem Cylinders...", true, true},
            {[&] { f->Command1(Cmd1::SpecialNotes).Click.Raise(); }, "frmQorOnly",
             "Special notes for Zolt Users", true, false},
            {[&] { f->mnuVersionNotes->Click.Raise(); }, "frmBugs", "Zolt Version History and Notes:", true, true},
            {[&] { f->Label35(Link::OemFrameData).Click.Raise(); }, "frmOEMwebsites",
             "Alphabetic Listing of OEM Websites...", true, false},
            {[&] { f->Label35(Link::ProjectNotes).Click.Raise(); }, "frmNotes", "Zolt Notes Window", true, false},
            {[&] { f->Label35(Link::LiquidDropout).Click.Raise(); }, "frmThermo", "Thermodymanic Notes",
             false, false},
            {[&] { f->Label35(Link::RodLoadHelp).Click.Raise(); }, "frmRLRef", "Reference Table:", false, false},
            {[&] { ShowToolWindow(QStringLiteral("frmUnloadingNotes"), f.get(), false); }, "frmUnloadingNotes",
             "Useful Notes for Unloading Compressors", false, false},
            {[&] { f->cmdGases(GasButton::SimpleHydrocarbons).Press(); }, "frmHydroCarbons",
             "Simple variations of common hydrocarbons...", false, false},
            {[&] { f->mnuPro->Click.Raise(); }, "frmPro", "Announcing Zolt Viewer", true, false},
        };
        for (const Case& c : cases) {
            QString seen;
            bool escaped = false;
            if (c.modal) {
                CloseNextModal(seen, &escaped);
                c.open();
                QVERIFY2(seen.startsWith(QString::fromLatin1(c.name) + QLatin1Char('|') + QString::fromLatin1(c.caption)),
                         qPrintable(seen));
                QVERIFY2(escaped == c.escapeCloses, c.name);
            } else {
                c.open();
                c.open(); // a second click shows the same window again
                int copies = 0;
                for (QWidget* t : QApplication::topLevelWidgets())
                    copies += t->objectName() == QLatin1String(c.name);
                QVERIFY2(copies == 1, c.name);
                QPointer<QWidget> w = f->findChild<QWidget*>(QString::fromLatin1(c.name));
                QVERIFY2(w && w->isVisible(), c.name); // owned by the main window, which it is centred on
                QVERIFY2(w->windowIcon().cacheKey() == f->windowIcon().cacheKey(), c.name);
                QCOMPARE(w->windowTitle(), QString::fromLatin1(c.caption));
                QTest::keyClick(w.data(), Qt::Key_Escape);
                QVERIFY2(w && w->isVisible(), c.name); // no cancel button: Escape closes nothing
                w->close();
                QTRY_VERIFY(!w); // unloaded
            }
        }
    }
};

QTEST_MAIN(ReferenceWindowsTest)
#include "tst_referencewindows.moc"

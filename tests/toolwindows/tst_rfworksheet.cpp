#include "FileSizeLimit.h"
#include "foundation/core/Globals.h"
#include "mainwindow/MainWindowFixture.h"
#include "GermanDesktop.h"
#include "toolwindows/calculators/CalculatorControls.h"
#include "toolwindows/calculators/CalculatorWindows.h"
#include "toolwindows/calculators/frmRfWorksheet.h"
#include "platform/SSTab.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>
#include <vector>

using namespace zolt;
using namespace zolt::testing;

class TestRfWorksheet : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        env = std::make_unique<MainWindowEnv>();
        for (const char* table : {"OEM_Rfs.DAT", "CB_Rfs.DAT"})
            QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/") + QString::fromLatin1(table),
                        env->program + QString::fromLatin1(table));
        RegisterCalculatorWindows();
        w = LoadedWindow();
    }
    void cleanup()
    {
        w.reset();
        env.reset();
    }
    void opensOnTheMakersPage();
    void makerTablesShowEveryTextWhole();
    void commonValveTableFollowsTheInputs();
    void commonValveTableShowsEveryColumnAtAnyWidth();
    void poppetsSeatWithTheirHeadsInThePorts();
    void equivalentAreasAndMixedValves();
    void aFullTemporaryFolderIsReportedNotShownAsNoRows();
    void worksheetReadsUSTextOnADecimalCommaDesktop();

private:
    frmRfWorksheet* Opened()
    {
        w->mnuRfWorksheet->Press();
        return zolt::testing::Opened<frmRfWorksheet>(*w);
    }
    std::unique_ptr<MainWindowEnv> env;
    std::unique_ptr<frmMain> w;
};

void TestRfWorksheet::opensOnTheMakersPage()
{
    w->Combo1(0).setListIndex(2); // the maker list's third entry: code 2
    QVERIFY(w->Combo1(0).Text().startsWith(QStringLiteral("2")));
    frmRfWorksheet* f = Opened();
    QVERIFY(f);
    QCOMPARE(f->SSTab1->Tab(), int(RfPage::MakerLists));
    QCOMPARE(f->Combo1->Text(), QStringLiteral("2 - Superior"));
    QCOMPARE(f->MSFlexGrid2->TextMatrix(0, 0), QStringLiteral("Valve Arrangement")); // the heading record
    QVERIFY(f->MSFlexGrid2->TextMatrix(1, 0).startsWith(QStringLiteral("Ring")));
    f->SSTab1->setTab(RfPage::ListedRfs);
    QCOMPARE(f->MSFlexGrid3->TextMatrix(0, 1), QStringLiteral("Cylinder Model"));
    QCOMPARE(f->MSFlexGrid3->TextMatrix(1, 0), QStringLiteral("1"));
    // The flow-area page's inner tabs each hold one valve picture.
    QCOMPARE(f->SSTab2->tabText(RfBox::DRValves), QStringLiteral("DR Valves"));
    QCOMPARE(f->SSTab2->tabText(RfBox::IRValves), QStringLiteral("IR Valves"));
    QCOMPARE(f->SSTab2->Page(RfBox::DRValves)->findChildren<Image*>(), QList<Image*>{f->Image2});
    QCOMPARE(f->SSTab2->Page(RfBox::IRValves)->findChildren<Image*>(), QList<Image*>{f->Image3});
}

// Both makers' listed Rfs, read in the grid's own font: every cell's text
// inside its column, and every column inside the grid.
void TestRfWorksheet::makerTablesShowEveryTextWhole()
{
    w->show();
    w->Combo1(0).setListIndex(2); // code 2: opens on the makers' page
    frmRfWorksheet* f = Opened();
    QVERIFY(f);
    QVERIFY(QTest::qWaitForWindowExposed(f));
    const MSFlexGrid& g = *f->MSFlexGrid2;
    for (int maker : {1, 0}) {
        f->Combo1->setListIndex(maker);
        QCoreApplication::processEvents();
        const QFontMetrics fm(g.font());
        int right = 0;
        for (int c = 0; c < g.Cols(); ++c) {
            const int width = ToPixels(g.ColWidth(c));
            right += width;
            for (int r = 0; r < g.Rows(); ++r) {
                const QString text = g.TextMatrix(r, c);
                // Three pixels of inset on either side, the grid line at the right.
                QVERIFY2(fm.horizontalAdvance(text) <= width - 7,
                         qPrintable(QStringLiteral("%1, cell (%2,%3) \"%4\" needs %5 px, has %6")
                                        .arg(f->Combo1->Text())
                                        .arg(r)
                                        .arg(c)
                                        .arg(text)
                                        .arg(fm.horizontalAdvance(text))
                                        .arg(width - 7)));
            }
        }
        QVERIFY(g.TextMatrix(1, 7).size() > 0); // the notes column is filled
        QVERIFY2(right <= g.viewport()->width(),
                 qPrintable(QStringLiteral("%1: columns reach %2 px in a grid of %3")
                                .arg(f->Combo1->Text())
                                .arg(right)
                                .arg(g.viewport()->width())));
    }
}

void TestRfWorksheet::commonValveTableFollowsTheInputs()
{
    frmRfWorksheet* f = Opened();
    QVERIFY(f);
    MSFlexGrid& g = *f->MSFlexGrid1;
    // Three valve kinds across, the six duties down.
    QCOMPARE(g.Cols(), 4);
    QCOMPARE(g.TextMatrix(0, 3), QStringLiteral("Damp Plate"));
    QCOMPARE(g.TextMatrix(1, 0), QStringLiteral("Active -   Standard"));
    QCOMPARE(g.TextMatrix(6, 0), QStringLiteral("Deactivated - Pull Valves"));
    QCOMPARE(g.ColAlignment(0), flexAlignRightCenter);
    QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("106")); // VND 8 at load
    QCOMPARE(g.TextMatrix(3, 2), QStringLiteral("175"));
    struct Case {
        const char *vnd, *plug;
        bool filled;
    };
    const Case cases[] = {{"15", "0", false}, {"1.5", "0", false}, {"8", "6.5", false}, {"8", "6", true},
                          {"", "2", false}};
    for (const Case& c : cases) {
        f->Text1(1).setText(QString::fromLatin1(c.plug));
        f->Text1(0).setText(QString::fromLatin1(c.vnd));
        QCOMPARE(!g.TextMatrix(1, 1).isEmpty(), c.filled);
    }
    f->Text1(0).setText(QStringLiteral("8"));
    f->Text1(1).setText(QStringLiteral("0"));
    f->Option1(1).setValue(true);
    QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("79"));
}

// However narrow the window is made, the table beside the valve sketches
// keeps every column whole, with no scroll bar.
void TestRfWorksheet::commonValveTableShowsEveryColumnAtAnyWidth()
{
    frmRfWorksheet* f = Opened();
    QVERIFY(f);
    QVERIFY(QTest::qWaitForWindowExposed(f));
    f->resize(1, f->height()); // as narrow as its controls let it be
    QCoreApplication::processEvents();
    const MSFlexGrid& g = *f->MSFlexGrid1;
    int columns = 0;
    for (int c = 0; c < g.Cols(); ++c)
        columns += ToPixels(g.ColWidth(c));
    QVERIFY2(columns <= g.viewport()->width(),
             qPrintable(QStringLiteral("columns %1 px, shown %2 px").arg(columns).arg(g.viewport()->width())));
    QVERIFY(!g.horizontalScrollBar()->isVisible());
}

// The poppet valve's sketch, gas flowing up through the seat below: each
// poppet's rounded head points down into its port, its flat back (the widest
// part) up towards the spring and guard.
void TestRfWorksheet::poppetsSeatWithTheirHeadsInThePorts()
{
    frmRfWorksheet* f = Opened();
    QVERIFY(f);
    const QImage pic = f->Image1(RfBox::PoppetValve).pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    // Rows across the two poppets: many pixels of the poppets' dark steel
    // (a spring's zigzag crosses a row with a few only).
    std::vector<int> widths;
    for (int y = 0; y < pic.height(); ++y) {
        int steel = 0;
        for (int x = 0; x < pic.width(); ++x) {
            const QRgb p = pic.pixel(x, y);
            steel += std::abs(qRed(p) - 95) + std::abs(qGreen(p) - 102) + std::abs(qBlue(p) - 118) < 30;
        }
        if (steel > 10)
            widths.push_back(steel);
    }
    QVERIFY2(widths.size() >= 4, "the poppets are drawn");
    QVERIFY2(widths.front() > widths.back(),
             qPrintable(QStringLiteral("top row %1 px, bottom row %2 px").arg(widths.front()).arg(widths.back())));
}

void TestRfWorksheet::equivalentAreasAndMixedValves()
{
    frmRfWorksheet* f = Opened();
    QVERIFY(f);
    f->show();
    f->SSTab1->setTab(RfPage::EquivalentAreas);
    // Each result column is headed again between the inputs and the results.
    const QString ends[] = {QStringLiteral("HE-Suct"), QStringLiteral("HE-Disch"), QStringLiteral("CE-Suct"),
                            QStringLiteral("CE-Disch")};
    for (int end = 0; end < 4; ++end) {
        const QRect input = f->Text3(4 * end + 3).geometry(), result = f->lblEARf(end).geometry();
        bool headed = false;
        for (const QLabel* l : f->SSTab1->Page(RfPage::EquivalentAreas)->findChildren<QLabel*>()) {
            const QRect r = l->geometry();
            headed = headed || (l->text() == ends[end] && l->isVisible() && r.top() >= input.bottom() &&
                                r.bottom() <= result.top() && r.left() < result.right() && r.right() > result.left());
        }
        QVERIFY2(headed, qPrintable(ends[end]));
    }
    f->Text3(0).SetFocus();
    f->Text3(0).setText(QStringLiteral("3"));
    QTest::keyClick(&f->Text3(0), Qt::Key_Return); // the VND goes to the three other ends
    QCOMPARE(f->Text3(12).Text(), QStringLiteral("3"));
    f->Text3(1).setText(QStringLiteral("5"));
    f->Text3(2).setText(QStringLiteral("4"));
    QCOMPARE(f->lblEARf(0).Caption(), QStringLiteral("32.01"));
    QCOMPARE(f->lblEARf_DeactFing(0).Caption(), QStringLiteral("44.13"));
    QCOMPARE(f->lblEARf_DeactPlug(0).Caption(), QStringLiteral("N/A"));
    f->Combo2->setListIndex(9);
    f->cmdResetData->Press();
    QCOMPARE(f->Combo2->Text(), QStringLiteral("1"));
    QCOMPARE(f->Text3(3).Text(), QStringLiteral("0"));

    f->SSTab1->setTab(RfPage::MultipleRfs);
    f->Text6(0).setText(QStringLiteral("100"));
    f->Text6(1).setText(QStringLiteral("2"));
    f->Text6(2).setText(QStringLiteral("400"));
    f->Text6(3).setText(QStringLiteral("2"));
    QCOMPARE(f->lblEffRf->Caption(), QStringLiteral("177.78"));
    f->Text6(5).SetFocus();
    f->Text6(5).setText(QString());
    QTest::keyClicks(&f->Text6(5), QStringLiteral("15"));
    QCOMPARE(f->Text6(5).Text(), QStringLiteral("12"));

    f->SSTab1->setTab(RfPage::FlowArea);
    f->Text4(0).setText(QStringLiteral("4"));
    f->Text4(1).setText(QStringLiteral("6"));
    QCOMPARE(f->lblEFARf->Caption(), QStringLiteral("29.39"));
    f->Text4(1).setText(QStringLiteral("0"));
    QCOMPARE(f->lblEFARf->Caption(), QStringLiteral("N/A"));

    // A recorded valve loss gives an Rf; inputs that no longer give one
    // leave no figure of other inputs behind.
    f->SSTab1->setTab(RfPage::KnownLoss);
    const char* known[13] = {"300", "750", "80", "1000", "8", "2", "15", "0.65", "4", "4", "5", "1.27", "12"};
    for (int i = 0; i < 13; ++i)
        f->Text2(i).setText(QString::fromLatin1(known[i]));
    const QString predicted = f->lblRfMeas->Caption();
    QVERIFY2(predicted != QStringLiteral("N/A") && predicted.toInt() > 0, qPrintable(predicted));
    f->Text2(10).setText(QStringLiteral("0")); // no stroke
    QCOMPARE(f->lblRfMeas->Caption(), QStringLiteral("N/A"));
    f->Text2(10).setText(QStringLiteral("5"));
    QCOMPARE(f->lblRfMeas->Caption(), predicted);
}

// On a German desktop (decimal comma, "." groups thousands) the worksheet
// reads the same typed numbers and gives the same factors: "6.5" is no
// plug of 65, an Rf of 100.5 no 1005.
void TestRfWorksheet::worksheetReadsUSTextOnADecimalCommaDesktop()
{
    test::GermanDesktop german;
    if (!german.Available())
        QSKIP("the de_DE.UTF-8 locale is not installed (scripts/test makes it)");
    commonValveTableFollowsTheInputs();
    cleanup();
    init();
    equivalentAreasAndMixedValves();
    frmRfWorksheet* f = Opened();
    f->SSTab1->setTab(RfPage::MultipleRfs);
    f->Text6(0).setText(QStringLiteral("100.5"));
    f->Text6(1).setText(QStringLiteral("2"));
    f->Text6(2).setText(QStringLiteral("400"));
    f->Text6(3).setText(QStringLiteral("2"));
    QCOMPARE(f->lblEffRf->Caption(), QStringLiteral("178.37"));
}

QTEST_MAIN(TestRfWorksheet)
#include "tst_rfworksheet.moc"

void TestRfWorksheet::aFullTemporaryFolderIsReportedNotShownAsNoRows()
{
    frmRfWorksheet* f = Opened();
    QVERIFY(f);
    MsgBoxScript::Clear();
    MsgBoxScript::Push(1);
    {
        test::FileSizeLimit full(16); // the descrambled copy cannot be written whole
        f->SSTab1->setTab(RfPage::ListedRfs);
    }
    QCOMPARE(MsgBoxScript::Calls().size(), 1);
    QVERIFY2(MsgBoxScript::Calls().front().text.contains(QStringLiteral("file-size limit")),
             qPrintable(MsgBoxScript::Calls().front().text));
    QCOMPARE(f->MSFlexGrid3->TextMatrix(1, 0), QString());

    // With room again, the nine rows of the table (heading and eight records) are read.
    MsgBoxScript::Clear();
    f->SSTab1->setTab(RfPage::MakerLists);
    f->SSTab1->setTab(RfPage::ListedRfs);
    QCOMPARE(MsgBoxScript::Calls().size(), 0);
    QCOMPARE(f->MSFlexGrid3->TextMatrix(0, 1), QStringLiteral("Cylinder Model"));
    QCOMPARE(f->MSFlexGrid3->TextMatrix(8, 0), QStringLiteral("8"));
    QCOMPARE(f->MSFlexGrid3->TextMatrix(9, 0), QString());
}

// The print preview, its options window and the printer choice, offscreen,
// over a unit record and curve tables built here.  Pages are printed to PDF
// files and rendered back to images with pdftoppm.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QLocale>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>

#include "FileSizeLimit.h"

#include "foundation/QorMsgBox.h"
#include "graphs/core/CurveSweep.h"
#include "graphs/print/PagePainting.h"
#include "graphs/print/core/GraphPrintSettings.h"
#include "graphs/print/frmPrintPreview.h"
#include "graphs/print/frmPrintPreviewOptions.h"
#include "graphs/print/frmPrintPreviewOptionsControls.h"
#include "graphs/print/frmPrinters.h"
#include "kernel/Kernel.h"
#include "platform/ScreenFit.h"
#include "platform/CommonDialog.h"
#include "platform/Printers.h"
#include "platform/ScreenFit.h"
#include "testsupport/PlottedUnit.h"

#include "PlottedPageInputs.h"

using namespace zolt;
using namespace zolt::PrintOption;

namespace {

// A unit of 800 BHP rated, two plotted load steps, suction 0..100 psig.
struct Model {
    std::unique_ptr<Kernel> K = std::make_unique<Kernel>();
    std::unique_ptr<CurveTables> T = std::make_unique<CurveTables>();
    int Tab = 0;

    Model()
    {
        test::PlottedTwoStepUnit(*K, Rgb(0, 128, 0).Number());
        T->PointCount = 10;
        for (int j = 0; j <= 10; ++j)
            for (int i = 1; i <= 2; ++i) {
                T->Load(i, j) = 200.0f * i + 20.0f * j;
                T->Flow(i, j) = 1.0f * i + 0.1f * j;
            }
    }

    PreviewSource Source()
    {
        PreviewSource s;
        s.Page = [this] {
            GraphPageInputs in = test::PlottedPageInputs(K.get(), T.get());
            in.Tab = Tab;
            in.TabCaption = Tab == 0 ? "Ps vs. Load" : "Ps vs Pd";
            in.TsUnit = "F";
            return in;
        };
        s.RawData = [this] {
            RawExportInputs in;
            in.TabCaption = "Ps vs. Load";
            in.LoadStepTexts = {"1", "2"};
            in.K = K.get();
            in.Curves = T.get();
            return in;
        };
        s.Sheets = [] {
            LoadStepSheetInputs in;
            in.NumLoadSteps = 2;
            in.LoadStepTexts = {"1", "2"};
            in.Unloading = [](int r, int c) { return c == 0 ? std::to_string(r) : std::string("HE1"); };
            return in;
        };
        s.UnitName = [] { return QStringLiteral("  Unit 12 "); };
        s.ModelFolder = [] { return QStringLiteral("/models/north"); };
        s.YCaptions = [] { return std::pair<float, float>{1000, 0}; };
        return s;
    }
};

// Makes the window's printer choice a PDF file at path.
void ChoosePdf(frmPrintPreview& w, const QString& path)
{
    w.ChoosePrinter = [path](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(path);
        return true;
    };
}

QString PrintToPdf(frmPrintPreview& w, const QString& path, int colorFlag)
{
    ChoosePdf(w, path);
    colorFlag ? w.mnuPrint_Click() : w.mnuPrintBW_Click();
    return path;
}

// The first page of a PDF as an image of the given width in pixels.
QImage RenderPdf(const QString& pdf, int widthPixels)
{
    const QString base = pdf + QStringLiteral("-page");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                         QStringLiteral("-scale-to-x"), QString::number(widthPixels),
                                         QStringLiteral("-scale-to-y"), QStringLiteral("-1"), pdf, base});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

bool Near(QRgb a, QColor b, int tolerance = 60)
{
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue()) <= tolerance;
}

// Whether any pixel of a small square around (x, y) is near the colour.
bool ColourAround(const QImage& img, int x, int y, QColor c, int r = 2)
{
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (img.rect().contains(x + dx, y + dy) && Near(img.pixel(x + dx, y + dy), c))
                return true;
    return false;
}

} // namespace

class PrintPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void init() { MsgBoxScript::Clear(); }

    void pdfPageIsLandscapeLetterWithFrameTitleAndRatedLine()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm is not installed");
        QTemporaryDir dir;
        Model m;
        GraphPrintSettings s;
        frmPrintPreview w(s, m.Source());
        const QString pdf = PrintToPdf(w, dir.filePath(QStringLiteral("page.pdf")), 1);
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const QRegularExpression letterLandscape(QStringLiteral(R"(/MediaBox \[0 0 792(\.0+)? 612(\.0+)?\])"));
        QVERIFY2(letterLandscape.match(QString::fromLatin1(bytes)).hasMatch(), "MediaBox 792 x 612");

        const QImage img = RenderPdf(pdf, 1584); // 10 pixels per 100 twips
        QVERIFY(!img.isNull());
        const double k = img.width() / 15840.0;
        const auto at = [&](double x, double y, QColor c) { return ColourAround(img, int(x * k), int(y * k), c); };
        // The frame's corners and edges.
        QVERIFY(at(1080, 1080, Qt::black));
        QVERIFY(at(15120, 11160, Qt::black));
        QVERIFY(at(8000, 11160, Qt::black));
        // The rated line: 800 BHP on 0..1000 stands at 1080 + 2016 twips.
        QVERIFY(at(12000, 3096, Qt::blue));
        // The title in red near the top centre.
        bool red = false;
        for (int x = 6000; x < 10200 && !red; x += 20)
            for (int y = 380; y < 700 && !red; y += 20)
                red = at(x, y, Qt::red);
        QVERIFY(red);

        // Black and white: the title turns black, the rated line stays blue.
        const QImage bw = RenderPdf(PrintToPdf(w, dir.filePath(QStringLiteral("bw.pdf")), 0), 1584);
        bool anyRed = false;
        for (int x = 6000; x < 10200 && !anyRed; x += 20)
            for (int y = 380; y < 700 && !anyRed; y += 20)
                anyRed = ColourAround(bw, int(x * k), int(y * k), Qt::red, 0);
        QVERIFY(!anyRed);
        QVERIFY(ColourAround(bw, int(12000 * k), int(3096 * k), Qt::blue));
    }

    void previewShowsThePageThePdfHas()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm is not installed");
        QTemporaryDir dir;
        Model m;
        GraphPrintSettings s;
        frmPrintPreview w(s, m.Source());
        w.resize(1056, 900);
        w.show();
        QApplication::processEvents();
        const QImage preview = w.PageImage();
        QVERIFY(!preview.isNull());
        // The whole window, frame included, keeps 21 by 16 ...
        const QSize extra = FrameExtra(w);
        QCOMPARE(qRound((w.width() + extra.width()) * 16.0 / 21.0), w.height() + extra.height());
        // ... also when it is made too wide (its fixed size given up first,
        // as the preview sizes do).
        w.setMinimumSize(0, 0);
        w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        w.resize(1200, 600);
        QApplication::processEvents();
        QCOMPARE(w.width() + extra.width(), qRound((600 + extra.height()) * 21.0 / 16.0));
        const QImage pdf = RenderPdf(PrintToPdf(w, dir.filePath(QStringLiteral("same.pdf")), 1), 1584);
        // Compare 24 x 18 cells: the share of dark and of coloured pixels in each.
        const int cols = 24, rows = 18;
        const auto cells = [&](const QImage& img) {
            std::vector<double> v;
            const QImage small = img.convertToFormat(QImage::Format_RGB32);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c) {
                    const QRect cell(c * small.width() / cols, r * small.height() / rows, small.width() / cols,
                                     small.height() / rows);
                    double ink = 0;
                    for (int y = cell.top(); y <= cell.bottom(); ++y)
                        for (int x = cell.left(); x <= cell.right(); ++x)
                            ink += qGray(small.pixel(x, y)) < 200;
                    v.push_back(ink / (cell.width() * cell.height()));
                }
            return v;
        };
        const auto a = cells(preview), b = cells(pdf);
        int differ = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            differ += std::abs(a[i] - b[i]) > 0.08;
        QVERIFY2(differ <= 8, qPrintable(QString::number(differ) + " cells differ"));
    }

    void refusedPaperAndFailedPrinterAreReported()
    {
        Model m;
        GraphPrintSettings s;
        QPrinter legal;
        legal.setOutputFormat(QPrinter::NativeFormat);
        legal.setPageSize(QPageSize(QPageSize::Legal));
        MsgBoxScript::Push(1);
        GraphPageInputs in = m.Source().Page();
        if (legal.outputFormat() == QPrinter::NativeFormat) {
            QCOMPARE(PrintGraphPage(legal, in, s, 1, {}), PagePrintStatus::PaperRefused);
            QCOMPARE(MsgBoxScript::Calls().size(), 1);
            QCOMPARE(MsgBoxScript::Calls()[0].text, QStringLiteral("Sorry. This program only prints to standard 8.5 x 11 inch paper."));
            QCOMPARE(MsgBoxScript::Calls()[0].header, QStringLiteral("Zolt Print Error!"));
        }
        QVERIFY(GraphPaperAccepted(QPageSize::A4, false));
        QVERIFY(!GraphPaperAccepted(QPageSize::Tabloid, false));
        QVERIFY(GraphPaperAccepted(QPageSize::Tabloid, true));

        MsgBoxScript::Clear();
        MsgBoxScript::Push(1);
        QPrinter broken;
        broken.setOutputFormat(QPrinter::PdfFormat);
        broken.setOutputFileName(QStringLiteral("/no/such/folder/page.pdf"));
        QCOMPARE(PrintGraphPage(broken, in, s, 1, {}), PagePrintStatus::Failed);
        QCOMPARE(MsgBoxScript::Calls().size(), 1);
        QVERIFY(MsgBoxScript::Calls()[0].text.startsWith(QStringLiteral("Problem printing to user's printing device.")));
    }

    // A PDF file is put in place only whole: a write that fails (file-size
    // limit, as on a full disk) or a read-only file keeps the old PDF, and the
    // message names the file and the cause instead of counting it printed.
    void pdfFileIsReplacedOnlyWhenWrittenWhole()
    {
        QTemporaryDir dir;
        Model m;
        GraphPrintSettings s;
        frmPrintPreview w(s, m.Source());
        const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
        const QByteArray old = "%PDF-1.4 the old page\n%%EOF\n";
        auto writeOld = [&](QFileDevice::Permissions perms) {
            QFile::setPermissions(pdf, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(old);
            f.close();
            QFile::setPermissions(pdf, perms);
        };
        auto content = [&] {
            QFile f(pdf);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QFileDevice::Permissions writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        struct Case {
            const char* name;
            bool sheets; // the load-step sheets rather than the graph page
            bool limit;  // writes fail beyond the limit
            QFileDevice::Permissions perms;
            const char* cause;
        };
        const Case cases[] = {
            {"graph page, full", false, true, writable, "larger than"},
            {"sheets, full", true, true, writable, "larger than"},
            {"graph page, read-only file", false, false, readOnly, "read-only"},
            {"sheets, read-only file", true, false, readOnly, "read-only"},
        };
        for (const Case& c : cases) {
            writeOld(c.perms);
            MsgBoxScript::Clear();
            MsgBoxScript::Push(1);
            ChoosePdf(w, pdf);
            {
                std::optional<test::FileSizeLimit> full;
                if (c.limit)
                    full.emplace(2000);
                c.sheets ? w.mnuPrintLSSheet_Click() : w.mnuPrint_Click();
            }
            QVERIFY2(content() == old, c.name);
            QVERIFY2(MsgBoxScript::Calls().size() == 1, c.name);
            const QString text = MsgBoxScript::Calls()[0].text;
            QVERIFY2(text.contains(pdf), qPrintable(text));
            QVERIFY2(text.contains(QLatin1String(c.cause)), qPrintable(text));
        }
        // Written whole, the new page replaces the old file.
        writeOld(writable);
        MsgBoxScript::Clear();
        PrintToPdf(w, pdf, 1);
        QCOMPARE(MsgBoxScript::Calls().size(), 0);
        const QByteArray page = content();
        QVERIFY(page.startsWith("%PDF-"));
        QVERIFY(page.size() > old.size());
        QVERIFY(page.trimmed().endsWith("%%EOF"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("page.pdf")});
    }

    // A name typed without its extension: before a file of that name with
    // the extension is replaced, the dialog asks about it; No keeps it.
    void saveDialogsAskAboutTheNameWithItsExtension()
    {
        QTemporaryDir dir;
        Model m;
        GraphPrintSettings s;
        frmPrintPreview w(s, m.Source());
        frmPrinters choice; // the PDF file as the printer
        choice.ListPrinters();
        choice.List1->setListIndex(choice.List1->ListCount() - 1);
        choice.cmdAccept_Click();
        QVERIFY(CurrentPrinterIsPdf());
        QString pdfChosen;
        struct Case {
            const char* ext;
            std::function<void()> command;
        };
        const Case cases[] = {
            {"txt", [&w] { w.mnuExportData_Click(); }},
            {"zps", [&w] { w.Options->cmdSave_Click(); }},
            {"pdf",
             [&w, &pdfChosen] {
                 QPrinter p;
                 pdfChosen = PreparePrinter(p, &w) ? p.outputFileName() : QString();
             }},
        };
        for (const Case& c : cases) {
            const QString bare = dir.filePath(QStringLiteral("page"));
            const QString file = bare + QLatin1Char('.') + QLatin1String(c.ext);
            {
                QFile f(file);
                QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write("old");
            }
            const auto content = [&file] {
                QFile f(file);
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            };
            for (const int replace : {7, 6}) {
                MsgBoxScript::Clear();
                MsgBoxScript::Push(replace);
                MsgBoxScript::Push(1); // "File successfully created."
                FileDialogScript::Push(bare);
                pdfChosen.clear();
                c.command();
                QVERIFY2(!MsgBoxScript::Calls().isEmpty(), c.ext);
                QCOMPARE(MsgBoxScript::Calls()[0].text,
                         QStringLiteral("page.") + QLatin1String(c.ext) + QStringLiteral(" already exists.\r\nDo you want to replace it?"));
                QCOMPARE(MsgBoxScript::Calls()[0].header, QStringLiteral("Confirm Save As"));
                if (replace == 7) {
                    QCOMPARE(MsgBoxScript::Calls().size(), 1);
                    QCOMPARE(content(), QByteArray("old"));
                    QVERIFY(pdfChosen.isEmpty());
                } else if (QLatin1String(c.ext) == QLatin1String("pdf")) {
                    QCOMPARE(pdfChosen, file); // the page goes to the file with the extension
                } else {
                    QVERIFY2(content() != "old", c.ext);
                }
            }
        }
        MsgBoxScript::Clear();
    }

    void rawExportSaysWhetherTheFileWasWritten()
    {
        QTemporaryDir dir;
        Model m;
        GraphPrintSettings s;
        PreviewSource src = m.Source();
        src.RawData = [raw = src.RawData] {
            RawExportInputs in = raw();
            in.LoadStepTexts = {"1", "2 \xE2\x82\xAC \xE2\x9C\x93: HE1"}; // a euro sign and a check mark
            return in;
        };
        frmPrintPreview w(s, src);
        const QString good = dir.filePath(QStringLiteral("raw.txt"));
        FileDialogScript::Push(good);
        MsgBoxScript::Push(1);
        w.mnuExportData_Click();
        QVERIFY(QFile::exists(good));
        // Written in the Windows character set; what it lacks becomes "?".
        QFile written(good);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        QVERIFY(bytes.contains("\r\nTs (\xB0" "F):\t"));
        QVERIFY(bytes.contains("\tLS-2 \x80 ?\r\n"));
        // The save dialog opened in the model's folder, not the program's.
        QCOMPARE(w.CommonDialog1->InitDir, QStringLiteral("/models/north"));
        QCOMPARE(w.Options->CommonDialog1->InitDir, QString());
        FileDialogScript::Push(QString());
        w.Options->cmdLoad_Click();
        QCOMPARE(w.Options->CommonDialog1->InitDir, QStringLiteral("/models/north"));
        QCOMPARE(MsgBoxScript::Calls().last().text, QStringLiteral("File successfully created."));

        FileDialogScript::Push(dir.filePath(QStringLiteral("missing/raw.txt")));
        MsgBoxScript::Push(1);
        w.mnuExportData_Click();
        QVERIFY(MsgBoxScript::Calls().last().text != QStringLiteral("File successfully created."));
        QCOMPARE(MsgBoxScript::Calls().last().header, QStringLiteral("Zolt Error:"));

        FileDialogScript::Push(QString()); // cancelled: nothing said
        const auto before = MsgBoxScript::Calls().size();
        w.mnuExportData_Click();
        QCOMPARE(MsgBoxScript::Calls().size(), before);
    }

    void rawExportOfAMapWithoutItsWholeGridWritesNothing()
    {
        // The main window says why the map's grid is not that of the map
        // shown; the preview then asks for no file and writes none.
        QTemporaryDir dir;
        Model m;
        GraphPrintSettings s;
        PreviewSource src = m.Source();
        const std::string why = "The map was stopped before its grid was complete. Nothing was exported.";
        src.RawData = [&m, why] {
            RawExportInputs in;
            in.Tab = 4;
            in.TabCaption = "Ps vs Pd";
            in.K = m.K.get();
            in.Curves = m.T.get();
            in.GridLoad = [](int, int) { return 500.0f; };
            in.MapNotExported = why;
            return in;
        };
        frmPrintPreview w(s, src);
        const QString path = dir.filePath(QStringLiteral("map.txt"));
        FileDialogScript::Push(path);
        MsgBoxScript::Push(1);
        w.mnuExportData_Click();
        QVERIFY(!QFile::exists(path));
        QVERIFY(FileDialogScript::Active()); // the save dialog was not shown
        FileDialogScript::Clear();
        QCOMPARE(MsgBoxScript::Calls().size(), 1);
        QCOMPARE(MsgBoxScript::Calls().last().text, QString::fromStdString(why));
        QCOMPARE(MsgBoxScript::Calls().last().header, QStringLiteral("Zolt Warning:"));
    }

    void settingsFirstTakeTheAxisAndAreTrimmedAfter()
    {
        Model m;
        GraphPrintSettings s;
        frmPrintPreview w(s, m.Source());
        QCOMPARE(s.UserMsg, std::string("Unit 12")); // the preview's load: the trimmed unit name
        s.UserMsg = std::string(60, 'm');
        s.CurveToHighlight = 5;
        bool shown = false;
        w.ShowOptions = [&] {
            shown = true;
            QVERIFY(!s.UserYScaled);
            QCOMPARE(s.UserYTop, 1000.0f);
            QCOMPARE(s.UserYBot, 0.0f);
        };
        w.mnuSettings_Click();
        QVERIFY(shown);
        QCOMPARE(s.UserMsg.size(), std::size_t(50));
        QCOMPARE(s.CurveToHighlight, 0);
    }

    void userYRangeStaysWithItsKindOfPage()
    {
        // A range chosen on a load page (as "Suggest Scale" and Close leave
        // it) is not the range of the flow pages, and comes back on the load
        // pages after a flow page had its own.
        Model m;
        GraphPrintSettings s;
        frmPrintPreview w(s, m.Source());
        const auto choose = [&](bool scaled, float top, float bottom) {
            w.ShowOptions = [&s, scaled, top, bottom] {
                s.UserYScaled = scaled;
                s.UserYTop = top;
                s.UserYBot = bottom;
            };
            w.mnuSettings_Click();
        };
        const auto tick = [&](int tab, int i) {
            m.Tab = tab;
            return PageYTickLabel(m.Source().Page(), s, i);
        };
        choose(true, 1000, 500);
        QCOMPARE(tick(0, 5), std::string("500"));
        const std::string flowBottom = m.Source().Page().YScale[5];
        QCOMPARE(tick(1, 5), flowBottom);
        QCOMPARE(tick(3, 0), m.Source().Page().YScale[0]);
        m.Tab = 1;
        bool sawLoadRange = true;
        w.ShowOptions = [&] { sawLoadRange = s.UserYScaled; };
        w.mnuSettings_Click();
        QVERIFY(!sawLoadRange);
        choose(true, 8, 2); // the flow page's own
        QCOMPARE(tick(1, 5), std::string("2"));
        QCOMPARE(tick(2, 0), std::string("1000"));
        QCOMPARE(tick(0, 5), std::string("500"));
    }

    void optionsYBoxesKeepWhatWasTypedOnTheirKindOfPage()
    {
        // "Settings..." shows the options window as the user left it: a top
        // not above the bottom, or one box alone, is still there on
        // reopening.  A page of the other kind (load or flow) shows that
        // kind's own range.
        Model m;
        GraphPrintSettings s;
        frmPrintPreview w(s, m.Source());
        frmPrintPreviewOptions& o = *w.Options;
        QStringList seen;
        const auto settings = [&](const QString& top, const QString& bottom) {
            QTimer::singleShot(0, [&o, &seen, top, bottom] {
                seen = {o.Text1(YTop).Text(), o.Text1(YBottom).Text()};
                o.Text1(YTop).setText(top);
                o.Text1(YBottom).setText(bottom);
                o.cmdClose_Click();
            });
            w.mnuSettings_Click();
        };
        settings(QStringLiteral("500"), QStringLiteral("500"));
        QVERIFY(!s.UserYScaled);
        settings(QStringLiteral("800"), QString());
        QCOMPARE(seen, (QStringList{QStringLiteral("500"), QStringLiteral("500")}));
        settings(QStringLiteral("1000"), QStringLiteral("400"));
        QCOMPARE(seen, (QStringList{QStringLiteral("800"), QString()}));
        QVERIFY(s.UserYScaled);

        m.Tab = 1; // a flow page: its range is not the load pages' one
        settings(QStringLiteral("9"), QString());
        QCOMPARE(seen, (QStringList{QString(), QString()}));
        m.Tab = 2; // a load page again: the load range comes back
        settings(QStringLiteral("1000"), QStringLiteral("400"));
        QCOMPARE(seen, (QStringList{QStringLiteral("1000.00"), QStringLiteral("400.00")}));
        settings(QStringLiteral("1000"), QStringLiteral("400"));
        QCOMPARE(seen, (QStringList{QStringLiteral("1000"), QStringLiteral("400")}));
    }

    void typedYRangeComesBackWholeAfterThePageKindChanged()
    {
        // A flow page's range typed with more than two places, or starting
        // at 0, is the range the boxes show and Close keeps after a load
        // page was shown and the flow page came back.
        const struct {
            const char *top, *bottom;
            float Top, Bot;
        } ranges[] = {{"1.125", "0.125", 1.125f, 0.125f}, {"2.5", "0", 2.5f, 0.0f}, {"0.3333", "-0.0625", 0.3333f, -0.0625f}};
        for (const auto& r : ranges) {
            Model m;
            GraphPrintSettings s;
            frmPrintPreview w(s, m.Source());
            frmPrintPreviewOptions& o = *w.Options;
            QStringList seen;
            const auto settings = [&](const QString& top, const QString& bottom) {
                QTimer::singleShot(0, [&o, &seen, top, bottom] {
                    seen = {o.Text1(YTop).Text(), o.Text1(YBottom).Text()};
                    if (!top.isNull())
                        o.Text1(YTop).setText(top);
                    if (!bottom.isNull())
                        o.Text1(YBottom).setText(bottom);
                    o.cmdClose_Click();
                });
                w.mnuSettings_Click();
            };
            const QString what = QStringLiteral("%1 .. %2").arg(QLatin1String(r.top), QLatin1String(r.bottom));
            m.Tab = 1;
            settings(QLatin1String(r.top), QLatin1String(r.bottom));
            m.Tab = 0;
            settings(QString(), QString());
            m.Tab = 1;
            settings(QString(), QString());
            QVERIFY2(s.UserYScaled, qPrintable(what));
            QVERIFY2(s.UserYTop == r.Top && s.UserYBot == r.Bot,
                     qPrintable(what + QStringLiteral(": kept %1 .. %2").arg(double(s.UserYTop)).arg(double(s.UserYBot))));
            const auto read = [](const QString& t) { return QLocale::c().toFloat(t); };
            QVERIFY2(read(seen.value(0)) == r.Top && read(seen.value(1)) == r.Bot,
                     qPrintable(what + QStringLiteral(": shown ") + seen.join(QStringLiteral(" .. "))));
            QCOMPARE(PageYTickLabel(m.Source().Page(), s, 0), std::string(r.top));
        }
    }

    void optionsScalePreviewStandsBesideAVerticalLine()
    {
        GraphPrintSettings s;
        frmPrintPreviewOptions o(s, PreviewOptionsSource{});
        o.show();
        QApplication::processEvents();
        QVERIFY(o.Line1);
        QVERIFY(o.Line1->isVisible());
        QCOMPARE(o.Line1->frameShape(), QFrame::VLine);
        // Beside the six labels, over their whole height.
        const QRect line(o.Line1->mapTo(&o, QPoint(0, 0)), o.Line1->size());
        const QRect first(o.lblY(0).mapTo(&o, QPoint(0, 0)), o.lblY(0).size());
        const QRect last(o.lblY(5).mapTo(&o, QPoint(0, 0)), o.lblY(5).size());
        QVERIFY(line.height() > 4 * line.width());
        QVERIFY(line.left() >= first.right());
        QVERIFY(line.left() - first.right() < 20);
        QVERIFY(line.top() <= first.center().y());
        QVERIFY(line.bottom() >= last.center().y());
    }

    void mapPagesShowTheThumbnailSurfaceOverThePlot()
    {
        Model m;
        m.Tab = 4;
        GraphPrintSettings s;
        frmPrintPreview w(s, m.Source());
        w.resize(840, 640);
        w.show();
        QApplication::processEvents();
        QVERIFY(s.ThumbsVisible);
        QVERIFY(w.picThumbsOnly->isVisible());
        const double sx = w.Picture1->width() / 15840.0;
        QVERIFY(std::abs(w.picThumbsOnly->x() - 1080 * sx) <= 1);
        QVERIFY(std::abs(w.picThumbsOnly->width() - 14040 * sx) <= 2);
        MsgBoxScript::Push(1);
        w.mnuCaptureScreen_Click();
        QCOMPARE(QApplication::clipboard()->image().size(), w.picThumbsOnly->size());

        m.Tab = 0;
        w.Form_Resize();
        QVERIFY(!s.ThumbsVisible);
        QVERIFY(!w.picThumbsOnly->isVisible());
    }

    void mapPageIsDrawnUnderTheHourglass()
    {
        // The map of a map page is drawn with the preview's pointer as the
        // hourglass, on the preview and on the printer; it is the arrow again after.
        QTemporaryDir dir;
        Model m;
        m.Tab = 4;
        GraphPrintSettings s;
        frmPrintPreview* preview = nullptr;
        std::vector<Qt::CursorShape> during;
        PreviewSource src = m.Source();
        src.Map = [&](Canvas&, int, bool) {
            QVERIFY(preview);
            during.push_back(preview->cursor().shape());
        };
        frmPrintPreview w(s, src);
        preview = &w;
        w.Form_Resize();
        PrintToPdf(w, dir.filePath(QStringLiteral("map.pdf")), 1);
        QCOMPARE(during.size(), std::size_t(2));
        for (const Qt::CursorShape shape : during)
            QCOMPARE(shape, Qt::WaitCursor);
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    }

    void optionsCloseCopiesTheControls()
    {
        Model m;
        GraphPrintSettings s;
        PreviewOptionsSource src;
        src.K = [&] { return static_cast<const Kernel*>(m.K.get()); };
        src.Curves = [&] { return static_cast<const CurveTables*>(m.T.get()); };
        frmPrintPreviewOptions o(s, src);
        o.Text1(Title).setText(QStringLiteral("  Station 7 "));
        o.Text1(Highlight).setText(QStringLiteral("2"));
        o.Text1(YTop).setText(QStringLiteral("500"));
        o.Text1(YBottom).setText(QStringLiteral("500"));
        o.Check1(SmallerFont).setValue(vbChecked);
        o.Check1(RatedBase).setValue(vbChecked);
        o.Combo1->setListIndex(o.Combo1->findText(QStringLiteral("5")));
        o.Combo2->setListIndex(1);
        o.Combo3->setListIndex(3);
        // The vertex table: "Point #" centred over its numbers, the pressures right-aligned.
        QCOMPARE(o.MSFlexGrid1->ColAlignment(VertexNumber), flexAlignCenterCenter);
        QCOMPARE(o.MSFlexGrid1->ColAlignment(VertexSuction), flexAlignRightCenter);
        QCOMPARE(o.MSFlexGrid1->ColAlignment(VertexDischarge), flexAlignRightCenter);
        o.Check1(DrawPolygon).setValue(vbChecked);
        QVERIFY(o.MSFlexGrid1->isEnabled());
        o.MSFlexGrid1->setTextMatrix(1, VertexSuction, QStringLiteral("40"));
        o.MSFlexGrid1->setTextMatrix(1, VertexDischarge, QStringLiteral("700"));
        QCOMPARE(o.lblY(0).Caption(), QStringLiteral("501.00")); // top not above bottom: bottom + 1
        o.cmdClose_Click();
        QCOMPARE(s.UserTitle, std::string("Station 7"));
        QCOMPARE(s.CurveToHighlight, 2);
        QCOMPARE(s.UserYTop, 500.0f);
        QVERIFY(!s.UserYScaled);
        QVERIFY(s.UseSmallerFont);
        QCOMPARE(s.BHPBaseOfTCurves, 1);
        QCOMPARE(s.CapacityCurvesIncrements, -5.0f);
        QCOMPARE(s.CurveThickness, 3);
        QVERIFY(s.Polygon.Draw);
        QCOMPARE(s.Polygon.Discharge[0], std::string("700"));

        // Pure black is kept as RGB(1, 1, 1): 0 means never chosen.
        o.ChooseColour = [](QColor& c) {
            c = Qt::black;
            return true;
        };
        o.Command1_Click();
        QCOMPARE(s.FlowLineColor, Rgb(1, 1, 1).Number());

        // Suggest Scale over the plotted loads 200..640 BHP.
        o.cmdSuggestScale_Click();
        QCOMPARE(o.Text1(YTop).Text(), QStringLiteral("700.00"));
        QCOMPARE(o.Text1(YBottom).Text(), QStringLiteral("200.00"));
    }

    void escapeClosesNeitherWindow()
    {
        // Neither window has a Cancel button: the preview closes by its close
        // box or "&Close", the options window only by "Close", which copies
        // the controls.  Escape leaves both open and the settings as they were.
        Model m;
        GraphPrintSettings s;
        frmPrintPreview w(s, m.Source());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());

        frmPrintPreviewOptions& o = *w.Options;
        o.show();
        QVERIFY(QTest::qWaitForWindowExposed(&o));
        o.Text1(Title).setFocus();
        o.Text1(Title).setText(QStringLiteral("Typed"));
        QTest::keyClick(&o.Text1(Title), Qt::Key_Escape);
        QVERIFY(o.isVisible());
        QTest::keyClick(&o, Qt::Key_Escape);
        QVERIFY(o.isVisible());
        QCOMPARE(s.UserTitle, std::string());
        o.cmdClose_Click();
        QVERIFY(!o.isVisible());
        QCOMPARE(s.UserTitle, std::string("Typed"));
    }

    void windowsHaveAFixedBorderAndTahoma825()
    {
        // The user resizes neither window; the preview sizes still size the
        // preview, which keeps 21 wide by 16 high.
        Model m;
        GraphPrintSettings s;
        frmPrintPreview w(s, m.Source());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        frmPrintPreviewOptions& o = *w.Options;
        o.show();
        QVERIFY(QTest::qWaitForWindowExposed(&o));
        frmPrinters printers(&w);
        for (QWidget* window : std::initializer_list<QWidget*>{&w, &o, &printers}) {
            QCOMPARE(window->font().family(), QStringLiteral("Tahoma"));
            QCOMPARE(window->font().pointSizeF(), 8.25);
        }
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QCOMPARE(o.minimumSize(), o.maximumSize());
        const QSize half = w.size();
        w.SetPreviewSize(25);
        QCoreApplication::processEvents();
        QVERIFY(w.width() < half.width());
        QCOMPARE(w.minimumSize(), w.size());
        QCOMPARE(w.maximumSize(), w.size());
        const QSize extra = FrameExtra(w);
        QVERIFY(std::abs(w.height() + extra.height() - (w.width() + extra.width()) * 16.0 / 21.0) <= 1.0);
        w.SetPreviewSize(50);
        QCOMPARE(w.size(), half);
    }

    void previewSizesPlaceTheWholeWindowOnTheScreen()
    {
        // Fractions of the whole screen, frame included, and never under a
        // panel: a 30-pixel panel along the bottom of a 1024 x 768 screen.
        const QRect screen(0, 0, 1024, 768), free(0, 0, 1024, 738);
        QCOMPARE(PreviewOuterRect(100, screen, free), free);
        QCOMPARE(PreviewOuterRect(75, screen, free), QRect(128, 96, 768, 576));
        QCOMPARE(PreviewOuterRect(50, screen, free), QRect(256, 192, 512, 384));
        QCOMPARE(PreviewOuterRect(25, screen, free), QRect(512, 384, 256, 192));
        QCOMPARE(PreviewSizeAt21By16(QSize(1024, 738)), QSize(969, 738));
        QCOMPARE(PreviewSizeAt21By16(QSize(512, 600)), QSize(512, 390));

        Model m;
        GraphPrintSettings s;
        frmPrintPreview w(s, m.Source());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect area = w.screen()->geometry();
        for (int percent : {100, 75, 50, 25}) {
            w.SetPreviewSize(percent);
            QCoreApplication::processEvents();
            const QRect want = PreviewOuterRect(percent, area, AvailableArea(w));
            const QSize outer = w.size() + FrameExtra(w);
            QCOMPARE(w.pos(), want.topLeft());
            QCOMPARE(outer, PreviewSizeAt21By16(want.size()));
        }
    }

    void colourButtonShowsTheFlowLineColour()
    {
        // The button's face is the capacity curves' colour from the first
        // showing on: black while none was ever chosen (0).
        const auto face = [](const frmPrintPreviewOptions& o) {
            const QImage img = o.Command1->grab().toImage();
            return QColor(img.pixel(img.width() / 2, img.height() / 2));
        };
        for (const auto& [stored, shown] : {std::pair{0, QColor(0, 0, 0)}, std::pair{Rgb(0, 128, 0).Number(), QColor(0, 128, 0)}}) {
            GraphPrintSettings s;
            s.FlowLineColor = stored;
            frmPrintPreviewOptions o(s, PreviewOptionsSource{});
            o.show();
            QVERIFY(QTest::qWaitForWindowExposed(&o));
            // The style shades the face: the colour's hue, and black as black.
            QCOMPARE(face(o).hue(), shown.hue());
            QCOMPARE(face(o).value() == 0, shown.value() == 0);
        }
    }

    void optionsSettingsFileRoundTripAndFailures()
    {
        QTemporaryDir dir;
        GraphPrintSettings s;
        frmPrintPreviewOptions o(s, {});
        o.Text1(Title).setText(QStringLiteral("Station 7, east"));
        o.Text1(YTop).setText(QStringLiteral("1,250"));
        o.Check1(DrawPolygon).setValue(vbChecked);
        o.MSFlexGrid1->setTextMatrix(3, VertexDischarge, QStringLiteral("650"));
        o.Combo3->setListIndex(2);
        const QString path = dir.filePath(QStringLiteral("page.zps"));
        FileDialogScript::Push(path);
        o.cmdSave_Click();

        GraphPrintSettings s2;
        frmPrintPreviewOptions back(s2, {});
        FileDialogScript::Push(path);
        back.cmdLoad_Click();
        QCOMPARE(back.Text1(Title).Text(), QStringLiteral("Station 7, east"));
        QCOMPARE(back.Text1(YTop).Text(), QStringLiteral("1,250"));
        QCOMPARE(back.MSFlexGrid1->TextMatrix(3, VertexDischarge), QStringLiteral("650"));
        QVERIFY(back.MSFlexGrid1->isEnabled()); // the loaded check box ran its click
        QCOMPARE(back.Combo3->ListIndex(), 2);

        MsgBoxScript::Push(1);
        FileDialogScript::Push(dir.filePath(QStringLiteral("missing/page.zps")));
        o.cmdSave_Click();
        QCOMPARE(MsgBoxScript::Calls().size(), 1);
        QCOMPARE(MsgBoxScript::Calls()[0].header, QStringLiteral("Zolt Error:"));

        // A named pipe of that name is refused at once, and the page kept.
        const QString pipe = dir.filePath(QStringLiteral("pipe.zps"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        MsgBoxScript::Push(1);
        FileDialogScript::Push(pipe);
        back.cmdLoad_Click();
        QCOMPARE(MsgBoxScript::Calls().size(), 2);
        QVERIFY2(MsgBoxScript::Calls()[1].text.contains(QStringLiteral("named pipe")), qPrintable(MsgBoxScript::Calls()[1].text));
        QCOMPARE(back.Text1(Title).Text(), QStringLiteral("Station 7, east"));
    }

    void printerChoiceReportsTheRowOrCancel()
    {
        frmPrinters d;
        // "&Accept" in the instruction marks the button's access key, as on
        // the button itself: it is not shown as text.
        QCOMPARE(d.Label2->buddy(), static_cast<QWidget*>(d.cmdAccept));
        QVERIFY(d.Label2->textFormat() != Qt::RichText);
        d.ListPrinters();
        QVERIFY(d.List1->ListCount() >= 1);
        QCOMPARE(d.List1->List(d.List1->ListCount() - 1), PdfPrinterName());
        QCOMPARE(d.MyPrinterID, -1);
        d.List1->setListIndex(d.List1->ListCount() - 1);
        d.cmdAccept_Click();
        QCOMPARE(d.MyPrinterID, d.List1->ListCount() - 1);
        QVERIFY(CurrentPrinterIsPdf());
        // A later showing preselects the printer chosen.
        frmPrinters again;
        again.ListPrinters();
        QCOMPARE(again.List1->ListIndex(), again.List1->ListCount() - 1);
        again.cmdCancel_Click();
        QCOMPARE(again.MyPrinterID, -1);
        QVERIFY(CurrentPrinterIsPdf());
        // Nothing selected: Accept neither fails nor chooses.
        frmPrinters none;
        none.ListPrinters();
        none.List1->setListIndex(-1);
        none.cmdAccept_Click();
        QCOMPARE(none.MyPrinterID, -1);
        // A double click on a row only selects it: the choice is "&Accept".
        frmPrinters dbl;
        dbl.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dbl));
        QSignalSpy doubleClicked(dbl.List1, &QListWidget::itemDoubleClicked);
        const QPoint row = dbl.List1->visualItemRect(dbl.List1->item(0)).center();
        QTest::mouseClick(dbl.List1->viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(dbl.List1->viewport(), Qt::LeftButton, {}, row);
        QCOMPARE(doubleClicked.count(), 1);
        QVERIFY(dbl.isVisible());
        QCOMPARE(dbl.MyPrinterID, -1);
        dbl.cmdCancel_Click();
    }

    void loadStepSheetsPrintToAFile()
    {
        QTemporaryDir dir;
        Model m;
        GraphPrintSettings s;
        frmPrintPreview w(s, m.Source());
        const QString pdf = dir.filePath(QStringLiteral("sheets.pdf"));
        ChoosePdf(w, pdf);
        w.mnuPrintLSSheet_Click();
        QVERIFY(QFileInfo(pdf).size() > 0);
        QVERIFY(MsgBoxScript::Calls().isEmpty());
        // The same paper as the graph pages: Letter, here in portrait.
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QRegularExpression letterPortrait(QStringLiteral(R"(/MediaBox \[0 0 612(\.0+)? 792(\.0+)?\])"));
        QVERIFY2(letterPortrait.match(QString::fromLatin1(file.readAll())).hasMatch(), "MediaBox 612 x 792");
        file.close();
        // Cancelling the printer choice prints nothing and says nothing.
        QFile::remove(pdf);
        w.ChoosePrinter = [](QPrinter&) { return false; };
        w.mnuPrintLSSheet_Click();
        w.mnuPrint_Click();
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(MsgBoxScript::Calls().isEmpty());
    }

    // The clearance table of a ten-cylinder unit on the printed page: every
    // cell's whole number is on the paper, apart from its neighbours.
    void clearanceTablePrintsEveryCylinderWhole()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        Model m;
        GraphPrintSettings s;
        PreviewSource src = m.Source();
        src.Sheets = [] {
            LoadStepSheetInputs in;
            in.StandardMethod = false;
            in.NumLoadSteps = 2;
            in.NumCylinders = 10;
            in.ClearanceRows = 3;
            in.LoadStepTexts = {"1", "2"};
            in.Clearance = [](int r, int c) -> std::string {
                if (r == 1)
                    return c == 0 ? "LS#:" : c == 1 ? "Name" : (c % 2 == 0 ? "HE" : "CE");
                if (c == 0)
                    return std::to_string(r - 1);
                if (c == 1)
                    return "Step" + std::to_string(r - 1);
                if (r == 2 && c == 2)
                    return "1234.5678"; // a volume longer than the column
                if (r == 2 && c == 3)
                    return "125.4375"; // as long as the column
                if (r == 2 && c == 4)
                    return "98.5";
                if (r == 2 && c == 21)
                    return "77.75"; // cylinder 10, crank end
                return "12.5";
            };
            return in;
        };
        frmPrintPreview w(s, src);
        const QString pdf = dir.filePath(QStringLiteral("Blätter Öl.pdf"));
        ChoosePdf(w, pdf);
        w.mnuPrintLSSheet_Click();
        QVERIFY(QFileInfo(pdf).size() > 0);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(60000) && p.exitCode() == 0);
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("1234.5678")), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral(R"(125\.4375 +98\.5)"))), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("77.75")), qPrintable(text));
    }

    // Last: it watches every window from here on, as the program does.
    void fullScreenPreviewOpensAgainWhole()
    {
        // Closed at full screen, the preview opens again fitted to the
        // screen with its page whole, not scrolled, and still fixed.
        InstallScreenFit();
        Model m;
        GraphPrintSettings s;
        frmPrintPreview w(s, m.Source());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.SetPreviewSize(100);
        w.mnuClose_Click();
        w.show();
        QCoreApplication::processEvents();
        QVERIFY(!w.findChild<QWidget*>(QStringLiteral("ScrolledToFit")));
        QCOMPARE(w.Picture1->parentWidget(), &w);
        QVERIFY(w.height() + FrameExtra(w).height() <= AvailableArea(w).height());
        QCOMPARE(w.minimumSize(), w.maximumSize());
    }
};

QTEST_MAIN(PrintPreviewTest)
#include "tst_print_preview.moc"

// Every print command of the program through the "PDF File" entry, as a user
// on a machine without a system printer meets it: the printer choice (where
// the command offers one) preselects the PDF entry, the file is asked for,
// and the file holds the printed page.  A file that cannot be written is
// reported with its cause.
#include "ProgramWindowsFixture.h"

#include "foundation/ToolWindows.h"
#include "graphs/dynamic/frmPVCards.h"
#include "graphs/dynamic/frmRodLoads.h"
#include "graphs/print/frmPrintPreview.h"
#include "graphs/print/frmPrintPreviewOptions.h"
#include "graphs/print/frmPrinters.h"
#include "graphs/unitblock/frmPLC_CompCode.h"
#include "graphs/unitblock/frmShowBlock.h"
#include "mainwindow/frmMainControls.h"
#include "foundation/core/SaveFile.h"
#include "platform/CommonDialog.h"
#include "platform/Printers.h"
#include "toolwindows/reference/ReferenceWindows.h"

#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <map>
#include <vector>

using namespace zolt;
using namespace zolt::testing;

namespace {

//! What a command does in a window it opens (modal), keyed by the window's
//! object name; the window is closed after it.
using Answers = std::map<QString, std::function<void(QWidget&)>>;

struct PrintCommand {
    //! Starts the command from the main window; returns when it is done.
    std::function<void(frmMain&)> Run;
    Answers InWindows;
};

//! Answers the modal windows the command opens while it runs: the printer
//! choice is accepted as it comes up (the program's printer preselected),
//! the other windows get their action once and are closed.
class ModalAnswerer {
public:
    explicit ModalAnswerer(Answers answers) : m_answers(std::move(answers))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }
    QStringList Answered;

private:
    void Poll()
    {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible() || std::find(m_done.begin(), m_done.end(), w) != m_done.end())
            return;
        QPointer<QDialog> d = w;
        m_done.push_back(d);
        if (auto* printers = dynamic_cast<frmPrinters*>(w)) {
            Answered << QStringLiteral("frmPrinters: ") + printers->List1->List(printers->List1->ListIndex());
            QTimer::singleShot(0, w, [printers] { printers->cmdAccept_Click(); });
            return;
        }
        const auto it = m_answers.find(w->objectName());
        if (it == m_answers.end())
            return;
        Answered << w->objectName();
        auto act = it->second;
        QTimer::singleShot(0, w, [d, act] {
            act(*d);
            if (d && d->isVisible())
                d->done(QDialog::Rejected);
        });
    }

    Answers m_answers;
    std::vector<QPointer<QDialog>> m_done; //!< answered (a window gone since counts no more)
    QTimer m_timer;
};

//! The PDF's page count, from its page objects.
int PdfPages(const QByteArray& pdf) { return int(pdf.count("/Type /Page") - pdf.count("/Type /Pages")); }

//! How much of the first page is not white (0..1); -1 when it cannot be rendered.
double InkOnFirstPage(const QString& pdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        return -1;
    const QString base = pdf + QStringLiteral("-page");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                                         QStringLiteral("30"), pdf, base});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return 0;
    const QImage img(base + QStringLiteral(".png"));
    if (img.isNull())
        return 0;
    qint64 ink = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 200)
                ++ink;
    return double(ink) / (double(img.width()) * img.height());
}

template <class W>
W& As(QWidget& w)
{
    return dynamic_cast<W&>(w);
}

} // namespace

Q_DECLARE_METATYPE(PrintCommand)

class PrintCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        program = std::make_unique<ProgramWindows>();
        frmMain& f = *program->main;
        // Something to print in the reports (the point report is the
        // program's own) and the notes.
        for (int i = 0; i <= 3; ++i)
            f.Text2(i).setText(QStringLiteral("REPORT %1\nLINE OF THE REPORT\n").arg(i).repeated(3));
        f.txtUnitNotes->setText(QStringLiteral("Notes of the project\nSecond line of the notes"));
        f.Session.ModelChanged = false;
        kept = CurrentPrinterName();
        QVERIFY(SelectPrinterByName(PdfPrinterName()));
    }
    void cleanupTestCase()
    {
        SelectPrinterByName(kept);
        program.reset();
    }
    void init() { Answer(); }
    void cleanup() { FileDialogScript::Clear(); }

    void printsToTheChosenPdfFile_data() { commands(); }
    void printsToTheChosenPdfFile();
    void unwritableFileIsReportedWithItsCause_data() { commands(); }
    void unwritableFileIsReportedWithItsCause();

private:
    void commands();

    std::unique_ptr<ProgramWindows> program;
    QString kept;
};

void PrintCommands::commands()
{
    QTest::addColumn<PrintCommand>("command");
    const auto inWindow = [](const QString& name, std::function<void(QWidget&)> act) {
        return PrintCommand{[name](frmMain& f) { ShowToolWindow(name, &f, true); }, {{name, std::move(act)}}};
    };
    QTest::newRow("Print Current Report") << PrintCommand{[](frmMain& f) { f.mnuPrintReport->Press(); }, {}};
    QTest::newRow("Report: Reset, Add Point, Print")
        << PrintCommand{[](frmMain& f) { f.mnuPrintOnePointReport->Press(); }, {}};
    QTest::newRow("Print Project Notes") << PrintCommand{[](frmMain& f) { f.mnuPrintNotes->Press(); }, {}};
    const auto preview = [](std::function<void(frmPrintPreview&)> act) {
        return PrintCommand{[](frmMain& f) { f.mnuPrintGraph->Press(); },
                            {{QStringLiteral("frmPrintPreview"), [act](QWidget& w) { act(As<frmPrintPreview>(w)); }}}};
    };
    QTest::newRow("Print Graph Color") << preview([](frmPrintPreview& w) { w.mnuPrint->Press(); });
    QTest::newRow("Print Graph B&W") << preview([](frmPrintPreview& w) { w.mnuPrintBW->Press(); });
    QTest::newRow("Print Load Step Information") << preview([](frmPrintPreview& w) { w.mnuPrintLSSheet->Press(); });
    QTest::newRow("Print ID Table") << preview([](frmPrintPreview& w) { w.Options->cmdPrintIDs->Press(); });
    QTest::newRow("unit block Print Data")
        << inWindow(QStringLiteral("frmShowBlock"), [](QWidget& w) { As<frmShowBlock>(w).cmdPrint->Press(); });
    QTest::newRow("unit block comparison Print") << PrintCommand{
        [](frmMain& f) { ShowToolWindow(QStringLiteral("frmShowBlock"), &f, true); },
        {{QStringLiteral("frmShowBlock"), [](QWidget& w) { As<frmShowBlock>(w).cmdComparePLCPredictions->Press(); }},
         {QStringLiteral("frmPLC_CompCode"), [](QWidget& w) { As<frmPLC_CompCode>(w).cmdPrint->Press(); }}}};
    QTest::newRow("rod loads Print")
        << inWindow(QStringLiteral("frmRodLoads"), [](QWidget& w) { As<frmRodLoads>(w).cmdPrint->Press(); });
    QTest::newRow("PV cards Print")
        << inWindow(QStringLiteral("frmPVCards"), [](QWidget& w) { As<frmPVCards>(w).cmdPrint->Press(); });
    QTest::newRow("tandem notes Print Form")
        << inWindow(QStringLiteral("frmTandemNotes"), [](QWidget& w) { As<frmTandemNotes>(w).Command2->Press(); });
}

void PrintCommands::printsToTheChosenPdfFile()
{
    QFETCH(PrintCommand, command);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    FileDialogScript::Push(pdf);
    ModalAnswerer answerer(command.InWindows);
    command.Run(*program->main);
    QVERIFY2(Shown().isEmpty(), qPrintable(Shown().join(QStringLiteral("\n"))));
    QVERIFY2(!FileDialogScript::Active(), "the file was not asked for");
    for (const QString& choice : answerer.Answered.filter(QStringLiteral("frmPrinters")))
        QCOMPARE(choice, QStringLiteral("frmPrinters: ") + PdfPrinterName());
    QFile f(pdf);
    QVERIFY2(f.open(QIODevice::ReadOnly), "no PDF file was written");
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    QVERIFY(PdfPages(bytes) >= 1);
    const double ink = InkOnFirstPage(pdf);
    if (ink >= 0)
        QVERIFY2(ink > 0.0005, qPrintable(QStringLiteral("the first page is blank (%1 inked)").arg(ink)));
}

void PrintCommands::unwritableFileIsReportedWithItsCause()
{
    QFETCH(PrintCommand, command);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("no such folder/printed.pdf"));
    FileDialogScript::Push(pdf);
    ModalAnswerer answerer(command.InWindows);
    command.Run(*program->main);
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(Shown().size(), 1);
    // The message names the file and why it was not written.
    const QString why = QString::fromStdString(SaveFailureCause(ENOENT));
    QVERIFY2(Shown().front().contains(pdf) && Shown().front().contains(why), qPrintable(Shown().front()));
}

QTEST_MAIN(PrintCommands)
#include "tst_print_commands.moc"

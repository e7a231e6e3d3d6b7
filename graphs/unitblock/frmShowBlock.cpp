#include "graphs/unitblock/frmShowBlock.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QVBoxLayout>

#include "foundation/NumberTextQt.h"
#include "foundation/QorMsgBox.h"
#include "foundation/core/Globals.h"
#include "graphs/unitblock/UnitBlock.h"
#include "graphs/unitblock/UnitBlockDataset.h"
#include "kernel/Kernel.h"
#include "kernel/Runs.h"
#include "platform/Fonts.h"
#include "platform/PrintOutput.h"
#include "platform/Printers.h"

namespace zolt {

namespace {
const QString CRLF = QStringLiteral("\r\n");
} // namespace

frmShowBlock::frmShowBlock(Kernel& k, const UnitBlockSet& block, ShowBlockContext context, QWidget* owner)
    : QDialog(owner), K(k), m_block(block), m_context(std::move(context))
{
    setObjectName(QStringLiteral("frmShowBlock"));
    setWindowTitle(QStringLiteral("Dataset of Constants for use in HMI/SCADA Software to Model this Unit"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(9855 / TwipsPerPixel, 6585 / TwipsPerPixel);
    setFont(WindowFont());

    Text1 = new MultiTextBox(this);
    Text1->setLocked(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetFixedPitch(*Text1, FixedPitchFont(QStringLiteral("Courier New"), 9));
    cmdPrint = new CommandButton(QStringLiteral("Print Data"), this);
    cmdClipboard = new CommandButton(QStringLiteral("Copy Data"), this);
    cmdClipboard->setToolTip(QStringLiteral(" Copy modeling data to Windows Clipboard. "));
    cmdComparePLCPredictions = new CommandButton(QStringLiteral("Compare Predictions from PLC Code to Zolt"), this);
    cmdClose = new CommandButton(QStringLiteral("Close"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClipboard);
    buttons->addWidget(cmdComparePLCPredictions);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text1, 1);
    layout->addLayout(buttons);

    cmdPrint->Click.Connect([this] { cmdPrint_Click(); });
    cmdClipboard->Click.Connect([this] { cmdClipboard_Click(); });
    cmdComparePLCPredictions->Click.Connect([this] { cmdComparePLCPredictions_Click(); });
    cmdClose->Click.Connect([this] { reject(); }); // also Escape: the dialog's Cancel

    // The dataset goes to the program's current printer, without a choice
    // (only the PDF entry asks for its file).
    ChoosePrinter = [this](QPrinter& printer) { return PreparePrinter(printer, this); };
}

void frmShowBlock::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Form_Activate();
}

void frmShowBlock::Form_Activate()
{
    Text1->setText(QString::fromStdString(UnitBlockDatasetText(K, m_block)));
}

QStringList frmShowBlock::PrintLines() const
{
    QStringList lines{QString(), QString(), QString(),
                      QStringLiteral("  Zolt Model: ") + m_context.ModelFileName(),
                      QStringLiteral("        DATE: ") + LongDateUS(QDate::currentDate()),
                      QString(), QString()};
    lines += Text1->Text().split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return lines;
}

void frmShowBlock::cmdPrint_Click()
{
    QPrinter printer;
    if (!ChoosePrinter || !ChoosePrinter(printer))
        return;
    PrintOutput out(printer);
    QPainter painter;
    if (!out.Begin(painter)) {
        QorMsgBox(out.Problem().isEmpty() ? QStringLiteral("The dataset could not be printed: the printer \"")
                                                + printer.printerName() + QStringLiteral("\" did not start the document.")
                                          : QStringLiteral("The dataset could not be printed.\r\n\r\n") + out.Problem(),
                  16, QStringLiteral("Zolt Error:"));
        return;
    }
    const QFont font = FixedPitchFont(QStringLiteral("Courier New"), 10);
    painter.setFont(font);
    const QFontMetrics fm(font, &printer);
    const int lineHeight = fm.lineSpacing();
    const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    int y = fm.ascent();
    bool ok = true;
    for (const QString& line : PrintLines()) {
        if (y > pageHeight) {
            if (!printer.newPage()) {
                ok = false;
                break;
            }
            y = fm.ascent();
        }
        painter.drawText(0, y, line);
        y += lineHeight;
    }
    if (!ok) {
        // A page that could not be started: the document is not put in place.
        printer.abort();
        painter.end();
    }
    if (!ok || !out.End(painter))
        QorMsgBox(out.Problem().isEmpty() ? QStringLiteral("The dataset could not be printed completely on \"")
                                                + printer.printerName() + QStringLiteral("\".")
                                          : QStringLiteral("The dataset could not be printed.\r\n\r\n") + out.Problem(),
                  16, QStringLiteral("Zolt Error:"));
}

void frmShowBlock::cmdClipboard_Click()
{
    // The boxes hand their lines back with LF alone; the spreadsheet form is
    // built from the dataset and the analysis with CR LF line ends.  The
    // analysis text loses its outer blanks there, not its line breaks.
    auto crlf = [](QString t) {
        return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    };
    const std::string text = UnitBlockClipboardText(K, m_block, crlf(Text1->Text()).toStdString(), HasAuxTuning(K),
                                                    crlf(m_context.AnalysisText()).toStdString());
    QClipboard* clip = QApplication::clipboard();
    clip->clear();
    clip->setText(QString::fromStdString(text));
    const bool usLocale = (DecimalSep.empty() || DecimalSep == ".") && (ThousandsSep.empty() || ThousandsSep == ",");
    StdMsgBox(usLocale ? QStringLiteral("Data copied to clipboard in format compatible with spreadsheets.")
                       : QStringLiteral("Data copied to Windows Clipboard in US-Decimal format."),
              64, QStringLiteral("Zolt:"));
}

void frmShowBlock::cmdComparePLCPredictions_Click()
{
    QString unmet;
    if (!m_context.ComparableGasMethod())
        unmet = QStringLiteral("* Redlich-Kwong used for gas compressibility Factors!");
    else if (K.NumStages != 1 && K.NumStages != 2)
        unmet = QStringLiteral("* Numbers of stages is 1, or 2.");
    if (!unmet.isEmpty()) {
        StdMsgBox(QStringLiteral("Compare PLC Code vs. Zolt doable only if:") + CRLF + CRLF + unmet + CRLF + CRLF
                      + QStringLiteral("Contact Qor for additional support."),
                  48, QStringLiteral("Zolt Warning:"));
        return;
    }
    if (ShowComparison)
        ShowComparison();
    Form_Activate();
}

} // namespace zolt

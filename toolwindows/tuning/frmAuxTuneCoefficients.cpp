#include "toolwindows/tuning/frmAuxTuneCoefficients.h"

#include "foundation/QorMsgBox.h"
#include "foundation/core/ValueText.h"
#include "kernel/Kernel.h"
#include "platform/FlexCells.h"
#include "toolwindows/ToolGrid.h"
#include "toolwindows/tuning/ConstraintRules.h"
#include "platform/ScreenFit.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace zolt {

namespace {
constexpr int YesNo = 4, AnswerYes = 6, Exclamation = 48;
constexpr int TuneRows = 7, TuneCols = 8;
const QColor DarkRed(0x80, 0, 0);
} // namespace

frmAuxTuneCoefficients::frmAuxTuneCoefficients(Kernel& K, QWidget* owner)
    : QDialog(owner), m_kernel(K), m_grid(this, 12, 9)
{
    SetUpToolDialog(*this, QStringLiteral("frmAuxTuneCoefficients"), QStringLiteral("Auxiliary Tuning Equations"),
                    owner);
    MSFlexGrid1 = &m_grid.Flex();
    m_grid.EnableClipboard();
    m_grid.Typed = [this] { SetModelChanged(); };
    m_grid.Paste = [this](const QString& text) { return PasteTuningBlock(text); };

    auto* lay = new QVBoxLayout(this);
    int next = 0;
    auto label = [&](const QString& text, bool red = false, bool centredBold = false) {
        Label& l = Label1.Add(next++, new Label(text, this));
        l.setWordWrap(true);
        if (red)
            l.setForeColor(DarkRed);
        if (centredBold) {
            QFont f = l.font();
            f.setBold(true);
            l.setFont(f);
            l.setAlignment(Qt::AlignCenter);
        }
        lay->addWidget(&l);
    };
    label(QStringLiteral("Enter the coefficients for Auxiliary Tuning Adjustments to your Zolt Models. These will "
                         "always be applied, even if internal tune options are set to No Tuning."));
    label(QStringLiteral("Auxiliary Tuning Functions of form:  a0 + a1 * Ratio + a2 * Ratio² + a3 * Ratio³"), true);
    label(QStringLiteral("b0 + b1 * S + b2 * S² + b3 * S³,    where S = CurrentRPM / RatedRPM"), true);

    MSFlexGrid& g = *MSFlexGrid1;
    {
        RedrawOff quiet(g);
        g.setRows(TuneRows + 1);
        g.setCols(TuneCols + 1);
        g.setFixedRows(1);
        g.setFixedCols(1);
        g.setFormatString(QStringLiteral(" |>a0|>a1|>a2|>a3|>b0|>b1|>b2|>b3"));
        g.setColWidth(0, 1000);
        for (int c = 1; c <= TuneCols; ++c) {
            g.setColWidth(c, 1350);
            g.setColAlignment(c, flexAlignRightCenter);
        }
        for (int r = 1; r <= 6; ++r)
            g.setTextMatrix(r, 0, QStringLiteral("Load Stg-%1").arg(r));
        g.setTextMatrix(7, 0, QStringLiteral("Unit Flow"));
        g.setToolTipText(QStringLiteral(" Press Control-V to paste data from Windows Clipboard into this table... "));
    }
    m_grid.FitToCells();
    lay->addWidget(&g);

    label(QStringLiteral("In general, this method should only be used to apply corrections if all other attempts "
                         "fail (such as correcting clearances, pocket volumes, valve geometry, etc.). Zolt limits the "
                         "amount of correction this method may make to +/-15%. Corrections outside of those limits "
                         "will be adjusted to the +/-15%."));
    label(QStringLiteral("To apply no corrections via this method, select the Reset button. All a0's and b0's will "
                         "become 1's and all other coefficients will become 0's."));
    label(QStringLiteral(" WARNING: Failure to cover the entire operating map with valid data from measured operating "
                         "points, or failure to review performance curves resulting from the inclusion of the above "
                         "Auxiliary Tuning Coefficients into your Zolt model can (and WILL likely) lead to SERIOUSLY "
                         "INCORRECT MODELS!"),
          true, true);
    label(QStringLiteral("CAUTION: Coefficients (a0..a3, b0..b3) that exceed +/-20 often indicate that the tuning "
                         "polynomial is NOT an ideal method for adjusting this unit's performance. Coefficients "
                         "(a2..a3, b2..b3) should be relatively small in value."),
          true, true);

    auto* buttons = new QHBoxLayout;
    Command2 = new CommandButton(QStringLiteral("Paste Clipboard Data"), this);
    Command1 = new CommandButton(QStringLiteral("Reset"), this);
    cmdClose = new CommandButton(QStringLiteral("Close"), this);
    for (CommandButton* b : {Command2, Command1, cmdClose}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->insertStretch(2);
    lay->addLayout(buttons);
    Command1->Click.Connect([this] { Command1_Click(); });
    Command2->Click.Connect([this] { Command2_Click(); });
    cmdClose->Click.Connect([this] { cmdClose_Click(); });
    // Wide enough for the whole table, tall enough for every note.
    setFixedSize(SizeForWidth(*this, ToPixels(12000)).expandedTo(QSize(ToPixels(12000), ToPixels(5010))));

    Form_Load();
}

void frmAuxTuneCoefficients::Form_Load()
{
    const AuxTuneData& a = m_kernel.Constraints.AuxTune(1);
    for (int r = 1; r <= TuneRows; ++r)
        for (int c = 1; c <= TuneCols; ++c)
            m_grid.Show(r, c, a.Row(r)(c - 1), GeneralText(a.Row(r)(c - 1)));
}

void frmAuxTuneCoefficients::Command1_Click()
{
    if (StdMsgBox(QStringLiteral("Reset all coefficients back to 1's and 0's?"), YesNo) != AnswerYes)
        return;
    RedrawOff quiet(*MSFlexGrid1);
    for (int r = 1; r <= TuneRows; ++r)
        for (int c = 1; c <= TuneCols; ++c)
            MSFlexGrid1->setTextMatrix(r, c, (c == 1 || c == 5) ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmAuxTuneCoefficients::Command2_Click()
{
    int key = 'V';
    m_grid.KeyDown(key, vbCtrlMask);
}

bool frmAuxTuneCoefficients::PasteTuningBlock(const QString& text)
{
    const TuningBlock block = ReadTuningBlock(text.toStdString());
    if (block.Kind == TuningBlockKind::NotABlock)
        return false;
    if (block.Kind == TuningBlockKind::Ignored)
        return true;
    if (block.Kind == TuningBlockKind::Bad) {
        QorMsgBox(QString::fromStdString(block.Problem) + QStringLiteral("\r\n\r\nNo coefficients were changed."),
                  Exclamation, QStringLiteral("Zolt Warning:"));
        return true;
    }
    RedrawOff quiet(*MSFlexGrid1);
    for (int k = 0; k < TuningBlockValues; ++k) {
        const float v = block.Values[static_cast<std::size_t>(k)];
        m_grid.Show(1 + k / TuneCols, 1 + k % TuneCols, v, GeneralText(v));
    }
    return true;
}

void frmAuxTuneCoefficients::cmdClose_Click()
{
    m_grid.Editor().Commit(true);
    AuxTuneData& a = m_kernel.Constraints.AuxTune(1);
    for (int r = 1; r <= TuneRows; ++r) {
        std::array<std::string, TuneCols> texts;
        bool empty = true;
        for (int c = 1; c <= TuneCols; ++c) {
            texts[static_cast<std::size_t>(c - 1)] = MSFlexGrid1->TextMatrix(r, c).toStdString();
            empty = empty && MSFlexGrid1->TextMatrix(r, c).trimmed().isEmpty();
        }
        // An untouched cell keeps every digit of the value it was shown with.
        a.Row(r) = AuxTuneRowFromCells(texts);
        if (!empty)
            for (int c = 1; c <= TuneCols; ++c)
                a.Row(r)(c - 1) = m_grid.Value(r, c);
    }
    done(QDialog::Accepted);
}

void frmAuxTuneCoefficients::keyPressEvent(QKeyEvent* e)
{
    // Escape presses no button: as the paste button it would put whatever
    // the clipboard holds over the current coefficient.  An open cell editor
    // takes its Escape itself (the entry is dropped).
    if (!SwallowEscape(e))
        QDialog::keyPressEvent(e);
}

} // namespace zolt

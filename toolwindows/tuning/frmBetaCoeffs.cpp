#include "toolwindows/tuning/frmBetaCoeffs.h"

#include "foundation/core/NumberText.h"
#include "kernel/Kernel.h"
#include "toolwindows/ToolGrid.h"
#include "toolwindows/tuning/CoefficientWindowsControls.h"

#include <QVBoxLayout>

namespace zolt {

using namespace CoefficientWindows;

namespace {
std::string Shown(float v) { return FormatUS(v, "###0.0000"); }
// Grid columns A..F and the coefficient slots they edit.
constexpr int Slots[7] = {0, 7, 8, 9, 1, 2, 3};
} // namespace

frmBetaCoeffs::frmBetaCoeffs(Kernel& K, std::function<QString()> stagesText, QWidget* owner)
    : QDialog(owner), m_kernel(K), m_stagesText(std::move(stagesText)), m_grid(this, 7, 7)
{
    cmdClose = CurveMethodDialog(*this, QStringLiteral("frmBetaCoeffs"),
                                 QStringLiteral("Polynomial Coefficients for Emulation of Beta Curves"), owner,
                                 6660, 4830, QStringLiteral("#C0FFFF"));
    MSFlexGrid1 = &m_grid.Flex();
    m_grid.Typed = [this] { SetModelChanged(); };

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(8, 8, 8, 8);
    auto label = [&](int i, const QString& text, const QColor& color = QColor()) {
        Label& l = Label1.Add(i, new Label(text, this));
        l.setWordWrap(true);
        if (color.isValid())
            l.setForeColor(color);
        lay->addWidget(&l);
    };
    const QColor darkRed(0x80, 0, 0), darkBlue(0, 0, 0x80);
    label(BetaLabel::Heading, QStringLiteral("Enter the coefficients from the BETA Compressor Specification sheets:"));
    label(BetaLabel::VEFormat, QStringLiteral("In general, format for Vol. Eff. is:   A + B * T + C * T^2"), darkRed);
    label(BetaLabel::PowerFormat,
          QStringLiteral("In general, format for IHP/MMscfd is:   (D + E * R + F * R^2) * (Ts/Tb) * (Zs/Zb)"), darkRed);

    MSFlexGrid& g = *MSFlexGrid1;
    g.setRows(3);
    g.setCols(7);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setFormatString(QStringLiteral(" |>A|>B|>C|>D|>E|>F"));
    g.setTextMatrix(1, 0, QStringLiteral("Stage-1"));
    g.setTextMatrix(2, 0, QStringLiteral("Stage-2"));
    g.setColWidth(0, 850);
    for (int c = 1; c <= 6; ++c)
        g.setColWidth(c, 900);
    m_grid.FitToCells();
    lay->addWidget(&g);

    label(BetaLabel::SpeedNote,
          QStringLiteral("Note: This option will model the Beta curves at standard speed and temperature. User will "
                         "need to verify Beta's speed and temperature corrections match Zolt predictions."),
          darkBlue);
    label(BetaLabel::IssuesHeading, QStringLiteral("Known Issues with using this Method:"));
    const char* issues[] = {"1) In general, quadratic curvefits do not model generic effects of pulsations very well.",
                            "2) Effects of Pressure drops merged into general coefficients.",
                            "3) Valve Loss and Parasitic Loss horsepowers averaged and merged into coefficients.",
                            "4) Changes to hardware or operating ranges require re-evaluation of coefficients.",
                            "5) Load and Flow not independently calculated.",
                            "6) Cannot be easily used to predict cylinder efficiencies."};
    for (int i = BetaLabel::FirstIssue; i <= BetaLabel::LastIssue; ++i)
        label(i, QString::fromLatin1(issues[i - BetaLabel::FirstIssue]));
    lay->addWidget(cmdClose, 0, Qt::AlignRight);
    cmdClose->Click.Connect([this] { cmdClose_Click(); });
}

void frmBetaCoeffs::Form_Activate()
{
    const int stages = BetaStageRows(m_stagesText().toStdString());
    for (int s = 1; s <= stages; ++s) {
        const auto& mc = m_kernel.Unit(1).Stages(s).MethodCoef;
        for (int c = BetaCol::A; c <= BetaCol::F; ++c)
            m_grid.Show(s, c, mc(Slots[c]), Shown(mc(Slots[c])));
    }
    // The window stays loaded between openings: a row of a stage the unit
    // no longer has would show what an earlier unit left there, and Close
    // does not store it.
    for (int s = stages + 1; s < MSFlexGrid1->Rows(); ++s)
        for (int c = BetaCol::A; c <= BetaCol::F; ++c)
            MSFlexGrid1->setTextMatrix(s, c, QString());
}

void frmBetaCoeffs::cmdClose_Click()
{
    m_grid.Editor().Commit(true);
    const int stages = BetaStageRows(m_stagesText().toStdString());
    for (int s = 1; s <= stages; ++s) {
        auto& mc = m_kernel.Unit(1).Stages(s).MethodCoef;
        for (int c = BetaCol::A; c <= BetaCol::F; ++c)
            mc(Slots[c]) = m_grid.Value(s, c);
    }
    done(QDialog::Accepted); // hidden; the window stays loaded
}

} // namespace zolt

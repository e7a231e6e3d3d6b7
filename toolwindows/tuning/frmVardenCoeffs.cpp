/*
 * Edits the curve coefficients, the two slippage terms and the method choice for each stage of
 * unit 1. The constructor only builds the controls; Form_Activate fills them from the kernel, and
 * cmdClose_Click stores them. Slot 9 of MethodCoef holds both ST2 and the method, so it is decoded
 * on the way in and encoded on the way out. Three flags tell a method picked by the user from one
 * the loading code put into the list.
 */
#include "toolwindows/tuning/frmVardenCoeffs.h"

#include "foundation/core/NumberText.h"
#include "kernel/Kernel.h"
#include "toolwindows/ToolGrid.h"
#include "toolwindows/tuning/CoefficientWindowsControls.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zolt {

using namespace CoefficientWindows;

namespace {
// Fixed at eight decimals, so 0.01 appears as 0.01000000.
std::string Shown(float v) { return FormatUS(v, "###0.00000000"); }
const QColor DarkRed(0x80, 0, 0);
// Grid columns and the coefficient slots they edit.
constexpr int Slots[7] = {0, 1, 2, 3, 7, 8, 9};
} // namespace

frmVardenCoeffs::frmVardenCoeffs(Kernel& K, const QString& stagesText, QWidget* owner)
    : QDialog(owner), m_kernel(K), m_stages(PipelineStageRows(stagesText.toStdString())), m_grid(this, 12, 7)
{
    cmdClose = CurveMethodDialog(*this, QStringLiteral("frmVardenCoeffs"),
                                 QStringLiteral("Polynomial Coefficients for Implementation of VNR/Norvane Curves"), owner,
                                 9165, 4260, QStringLiteral("white"));
    MSFlexGrid1 = &m_grid.Flex();
    m_grid.Typed = [this] { SetModelChanged(); };

    auto label = [this](int i, const QString& text, bool red = false) {
        Label& l = Label1.Add(i, new Label(text, this));
        l.setWordWrap(true);
        if (red)
            l.setForeColor(DarkRed);
        return &l;
    };
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(8, 8, 8, 8);
    auto* methodRow = new QHBoxLayout;
    methodRow->addWidget(label(VnrLabel::MethodCaption,
                               QStringLiteral("Method for modeling VNR's Efficiency Factor Coefficients:")));
    Combo1 = new ComboBox(this);
    Combo1->AddItem(QStringLiteral("Method 1: Ec = a + b*CR + c*CR^2 + d*CR^3"));
    Combo1->AddItem(QStringLiteral("Method 2: CR^3 / Ec = a + b*CR + c*CR^2 + d*CR^3"));
    Combo1->AddItem(QStringLiteral("Method 3: CR = (a + b*Ec) / (1 + c*Ec + d*Ec^2)"));
    methodRow->addWidget(Combo1, 1);
    lay->addLayout(methodRow);
    // The text is a placeholder until Combo1_Click puts in the rating of the selected method.
    label(VnrLabel::Rating, QStringLiteral("L"), true)->setToolTipText(QStringLiteral(" CR = Compression Ratio "));
    lay->addWidget(&Label1(VnrLabel::Rating));
    label(VnrLabel::SlipFormat, QStringLiteral("The format for the Slippage Factor (Slip) is:   ST1  +  ST2 * CR"), true)
        ->setToolTipText(QStringLiteral(" ST1 and ST2 are usually between 0 and 0.05, inclusive. Often ST1=0 and "
                                        "ST2=0.01. "));
    lay->addWidget(&Label1(VnrLabel::SlipFormat));

    MSFlexGrid& g = *MSFlexGrid1;
    g.setRows(m_stages + 1);
    g.setCols(7);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setFormatString(QStringLiteral(" |>a|>b|>c|>d|>ST1|>ST2"));
    g.setTextMatrix(1, 0, QStringLiteral("Stg-1 ECs:"));
    // With one stage the grid has only rows 0 and 1, so there is no row 2 to name.
    if (m_stages > 1)
        g.setTextMatrix(2, 0, QStringLiteral("Stg-2 ECs:"));
    g.setColWidth(0, 850);
    for (int c = 1; c <= 6; ++c)
        g.setColWidth(c, 1325);
    m_grid.FitToCells();
    lay->addWidget(&g);

    lay->addWidget(label(VnrLabel::NotesHeading, QStringLiteral("Notes about this option:")));
    const char* notes[] = {"1) Uses a single curvefit to model valve losses, pressure drops and pulsations.",
                           "2) Effects of Pressure drops are merged into general coefficients.",
                           "3) Valve Loss and Parasitic Loss horsepowers averaged and merged into coefficients.",
                           "4) Changes to hardware or operating ranges require re-evaluation of coefficients.",
                           "5) Flow calculated, then Load via BHP/MM.",
                           "6) Not readily usable to predict individual cylinder efficiencies."};
    for (int i = VnrLabel::FirstNote; i <= VnrLabel::LastNote; ++i)
        lay->addWidget(label(i, QString::fromLatin1(notes[i - VnrLabel::FirstNote])));
    lay->addWidget(label(VnrLabel::RangesNote,
                         QStringLiteral("7) Note: 0<=ST1<=0.05; 0<=ST2<=0.03; and 0.35<=Ec<=1.00; 1.0<CR<=4.0.")));
    lay->addWidget(cmdClose, 0, Qt::AlignRight);

    Combo1->Click.Connect([this] {
        // Form_Activate moves the list as well; only a click outside it counts as the user's
        // choice.
        if (!m_activating)
            m_methodChosen = true;
        Combo1_Click();
    });
    cmdClose->Click.Connect([this] { cmdClose_Click(); });
}

// Refills the grid from the kernel on each call, so entries not yet stored are replaced and an
// earlier method choice is forgotten.
void frmVardenCoeffs::Form_Activate()
{
    UnitData& U = m_kernel.Unit(1);
    m_activating = true;
    for (int s = 1; s <= std::min(m_stages, 6); ++s) {
        const auto& mc = U.Stages(s).MethodCoef;
        // Stops at ST1, because the raw value of slot 9 is not a plain ST2.
        for (int c = VnrCol::a; c <= VnrCol::ST1; ++c)
            m_grid.Show(s, c, mc(Slots[c]), Shown(mc(Slots[c])));
        float st2 = 0;
        const PipelineMethod m = DecodePipelineMethod(mc(9), st2);
        m_shownMethods[static_cast<std::size_t>(s - 1)] = m;
        // Runs for each stage in turn, so the list ends up showing the last stage's method.
        Combo1->setListIndex(static_cast<int>(m));
        // Called directly, so the rating is right even if setting the same index again raises no
        // click.
        Combo1_Click();
        m_grid.Show(s, VnrCol::ST2, st2, Shown(st2));
    }
    m_activating = false;
    m_activated = true;
    m_methodChosen = false;
}

void frmVardenCoeffs::Combo1_Click()
{
    static const char* const ratings[] = {"Standard Method (Good)", "Advanced Method (Often Better)",
                                          "Advanced Method (Often Even Better)"};
    const int i = Combo1->ListIndex();
    // Without a selection the index is -1, and the caption stays as it is.
    if (i >= 0 && i <= 2)
        Label1(VnrLabel::Rating).setCaption(QString::fromLatin1(ratings[i]));
}

void frmVardenCoeffs::cmdClose_Click()
{
    // Brings a number still being typed into its cell before the table is read.
    m_grid.Editor().Commit(true);
    UnitData& U = m_kernel.Unit(1);
    // A method chosen here goes to every stage; without a choice each stage
    // keeps its own (the list shows the last stage's, and looking at the
    // window must not hand it to the others).
    const auto method = static_cast<PipelineMethod>(std::clamp(Combo1->ListIndex(), 0, 2));
    // If stage 1 has Method 1 and stage 2 Method 3, closing untouched keeps both, while picking
    // Method 2 gives it to both. Without an earlier Form_Activate no methods were loaded, so the
    // list's entry is used.
    const bool own = m_activated && !m_methodChosen;
    for (int s = 1; s <= std::min(m_stages, 6); ++s) {
        auto& mc = U.Stages(s).MethodCoef;
        for (int c = VnrCol::a; c <= VnrCol::ST1; ++c)
            mc(Slots[c]) = m_grid.Value(s, c);
        mc(9) = EncodePipelineMethod(m_grid.Value(s, VnrCol::ST2),
                                     own ? m_shownMethods[static_cast<std::size_t>(s - 1)] : method);
    }
    static constexpr float identity[8] = {1, 0, 0, 0, 1, 0, 0, 0};
    // Closing overwrites these eight values whatever was edited: 1 and 5 become 1, the others 0.
    // The kernel's index starts at 1, the array's at 0.
    for (int i = 1; i <= 8; ++i)
        m_kernel.VardenCoefs(i) = identity[i - 1];
    done(QDialog::Accepted);
}

} // namespace zolt

/*
 * Lets the user edit six coefficients for each of five stages of unit 1 in a grid. The constructor
 * builds the window and ends by copying the kernel's MethodCoef values into the cells. Typing and
 * Reset then change only the grid, and cmdClose_Click is the one place here that writes the cells
 * back to the kernel. Leaving by any other way therefore stores nothing.
 */
#include "toolwindows/tuning/frmPercentSS.h"

#include "foundation/QorMsgBox.h"
#include "foundation/core/ValueText.h"
#include "kernel/Kernel.h"
#include "platform/FlexCells.h"
#include "toolwindows/ToolGrid.h"
#include "toolwindows/tuning/CoefficientWindowsControls.h"
#include "platform/ScreenFit.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zolt {

using namespace CoefficientWindows;

namespace {
// Sizes the grid and bounds the load, reset and store loops alike, so all five stages are read and
// written whatever the unit's own stage count.
constexpr int SideStreamStages = 5;
constexpr int YesNo = 4, AnswerYes = 6;
} // namespace

frmPercentSS::frmPercentSS(Kernel& K, QWidget* owner) : QDialog(owner), m_kernel(K), m_grid(this, 12, 9)
{
    SetUpToolDialog(*this, QStringLiteral("frmPercentSS"), QStringLiteral("Coefficients for Variable SS Percentages"),
                    owner);
    setFixedWidth(ToPixels(9225));
    setMinimumHeight(ToPixels(4005));
    FixedBorder(*this);
    MSFlexGrid1 = &m_grid.Flex();
    m_grid.EnableClipboard();
    // The callback is looked up when a key is typed, not now, so a SetModelChanged assigned after
    // construction is still the one called.
    m_grid.Typed = [this] { SetModelChanged(); };

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(8, 8, 8, 8);
    // Adds each label to the layout at once, so the order of the calls is the order on screen.
    auto label = [&](int i, const QString& text, bool red = false) {
        Label& l = Label1.Add(i, new Label(text, this));
        l.setWordWrap(true);
        if (red)
            l.setForeColor(QColor(0x80, 0, 0));
        lay->addWidget(&l);
    };
    label(SSLabel::Heading, QStringLiteral("Enter the coefficients for Percentage SS Change. Results clipped as "
                                           "fractions to 0.00 to 0.99)."));
    label(SSLabel::Function, QStringLiteral("SS Percentage Function of form:  a0 + a1 * P + a2 * T + b0 * P * T + "
                                            "b1 * P^2 + b2 * T^2        (P is psiA and T in degR)"),
          true);
    // The rational form as the solver evaluates it: b1 goes with T, b2 with P.
    label(SSLabel::RationalForm, QStringLiteral("NOTE: If b0 = 0, then the following is used:  (a0 + a1 * P + a2 * T) "
                                                "/ (1 + b1 * T + b2 * P)"),
          true);
    label(SSLabel::Source, QStringLiteral("Curvefit P vs. T vs. Dropout (as fraction) results from Zolt Thermo, using "
                                          "key input gases per stage."));

    MSFlexGrid& g = *MSFlexGrid1;
    // Row 0 holds the headings, so row s belongs to stage s: five stages make six rows.
    g.setRows(SideStreamStages + 1);
    g.setCols(7);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setFormatString(QStringLiteral(" |a0|a1|a2|b0|b1|b2"));
    g.setColWidth(0, 900);
    for (int c = 1; c <= 6; ++c) {
        g.setColWidth(c, 1300);
        g.setColAlignment(c, flexAlignRightCenter);
    }
    for (int s = 1; s <= SideStreamStages; ++s)
        g.setTextMatrix(s, 0, QStringLiteral("Stage-%1").arg(s));
    m_grid.FitToCells();
    lay->addWidget(&g);
    label(SSLabel::Restrictions, QStringLiteral("Restrictions: no NIST method, no VNR or BETA methods. To use this "
                                                "method, flag SSIn/SSOut volume with a '-1000'."));
    auto* buttons = new QHBoxLayout;
    Command1 = new CommandButton(QStringLiteral("Reset"), this);
    cmdClose = new CommandButton(QStringLiteral("Close"), this);
    for (CommandButton* b : {Command1, cmdClose}) {
        // Without this, Qt lets Enter press a push button of a dialog, and here that could reset
        // or close.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->insertStretch(1);
    lay->addLayout(buttons);
    Command1->Click.Connect([this] { Command1_Click(); });
    cmdClose->Click.Connect([this] { cmdClose_Click(); });

    // Comes last because it writes into cells that exist only once the rows and columns are set.
    Form_Load();
}

void frmPercentSS::Form_Load()
{
    for (int s = 1; s <= SideStreamStages; ++s) {
        const auto& mc = m_kernel.Unit(1).Stages(s).MethodCoef;
        // The grid column doubles as the MethodCoef index, so SSCol must keep matching the
        // kernel's slots.
        for (int c = SSCol::a0; c <= SSCol::b2; ++c)
            m_grid.Show(s, c, mc(c), GeneralText(mc(c)));
    }
}

void frmPercentSS::Command1_Click()
{
    if (StdMsgBox(QStringLiteral("Reset all coefficients backs to 0's?"), YesNo) != AnswerYes)
        return;
    RedrawOff quiet(*MSFlexGrid1);
    for (int s = 1; s <= SideStreamStages; ++s)
        for (int c = SSCol::a0; c <= SSCol::b2; ++c)
            MSFlexGrid1->setTextMatrix(s, c, QStringLiteral("0"));
}

void frmPercentSS::keyPressEvent(QKeyEvent* e)
{
    // QDialog would reject on Escape, so a swallowed key must not reach it.
    if (!SwallowEscape(e))
        QDialog::keyPressEvent(e);
}

void frmPercentSS::cmdClose_Click()
{
    // A number still open in the cell editor would otherwise be missed by the loop below.
    m_grid.Editor().Commit(true);
    for (int s = 1; s <= SideStreamStages; ++s) {
        // Must stay a reference: the assignments would otherwise change a copy.
        auto& mc = m_kernel.Unit(1).Stages(s).MethodCoef;
        for (int c = SSCol::a0; c <= SSCol::b2; ++c)
            mc(c) = m_grid.Value(s, c);
    }
    done(QDialog::Accepted);
}

} // namespace zolt

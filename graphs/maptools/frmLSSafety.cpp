/*
 * Rates each cell of a pressure region for one load step or for all of them together, over a set
 * of suction temperature combinations. The constructor adds this map's own controls to the common
 * region window, and the overrides supply what the frame needs for an update: the load step count,
 * the temperature combinations, a prepared kernel and the sweep itself. Sweep fills m_cells and
 * m_total, and CellLook turns both into the look of a cell. Region, Combos and LSCount therefore
 * have to be set before Sweep is called.
 */
#include "graphs/maptools/frmLSSafety.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "foundation/QorMsgBox.h"
#include "graphs/maptools/frmMapToolControls.h"
#include "kernel/Kernel.h"

namespace zolt {

using namespace MapTools;

frmLSSafety::frmLSSafety(const Kernel& k, MapToolContext ctx, QWidget* owner)
    : RegionWindowFrame(k, std::move(ctx), QStringLiteral("frmLSSafety"), owner)
{
    setWindowTitle(QStringLiteral("Map of Safety of an Individual Load Step, or All Load Steps Combined"));
    lblGraphCaption->setCaption(QStringLiteral("Plot of Possible Safety Issues at Various Combinations of Pressures, "
                                               "Speeds, and Temperatures. (Underloading Ignored)"));
    Combo3 = new ComboBox(this);
    Label3.Add(SafetyCaption::LSToUse, new Label(QStringLiteral("LS to Use:"), this));
    chkUseTsAverage = new CheckBox(QStringLiteral("Use avg Ts per stage"), this);
    chkUseTsAverage->setToolTip(
        QStringLiteral(" If unchecked, stages 1 & 2 use 9 combinations of Max. Average, and Min Ts. "));
    chkIgnoreOverloading = new CheckBox(QStringLiteral("Ignore Overloading"), this);
    chkIgnoreOverloading->setToolTip(
        QStringLiteral(" Default=Checked. Ignore overload as cause of unsafe operations and only use Rod Loads, Pin "
                       "Non-reversals, High Td, Low Vol. Eff., etc. limitations. "));
    chkIncSensitivity = new CheckBox(QStringLiteral("Increased Sensitivity"), this);
    Frame1 = new Frame(QStringLiteral("Legend"), this);
    Text2 = new MultiTextBox(this);
    Text2->setLocked(true);
    Text2->setText(QStringLiteral("U=Undefined, X=Pin non-reversals, C=CrankPin Forces, R=Rod loads, O=Overload, P=High "
                                  "Pd, T=High Td, L=Limits exceeded, B=BlowThru, and V=Low Vol. Eff.\r\n"));
    Text2->setMaximumHeight(70);
    const std::tuple<int, const char*, const char*, const char*> legend[] = {
        {RegionLegend::Low, "rgb(0,255,0)", "Ideal", " Load Step(s) good for all speeds and temperatures reviewed. "},
        {RegionLegend::Middle, "rgb(255,255,0)", "Caution",
         " Some Load Step(s) unsafe for some speeds and temperatures reviewed. "},
        {RegionLegend::High, "rgb(255,0,0)", "Unsafe", " Load Step(s) unsafe for all speeds and temperatures reviewed. "},
    };
    auto* box = new QGridLayout(Frame1);
    box->addWidget(Text2, 0, 0);
    int row = 1;
    // The orange square has no caption of its own: it is the other caution
    // colour and stands beside the yellow one, before "Caution".
    Label5.Add(RegionLegend::Other, new Label(QString(), this));
    Label5(RegionLegend::Other).setFixedSize(16, 12);
    Label5(RegionLegend::Other).setStyleSheet(QStringLiteral("background-color: rgb(255,128,0)"));
    Label5(RegionLegend::Other).setToolTip(QStringLiteral(" Caution: Some Load Steps have liquid issues or BlowThru issues. "));
    for (const auto& [i, colour, caption, tip] : legend) {
        Label5.Add(i, new Label(QString(), this));
        Label5(i).setFixedSize(16, 12);
        Label5(i).setStyleSheet(QStringLiteral("background-color: ") + QString::fromLatin1(colour));
        Label4.Add(i, new Label(QString::fromLatin1(caption), this));
        Label4(i).setToolTip(QString::fromLatin1(tip));
        auto* pair = new QHBoxLayout;
        pair->addWidget(&Label5(i));
        if (i == RegionLegend::Middle)
            pair->addWidget(&Label5(RegionLegend::Other));
        pair->addWidget(&Label4(i));
        pair->addStretch();
        box->addLayout(pair, row++, 0);
    }

    auto* extra = new QVBoxLayout;
    auto* choice = new QHBoxLayout;
    choice->addWidget(&Label3(SafetyCaption::LSToUse));
    choice->addWidget(Combo3, 1);
    extra->addLayout(choice);
    extra->addWidget(chkUseTsAverage);
    extra->addWidget(chkIgnoreOverloading);
    extra->addWidget(chkIncSensitivity);
    extra->addWidget(Frame1);

    // The list index doubles as the load step choice: 0 stands for all load steps and 1 for the
    // first entry after it. The max turns "nothing selected" (-1) into 0.
    Combo3->Click.Connect([this] {
        m_lsToUse = std::max(0, Combo3->ListIndex());
        ClearGrid();
    });
    chkIgnoreOverloading->Click.Connect([this] {
        m_ignoreOverloading = chkIgnoreOverloading->Value() == vbChecked;
        InputsChanged();
    });
    chkIncSensitivity->Click.Connect([this] { InputsChanged(); });
    chkUseTsAverage->Click.Connect([this] {
        // Putting the tick back below can raise Click again; the flag makes that nested call
        // return before it asks a second time.
        if (m_askingTs)
            return;
        // With an update already due there is no current plot to lose, so the question is left
        // out.
        if (NeedsUpdate) {
            InputsChanged();
            return;
        }
        if (QorMsgBox(QStringLiteral("If you change temperature usage, you will need to re-run Update Plot."), 1) == 1) {
            InputsChanged();
            return;
        }
        // Any answer but 1 undoes the click: a box just ticked is unticked again, and the plot
        // stays valid for the setting it was made with.
        m_askingTs = true;
        chkUseTsAverage->setValue(chkUseTsAverage->Value() == vbChecked ? vbUnchecked : vbChecked);
        m_askingTs = false;
    });

    // Combo3 is filled after the region boxes, before the pockets' note.
    LoadFrame(extra, [this] {
        Combo3->AddItem(QStringLiteral("All Load Steps"));
        for (const QString& item : m_ctx.LoadStepItems)
            Combo3->AddItem(item);
        // Without item texts from the context, the steps are listed as plain numbers from 1 to
        // NumLoadSteps, which keeps index and load step equal.
        if (m_ctx.LoadStepItems.isEmpty())
            for (int ls = 1; ls <= K.NumLoadSteps; ++ls)
                Combo3->AddItem(QString::number(ls));
        // Starts on the first single load step: with 7 entries min(1, 6) gives 1. If "All Load
        // Steps" is the only entry, min(1, 0) falls back to index 0.
        Combo3->setListIndex(std::min(1, Combo3->ListCount() - 1));
    });
}

int frmLSSafety::LoadStepCount()
{
    return m_lsToUse != 0 ? 1 : SelectedLoadSteps(K);
}

// Uses the frame's own choice of combinations unless averaging is ticked. Averaging needs a
// confirmation first, and any answer but 6 returns false before Combos or QuickRun is changed.
bool frmLSSafety::ChooseCombos()
{
    if (chkUseTsAverage->Value() != vbChecked)
        return RegionWindowFrame::ChooseCombos();
    if (QorMsgBox(QStringLiteral("Failure to review temperature combinations may lead to misleading plots. Continue?"),
                  4) != 6)
        return false;
    Combos = AveragedTsCombos(K.Unit(1), K.NumStages);
    QuickRun = true;
    return true;
}

// Locked during a sweep because a click on Combo3 changes m_lsToUse and clears the grid, while the
// other box decides which combinations apply.
void frmLSSafety::SweepControls(bool enabled)
{
    chkUseTsAverage->setEnabled(enabled);
    Combo3->setEnabled(enabled);
}

// The tick is read here and not kept in a member, so a change takes effect only when a base kernel
// is next prepared.
void frmLSSafety::PrepareBase(Kernel& base)
{
    // The tightened limits live only in the map's own copy of the kernel.
    if (chkIncSensitivity->Value() == vbChecked)
        ApplyIncreasedSensitivity(base);
}

// Evaluates the whole region into m_cells. Results and total are reset together, since CellLook
// judges each cell against m_total and the two must come from the same combinations and load step
// count.
SweepOutcome frmLSSafety::Sweep(const Kernel& base, CellsDone& done, const SweepOptions& options)
{
    m_cells.assign(RegionCells, SafetyCell{});
    m_total = SafetyTotal(Region, Combos.Count, LSCount);
    m_ignoreOverloading = chkIgnoreOverloading->Value() == vbChecked;
    SafetyOptions o;
    o.LoadStep = m_lsToUse;
    // Holds the member's address and not a copy of its value, so the window has to outlive the
    // evaluation.
    o.IgnoreOverloading = &m_ignoreOverloading;
    const SweepRegion region = Region;
    const TsCombos combos = Combos;
    // The span has a fixed extent, so m_cells must hold exactly RegionCells elements, as the
    // assign above ensures. The lambda refers to the local region, combos and options by reference
    // and must not be called after this method returns. StopRequested goes into each evaluation by
    // address, so its current value can be read there.
    return SweepRegionCells(base, region, std::span<SafetyCell, RegionCells>(m_cells.data(), RegionCells), done,
                            [&](Kernel& k, float ps, float pd) {
                                return EvaluateSafetyCell(k, region, combos, ps, pd, o, &StopRequested);
                            },
                            options);
}

// The index isn't checked: it must lie between 0 and RegionCells - 1, and Sweep must have sized
// m_cells first.
RegionCellLook frmLSSafety::CellLook(int index) const
{
    return SafetyCellLook(m_cells[static_cast<std::size_t>(index)], m_total);
}

// Nothing to finish, whichever way the sweep ended: m_cells and m_total stay as they are for
// CellLook.
void frmLSSafety::SweepEnded(bool) {}

} // namespace zolt

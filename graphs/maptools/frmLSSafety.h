#pragma once
// "Map of Safety of an Individual Load Step, or All Load Steps Combined":
// over a region, whether a chosen load step, or the selected load steps
// together, run without breaking a limit at every temperature combination
// and speed, with the most serious status letter of each cell.
#include "graphs/maptools/RegionWindowFrame.h"

namespace zolt {

class frmLSSafety : public RegionWindowFrame {
public:
    frmLSSafety(const Kernel& K, MapToolContext ctx, QWidget* owner = nullptr);

    ComboBox* Combo3 = nullptr;     //!< "All Load Steps", then each load step
    CheckBox* chkUseTsAverage = nullptr;
    CheckBox* chkIgnoreOverloading = nullptr;
    CheckBox* chkIncSensitivity = nullptr;
    Frame* Frame1 = nullptr;
    MultiTextBox* Text2 = nullptr;
    ControlArray<Label> Label4;     //!< legend texts
    ControlArray<Label> Label5;     //!< MapTools::RegionLegend squares

    const std::vector<SafetyCell>& Cells() const { return m_cells; }
    int LSToUse() const { return m_lsToUse; }

protected:
    int LoadStepCount() override;
    bool ChooseCombos() override;
    void SweepControls(bool enabled) override;
    void PrepareBase(Kernel& base) override;
    SweepOutcome Sweep(const Kernel& base, CellsDone& done, const SweepOptions& options) override;
    RegionCellLook CellLook(int index) const override;
    void SweepEnded(bool stopped) override;

private:
    int m_lsToUse = 1;
    float m_total = 0;
    std::atomic<bool> m_ignoreOverloading{false};
    std::vector<SafetyCell> m_cells;
    bool m_askingTs = false;
};

} // namespace zolt

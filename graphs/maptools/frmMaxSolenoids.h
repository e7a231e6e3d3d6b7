#pragma once
// "Table of Max Solenoids to Engage (Activate) at One Time": over a region,
// the most unloading solenoids that switch at once when the controller moves
// between neighbouring safe load steps (in load order), and the number of
// solenoids the unit needs.
#include <memory>

#include "graphs/maptools/RegionWindowFrame.h"

namespace zolt {

class frmMaxSolenoids : public RegionWindowFrame {
public:
    frmMaxSolenoids(const Kernel& K, MapToolContext ctx, QWidget* owner = nullptr);

    Frame* Frame1 = nullptr;
    ControlArray<Label> Label4; //!< MapTools::SolenoidText
    ControlArray<Label> Label5; //!< MapTools::RegionLegend squares
    Label* lblMaxSolenoids = nullptr;
    Label* lblTotalSolenoidsUsed = nullptr;
    Label* Label6 = nullptr;
    Label* lblToPDF = nullptr;

    const std::vector<float>& CellSolenoids() const { return m_cells; }
    float MaxEngaged() const { return m_maxEngaged; }
    //! Activation: the caption with the model's suction temperatures.
    void Form_Activate();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    int LoadStepCount() override;
    SweepOutcome Sweep(const Kernel& base, CellsDone& done, const SweepOptions& options) override;
    RegionCellLook CellLook(int index) const override;
    void CellShown(int index) override;
    void SweepEnded(bool stopped) override;
    void GridCleared() override;

private:
    std::vector<float> m_cells;
    float m_maxEngaged = 0;
};

} // namespace zolt

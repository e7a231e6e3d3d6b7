#pragma once
// "Unit Usability Report:": over 0 .. the cylinders' working-pressure
// limits, where the unit carries its load at the top of its speed range,
// needs some unloading, cannot run safely, or blows gas through; the unit's
// operating range is outlined on the finished map.  The map runs on its own
// kernel copy with clipping off and the pressure limits widened to the
// field, so the program's kernel keeps its own values.
#include "graphs/maptools/MapWindowFrame.h"

namespace zolt {

class frmUnitUsabilityMap : public MapWindowFrame {
public:
    frmUnitUsabilityMap(const Kernel& K, MapToolContext ctx, QWidget* owner = nullptr);

    ControlArray<Label> Label1; //!< MapTools::UsabilityNote
    Label* Label3 = nullptr;

    void GenerateUsabilityMap();
    void Picture2_MouseMove(double x, double y);

protected:
    std::int32_t EvaluateCell(Kernel& k, float ps, float pd) const override;
    void DrawCell(Canvas& c, const ScaleMap& s, float ps, float pd, std::int32_t result) const override;
    void SweepControls(bool enabled) override;
    void AfterSweep(Canvas& c, const ScaleMap& s) override;

private:
    MapRegion m_range; //!< the unit's operating range
    float m_speed = 0;
};

} // namespace zolt

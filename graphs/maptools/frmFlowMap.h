#pragma once
// "Zolt's Flow Map": over the unit's operating ranges, where some load step
// at some speed delivers the target flow, or where every flow between the
// lowest and the highest can be delivered.
#include "graphs/maptools/MapWindowFrame.h"

namespace zolt {

class frmFlowMap : public MapWindowFrame {
public:
    frmFlowMap(const Kernel& K, MapToolContext ctx, QWidget* owner = nullptr);

    ComboBox* Combo1 = nullptr; //!< resolution
    ComboBox* Combo2 = nullptr; //!< MapTools::PlotType
    ComboBox* Combo3 = nullptr; //!< closeness
    TextBox* txtTargetFlow = nullptr;
    Label* Label4 = nullptr;
    Label* Label5 = nullptr;
    Label* Label6 = nullptr;
    Label* Label7 = nullptr;
    Label* Label8 = nullptr;
    Label* Label10 = nullptr;
    ControlArray<Label> Label1;    //!< MapTools::FlowNote
    ControlArray<Label> Label3;    //!< MapTools::FlowCaption
    ControlArray<Label> lblLegend; //!< MapTools::Legend

    int CellsPerAxis() const { return m_n; }
    float Closeness() const { return m_closeness; }

    void GenerateFlowMap();
    //! The read-outs at a point (psig) of the plot.
    void Picture2_MouseMove(double x, double y);
    void Picture2_MouseDown(double x, double y);

protected:
    std::int32_t EvaluateCell(Kernel& k, float ps, float pd) const override;
    void DrawCell(Canvas& c, const ScaleMap& s, float ps, float pd, std::int32_t result) const override;
    void SweepControls(bool enabled) override;
    void Activated() override;

private:
    void PlotTypeChanged();
    //! Clears a map drawn for another target flow or closeness than the
    //! window now shows.
    void ForgetMapOfOtherInput();
    TargetFlowOutcome ReadOut(double x, double y);
    TargetFlowRequest Search(float ps, float pd, float target) const;

    int m_n = 25;
    float m_closeness = 0.02f;
    int m_sweepType = 0;
    float m_target = 0;        //!< of the running sweep
    float m_sweepCloseness = 0; //!< of the running sweep
    //! What the map on the plot was drawn for: its plot type (-1 none) and
    //! its target flow or closeness.
    int m_shownType = -1;
    float m_shownInput = 0;
    TargetFlowOutcome m_lastMet;
};

} // namespace zolt

#pragma once
// Choosing the load step at the operating point from the rows that the
// kernel's run of every selected load step left in LoadStepResults.
//
// Both choices are pure: the caller first puts the point into the kernel and
// runs RunAllLoadSteps (with clipping switched off for the automatic choice),
// then asks here.  They never run the kernel themselves.
#include <vector>

namespace zolt {

class Kernel;

//! Pages of the plot selector above the performance plot.
enum PlotTab { PlotPsLoad = 0, PlotPsFlow = 1, PlotPdLoad = 2, PlotPdFlow = 3, PlotMap = 4, PlotPoints = 5 };

//! What the y axis of the plot shows: the values written at its top and its
//! bottom (as displayed, flows with the flow display multiplier applied).
struct PlotAxis {
    int Tab = PlotPsLoad;
    float Top = 0;
    float Bottom = 0;
    //! An axis with no extent (before the first drawing) locates nothing.
    bool Flat() const { return Top == Bottom; }
    //! Flow pages are the odd ones.
    bool ShowsFlow() const { return Tab % 2 == 1; }
};

//! The value under a pick at pixel row pickY of a plot heightPx pixels high;
//! 0 on pages without curves.
float PlotValueAtPick(const PlotAxis& axis, float pickY, float heightPx);

//! Manual mode: the ticked load step whose load (load pages) or flow (flow
//! pages) lies nearest to `atPick`, the value under the cross-hair.  Ties go
//! to the lower number.  On flow pages a load step more than 0.5 % above the
//! rated product (rated power x torque fraction) never wins, and its flow is
//! compared in display units (x flowAdj), as the axis shows it.
//! ticked[k - 1] tells whether load step k is active.  -1 when none qualifies
//! or the axis is flat.
int PickLoadStepAtPlot(const Kernel& K, const std::vector<bool>& ticked, const PlotAxis& axis, float atPick,
                       float flowAdj);

//! Automatic fallback: the highest-numbered ticked load step with a positive
//! load, a flow not below 0, no limit bit but low volumetric efficiency and a
//! load below 1.2 x the rated product; -1 when none qualifies.  It is made
//! from the rows alone, so the page the plot shows (and whether its axis
//! was drawn) moves nothing.
int AutoSelectLoadStep(const Kernel& K, const std::vector<bool>& ticked);

} // namespace zolt

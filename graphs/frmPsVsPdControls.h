#pragma once
// Control indices of the plot choice of the suction-versus-discharge page.

namespace zolt::PsVsPd {

//! Option1(i): what the map page draws.
struct Choice {
    enum : int { LoadCurves = 0, LoadStepCurves = 1, FlowMaps = 2 };
};
//! Label5(i): the note under the flow maps' option.
struct FlowNote {
    enum : int { TakesAwhile = 0 };
};
//! PsPdMapMode values the choice leaves.
struct Mode {
    enum : int { SelectedLoadStep = 0, EveryActiveLoadStep = 1, OneLoadStep = 2 };
};

} // namespace zolt::PsVsPd

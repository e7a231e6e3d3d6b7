#pragma once
// The load-step definitions beside the performance plot (one line per
// cylinder: each end's clearance in the load step and its open devices or
// "End Deact."), the help buttons of the Load Steps tab, and the choice of the
// load step shown at the operating point (the load-step list, its check marks
// and the automatic choice modes).
#include <functional>
#include <string>

#include "graphs/CurveValues.h"
#include "mainwindow/AnalysisScreen.h"

namespace zolt {

class Kernel;

//! Window-level values of the load-step display and choice.
struct LoadStepDisplay {
    int CurrentLoadStep = -1;   //!< the load step shown at the point (1-based)
    int PreviousLoadStep = 0;   //!< the one before the last pick in the list
    int LSSelectionMode = 0;    //!< 0 manual, 1 best load, 2 best flow, 3 best BHP per flow
    int LastLSDefErrorStep = 0; //!< load step whose definition error was reported last
    const CurveValues* Curves = nullptr; //!< the last curve sweep (the step-size label reads it)
    std::function<void(bool showHourglass)> DrawPerformanceMap;
    std::function<void()> RefreshCurrentPoint;
};

//! Fills lstLSDefs for the load step (which the kernel then has selected).
void ShowLoadStepDefinitions(AnalysisScreen& S, Kernel& K, LoadStepDisplay& L, int loadStep);

//! Device text of one end (1 head, 2 crank) of a cylinder in a load step.
std::string LoadStepEndDevices(AnalysisScreen& S, LoadStepDisplay& L, int loadStep, int cylinder, int end);

//! True when the device letter has a head-end pocket volume on the cylinder.
bool IsDevicePresent(AnalysisScreen& S, LoadStepDisplay& L, int cylinder, std::string& letter);

//! Help text of the Load Steps tab button `index` (1..3); "" for others.
std::string LoadStepHelpText(int index);

//! Click on an item of lstLoadSteps.
void LoadStepsClick(AnalysisScreen& S, Kernel& K, LoadStepDisplay& L);
//! Check mark of the current item of lstLoadSteps changed.
void LoadStepsItemCheck(AnalysisScreen& S, Kernel& K, LoadStepDisplay& L);
//! Click on cmbLSSelection (the choice mode).
void LoadStepSelectionClick(AnalysisScreen& S, Kernel& K, LoadStepDisplay& L);

} // namespace zolt

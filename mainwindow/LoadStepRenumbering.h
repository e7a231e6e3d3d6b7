#pragma once
// The values kept per load-step number outside the load-step tables (the
// discharge-pressure bounds, the VE-tuning cubics and the load-step lists of
// the unusable speed bands) follow their load step when a row command of the
// load-step table in force inserts, deletes or moves a step.
#include "kernel/OperatingConstraints.h"

#include <string>

namespace zolt {

//! One row command of the load-step table in force, in load-step numbers.
struct LoadStepRenumbering {
    enum Kind { Insert, Delete, Swap };
    Kind kind = Swap;
    int step = 0;  //!< Insert: the new empty step; Delete: the step removed; Swap: the step moved
    int other = 0; //!< Swap: the step it changes place with
};

//! The number load step n carries after the command; 0 when it is removed.
int RenumberedLoadStep(const LoadStepRenumbering& e, int n);

//! A speed band's load-step list ("2/5/11") with each step renumbered; a
//! removed step leaves the list, other words ("ALL") stay as typed.
std::string RenumberedLoadStepList(const std::string& list, const LoadStepRenumbering& e);

//! Moves the Pd-bound and VE-tuning rows (1..150) with their load steps and
//! renumbers the speed bands' lists; a new step's rows hold no bound and no
//! tuning.
void RenumberLoadStepConstraints(OperatingConstraints& oc, const LoadStepRenumbering& e);

} // namespace zolt

#pragma once
// Module values of the multi-stage unit solvers that live across calls.

#include "foundation/core/Array1.h"

namespace zolt {

struct UnitSolverValues {
    //! The pass limit is 25 / SolverPassDivisor; the rod-load bound sweep sets 7.
    int SolverPassDivisor = 1;
    //! Net side-stream flow (in less out) up to and including stage s [capacity units].
    Array1<float, 0, 6> SideStreamSum;
    //! Flow taken or given by variable side streams within the current pass.
    Array1<float, 0, 6> VariableSideStreamSum;
    //! Maker code 24: stage relation code of each stage.
    Array1<float, 1, 6> StageRelation;
    //! AGA-8 composition (21 fractions) of the side stream entering before each stage.
    Array1<Array1<float, 1, 21>, 1, 6> SideStreamComposition;
    //! Set by RunLoadStep for the duration of a traced run.
    bool TraceOn = false;
    //! Cleared by RunLoadStep; element 0 is -1 when a traced solve did not converge.
    Array1<float, 0, 30> SolverTrace;
};

} // namespace zolt

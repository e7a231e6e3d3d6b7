#pragma once
// Module values of the multi-stage unit solvers that live across calls.

#include "foundation/core/Array1.h"

namespace zolt {

//! The k fields (GasK, OneMinusInvK, KOverKm1) of a stage without a dynamic
//! k, as entered and as a side-stream mix of the last solve left them.
struct MixedStageK {
    bool Held = false;          // the record holds Mixed in place of Entered
    float Entered[3] = {};
    float Mixed[3] = {};
};

//! The k fields (GasK, InvK, OneMinusInvK, KOverKm1) of a stage with a
//! dynamic k, as entered and as the kernel last left them.  A maker 6/32
//! solve hands a stage's k to the stage's suction before it evaluates the
//! stage, so it starts every stage after the first from the entered k.
struct DynamicStageK {
    bool Held = false;          // the record holds Left in place of Entered
    float Entered[4] = {};
    float Left[4] = {};
};

struct UnitSolverValues {
    //! Short passes asked for by the rod-load bound sweep (7); the solvers
    //! run their passes in full whatever it holds.
    int SolverPassDivisor = 1;
    //! Net side-stream flow (in less out) up to and including stage s [capacity units].
    Array1<float, 0, 6> SideStreamSum;
    //! Flow taken or given by variable side streams within the current pass.
    Array1<float, 0, 6> VariableSideStreamSum;
    //! Maker code 24: stage relation code of each stage.
    Array1<float, 1, 6> StageRelation;
    //! AGA-8 composition (21 fractions) of the side stream entering before each stage.
    Array1<Array1<float, 1, 21>, 1, 6> SideStreamComposition;
    //! A side-stream mix writes the stage's k over the entered one; the next
    //! solve starts again from the entered k.
    Array1<MixedStageK, 1, 6> MixedK;
    //! The k of every stage with a dynamic k that a maker 6/32 solve starts from.
    Array1<DynamicStageK, 1, 6> DynamicK;
    //! A maker 6/32 solve is under way (its flow comparison solves again).
    bool Kind6Solving = false;
    //! Set by RunLoadStep for the duration of a traced run.
    bool TraceOn = false;
    //! Cleared by RunLoadStep; element 0 is -1 when a traced solve did not converge.
    Array1<float, 0, 30> SolverTrace;
};

} // namespace zolt

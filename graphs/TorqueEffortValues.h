#pragma once
// Values of the torque-effort inputs that other parts of the program read.
#include "foundation/core/Array1.h"

namespace zolt {

struct TorqueEffortValues {
    //! Connecting-rod reciprocating weight per throw (lb), as entered in the
    //! torque-effort inputs; the screen transfer copies it into the throw records.
    Array1<float, 1, 12> ConRodRecipWt;
    //! Crank angle offset per throw [deg], read by the torque-effort window.
    Array1<float, 1, 12> CrankOffsetDeg;
};

} // namespace zolt

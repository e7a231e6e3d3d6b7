#pragma once
// Turning the limit and warning masks into text lines and status letters.
#include <cstdint>
#include <string>

#include "kernel/Kernel.h"

namespace zolt {

//! Appends one line (ending CR LF) per set bit of limitMask, then the warning
//! lines of warningMask and the cooler line when CoolerWarning is set.  The
//! opposite-force line depends on the unit's maker code.
void AppendLimitMessages(const Kernel& K, std::string& text, std::int32_t limitMask,
                         std::int32_t warningMask);

//! Replaces code with the letter of the most important group present in the
//! mask (or already in code); empty when none.  A mask of -1 gives "O".
void LimitFlagsToCode(std::string& code, std::int32_t mask);

//! The limit bits that count after a load step's solution: flags AND mask,
//! except that the mask of all checks keeps every bit, and "Non-obtainable
//! Goal" (no solution) is kept under any mask.
std::int32_t MaskedLimitFlags(std::int32_t flags, std::int32_t limitChecksMask);

} // namespace zolt

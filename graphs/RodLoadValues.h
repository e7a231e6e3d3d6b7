#pragma once
// Public values of the rod-load window that its openers set.
#include <cstdint>

namespace zolt {

struct RodLoadWindowValues {
    //! The load step the rod-load window shows; set before the window opens.
    std::int32_t RodLoadsCurrLoadstep = 0;
    //! The throw its slider starts on (1-based); set before the window opens.
    std::int32_t RodLoadsThrow = 1;
};

} // namespace zolt

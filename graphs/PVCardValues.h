#pragma once
// Public value of the pressure-volume card window that its openers set.
#include <cstdint>

namespace zolt {

struct PVCardValues {
    //! The load step the card window shows; set before the window opens.
    std::int32_t PVCardsCurrLoadstep = 0;
};

} // namespace zolt

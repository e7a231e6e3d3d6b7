#pragma once

namespace zolt {

//! Holds the unit record and every module value of the calculation kernel.
class Kernel {
public:
};

} // namespace zolt

#pragma once
// Results the kernel keeps so that a run does not compute the same state
// twice: compressibilities by their exact inputs, and the water-vapour
// pressure by temperature.  A hit gives exactly what the computation would
// give (limit bits included); nothing here carries a result from one
// composition or gas to another.
#include <cstdint>

namespace zolt {

//! One compressibility: the inputs it was computed from, bit for bit, and
//! what the gas method answered.
struct ZMemoEntry {
    std::uint32_t P = 0, T = 0;       //!< bits of the pressure and temperature
    std::uint32_t A = 0, B = 0;       //!< bits of the method's gas constants (critical or stored terms)
    std::uint32_t Generation = 0;     //!< AGA-8 mixture of the slot
    std::int32_t Method = -1;         //!< -1: empty
    std::int32_t Slot = 0;            //!< stage or AGA-8 slot
    std::int32_t ZCheck = 0;          //!< the Z-check bit of LimitChecksMask
    float Z = 0;
    std::int32_t Bits = 0;            //!< limit bits the method set
};

inline constexpr int ZMemoSize = 128; // direct-mapped

struct WaterVaporEntry {
    std::uint32_t T = 0xFFFFFFFFu;    //!< bits of the temperature (a NaN pattern: empty)
    double P = 0;
};

inline constexpr int WaterVaporMemoSize = 4;

//! The dimensional Redlich-Kwong terms of one pair of critical constants.
struct RKTermsEntry {
    std::uint32_t Tc = 0xFFFFFFFFu, Pc = 0xFFFFFFFFu; //!< bits (a NaN pattern: empty)
    float A = 0, B = 0;
};

inline constexpr int RKTermsMemoSize = 8; // direct-mapped: a unit has six stages

//! One power x^y in double, by the bits of x and y, and x / x^y = x^(1 - y).
struct PowerEntry {
    std::uint32_t X = 0xFFFFFFFFu, Y = 0xFFFFFFFFu; //!< bits (a NaN pattern: empty)
    double V = 0, Complement = 0;
};

inline constexpr int PowerMemoSize = 32; // direct-mapped: the end and stage ratios of a run

struct KernelMemo {
    ZMemoEntry Z[ZMemoSize];
    RKTermsEntry RK[RKTermsMemoSize];
    PowerEntry Power[PowerMemoSize];
    WaterVaporEntry Water[WaterVaporMemoSize];
    int NextWater = 0;
};

} // namespace zolt

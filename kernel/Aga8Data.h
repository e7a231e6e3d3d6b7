#pragma once
// Data of the AGA-8 detailed characterization: the published parameter
// tables and the six composition slots with their cached mixture and
// temperature terms.
#include <cstdint>

namespace zolt {

inline constexpr int AGA8Components = 21;
inline constexpr int AGA8Terms = 58;
inline constexpr int AGA8SlotCount = 6;
//! Temperatures whose terms a slot keeps: a run meets suction, discharge
//! and base temperatures of several stages in turn, and the unit solver
//! passes through several discharge temperatures on its way.  A temperature
//! has its set of AGA8TemperatureCacheWays entries, chosen by its bits; the
//! least recently used entry of the set gives way to a new temperature.
inline constexpr int AGA8TemperatureCacheSize = 32;
inline constexpr int AGA8TemperatureCacheWays = 4;

//! Terms 13..58 of the density series share 24 pairs of exponents: k of
//! the exponential and b of the reduced density.
inline constexpr int AGA8SeriesPairs = 24;

//! Temperature bands of a slot's rising-pressure reach: every band holds
//! the temperatures (K) whose doubles share sign, exponent and the first
//! AGA8BandBits bits of the mantissa (a band is 1/256 of an octave wide),
//! from AGA8BandLowK up to 16 times it.
inline constexpr int AGA8BandBits = 8;
inline constexpr double AGA8BandLowK = 128.0;
inline constexpr int AGA8Bands = 4 << AGA8BandBits;

//! How far up from zero density the pressure of a mixture is known to rise
//! at every temperature of a band: the reduced density K^3 D reached so far
//! by steps that each keep dP/dD positive, the lower bound of the slope
//! there and the last step.  The steps go on only as far as a state asks;
//! they are the same whenever they are taken.  Gen: the slot's Generation
//! the entry belongs to.
struct AGA8RisingReach {
    double X = 0, Slope = 1, Step = 1.0 / 64;
    std::uint32_t Steps = 0;
    std::uint32_t Gen = 0; // 0: never worked out
};
static_assert(sizeof(AGA8RisingReach) == 32);

//! The temperature terms of a mixture at one temperature.
struct AGA8TemperatureTerms {
    double T = 0;                     // K; 0: unused
    double B = 0;                     // second virial coefficient
    double Virial[3] = {};            // third to fifth virial coefficients
    double Sum13 = 0;                 // sum of the coefficients of terms 13..18
    double A[AGA8SeriesPairs] = {};   // coefficients of terms 13..58 summed per exponent pair
    double Rising = 0;                // the reach of T's band as last looked up (AGA8RisingReach)
};

//! The parameter tables as read from "AGAConstants.DAT" (15920 bytes of
//! little-endian 8-byte reals).  Binary tables hold (i, j) at
//! (i - 1) + 21 (j - 1).
struct AGA8Constants {
    double a[AGA8Terms];
    double W[AGA8Components], Q[AGA8Components], F[AGA8Components], K[AGA8Components];
    double E[AGA8Components], G[AGA8Components], M[AGA8Components], S[AGA8Components];
    double U[AGA8Components * AGA8Components];
    double Kij[AGA8Components * AGA8Components];
    double Estar[AGA8Components * AGA8Components];
    double Gstar[AGA8Components * AGA8Components];
};
static_assert(sizeof(AGA8Constants) == 15920);

//! One mixture: composition, component list, mixture parameters and the
//! temperature terms at the slot's last temperature.
struct AGA8Slot {
    double Composition[AGA8Components] = {}; // as last given, not normalised
    int NumComps = 0;
    int CompId[AGA8Components] = {};         // 0-based component numbers in list order
    double X[AGA8Components] = {};           // normalised fractions in list order
    double W[AGA8Components] = {}, Q[AGA8Components] = {}, F[AGA8Components] = {};
    double K[AGA8Components] = {}, E[AGA8Components] = {}, G[AGA8Components] = {};
    double M[AGA8Components] = {}, S[AGA8Components] = {};
    // Binary values of list pairs (j <= l).
    double Eij[AGA8Components][AGA8Components] = {};
    double Kij[AGA8Components][AGA8Components] = {};
    double Uij[AGA8Components][AGA8Components] = {};
    double Gij[AGA8Components][AGA8Components] = {};
    // Mixture parameters.
    double K3 = 0, U = 0, Gmix = 0, Q2 = 0, Fmix = 0, MolarMass = 0;
    double Bs[18] = {};                       // composition terms of B, times a_n
    double Cs[AGA8Terms] = {};                // a_n times the mixture factors of terms 13..58
    // Temperature terms of the last temperatures met; Current is the entry
    // of LastTemperature, Uses counts the temperature changes.  TermsT holds
    // the entries' temperatures side by side for the search.
    AGA8TemperatureTerms Terms[AGA8TemperatureCacheSize];
    double TermsT[AGA8TemperatureCacheSize] = {};
    std::uint32_t TermsLastUse[AGA8TemperatureCacheSize] = {};
    int Current = 0;
    std::uint32_t Uses = 0;
    double B = 0;                             // second virial coefficient at LastTemperature
    double LastTemperature = 0;               // K; 0 after a reset
    double R = 0;                             // gas constant, MPa dm3/(mol K)
    //! Counts the mixtures built in this slot, so that a result kept for
    //! one composition is never taken for another.
    std::uint32_t Generation = 0;
    //! Per temperature band: how far the pressure is known to rise with
    //! the density at every temperature of the band (AGA8RisingReach).
    AGA8RisingReach Rising[AGA8Bands];
};

} // namespace zolt

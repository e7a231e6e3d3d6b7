#pragma once
// Suction-pressure bounds per load step: for every speed and discharge
// pressure of the sweep, the range of suction pressure inside which the
// load step's performance curve stays valid (chiefly within the rod-load
// limits), the most restrictive over the suction-temperature combinations.
// The results go to two TAB-separated texts, the PsMin text (lower bounds)
// and the PsMax text (upper bounds), one block per load step.
//
// Plain C++: each cell runs on its own kernel copy and sets every input it
// depends on, so the cells come out the same on any number of threads.
#include <string>
#include <vector>

#include "graphs/core/CurveSweep.h"

namespace zolt {

class Kernel;
struct UnitData;

inline constexpr int BoundPressureCount = 21; //!< discharge pressures Pd(0) .. Pd(20)

struct BoundSweepOptions {
    bool ConsiderTemps = false; //!< several suction-temperature combinations (slower)
    bool MergeRPM = false;      //!< three differing speed rows become the most conservative one
    bool SkipHeaders = false;   //!< no repeated labels or empty lines
    bool IgnoreSmall = false;   //!< only the longest valid run(s) of each curve count
};

struct SweepTemps {
    float Ts1 = 0, Ts2 = 0;
};

//! MaxRPM, the middle and MinRPM, rounded to whole RPM; only MaxRPM when the range is one speed.
std::vector<float> BoundSweepSpeeds(const UnitData& U);
//! Pd(j) = MinPd + j / 20 (MaxPd - MinPd).
std::vector<float> BoundSweepPressures(const UnitData& U);
//! The suction-temperature combinations, in the order they are run.
std::vector<SweepTemps> BoundSweepTemperatures(const UnitData& U, int numStages, bool considerTemps);

//! Keeps only the longest valid run(s) of the curve of load step ls (see
//! the .cpp); runs shorter than a tenth of the curve leave it whole.
void KeepLongestSection(CurveTables& T, int ls);

//! Lower and upper suction pressure of one curve.  allowed: the allowed load
//! at the speed.  A curve without a valid point gives upper < lower
//! (maxPs, minPs).
void CurveBounds(const CurveTables& T, int ls, float allowed, float minPs, float maxPs, float& lower, float& upper);

struct BoundCell {
    float Low = 0, High = 0;
};

//! Solves one column of a load step: its speed and discharge pressure, over
//! every temperature combination.  Works on (and changes) the kernel given.
BoundCell SolveBoundCell(Kernel& K, int ls, float speed, float pd, const std::vector<SweepTemps>& temps,
                         bool ignoreSmall);

//! The two block texts of one load step from its cells (row by speed, then
//! Pd): each ends as it is appended to its file (the caller adds CR LF).
//! firstBlock: the block of the first load step swept (with skipped headers
//! only it carries the line of pressures).
void BoundBlockTexts(const std::string& entry, bool firstBlock, const std::vector<float>& speeds,
                     const std::vector<float>& pressures, const std::vector<BoundCell>& cells,
                     const BoundSweepOptions& opt, std::string& minText, std::string& maxText);

//! The file name of the sweep: longDate + " Stg-" + stages + " PsMin.txt" (or " PsMax.txt"),
//! behind "Ts=" and the temperature for a one-stage unit swept at one temperature.
std::string BoundFileName(const UnitData& U, int numStages, const std::string& longDate, bool psMax);

} // namespace zolt

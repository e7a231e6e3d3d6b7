#pragma once
// The region maps (maximum solenoids, load-step safety): a user's region of
// suction and discharge pressure in 51 x 51 steps, each cell evaluated over
// stage suction-temperature combinations and speeds in steps of 5 rpm.
#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "graphs/core/Canvas.h"
#include "graphs/maptools/MapFrame.h"
#include "graphs/maptools/TargetFlow.h"

namespace zolt {

class Kernel;
struct UnitData;

inline constexpr int RegionSteps = 51;                       //!< pressure steps per axis
inline constexpr int RegionCells = RegionSteps * RegionSteps; //!< 2601

struct SweepRegion {
    float PsMin = 0, PsMax = 0, PdMin = 0, PdMax = 0; //!< psig
    float SpeedMin = 0, SpeedMax = 0;                 //!< rpm
    //! Step k (0..50) of each axis.
    float Ps(int i) const { return PsMin + static_cast<float>(i) * (PsMax - PsMin) / 50.0f; }
    float Pd(int j) const { return PdMin + static_cast<float>(j) * (PdMax - PdMin) / 50.0f; }
};

enum class RegionProblem { None, InvalidPressure, NotSubset, InvalidSpeed };

//! The pressure checks: a valid rectangle with an absolute suction pressure
//! above 0, then inside the unit's operating ranges (equal bounds pass).
RegionProblem CheckPressureRegion(const UnitData& u, float atmPsia, const SweepRegion& r);
//! The speed range inside the unit's and not reversed.
RegionProblem CheckSpeedRange(const UnitData& u, const SweepRegion& r);

//! Up to nine combinations of stage suction temperatures.
struct TsCombos {
    std::array<StageTemps, 9> Ts{};
    int Count = 0;
};
//! One stage: 1, 2 or 6 combinations by the width of its range; two or more
//! stages: nine (stage 1 and stage 2 at minimum, middle and maximum; later
//! stages at the middle).
TsCombos MakeTsCombos(const UnitData& u, int numStages);
//! One combination with every stage at the middle of its range.
TsCombos AveragedTsCombos(const UnitData& u, int numStages);

//! Speeds actually run: SpeedMin, SpeedMin + 5, ... not above SpeedMax.
int SpeedRunCount(float speedMin, float speedMax);
//! Kernel evaluations the map reviews.
double NominalPoints(const SweepRegion& r, int loadSteps, int combos);

//! Load steps 1 .. NumLoadSteps that are selected.
int SelectedLoadSteps(const Kernel& K);

//! Sets the kernel to one evaluation: cleared limit bits, the load step
//! (when above 0), the point with the combination's temperatures and the
//! speed.  Returns the load limit, 1.001 x the allowed load at the speed.
float SetRegionPoint(Kernel& K, const StageTemps& ts, float ps, float pd, float speed, int loadStep);

//! Cells of a region map: index = j * 51 + i with i the suction step and j
//! the discharge step; the window shows it in row 50 - j, column i.
template <class Result, class Evaluate>
SweepOutcome SweepRegionCells(const Kernel& base, const SweepRegion& r, std::span<Result, RegionCells> results,
                              CellsDone& done, Evaluate&& evaluate, const SweepOptions& options = {})
{
    return ParallelSweep(
        base, RegionCells,
        [&](Kernel& k, int index) {
            results[static_cast<std::size_t>(index)] = evaluate(k, r.Ps(index % RegionSteps), r.Pd(index / RegionSteps));
            done.Set(index);
        },
        options);
}

//! What a cell looks like on the grid.
struct RegionCellLook {
    Rgb Back;
    std::string Text;
};

// ---- Maximum solenoids --------------------------------------------------

//! Device codes of one load-step definition (devices text then ends text):
//! blanks removed, upper case; a code is a cylinder number with its device letter
//! ("1A", "10C") or an end letter with its cylinder number ("H1", "C10").
std::vector<std::string> DeviceCodes(std::string_view definition);

//! Solenoids that change state between two definitions (upper case, as one
//! device): the codes of either that the other lacks, whichever are more.
int SolenoidsChanged(std::string_view a, std::string_view b);

//! Distinct device codes over all definitions ("1a" is the device "1A").
int CountSolenoids(std::span<const std::string> definitions);

//! The changes between every pair of load steps, worked out once per map.
class SolenoidChanges {
public:
    //! definitions[n - 1] is load step n's definition.
    explicit SolenoidChanges(std::span<const std::string> definitions);
    int operator()(int a, int b) const;

private:
    int m_n = 0;
    std::vector<int> m_changes;
};

//! The worst number of switching solenoids between neighbours in load order
//! of the safe load steps over every combination and speed: -1 when none was
//! safe anywhere, 0 when never more than one.  Stops between speeds once
//! *stop is set.
float EvaluateSolenoidCell(Kernel& K, const SweepRegion& r, const TsCombos& combos, float ps, float pd,
                           const SolenoidChanges& changes, const std::atomic<bool>* stop = nullptr);

RegionCellLook SolenoidCellLook(float cellSolenoids);

// ---- Load-step safety ---------------------------------------------------

struct SafetyOptions {
    int LoadStep = 0;            //!< 0: every selected load step
    //! Read at every test, so it may change while a map runs.
    const std::atomic<bool>* IgnoreOverloading = nullptr;
};

struct SafetyCell {
    float ProblemCount = 0;
    std::string Code;            //!< the most serious status letter, or empty
};

SafetyCell EvaluateSafetyCell(Kernel& K, const SweepRegion& r, const TsCombos& combos, float ps, float pd,
                              const SafetyOptions& o, const std::atomic<bool>* stop = nullptr);

//! Evaluations a cell reviews: speeds x combinations x load steps.
float SafetyTotal(const SweepRegion& r, int combos, int loadStepCount);
RegionCellLook SafetyCellLook(const SafetyCell& c, float total);

//! Tightens the limits of every throw for the "Increased Sensitivity"
//! option (rod loads and crank-pin limits x 0.8, opposite-force ratio at
//! least 0.3 and 0.15 higher, minimum reversal 30 degrees more when above
//! 1).  Meant for the map's own copy of the kernel.
void ApplyIncreasedSensitivity(Kernel& K);

} // namespace zolt

#pragma once
// The fixed-flow table: the target-flow search at 21 x 21 suction and
// discharge pressures for three stage 1 suction temperatures, and the texts
// of its cells.
#include <array>
#include <span>
#include <string>

#include "graphs/maptools/MapFrame.h"
#include "graphs/maptools/TargetFlow.h"

namespace zolt {

class Kernel;

inline constexpr int FlowTableSteps = 21;     //!< pressures per axis
inline constexpr int FlowTableBlocks = 3;     //!< cooler, average, warmer Ts1
inline constexpr int FlowTableCells = FlowTableBlocks * FlowTableSteps * FlowTableSteps;

struct FixedFlowRequest {
    float PsMin = 0, PsMax = 0, PdMin = 0, PdMax = 0; //!< psig
    float MinRPM = 0, MaxRPM = 0;
    float Target = 0;                                 //!< MMscfd
    float Tolerance = 0.02f;
    StageTemps Ts{};                                  //!< stages 2..6 are used
    std::array<float, FlowTableBlocks> Ts1{};         //!< stage 1 of each block
    std::array<bool, FlowTableBlocks> Blocks{true, true, true};
};

//! Tolerance of item `index` of the tolerance list: 0.01 .. 0.05, then 0.1.
float FlowTableTolerance(int index);

//! Pressure step k (0..20) of a range: both ends are evaluated.
float FlowTableStep(float low, float high, int k);

//! Stage 1 suction temperature of block k: lowest, middle, highest of the
//! unit's stage 1 range.
float FlowTableTs1(float minTs, float maxTs, int k);

//! Cell index: block k, column i (suction), row j (discharge).
constexpr int FlowTableIndex(int k, int i, int j) { return (k * FlowTableSteps + i) * FlowTableSteps + j; }

//! Every cell of the checked blocks on worker threads; the cells of
//! unchecked blocks are not evaluated (done stays unset).
SweepOutcome ComputeFixedFlowTable(const Kernel& base, const FixedFlowRequest& r,
                                   std::span<TargetFlowOutcome, FlowTableCells> cells, CellsDone& done,
                                   const SweepOptions& options = {});

//! The three text rows of a cell: "LS=n", "L:load", "S:speed" when met;
//! otherwise "Excess", "Short" or "N/A" in the middle row.
std::array<std::string, 3> FlowCellText(const TargetFlowOutcome& o);

} // namespace zolt

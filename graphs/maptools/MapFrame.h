#pragma once
// The suction-versus-discharge maps that are filled cell by cell (flow map,
// usability map): the cells of a region, the sweep over them on kernel
// copies in worker threads, and the drawing of the frame and of the marks
// through the drawing interface.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "graphs/core/Canvas.h"
#include "kernel/ParallelSweep.h"

namespace zolt {

//! Pressures [psig] of a map: suction across, discharge upwards.
struct MapRegion {
    float PsLow = 0, PsHigh = 0, PdLow = 0, PdHigh = 0;
};

//! N x N cells over a region; cell (i, j) has its lower-left corner at
//! (PsLow + i dPs, PdLow + j dPd), so the highest pressures themselves are
//! never evaluated.  A region without width or height has no cells.
struct MapCells {
    MapRegion Region;
    int N = 0;
    float DPs = 0, DPd = 0;

    MapCells() = default;
    MapCells(const MapRegion& r, int n);
    int Count() const { return N * N; }
    //! Cells run column by column: index = i N + j.
    float Ps(int index) const { return Region.PsLow + static_cast<float>(index / N) * DPs; }
    float Pd(int index) const { return Region.PdLow + static_cast<float>(index % N) * DPd; }
};

//! Position of the progress bar (0..10000) after `done` of `total` cells.
int MapProgress(int done, int total);

//! Which cells of a sweep are finished; the window reads it while the
//! workers write (each flag is set after its cell's result is stored).
class CellsDone {
public:
    explicit CellsDone(int count = 0);
    int Count() const { return m_count; }
    bool operator[](int i) const { return m_flags[static_cast<std::size_t>(i)].load(std::memory_order_acquire) != 0; }
    void Set(int i) { m_flags[static_cast<std::size_t>(i)].store(1, std::memory_order_release); }

private:
    int m_count = 0;
    std::unique_ptr<std::atomic<std::uint8_t>[]> m_flags;
};

//! results[i] = evaluate(copy, i) for every cell, on worker threads with one
//! kernel copy each (base is not changed); done[i] is set once results[i]
//! holds its value.  Results do not depend on the number of threads.
template <class Result, class Evaluate>
SweepOutcome SweepMap(const Kernel& base, std::span<Result> results, CellsDone& done, Evaluate&& evaluate,
                      const SweepOptions& options = {})
{
    return ParallelSweep(
        base, static_cast<int>(results.size()),
        [&](Kernel& k, int i) {
            results[static_cast<std::size_t>(i)] = evaluate(k, i);
            done.Set(i);
        },
        options);
}

//! The drawing scale of a map: the region over the canvas, highest Pd on top.
ScaleMap MapScale(const Canvas& c, const MapRegion& r);

//! White background and the light grid (5 major divisions, 5 minor each).
void DrawMapBackground(Canvas& c);

//! Fills the cell whose lower-left corner is (ps, pd).
void FillMapCell(Canvas& c, const ScaleMap& s, const MapCells& cells, float ps, float pd, Rgb colour);

//! Circle outline centred in the cell with a radius in suction-pressure units.
void MapCellCircle(Canvas& c, const ScaleMap& s, const MapCells& cells, float ps, float pd, float radius,
                   Rgb colour);

//! Black rectangle of four single lines around an operating range.
void DrawRangeOutline(Canvas& c, const ScaleMap& s, const MapRegion& range);

//! Colours of the flow map: target met or continuous, below target or
//! discrete, above target.
inline constexpr Rgb FlowTargetColour{148, 220, 148};
inline constexpr Rgb FlowBelowColour{220, 220, 148};
inline constexpr Rgb FlowAboveColour{220, 148, 148};

//! The flow map's mark of a search or coverage result over its cell: filled
//! (met, continuous), circles of dPs / 3 (below, above), both sizes
//! (between) or nothing (not obtainable).
void DrawFlowMark(Canvas& c, const ScaleMap& s, const MapCells& cells, float ps, float pd, int result);

//! Axis captions: k = 0..5 from the lowest to the highest value.
float AxisCaptionValue(float low, float high, int k);

//! Caption k of an axis from low to high, in US text with at least
//! fewestPlaces decimals and as many more (up to four) as keep each caption
//! within a hundredth of a step of the pressure it stands at, so that
//! neighbouring captions of a narrow range do not read alike.
std::string AxisCaptionText(float low, float high, int k, int fewestPlaces);

} // namespace zolt

#pragma once
// Sweeps of the kernel over many cells (map points, curve points) on worker
// threads, each worker on its own copy of the kernel.
//
//   std::vector<MapCell> cells(nx * ny);
//   SweepOptions opt;
//   opt.Stop = &stopRequested;                     // set by Stop / Escape
//   opt.Progress = [&](int done, int total) { ... }; // calling thread only
//   SweepOutcome out = SweepCells(K, std::span(cells), [&](Kernel& k, int i) {
//       k.LimitFlags = 0;                          // the setters only add bits
//       SetPoint(k, ...);                          // everything the cell depends on
//       RunLoadStep(k, ls, false, false);
//       return MapCell{k.LastLoad, k.LastFlow, k.LimitFlags};
//   }, opt);
//   for (const SweepMessage& m : out.Messages) ShowTheMessage(m);
//
// Rules for the cell function, which runs on a worker thread:
// - it works only on the kernel it is given and on its own cell's result; it
//   never touches a window, the event loop or any other shared state;
// - it sets every input its result depends on (speed, load step, pressures,
//   temperatures, a cleared LimitFlags): a worker's copy keeps whatever the
//   previous cell left, and the result of a cell must not depend on which
//   cells ran before it on the same copy.  The kernel itself keeps nothing
//   from one point that changes the next (the unit solvers start every
//   solve from the point's own inputs, for every maker code, gas method and
//   side stream).  With that, the cells come out the same, bit for bit, with
//   any number of threads and in any order, and as on a fresh kernel.
// The copies are made on the calling thread before the workers start; their
// message function is replaced by a collector, so kernel messages come back
// in SweepOutcome::Messages (in cell order) instead of reaching the screen.
#include <atomic>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace zolt {

class Kernel;

//! A message the kernel gave while a cell was solved.
struct SweepMessage {
    int Cell = 0;
    std::string Text;
    std::string Title;
};

struct SweepOptions {
    //! Worker threads; 0 uses every core.  Never more than there are cells.
    int Threads = 0;
    //! Called on the calling thread while the workers run (about every
    //! ProgressIntervalMs) and once at the end, with the cells solved so far.
    //! It may keep a window responsive; it may set *Stop.
    std::function<void(int done, int total)> Progress;
    int ProgressIntervalMs = 50;
    //! Checked before every cell; once set, no further cell is started.
    const std::atomic<bool>* Stop = nullptr;
    //! While set, no further cell is started (cells under way finish); the
    //! workers wait until it is cleared or the stop flag is set.
    const std::atomic<bool>* Pause = nullptr;
    //! When given, kept at the number of workers that are neither waiting at
    //! the pause nor finished.  With the pause set, 0 means that no cell is
    //! under way and none starts until the pause is cleared.
    std::atomic<int>* Busy = nullptr;
};

struct SweepOutcome {
    int Done = 0;          //!< cells solved
    bool Stopped = false;  //!< the stop flag ended the sweep early
    std::vector<SweepMessage> Messages; //!< by cell, then in the order given
};

//! Runs solveCell(copy, i) once for every i in 0..count-1 on worker threads,
//! each with its own copy of `base` (which is not changed).  Returns when all
//! cells are solved or the stop flag ended the sweep; an exception thrown by
//! a cell stops the sweep and is rethrown here, on the calling thread.
SweepOutcome ParallelSweep(const Kernel& base, int count, const std::function<void(Kernel&, int)>& solveCell,
                           const SweepOptions& options = {});

//! The same with one result per cell: cells[i] = solve(copy, i).  Cells not
//! solved (after a stop) keep their value.
template <class Cell, class Solve>
SweepOutcome SweepCells(const Kernel& base, std::span<Cell> cells, Solve&& solve, const SweepOptions& options = {})
{
    return ParallelSweep(
        base, static_cast<int>(cells.size()), [&](Kernel& k, int i) { cells[static_cast<std::size_t>(i)] = solve(k, i); },
        options);
}

} // namespace zolt

#pragma once
// The node grid of the suction-versus-discharge maps: one load step solved
// at every node of a square grid of first-stage suction pressures and
// last-stage discharge pressures over the unit's operating ranges, at the
// kernel's speed and suction temperatures.  Each node keeps its load, flow
// and limit bits; the maps trace contours through it (graphs/core/MapContours.h).
//
// The grid is computed on copies of the kernel (one per worker thread), so
// the caller's kernel is never changed and a long grid can run off the
// window's thread with progress and a stop flag.  Every node sets all of its
// inputs, so the grid comes out the same, bit for bit, with any number of
// threads.
#include <atomic>
#include <cstdint>
#include <functional>
#include <span>

#include "kernel/Array2.h"

namespace zolt {

class Kernel;

struct PsPdGrid {
    static constexpr int MaxIndex = 100;
    static constexpr float Invalid = -2e9f;

    //! Node (i, j): suction index i, discharge index j, 0..Last().  Nodes
    //! beyond Last() keep older values.
    Array2<float, 0, MaxIndex, 0, MaxIndex> Load;          //!< BHP, or Invalid
    Array2<float, 0, MaxIndex, 0, MaxIndex> Flow;          //!< MMscfd, or Invalid
    Array2<std::int32_t, 0, MaxIndex, 0, MaxIndex> Limits; //!< LimitFlags of the node's run
    float MaxLoad = 0;   //!< largest load over the usable nodes, 0 when none
    float MaxFlow = 0;   //!< largest flow over the usable nodes, 0 when none
    std::int32_t PointCount = 100; //!< N of the curves; the grid has N/2 + 1 nodes a side
    std::int32_t LoadStep = 1;     //!< the load step the grid was computed for
    float MinPs = 0, MaxPs = 0, MinPd = 0, MaxPd = 0; //!< ranges of the last computation, psig
    bool Complete = false;         //!< false when a stop ended the computation early

    //! Highest node index written by a computation, N/2.
    int Last() const { return PointCount / 2; }
    //! Node spacing, psig: C across (suction), D upwards (discharge).
    float StepPs() const { return (MaxPs - MinPs) / static_cast<float>(PointCount) * 2.0f; }
    float StepPd() const { return (MaxPd - MinPd) / static_cast<float>(PointCount) * 2.0f; }
    //! Node pressures as the computation reaches them: the step added
    //! repeatedly to the range minimum in 32-bit arithmetic.
    float NodePs(int i) const;
    float NodePd(int j) const;
};

struct PsPdGridOptions {
    int Threads = 0;                                  //!< 0 = every core
    const std::atomic<bool>* Stop = nullptr;          //!< set by Stop / Escape
    std::function<void(int done, int total)> Progress; //!< on the calling thread
};

//! Fills G for loadStep (a value below 1 is taken as 1 and written back).
//! pointCount is N of the curves (0 or less counts as 100, more than 200 as
//! 200).  The kernel holds the operating point: the entered suction
//! temperature of every stage (StageData::Ts) and the speed.  A node whose
//! discharge pressure does not exceed its suction pressure is not run: it
//! holds Invalid and LimitInvalidPs.  Any limit bit makes a node unusable,
//! whatever LimitChecksMask and NoClipping say.  Returns false when the stop
//! flag ended the computation (nodes not reached hold Invalid and 0).
bool ComputePsPdGrid(const Kernel& K, int& loadStep, int pointCount, PsPdGrid& G, const PsPdGridOptions& options = {});

//! The grids of several load steps in one computation (one pass of the
//! workers over every node of every grid): grids[k] for loadSteps[k], each
//! as ComputePsPdGrid fills it.  Progress counts the nodes of all grids.
bool ComputePsPdGrids(const Kernel& K, std::span<const int> loadSteps, int pointCount, std::span<PsPdGrid> grids,
                      const PsPdGridOptions& options = {});

//! One node as the grid computes it, on the kernel given (which it changes):
//! load, flow and limit bits of load step ls at suction ps and discharge pd,
//! at the kernel's speed and entered suction temperatures.
struct PsPdNode {
    float Load = PsPdGrid::Invalid;
    float Flow = PsPdGrid::Invalid;
    std::int32_t Limits = 0;
};
PsPdNode SolvePsPdNode(Kernel& k, int ls, float ps, float pd);

} // namespace zolt

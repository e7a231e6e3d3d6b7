// Sweeps on worker threads: every cell comes out the same, bit for bit,
// whatever the number of threads and the order the cells are solved in;
// kernel messages are collected, never shown from a worker; a stop ends the
// sweep early.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "kernel/ParallelSweep.h"
#include "kernel/Runs.h"
#include "testsupport/MultiStageUnits.h"

using namespace zolt;
using namespace zolt::test;

namespace {

// What a map keeps of one point.
struct MapCell {
    float Load = 0, Flow = 0;
    std::int32_t Limits = 0, Warnings = 0;
    float NetLoadComp = 0, NetLoadTens = 0; // throw 1
    bool operator==(const MapCell& o) const { return std::memcmp(this, &o, sizeof(MapCell)) == 0; }
};

// Waits until the workers bring `state` about, giving the processor to them
// between looks; false when it did not come within a minute.
template <class State>
bool Until(State state)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!state()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

constexpr int Nx = 9, Ny = 7, LoadSteps = 3;
constexpr int Cells = Nx * Ny * LoadSteps;

// A point of the suction / discharge map of load step ls.  Setter bits
// accumulate until a caller clears them, so each point starts clear.
MapCell SolveCell(Kernel& k, int cell)
{
    const int ls = 1 + cell % LoadSteps;
    const int ix = (cell / LoadSteps) % Nx, iy = cell / (LoadSteps * Nx);
    k.LimitFlags = 0;
    SetPoint(k, 1000, 80, 10.0f + 20.0f * static_cast<float>(ix), 400.0f + 300.0f * static_cast<float>(iy), ls);
    RunLoadStep(k, ls, false, false);
    MapCell c{k.LastLoad, k.LastFlow, k.LimitFlags, k.WarningFlags};
    if (k.LastLoad != InvalidResult) { // an invalid point computes no rod loads
        c.NetLoadComp = k.Unit(1).Throws(1).NetLoadComp;
        c.NetLoadTens = k.Unit(1).Throws(1).NetLoadTens;
    }
    return c;
}

std::vector<MapCell> SolveMap(const Kernel& base, int threads, bool backwards)
{
    std::vector<MapCell> cells(Cells);
    SweepOptions opt;
    opt.Threads = threads;
    const SweepOutcome out = ParallelSweep(base, Cells, [&](Kernel& k, int i) {
        // Backwards: the workers meet the cells in the opposite order.
        const int cell = backwards ? Cells - 1 - i : i;
        cells[static_cast<std::size_t>(cell)] = SolveCell(k, cell);
    }, opt);
    EXPECT_EQ(out.Done, Cells);
    EXPECT_FALSE(out.Stopped);
    return cells;
}

} // namespace

TEST(ParallelSweep, SameCellsWithAnyThreadCountAndInAnyOrder)
{
    for (int method : {1, 2}) {
        auto K = std::make_unique<Kernel>();
        ASSERT_TRUE(BuildFourStageWithRodLoads(*K, method, LoadSteps));
        const std::vector<MapCell> serial = SolveMap(*K, 1, false);
        int valid = 0;
        for (const MapCell& c : serial)
            valid += c.Load > 0 ? 1 : 0;
        ASSERT_GT(valid, Cells / 4) << "the map must hold real points, method " << method;
        ASSERT_LT(valid, Cells) << "and some invalid ones, method " << method;

        EXPECT_TRUE(SolveMap(*K, 1, true) == serial) << "backwards, method " << method;
        EXPECT_TRUE(SolveMap(*K, 4, false) == serial) << "4 threads, method " << method;
        EXPECT_TRUE(SolveMap(*K, 3, true) == serial) << "3 threads backwards, method " << method;
    }
}

TEST(ParallelSweep, MessagesAreCollectedInCellOrderAndNeverShownFromAWorker)
{
    Kernel base;
    std::atomic<int> shown{0};
    base.ShowMessage = [&](std::string_view, std::string_view) { ++shown; };
    SweepOptions opt;
    opt.Threads = 4;
    const SweepOutcome out = ParallelSweep(base, 100, [](Kernel& k, int i) {
        if (i % 10 == 3) {
            k.ShowMessage("first " + std::to_string(i), "T");
            k.ShowMessage("second " + std::to_string(i), "T");
        }
    }, opt);
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(out.Messages.size(), 20u);
    for (int m = 0; m < 10; ++m) {
        const int cell = 10 * m + 3;
        EXPECT_EQ(out.Messages[2 * m].Cell, cell);
        EXPECT_EQ(out.Messages[2 * m].Text, "first " + std::to_string(cell));
        EXPECT_EQ(out.Messages[2 * m + 1].Text, "second " + std::to_string(cell));
    }
}

TEST(ParallelSweep, StopFlagEndsTheSweepAndProgressRunsOnTheCallingThread)
{
    Kernel base;
    std::atomic<bool> stop{false};
    std::vector<int> solved(10000, 0);
    const std::thread::id caller = std::this_thread::get_id();
    bool progressElsewhere = false;
    int lastDone = -1, lastTotal = -1;
    SweepOptions opt;
    opt.Threads = 3;
    opt.Stop = &stop;
    opt.ProgressIntervalMs = 1;
    opt.Progress = [&](int done, int total) {
        progressElsewhere = progressElsewhere || std::this_thread::get_id() != caller;
        lastDone = done;
        lastTotal = total;
    };
    const SweepOutcome out = ParallelSweep(base, 10000, [&](Kernel&, int i) {
        if (i == 500) {
            stop = true; // as Escape would, from the window
            stop.notify_all();
        } else if (i > 500) {
            stop.wait(false); // cells remain when it comes, however the workers run
        }
        solved[static_cast<std::size_t>(i)] = 1;
    }, opt);
    EXPECT_TRUE(out.Stopped);
    EXPECT_LT(out.Done, 10000);
    int count = 0;
    for (int s : solved)
        count += s;
    EXPECT_EQ(count, out.Done);
    EXPECT_FALSE(progressElsewhere);
    EXPECT_EQ(lastDone, out.Done);
    EXPECT_EQ(lastTotal, 10000);
}

TEST(ParallelSweep, PauseHoldsTheWorkersUntilClearedOrStopped)
{
    // As a question asked from the progress callback does: the workers start
    // no cell while it is open; the answer resumes or stops the sweep.
    Kernel base;
    for (const bool answerStop : {false, true}) {
        std::atomic<bool> stop{false}, pause{false}, asked{false}, answered{false};
        std::atomic<int> started{0}, busy{0};
        int heldAt = -1, afterWait = -1;
        SweepOptions opt;
        opt.Threads = 2;
        opt.Stop = &stop;
        opt.Pause = &pause;
        opt.Busy = &busy;
        opt.ProgressIntervalMs = 1;
        opt.Progress = [&](int, int) {
            if (asked || started < 10)
                return;
            pause = true;
            asked = true;
            asked.notify_all();
            if (Until([&] { return busy == 0; })) // cells under way finish
                heldAt = started;
            afterWait = started;
            if (answerStop)
                stop = true;
            pause = false;
            answered = true;
            answered.notify_all();
        };
        // However the workers run, cells remain when the question comes and
        // when it is answered.
        const SweepOutcome out = ParallelSweep(base, 2000, [&](Kernel&, int i) {
            ++started;
            if (i >= 20)
                asked.wait(false);
            if (i >= 40)
                answered.wait(false);
        }, opt);
        EXPECT_GE(heldAt, 10) << answerStop;
        EXPECT_EQ(afterWait, heldAt) << answerStop;
        EXPECT_EQ(out.Stopped, answerStop);
        EXPECT_EQ(out.Done, answerStop ? heldAt : 2000);
    }
}

TEST(ParallelSweep, ExceptionOfACellReachesTheCaller)
{
    Kernel base;
    auto sweep = [&] {
        ParallelSweep(base, 1000, [](Kernel&, int i) {
            if (i == 77)
                throw std::runtime_error("cell 77");
        });
    };
    EXPECT_THROW(sweep(), std::runtime_error);
}

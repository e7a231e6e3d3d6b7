/*
 * Spreads a count of independent cells over threads, each thread solving on a private kernel copy.
 * The calling thread builds the copies, starts the workers, then wakes at intervals to report
 * progress until the last worker signs off. Workers draw cell numbers from a shared counter, so a
 * slow cell holds up only its own thread. Errors from either side set a shared abort flag and are
 * rethrown after the join; otherwise the collected messages are merged into cell order.
 */
#include "kernel/ParallelSweep.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "kernel/Kernel.h"

namespace zolt {

namespace {

struct Worker {
    std::unique_ptr<Kernel> K;
    std::vector<SweepMessage> Messages;
    int Cell = 0; // cell being solved, for the messages
};

// What the workers share with the calling thread.
struct SweepShared {
    std::atomic<int> Next{0};
    std::atomic<int> Done{0};
    std::atomic<bool> Abort{false};
    std::mutex M;
    std::condition_variable Finished;
    int FinishedWorkers = 0;
    std::exception_ptr Error;
};

bool Set(const std::atomic<bool>* flag) { return flag && flag->load(std::memory_order_acquire); }

void Count(std::atomic<int>* busy, int change)
{
    if (busy)
        busy->fetch_add(change, std::memory_order_acq_rel);
}

void WorkerLoop(Worker& w, int count, const std::function<void(Kernel&, int)>& solveCell,
                const SweepOptions& options, SweepShared& sh)
{
    const std::atomic<bool>* stop = options.Stop;
    const std::atomic<bool>* pause = options.Pause;
    // Stop and abort also end the hold; otherwise a worker paused during a failure would never
    // finish and the join would hang.
    const auto held = [&] { return Set(pause) && !Set(stop) && !sh.Abort.load(std::memory_order_relaxed); };
    for (;;) {
        if (held()) {
            Count(options.Busy, -1);
            while (held())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Count(options.Busy, 1);
        }
        if (sh.Abort.load(std::memory_order_relaxed) || Set(stop))
            break;
        // Each index goes to one worker. The counter overshoots: 5 cells on 2 threads leave it at
        // 7, so finished cells are counted separately in Done.
        const int i = sh.Next.fetch_add(1, std::memory_order_relaxed);
        if (i >= count)
            break;
        w.Cell = i;
        try {
            solveCell(*w.K, i);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(sh.M);
            if (!sh.Error)
                sh.Error = std::current_exception();
            sh.Abort.store(true, std::memory_order_relaxed);
            break;
        }
        sh.Done.fetch_add(1, std::memory_order_relaxed);
    }
    Count(options.Busy, -1);
    {
        // Counting under the mutex keeps the caller from missing the change between testing its
        // condition and going to sleep.
        const std::lock_guard<std::mutex> lock(sh.M);
        ++sh.FinishedWorkers;
    }
    sh.Finished.notify_one();
}

// Needs count above 0. With 8 threads asked for and 3 cells it gives 3; an unknown core count,
// reported as 0, gives 1.
int WorkerCount(const SweepOptions& options, int count)
{
    int n = options.Threads;
    if (n <= 0)
        n = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::min(n, count);
}

} // namespace

SweepOutcome ParallelSweep(const Kernel& base, int count, const std::function<void(Kernel&, int)>& solveCell,
                           const SweepOptions& options)
{
    SweepOutcome out;
    if (count <= 0) {
        if (options.Progress)
            options.Progress(0, 0);
        return out;
    }

    // The copies are made here, on the calling thread; their messages are
    // collected instead of shown.
    const int n = WorkerCount(options, count);
    // Sized once and never grown, because the collectors and threads hold pointers to its
    // elements.
    std::vector<Worker> workers(static_cast<std::size_t>(n));
    for (Worker& w : workers) {
        w.K = std::make_unique<Kernel>(base);
        Worker* self = &w;
        w.K->ShowMessage = [self](std::string_view text, std::string_view title) {
            self->Messages.push_back({self->Cell, std::string(text), std::string(title)});
        };
    }

    SweepShared sh;
    // Set before any thread starts, or a worker's decrement could be overwritten.
    if (options.Busy)
        options.Busy->store(n, std::memory_order_release);
    std::vector<std::thread> pool;
    pool.reserve(workers.size());
    for (Worker& w : workers)
        pool.emplace_back(WorkerLoop, std::ref(w), count, std::cref(solveCell), std::cref(options), std::ref(sh));

    std::exception_ptr progressError;
    {
        const auto interval = std::chrono::milliseconds(std::max(1, options.ProgressIntervalMs));
        std::unique_lock<std::mutex> lock(sh.M);
        while (sh.FinishedWorkers < n) {
            if (sh.Finished.wait_for(lock, interval, [&] { return sh.FinishedWorkers == n; }))
                break;
            if (options.Progress && !progressError) {
                // The callback runs unlocked so that workers can still record an error or sign off
                // meanwhile.
                lock.unlock();
                try {
                    options.Progress(sh.Done.load(std::memory_order_relaxed), count);
                } catch (...) {
                    progressError = std::current_exception();
                    sh.Abort.store(true, std::memory_order_relaxed);
                }
                lock.lock();
            }
        }
    }
    // Joined before any rethrow, as the workers still refer to locals of this function.
    for (std::thread& t : pool)
        t.join();
    if (sh.Error)
        std::rethrow_exception(sh.Error);
    if (progressError)
        std::rethrow_exception(progressError);

    out.Done = sh.Done.load();
    // A stop requested after the last cell was taken leaves this false.
    out.Stopped = out.Done < count;
    for (Worker& w : workers)
        out.Messages.insert(out.Messages.end(), std::make_move_iterator(w.Messages.begin()),
                            std::make_move_iterator(w.Messages.end()));
    // One worker gives all messages of a cell, so a stable sort keeps their order.
    std::stable_sort(out.Messages.begin(), out.Messages.end(),
                     [](const SweepMessage& a, const SweepMessage& b) { return a.Cell < b.Cell; });
    if (options.Progress)
        options.Progress(out.Done, count);
    return out;
}

} // namespace zolt

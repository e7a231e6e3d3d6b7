#pragma once
// Which copies of this program run on this machine: the single-copy lock, the
// automatic copies of crashed sessions and the private files left by a save
// that never ended all depend on it.
#include <cstdint>
#include <functional>
#include <optional>

namespace zolt {

//! True when process `pid` of this machine runs this program (a program file
//! of the same name).  A process that cannot be looked into counts as one.
bool ProgramRunning(std::int64_t pid);

//! The start of the oldest copy of this program that runs on this machine
//! for this user (this copy included), in seconds since 1970.
std::int64_t OldestRunningCopyStart();

//! Tests replace the machine: each check that is set stands in for the real one.
struct RunningCopyChecks {
    std::function<bool(std::int64_t)> Running;
    std::function<std::int64_t()> OldestStart;
};
inline RunningCopyChecks RunningCopyTestChecks;

} // namespace zolt

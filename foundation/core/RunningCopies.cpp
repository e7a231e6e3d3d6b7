#include "foundation/core/RunningCopies.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zolt {

namespace {

//! The file name of the program a process runs; empty when it cannot be read
//! (`denied` tells a process that exists but may not be looked into).
std::string ProgramName(const std::string& process, bool& denied)
{
    denied = false;
    char buf[4096];
    const ssize_t n = ::readlink((process + "/exe").c_str(), buf, sizeof buf - 1);
    if (n < 0) {
        denied = errno == EACCES || errno == EPERM;
        return {};
    }
    std::string_view path(buf, static_cast<std::size_t>(n));
    // A program file replaced while it runs (an update) keeps its name.
    constexpr std::string_view deleted = " (deleted)";
    if (path.ends_with(deleted))
        path.remove_suffix(deleted.size());
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

const std::string& OwnProgramName()
{
    static const std::string name = [] {
        bool denied = false;
        return ProgramName("/proc/self", denied);
    }();
    return name;
}

std::string ReadSmallFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

//! The machine's boot time in seconds since 1970; 0 when unknown.
std::int64_t BootTime()
{
    const std::string stat = ReadSmallFile("/proc/stat");
    const std::size_t at = stat.find("\nbtime ");
    if (at == std::string::npos)
        return 0;
    std::int64_t t = 0;
    std::from_chars(stat.data() + at + 7, stat.data() + stat.size(), t);
    return t;
}

//! When a process started, in seconds since 1970; nullopt when unknown.
std::optional<std::int64_t> ProcessStart(const std::string& process, std::int64_t boot)
{
    const std::string stat = ReadSmallFile(process + "/stat");
    // The program name in brackets may hold blanks and brackets of its own.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos || boot <= 0)
        return std::nullopt;
    // Fields after the name start with the state (field 3); the start time
    // in clock ticks since the boot is field 22.
    std::size_t pos = close + 1;
    for (int field = 3; field < 22; ++field) {
        pos = stat.find(' ', pos + 1);
        if (pos == std::string::npos)
            return std::nullopt;
    }
    unsigned long long ticks = 0;
    if (std::from_chars(stat.data() + pos + 1, stat.data() + stat.size(), ticks).ec != std::errc())
        return std::nullopt;
    const long hz = ::sysconf(_SC_CLK_TCK);
    return boot + static_cast<std::int64_t>(ticks / static_cast<unsigned long long>(hz > 0 ? hz : 100));
}

} // namespace

bool ProgramRunning(std::int64_t pid)
{
    if (RunningCopyTestChecks.Running)
        return RunningCopyTestChecks.Running(pid);
    if (pid <= 0 || pid > 0x7fffffff)
        return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return false;
    bool denied = false;
    const std::string name = ProgramName("/proc/" + std::to_string(pid), denied);
    if (name.empty())
        return denied || OwnProgramName().empty();
    return name == OwnProgramName();
}

std::int64_t OldestRunningCopyStart()
{
    if (RunningCopyTestChecks.OldestStart)
        return RunningCopyTestChecks.OldestStart();
    // Without the process table the boot is the safe answer: nothing made
    // since then counts as older than every running copy.
    const std::int64_t boot = BootTime();
    const auto self = ProcessStart("/proc/self", boot);
    if (!self)
        return boot;
    std::int64_t oldest = *self;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return boot;
    const uid_t me = ::geteuid();
    while (const dirent* e = ::readdir(proc)) {
        const std::string_view name(e->d_name);
        if (name.empty() || name.find_first_not_of("0123456789") != std::string_view::npos)
            continue;
        const std::string process = "/proc/" + std::string(name);
        struct stat st {};
        if (::stat(process.c_str(), &st) != 0 || st.st_uid != me)
            continue;
        bool denied = false;
        if (ProgramName(process, denied) != OwnProgramName() && !denied)
            continue;
        if (const auto start = ProcessStart(process, boot); start && *start < oldest)
            oldest = *start;
    }
    ::closedir(proc);
    return oldest;
}

} // namespace zolt

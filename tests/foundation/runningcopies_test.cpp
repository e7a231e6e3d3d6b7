// Which processes of this machine run this program.
#include "foundation/core/RunningCopies.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>

#include <sys/wait.h>
#include <unistd.h>

using namespace zolt;

TEST(RunningCopies, AProcessRunsTheProgramUntilItEnds)
{
    EXPECT_TRUE(ProgramRunning(::getpid()));
    // A child runs the same program file until it ends on its pipe's close.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[1]);
        char c;
        [[maybe_unused]] const ssize_t n = ::read(pipeFds[0], &c, 1);
        ::_exit(0);
    }
    ::close(pipeFds[0]);
    EXPECT_TRUE(ProgramRunning(child));
    EXPECT_LE(OldestRunningCopyStart(), static_cast<std::int64_t>(std::time(nullptr)));
    ::close(pipeFds[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(ProgramRunning(child));
    EXPECT_FALSE(ProgramRunning(0));
    EXPECT_FALSE(ProgramRunning(-5));
}

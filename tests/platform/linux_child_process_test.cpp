// Children the agent owns: running until stopped or ended by themselves, stopped even when they
// ignore SIGTERM, and nothing when the program cannot be run.
#include "platform/linux/linux_child_process.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace ostrel {
namespace {

bool EndsWithin(ChildProcess& child, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (child.Running()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(LinuxChildProcessTest, RunsUntilStoppedOrEndedByItself) {
    auto sleeper = LinuxChildProcess::Start("/bin/sleep", {"30"});
    ASSERT_NE(sleeper, nullptr);
    EXPECT_TRUE(sleeper->Running());
    sleeper->Stop();
    EXPECT_FALSE(sleeper->Running());
    sleeper->Stop();  // again: nothing

    auto quick = LinuxChildProcess::Start("/bin/true", {});
    ASSERT_NE(quick, nullptr);
    EXPECT_TRUE(EndsWithin(*quick, std::chrono::seconds(5)));
}

TEST(LinuxChildProcessTest, StopsAChildThatIgnoresTerm) {
    auto stubborn = LinuxChildProcess::Start("/bin/sh", {"-c", "trap '' TERM; sleep 30"});
    ASSERT_NE(stubborn, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the trap is set
    const auto start = std::chrono::steady_clock::now();
    stubborn->Stop();
    EXPECT_FALSE(stubborn->Running());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(LinuxChildProcessTest, NothingForAProgramThatCannotRun) {
    EXPECT_EQ(LinuxChildProcess::Start("/nonexistent/hack", {}), nullptr);
    char text[] = "/tmp/child_process_test_XXXXXX";
    const int fd = mkstemp(text);  // a plain file, not executable
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_EQ(LinuxChildProcess::Start(text, {}), nullptr);
    unlink(text);
}

}  // namespace
}  // namespace ostrel

// A game killed at any moment keeps every increment that returned, and a healthy file.
//
// A child process runs an UpdateCash(1)-like loop (read the int, write it + 1) and,
// after each call returns, writes the number of completed calls to a pipe. The parent
// kills it with SIGKILL at a random moment, reopens the profile and compares.
//
// The stored value may be one more than the last report: SetInt returns only after
// SQLite's COMMIT has written the commit frame to the -wal file, and from that write on
// the increment is in the kernel's page cache, which outlives the process. A kill after
// that write but before the child's own write to the pipe leaves a committed increment
// that was never reported. One less than reported would be a lost commit and fails.
// (synchronous=NORMAL skips the fsync at commit; that matters only when the machine
// loses power, not when the process dies.)
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PrefTestKit.h"

namespace vornask::test {
namespace {

constexpr int kRounds = 4;
constexpr int kMaxKillDelay = 120000; // microseconds after the first report (some rounds span a checkpoint)

PrefStorage& StoreOf(Profile& profile, bool secure) {
    if (secure) return profile.secure;
    return profile.plain;
}

[[noreturn]] void RunIncrements(const std::string& dataDir, bool secure, int reportFd) {
    Log::SetStderr(false);
    Profile profile(dataDir);
    PrefStorage& store = StoreOf(profile, secure);
    for (std::uint32_t done = 1; done < 10'000'000; ++done) {
        std::int32_t cash = store.GetInt("cash");
        if (!store.SetInt("cash", cash + 1)) std::_Exit(2);
        if (::write(reportFd, &done, sizeof done) != sizeof done) std::_Exit(3);
    }
    std::_Exit(4);
}

unsigned KillSeed() {
    if (const char* text = std::getenv("VORNASK_DURABILITY_SEED"); text && *text)
        return static_cast<unsigned>(std::strtoul(text, nullptr, 10));
    return std::random_device{}();
}

class PrefDurabilityTest : public testing::TestWithParam<bool> {};

TEST_P(PrefDurabilityTest, AKillMidIncrementLosesNoReturnedCallAndLeavesAHealthyFile) {
    // The kill moments come from a seed that is printed, and taken from
    // VORNASK_DURABILITY_SEED when set, so a failing run can be repeated.
    const unsigned seed = KillSeed();
    std::cout << "kill-moment seed " << seed << " (VORNASK_DURABILITY_SEED=" << seed << " repeats it)\n";
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killDelay(0, kMaxKillDelay);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        TempDir dir;
        { Profile first(dir.Data()); } // the key and the layout exist before the loop starts

        int fds[2];
        ASSERT_EQ(0, ::pipe(fds));
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            RunIncrements(dir.Data(), GetParam(), fds[1]);
        }
        ::close(fds[1]);
        std::uint32_t reported = 0;
        ASSERT_EQ(static_cast<ssize_t>(sizeof reported), ::read(fds[0], &reported, sizeof reported));
        std::this_thread::sleep_for(std::chrono::microseconds(killDelay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;
        std::uint32_t next = 0;
        while (::read(fds[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next)) reported = next;
        ::close(fds[0]);

        EXPECT_EQ("ok", RawDb(dir.Db()).One("PRAGMA integrity_check"));
        Profile reopened(dir.Data());
        const auto stored = static_cast<std::uint32_t>(StoreOf(reopened, GetParam()).GetInt("cash", -1));
        EXPECT_TRUE(stored == reported || stored == reported + 1)
            << "stored " << stored << ", calls returned " << reported;
        EXPECT_TRUE(FilesStartingWith(dir.Data(), "profile.db.").empty()) << "nothing is moved aside";
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefDurabilityTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Secure" : "Plain"; });

} // namespace
} // namespace vornask::test

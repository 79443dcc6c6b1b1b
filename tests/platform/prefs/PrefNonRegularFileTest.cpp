// A FIFO or a socket where a store file should be never blocks the start: the profile
// opens, the special file is moved aside (it can hold none of our data) with a log line
// naming where it went, and what the other files hold is kept.
//
// Each case runs in a child process with a watchdog alarm, so a start that blocks ends
// as a failed case (killed by SIGALRM) instead of a hung test program.
#include <csignal>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "PrefTestKit.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

constexpr unsigned kWatchdog = 30; // seconds a start may take before the child is killed

enum class NodeKind { Fifo, Socket };

bool MakeNode(NodeKind kind, const std::string& path) {
    if (kind == NodeKind::Fifo) return ::mkfifo(path.c_str(), 0600) == 0;
    // A bound Unix socket leaves a socket file at its path (closing keeps the file).
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || path.size() >= sizeof address.sun_path) return false;
    path.copy(address.sun_path, path.size());
    bool ok = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

struct NonRegularCase {
    const char* name;
    const char* file;      // which store file is replaced, in the data directory
    NodeKind kind;
    bool keepsPlain;       // the plain store keeps its values
    bool keepsSecure;      // the encrypted store still opens its values with the key
};

// Opens the profile as the game would, uses it and opens it again; returns what went wrong.
std::string OpenAndUse(const TempDir& dir, const NonRegularCase& c) {
    LogCapture log;
    std::string failures;
    {
        Profile profile(dir.Data());
        if (!profile.database->IsOpen()) failures += "the profile did not open; ";
        const auto moved = FilesStartingWith(dir.Data(), std::string(c.file) + ".corrupt-");
        if (moved.size() != 1) failures += "not exactly one moved-aside file; ";
        else if (!log.Has(LogLevel::Error, moved[0])) failures += "no error naming " + moved[0] + "; ";
        if (c.keepsPlain != (profile.plain.GetInt("laps", -1) == 3)) failures += "plain laps; ";
        if (c.keepsSecure != (profile.secure.GetInt("cash", -1) == 10)) failures += "secure cash; ";
        if (!profile.plain.SetInt("laps", 4) || !profile.secure.SetInt("cash", 11))
            failures += "the stores do not write; ";
    }
    Profile reopened(dir.Data());
    if (reopened.plain.GetInt("laps") != 4 || reopened.secure.GetInt("cash") != 11)
        failures += "the writes did not last; ";
    return failures;
}

class PrefNonRegularFileTest : public testing::TestWithParam<NonRegularCase> {};

TEST_P(PrefNonRegularFileTest, TheProfileOpensWithoutBlockingAndTheOddFileIsMovedAside) {
    const NonRegularCase& c = GetParam();
    TempDir dir;
    {
        Profile profile(dir.Data());
        ASSERT_TRUE(profile.plain.SetInt("laps", 3));
        ASSERT_TRUE(profile.secure.SetInt("cash", 10));
    }
    const std::string path = dir.Data() + "/" + c.file;
    std::filesystem::remove(path);
    ASSERT_TRUE(MakeNode(c.kind, path)) << path;

    EXPECT_EXIT(
        {
            ::alarm(kWatchdog);
            Log::SetStderr(false);
            std::fprintf(stderr, "failures: %s\n", OpenAndUse(dir, c).c_str());
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "failures: \n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefNonRegularFileTest,
    testing::Values(
        // A key file that is no file seals nothing: as with a lost key, the rows go to a
        // sidecar and a new key is made.
        NonRegularCase{"KeyIsAFifo", "profile.key", NodeKind::Fifo, true, false},
        NonRegularCase{"KeyIsASocket", "profile.key", NodeKind::Socket, true, false},
        NonRegularCase{"DatabaseIsAFifo", "profile.db", NodeKind::Fifo, false, false},
        NonRegularCase{"DatabaseIsASocket", "profile.db", NodeKind::Socket, false, false},
        // A WAL or its index that is no file holds no commits: the database keeps all.
        NonRegularCase{"WalIsAFifo", "profile.db-wal", NodeKind::Fifo, true, true},
        NonRegularCase{"ShmIsAFifo", "profile.db-shm", NodeKind::Fifo, true, true},
        NonRegularCase{"JournalIsAFifo", "profile.db-journal", NodeKind::Fifo, true, true}),
    CaseName{});

} // namespace
} // namespace vornask::test

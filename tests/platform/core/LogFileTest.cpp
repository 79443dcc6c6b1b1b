// The log file is the player's alone: 0600 when made, when found with a wider mode (an
// older version's), and after each rotation, whatever the umask.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/core/Log.h"

namespace vornask {
namespace {

namespace fs = std::filesystem;

// The mask drops the file type, so the result compares directly with 0600. A failed stat gives
// 0xFFFF, which is larger than any masked mode, so a missing file fails the check.
unsigned ModeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0xFFFF;
}

class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable
        // string; dir is read from it only afterwards.
        std::string pattern = "/tmp/vornask-log-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = dir / "vornask.log";
        // Under 022 a plain 0666 create ends up as 0644, so a 0600 result must come from the log
        // itself. The mask is process-wide, hence the restore in TearDown.
        previousMask = ::umask(022);
        Log::SetStderr(false);
    }
    void TearDown() override {
        Log::CloseFile();
        Log::SetStderr(true);
        ::umask(previousMask);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    fs::path path;
    mode_t previousMask = 0;
};

TEST_F(LogFile, IsMadePrivate) {
    ASSERT_TRUE(Log::OpenFile(path.string()));
    Log::Info("a line");
    EXPECT_EQ(0600u, ModeOf(path));
}

TEST_F(LogFile, AnOlderFileIsMadePrivateAndKept) {
    std::ofstream(path) << "an older run\n";
    ASSERT_EQ(0, ::chmod(path.c_str(), 0644));
    ASSERT_TRUE(Log::OpenFile(path.string()));
    Log::Info("a line");
    Log::CloseFile();
    EXPECT_EQ(0600u, ModeOf(path));
    std::ifstream in(path);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ("an older run", first);
}

TEST_F(LogFile, RotatedFilesArePrivate) {
    // The 20 messages have at least 35 characters each, over 700 in all, so a limit of 200 must
    // rotate.
    ASSERT_TRUE(Log::OpenFile(path.string(), 200));
    for (int i = 0; i < 20; ++i) Log::Info("line number ", i, " of a log that rotates");
    ASSERT_TRUE(fs::exists(dir / "vornask.log.1"));
    EXPECT_EQ(0600u, ModeOf(path));
    EXPECT_EQ(0600u, ModeOf(dir / "vornask.log.1"));
}

} // namespace
} // namespace vornask

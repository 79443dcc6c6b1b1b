// The data directory and what the game writes in it are the player's alone: the
// directory is 0700 whether the game made it or found it, and every file the game
// writes there is 0600 (the log, analytics, the profile, a screenshot kept there), files
// of older versions included. A screenshot written elsewhere gets the umask's mode.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/DataDirectory.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

namespace fs = std::filesystem;

unsigned ModeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0xFFFF;
}

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = "/tmp/vornask-datadir-XXXXXX";
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        mRoot = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(mRoot, ec);
    }
    fs::path operator/(const std::string& name) const { return mRoot / name; }

private:
    fs::path mRoot;
};

struct DirectoryCase {
    const char* name;
    int existingMode; // -1: the directory is not there yet
    unsigned expectedMode;
    bool warns;
};

class DataDirectoryModes : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(DataDirectoryModes, EnsureMakesTheDirectoryPrivate) {
    ScratchDir scratch;
    const fs::path data = scratch / "data";
    if (GetParam().existingMode >= 0) {
        fs::create_directory(data);
        ASSERT_EQ(0, ::chmod(data.c_str(), static_cast<mode_t>(GetParam().existingMode)));
    }
    std::string error, warning;
    ASSERT_TRUE(DataDirectory::Ensure(data.string(), error, warning)) << error;
    EXPECT_EQ(GetParam().expectedMode, ModeOf(data));
    EXPECT_EQ(GetParam().warns, !warning.empty()) << warning;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DataDirectoryModes,
    ::testing::Values(DirectoryCase{"Missing", -1, 0700, false}, DirectoryCase{"Existing0755", 0755, 0700, false},
                      DirectoryCase{"Existing0777", 0777, 0700, false}, DirectoryCase{"Existing0700", 0700, 0700, false},
                      // Made read-only by the player: narrowed, never widened.
                      DirectoryCase{"ReadOnly0555", 0555, 0500, false},
                      // A shared directory such as /tmp (sticky) is never narrowed; the log says so.
                      DirectoryCase{"SharedSticky", 01777, 01777, true}),
    CaseName{});

// Every regular file under `dir` whose mode is not `mode`, with its mode.
std::vector<std::string> FilesNotOfMode(const fs::path& dir, unsigned mode) {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && ModeOf(entry.path()) != mode)
            out.push_back(entry.path().filename().string() + " " + std::to_string(ModeOf(entry.path())));
    return out;
}

TEST(DataDirectoryRun, TheGameLeavesTheDirectoryAndEveryFileInItPrivate) {
    ScratchDir scratch;
    const fs::path data = scratch / "data";
    const fs::path elsewhere = scratch / "pictures";
    fs::create_directories(data);
    fs::create_directories(elsewhere);
    // What an older version left: a directory anyone may list and files anyone may read.
    ASSERT_EQ(0, ::chmod(data.c_str(), 0755));
    for (const char* name : {"vornask.log", "analytics.jsonl"}) {
        std::ofstream(data / name) << "from an older version\n";
        ASSERT_EQ(0, ::chmod((data / name).c_str(), 0644));
    }
    const fs::path script = scratch / "run.vds";
    std::ofstream(script) << "frames 2\n"
                             "screenshot " << (data / "shot.png").string() << "\n"
                             "screenshot " << (elsewhere / "shot.png").string() << "\n";
    const std::string command = "umask 022; " + std::string(VORNASK_GAME_BINARY) + " --headless --data-dir " +
                                data.string() + " --scene RenderTest --script " + script.string() + " > " +
                                (scratch / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    EXPECT_EQ(0700u, ModeOf(data));
    EXPECT_TRUE(fs::exists(data / "shot.png"));
    EXPECT_TRUE(fs::exists(data / "profile.db"));
    EXPECT_EQ(std::vector<std::string>{}, FilesNotOfMode(data, 0600));
    EXPECT_EQ(0644u, ModeOf(elsewhere / "shot.png")) << "a picture elsewhere follows the umask";
}

} // namespace
} // namespace vornask::test

// Screenshots from the game program itself, headless (offscreen, no display): the
// --screenshot/--frames options and the automation `screenshot FILE` command, with the
// frame figures read back through automation.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/RefusingDisk.h"

namespace {

namespace fs = std::filesystem;

// Width and height from a PNG's header; (0, 0) when the file is not a PNG.
std::pair<int, int> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return {0, 0};
    if (header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    auto be = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    return {be(16), be(20)};
}

class GameScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(VORNASK_TEST_BINARY_DIR) / "render" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    int RunGame(const std::string& args, const fs::path& output) {
        std::string command = std::string(VORNASK_GAME_BINARY) + " --headless --data-dir " + (dir / "data").string() +
                              " --scene RenderTest " + args + " > " + output.string() + " 2> " + (dir / "log.txt").string();
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path dir;
};

TEST_F(GameScreenshot, ScreenshotOptionWritesTheFrameAfterNFrames) {
    const fs::path png = dir / "shot.png";
    ASSERT_EQ(RunGame("--frames 3 --quality 1 --screenshot " + png.string(), dir / "out.txt"), 0);
    EXPECT_EQ(PngSize(png), std::make_pair(1280, 720));
}

TEST_F(GameScreenshot, AutomationTakesScreenshotsAndReadsTheFrameFigures) {
    const fs::path script = dir / "shots.vds";
    std::ofstream(script) << "frames 2\n"
                             "screenshot " << (dir / "one.png").string() << "\n"
                             "expect DebugOverlay DebugOverlay.drawCalls > 10\n"
                             "get DebugOverlay DebugOverlay.triangles\n";
    const fs::path out = dir / "out.txt";
    ASSERT_EQ(RunGame("--script " + script.string(), out), 0);
    EXPECT_EQ(PngSize(dir / "one.png"), std::make_pair(1280, 720));
    std::ifstream lines(out);
    std::string line, last;
    while (std::getline(lines, line)) last = line;
    nlohmann::json triangles = nlohmann::json::parse(last, nullptr, false);
    ASSERT_TRUE(triangles.contains("value")) << last;
    EXPECT_GT(triangles["value"].get<long long>(), 1000);
}

// A disk that fills while the picture is written: the command fails (exit 3, the reply
// says why) and leaves no partial picture. The run's files are each held under 64 KiB,
// which the picture (about 110 KiB) is not.
TEST_F(GameScreenshot, AScreenshotThatDoesNotFitIsAScriptErrorAndLeavesNoFile) {
    const fs::path script = dir / "shot.vds";
    const fs::path png = dir / "shots" / "one.png";
    fs::create_directories(png.parent_path());
    std::ofstream(script) << "frames 2\nscreenshot " << png.string() << "\n";
    const fs::path out = dir / "out.txt";
    int code = 0;
    {
        vornask::test::FileSizeLimit limit(64 * 1024);
        code = RunGame("--script " + script.string(), out);
    }
    EXPECT_EQ(code, 3);
    std::ifstream lines(out);
    std::string line, last;
    while (std::getline(lines, line)) last = line;
    EXPECT_NE(last.find("screenshot failed"), std::string::npos) << last;
    EXPECT_TRUE(fs::is_empty(png.parent_path())) << "a partial or temporary file is left";
}

} // namespace

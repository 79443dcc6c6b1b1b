// A renderer whose shaders do not build ends the run with exit code 1 and a log line
// saying why, never a blank window that runs on: a windowed run also puts the line in a
// message box (none can be shown on SDL's offscreen driver, which the log then says),
// and a headless run fails at the first picture it must draw.
//
// The driver refuses the shaders for real: Mesa told to offer GLSL 1.30 only, inside a
// GL 3.3 context, does not build our "#version 330 core" programs.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "support/CaseName.h"

namespace vornask::test {
namespace {

namespace fs = std::filesystem;

// The window needs no display (SDL's offscreen driver); no display and no Wayland
// socket either, so no real message box waits for a click. The leak check is off: Mesa's
// EGL driver keeps a buffer until the process ends, which LeakSanitizer would report.
constexpr const char* kEnvironment =
    "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen MESA_GL_VERSION_OVERRIDE=3.3 "
    "MESA_GLSL_VERSION_OVERRIDE=130 ASAN_OPTIONS=detect_leaks=0 ";

struct FailureCase {
    const char* name;
    const char* args;    // after --data-dir and --scene; SCRIPT is a script of two frames and a screenshot
    const char* expect;  // in the output
};

std::pair<int, std::string> RunGame(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    std::string output;
    std::array<char, 512> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class RendererFailure : public ::testing::TestWithParam<FailureCase> {
protected:
    void SetUp() override {
        std::string pattern = "/tmp/vornask-shaders-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        std::ofstream(dir / "shot.vds") << "frames 2\nscreenshot " << (dir / "shot.png").string() << "\n";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_P(RendererFailure, EndsTheRunWithExitCode1AndSaysWhy) {
    std::string args = GetParam().args;
    if (auto at = args.find("SCRIPT"); at != std::string::npos) args.replace(at, 6, (dir / "shot.vds").string());
    if (auto at = args.find("PNG"); at != std::string::npos) args.replace(at, 3, (dir / "shot.png").string());
    const auto [code, output] = RunGame(std::string(kEnvironment) + VORNASK_GAME_BINARY + " --data-dir " +
                                        (dir / "data").string() + " --scene RenderTest " + args);
    if (output.find("Mesa") == std::string::npos) GTEST_SKIP() << "the GL driver is not Mesa's, whose override this needs";
    EXPECT_EQ(code, 1) << output;
    EXPECT_NE(output.find("[error] The renderer cannot start"), std::string::npos) << output;
    EXPECT_NE(output.find(GetParam().expect), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(dir / "shot.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RendererFailure,
    ::testing::Values(FailureCase{"Windowed", "--frames 30", "message box"},
                      FailureCase{"WindowedScript", "--script SCRIPT", "message box"},
                      FailureCase{"HeadlessScript", "--headless --script SCRIPT", "screenshot failed"},
                      FailureCase{"HeadlessScreenshotOption", "--headless --frames 2 --screenshot PNG",
                                  "screenshot failed"}),
    CaseName{});

} // namespace
} // namespace vornask::test

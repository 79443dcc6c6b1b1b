/*
 * Checks the command line at two levels: the parser called directly on argument lists, and the
 * built game started through a shell, judged by its exit code and printed text. At both levels a
 * table pairs input with a fragment of the message it must produce, so the wording around a
 * fragment is free to change. The table rows are plain structs with their own printers, which
 * label a failing row by its arguments.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "app/CommandLine.h"

namespace vornask {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    // Two values here start with a dash, "-" and "-3540.5", and must be taken as values of the
    // option before them, not as options.
    CommandLineResult result = CommandLine::Parse({"--headless", "--script", "-", "--scene", "Garage", "--data-dir",
                                                   "/tmp/x", "--fixed-dt", "0.02", "--seed", "42", "--log-level",
                                                   "warning", "--fullscreen", "--clock-offset", "-3540.5"});
    ASSERT_TRUE(result.options) << result.error;
    const GameOptions& o = *result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.scene, "Garage");
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_FLOAT_EQ(o.fixedDt, 0.02f);
    EXPECT_EQ(o.seed, 42u);
    // The number alone could not tell a seed given on the command line from an equal default.
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.logLevel, LogLevel::Warning);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_DOUBLE_EQ(o.clockOffset, -3540.5);
}

TEST(CommandLine, DefaultsWithNoArguments) {
    CommandLineResult result = CommandLine::Parse({});
    ASSERT_TRUE(result.options);
    EXPECT_FALSE(result.options->headless);
    EXPECT_FLOAT_EQ(result.options->fixedDt, 1.0f / 60.0f);
    EXPECT_EQ(result.options->logLevel, LogLevel::Info);
}

struct BadArgs {
    std::vector<std::string> args;
    std::string mentions;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadArgs; without it a failing row would be shown as raw bytes.
void PrintTo(const BadArgs& c, std::ostream* os) {
    for (const auto& a : c.args) *os << a << ' ';
}

class CommandLineRejects : public ::testing::TestWithParam<BadArgs> {};

TEST_P(CommandLineRejects, SaysWhatWasWrong) {
    CommandLineResult result = CommandLine::Parse(GetParam().args);
    EXPECT_FALSE(result.options);
    EXPECT_NE(result.error.find(GetParam().mentions), std::string::npos) << result.error;
}

// Rows cover unreadable values ("abc", "1x"), readable ones out of range and options with their
// value missing. For --frames, 4294967295 still fits 32 unsigned bits but exceeds the 360000
// limit, while the twenty nines overflow even 64 bits.
INSTANTIATE_TEST_SUITE_P(Table, CommandLineRejects,
                         ::testing::Values(BadArgs{{"--bogus"}, "--bogus"}, BadArgs{{"--script"}, "--script"},
                                           BadArgs{{"--fixed-dt", "abc"}, "abc"},
                                           BadArgs{{"--fixed-dt", "0"}, "--fixed-dt"},
                                           BadArgs{{"--fixed-dt", "-1"}, "--fixed-dt"},
                                           BadArgs{{"--seed", "-3"}, "-3"}, BadArgs{{"--seed", "1x"}, "1x"},
                                           BadArgs{{"--log-level", "verbose"}, "verbose"},
                                           BadArgs{{"--ad", "fill=2"}, "fill"},
                                           BadArgs{{"--ad", "colour=red"}, "unknown ad setting"},
                                           BadArgs{{"--device", "memory"}, "KEY=VALUE"},
                                           BadArgs{{"--ad-switches", "ftp://host"}, "http"},
                                           BadArgs{{"--scene", ""}, "--scene"},
                                           BadArgs{{"--clock-offset"}, "--clock-offset"},
                                           BadArgs{{"--clock-offset", "tomorrow"}, "tomorrow"},
                                           BadArgs{{"--clock-offset", "1e12"}, "100 years"},
                                           BadArgs{{"--frames", "4294967295"}, "at most 360000"},
                                           BadArgs{{"--frames", "99999999999999999999"}, "--frames"}));

// The real program: exit codes and what it prints.
struct Run {
    std::string args;
    int exitCode;
    std::string output; // expected in standard output or error
};

void PrintTo(const Run& r, std::ostream* os) { *os << r.args; }

// The shell gets `env` directly followed by the binary's path, so a non-empty `env` must end in a
// space. Standard error is merged into the pipe, which is read to its end before pclose collects
// the status.
std::pair<int, std::string> RunGame(const std::string& args, const std::string& env = "") {
    std::string command = env + std::string(VORNASK_GAME_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 512> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    int status = pipe ? pclose(pipe) : -1;
    // A failed popen leaves status -1, which does not count as a normal exit, so the code returned
    // is -1 and matches no expected one.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class GameProgram : public ::testing::TestWithParam<Run> {};

TEST_P(GameProgram, ExitsAndPrints) {
    auto [code, output] = RunGame(GetParam().args);
    EXPECT_EQ(code, GetParam().exitCode) << output;
    EXPECT_NE(output.find(GetParam().output), std::string::npos) << output;
}

// Each failing run has one thing wrong: the unknown scene gets an empty script from /dev/null, and
// the missing script gets a scene that exists. That ties code 2 to bad arguments or scenes and 3
// to the script.
INSTANTIATE_TEST_SUITE_P(
    Table, GameProgram,
    ::testing::Values(Run{"--version", 0, "vornask 0.1.0"}, Run{"--help", 0, "--headless"},
                      Run{"--bogus", 2, "unknown option '--bogus'"}, Run{"--fixed-dt nope", 2, "Usage: vornask"},
                      Run{"--headless --data-dir /tmp/vornask-cli-test --scene NoSuchScene --script /dev/null", 2,
                          "unknown scene 'NoSuchScene'"},
                      Run{"--headless --data-dir /tmp/vornask-cli-test --scene Sandbox --script /no/such/file", 3,
                          "Cannot open script"}));

TEST(GameProgram, WithoutDisplaySaysHowToRunHeadless) {
    // Unsetting all three variables keeps a desktop session or a chosen SDL driver from giving the
    // game a window.
    auto [code, output] =
        RunGame("--data-dir /tmp/vornask-cli-test --scene Sandbox", "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY ");
    EXPECT_EQ(code, 1);
    EXPECT_NE(output.find("No display found; run headless with"), std::string::npos) << output;
}

} // namespace
} // namespace vornask

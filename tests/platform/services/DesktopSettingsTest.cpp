// The desktop settings file round-trips, clamps what is out of range, and a damaged file is
// moved aside (once, logged) with the defaults used; writes replace the file whole.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/DesktopSettings.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

namespace fs = std::filesystem;

class DesktopSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = "/tmp/vornask-desktop-XXXXXX";
        // A fatal failure in SetUp keeps gtest from running the test body, so no test works on a
        // directory that was not made.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The "vornask" directory is not created here, so a first Update has to make it.
        path = (dir / "vornask" / "settings.toml").string();
        Log::SetStderr(false);
        // The callback holds the fixture's address, and the log settings outlast a test, so
        // TearDown has to undo both.
        Log::SetCapture([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        Log::SetCapture(nullptr);
        Log::SetStderr(true);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void WriteFile(const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << text;
    }
    // Finds the files that a damaged load left behind, by the start of their name; the rest of the
    // name is not checked. The directory must exist, since the iterator throws otherwise.
    std::vector<fs::path> Aside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
            if (entry.path().filename().string().rfind("settings.toml.damaged-", 0) == 0) found.push_back(entry.path());
        return found;
    }
    fs::path dir;
    std::string path;
    std::vector<std::string> warnings;
};

TEST_F(DesktopSettingsFile, WhatIsWrittenIsReadBack) {
    DesktopSettingsValues values;
    values.fullscreen = true;
    values.vsync = false;
    values.frameCap = 144;
    // 0.25 has an exact binary form, so it can be compared for equality after the trip through
    // text.
    values.masterVolume = 0.25f;
    values.windowWidth = 1600;
    values.windowHeight = 900;
    // Negative on purpose: a window may lie partly left of the screen's origin, so positions are
    // not clamped at zero.
    values.windowX = -40;
    values.windowY = 30;
    values.display = 1;
    DesktopSettings settings(path);
    settings.Load();
    EXPECT_EQ(settings.Values(), DesktopSettingsValues{}) << "no file: the defaults";
    ASSERT_TRUE(settings.Update(values));
    // A second object is used so that the values must come from the disk and not from the first
    // one's memory.
    DesktopSettings again(path);
    again.Load();
    EXPECT_EQ(again.Values(), values);
    // No temporary file may be left beside the settings after a write.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    // Covers the first Load as well: a missing file is normal and gives no warning.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(DesktopSettingsFile, OutOfRangeNumbersAreClampedAndALonePositionDropped) {
    std::string error;
    // The width does not fit in 32 bits, so it has to be clamped before it is narrowed, or it
    // could wrap to a value that looks valid. Numbers out of range do not make the file damaged.
    std::optional<DesktopSettingsValues> v = DesktopSettings::Parse(
        "frame_cap = -5\nmaster_volume = 7\n[window]\nwidth = 99999999999\nheight = 10\nx = 5\ndisplay = 900\n", error);
    ASSERT_TRUE(v) << error;
    EXPECT_EQ(v->frameCap, 0);
    EXPECT_EQ(v->masterVolume, 1.0f);
    EXPECT_EQ(v->windowWidth, DesktopSettings::kMaxWidth);
    EXPECT_EQ(v->windowHeight, DesktopSettings::kMinHeight);
    EXPECT_FALSE(v->windowX) << "a position needs both x and y";
    EXPECT_EQ(v->display, DesktopSettings::kMaxDisplay);
}

struct DamagedCase {
    const char* name;
    const char* text;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second Test base
// beside the fixture's.
class DamagedSettings : public DesktopSettingsFile, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSettings, AreMovedAsideOnceWithTheDefaultsUsed) {
    WriteFile(GetParam().text);
    DesktopSettings settings(path);
    settings.Load();
    EXPECT_EQ(settings.Values(), DesktopSettingsValues{});
    EXPECT_FALSE(fs::exists(path));
    // Must stop the test when nothing was moved, because the next line takes the first entry.
    ASSERT_EQ(Aside().size(), 1u);
    std::ifstream kept(Aside()[0]);
    std::stringstream text;
    text << kept.rdbuf();
    EXPECT_EQ(text.str(), GetParam().text) << "the damaged file is kept as it was";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("moved to"), std::string::npos) << warnings[0];
}

// Only the first and last cases are broken as text. Those between are valid TOML with a wrong
// type, and the file is still given up whole, unlike one whose numbers are merely out of range.
// 12.5 is not rounded to a width.
const DamagedCase kDamaged[] = {
    {"NotToml", "fullscreen = = yes\n"},
    {"WrongType", "fullscreen = \"yes\"\n"},
    {"WindowNotATable", "window = 3\n"},
    {"FractionalWidth", "[window]\nwidth = 12.5\n"},
    {"Binary", "\x01\x02\xff\xfe"},
};
INSTANTIATE_TEST_SUITE_P(Files, DamagedSettings, ::testing::ValuesIn(kDamaged), CaseName());

TEST_F(DesktopSettingsFile, AnUnwritableFileKeepsTheValuesAndWarnsOnce) {
    // A file cannot replace a directory, and this holds for root too, which a missing write
    // permission would not.
    fs::create_directories(path); // a directory where the file should be
    DesktopSettings settings(path);
    DesktopSettingsValues values;
    values.frameCap = 30;
    // False says that the file was not written; the new values are in use all the same, as the 40
    // below shows.
    EXPECT_FALSE(settings.Update(values));
    values.frameCap = 40;
    EXPECT_FALSE(settings.Update(values));
    EXPECT_EQ(settings.Values().frameCap, 40);
    // Two failed writes, one warning: a setting changed often must not flood the log.
    EXPECT_EQ(warnings.size(), 1u);
}

TEST(DesktopSettingsPath, FollowsXdgConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv, which may invalidate the pointer; old itself is used later only to
    // tell set from unset.
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(DesktopSettings::DefaultPath(), "/somewhere/config/vornask/settings.toml");
    ::setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    // The XDG rules count only absolute paths, so a relative one falls back to the default. Just
    // the end is compared, since the start depends on the user's home.
    EXPECT_NE(DesktopSettings::DefaultPath().find("/.config/vornask/settings.toml"), std::string::npos);
    if (old) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace vornask::test

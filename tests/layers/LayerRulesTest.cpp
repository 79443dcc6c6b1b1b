// The tree keeps its layers (platform below the game, third-party libraries inside the
// platform folder that wraps them, platform tests free of game code), and the checker
// finds each kind of crossing in a small tree written for the purpose.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LayerRules.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

namespace fs = std::filesystem;

TEST(LayerRules, TheTreeKeepsItsLayers) {
    // CheckLayers finds nothing wrong with a missing folder, so a bad source path would make this
    // test pass without reading a single file. The check on src/platform rules that out first.
    ASSERT_TRUE(fs::is_directory(fs::path(VORNASK_SOURCE_DIR) / "src" / "platform"))
        << "no tree at " << VORNASK_SOURCE_DIR;
    const std::vector<LayerProblem> problems = CheckLayers(VORNASK_SOURCE_DIR);
    EXPECT_TRUE(problems.empty()) << problems.size() << " includes cross the layers:\n" << Describe(problems);
}

struct IncludeCase {
    const char* name;
    const char* file; // relative to the tree's root
    const char* line;
    const char* rule; // a part of the rule reported, or "" when the line is fine
};

class LayerRulesCase : public ::testing::TestWithParam<IncludeCase> {
protected:
    void SetUp() override {
        // The test's name includes the case's name, so each case gets a folder of its own and
        // cases running in parallel cannot see each other's files.
        root = fs::path(VORNASK_TEST_BINARY_DIR) / "layer-rules" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // TearDown clears the folder too, but a run that was killed never reaches it, and a
        // leftover file would add problems to the next run's count.
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& file, const std::string& text) {
        // An ofstream does not create missing folders; without this the write would fail silently
        // and the checker would find an empty tree.
        fs::create_directories((root / file).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of the statement,
        // before CheckLayers opens the file.
        std::ofstream(root / file) << text;
    }

    fs::path root;
};

TEST_P(LayerRulesCase, ReportsOnlyTheLinesThatCross) {
    const IncludeCase& c = GetParam();
    Write(c.file, std::string("// a file\n#include <vector>\n") + c.line + "\nint x = 0;\n");
    const std::vector<LayerProblem> problems = CheckLayers(root);
    // An allowed line must give no problem at all, and there is then no entry to look into.
    if (std::string(c.rule).empty()) {
        EXPECT_TRUE(problems.empty()) << Describe(problems);
        return;
    }
    // Has to stop the test when it fails, because the checks below index problems[0].
    ASSERT_EQ(problems.size(), 1u) << Describe(problems);
    EXPECT_EQ(problems[0].file, c.file);
    EXPECT_EQ(problems[0].line, 3);
    // Matching a part lets a row name just what it is about: "(OpenGL)" picks out the library,
    // while "platform code includes a game folder" pins the rule itself.
    EXPECT_NE(problems[0].rule.find(c.rule), std::string::npos) << problems[0].rule;
}

// Rows come in pairs that mark a border. btBulletDynamicsCommon.h is reported in src/content and
// allowed in src/platform/physics; httplib.h is allowed in tests/support and reported in
// src/platform/net, as it has no owner. The spaces around '#' in GameTestIncludesSdl must not hide
// a directive, and the last two rows start with other text, so the pattern anchored to the start
// of the line passes them by. A new library in the table deserves a row here for game code.
INSTANTIATE_TEST_SUITE_P(
    Table, LayerRulesCase,
    ::testing::Values(
        // Platform code below the game.
        IncludeCase{"PlatformIncludesDrive", "src/platform/vehicle/Car.cpp", R"(#include "drive/Score.h")",
                    "platform code includes a game folder"},
        IncludeCase{"PlatformHeaderIncludesContent", "src/platform/render/Scene.h", R"(#include "content/Scenes.h")",
                    "platform code includes a game folder"},
        IncludeCase{"PlatformIncludesPlatform", "src/platform/vehicle/Car.cpp", R"(#include "platform/physics/Body.h")",
                    ""},
        IncludeCase{"PlatformTestIncludesContent", "tests/platform/ui/WidgetTest.cpp",
                    R"(#include "content/ui/UiBuilder.h")", "a platform test includes a game folder"},
        IncludeCase{"PlatformTestIncludesFlow", "tests/platform/render/MenuTest.cpp", R"(#include "flow/Menu.h")",
                    "a platform test includes a game folder"},
        IncludeCase{"SupportIncludesGame", "tests/support/Fixture.cpp", R"(#include "garage/Garage.h")",
                    "shared test support"},
        IncludeCase{"GameTestIncludesContent", "tests/drive/TrackTest.cpp", R"(#include "content/tracks/Track.h")", ""},
        IncludeCase{"GameIncludesGame", "src/garage/Menu.cpp", R"(#include "drive/Score.h")", ""},
        // Third-party headers stay in the platform folder that wraps them.
        IncludeCase{"GameIncludesSdl", "src/drive/Controls.cpp", "#include <SDL.h>",
                    "game code includes a third-party header (SDL)"},
        IncludeCase{"GameHeaderIncludesGl", "src/garage/Tv.h", "#include <epoxy/gl.h>", "(OpenGL)"},
        IncludeCase{"GameIncludesBulletQuoted", "src/content/Ramp.cpp", R"(#include "btBulletDynamicsCommon.h")",
                    "(Bullet)"},
        IncludeCase{"GameIncludesRecast", "src/content/traffic/Lanes.cpp", "#include <DetourNavMeshQuery.h>",
                    "(Recast/Detour)"},
        IncludeCase{"GameIncludesOpenAl", "src/settings/Sound.cpp", "#include <AL/al.h>", "(OpenAL)"},
        IncludeCase{"GameIncludesCurl", "src/rewards/Remote.cpp", "#include <curl/curl.h>", "(curl)"},
        IncludeCase{"GameIncludesSqlite", "src/flow/Profile.cpp", "#include <sqlite3.h>", "(SQLite)"},
        IncludeCase{"GameIncludesSodium", "src/flow/Profile.cpp", "#include <sodium.h>", "(libsodium)"},
        IncludeCase{"GameIncludesHarfBuzz", "src/drive/Hud.cpp", "#include <hb.h>", "(HarfBuzz)"},
        IncludeCase{"GameIncludesFreeTypeByMacro", "src/drive/Hud.cpp", "#include FT_FREETYPE_H", "(FreeType)"},
        IncludeCase{"GameIncludesFriBidi", "src/garage/Label.cpp", "#include <fribidi.h>", "(FriBidi)"},
        IncludeCase{"GameIncludesStb", "src/app/Icon.cpp", "#include <stb_image.h>", "(stb)"},
        IncludeCase{"GameTestIncludesSdl", "tests/garage/PadTest.cpp", "  #  include <SDL2/SDL_events.h>", "(SDL)"},
        IncludeCase{"GameUsesGlm", "src/drive/Gate.cpp", "#include <glm/vec3.hpp>", ""},
        IncludeCase{"GameUsesJson", "src/content/tracks/Track.cpp", "#include <nlohmann/json.hpp>", ""},
        IncludeCase{"GameUsesPosix", "src/app/Main.cpp", "#include <sys/stat.h>", ""},
        IncludeCase{"GameTestUsesGtest", "tests/flow/BootTest.cpp", "#include <gtest/gtest.h>", ""},
        IncludeCase{"OwnerIncludesItsLibrary", "src/platform/physics/World.cpp", "#include <btBulletDynamicsCommon.h>",
                    ""},
        IncludeCase{"OwnersTestIncludesItsLibrary", "tests/platform/ui/text/ShaperTest.cpp", "#include <hb.h>", ""},
        IncludeCase{"OtherPlatformFolderIncludesSqlite", "src/platform/render/Cache.cpp", "#include <sqlite3.h>",
                    "SQLite belongs to platform/prefs"},
        IncludeCase{"OtherPlatformTestIncludesSdl", "tests/platform/ui/KeyTest.cpp", "#include <SDL.h>",
                    "SDL belongs to platform/input, platform/render"},
        IncludeCase{"SupportUsesHttplib", "tests/support/Server.cpp", "#include <httplib.h>", ""},
        IncludeCase{"PlatformUsesHttplib", "src/platform/net/Server.cpp", "#include <httplib.h>",
                    "the test support only"},
        // Text that only looks like an include.
        IncludeCase{"CommentedOut", "src/platform/ui/Text.cpp", R"(// #include "content/ui/UiBuilder.h")", ""},
        IncludeCase{"InAString", "src/drive/Log.cpp", R"(const char* s = "#include <SDL.h>";)", ""}),
    CaseName{});

TEST(LayerRules, NamesEveryProblemOfATreeInOrder) {
    // "Order" is a fixed name beside the case folders, so this tree has to be cleared by hand
    // before and after use.
    const fs::path root = fs::path(VORNASK_TEST_BINARY_DIR) / "layer-rules" / "Order";
    fs::remove_all(root);
    // B.cpp is written before A.h on purpose: the expected report lists A.h first, so the order
    // must come from sorting and not from creation.
    for (const char* file : {"src/platform/ui/B.cpp", "src/platform/ui/A.h"}) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << "#include \"flow/X.h\"\n#include \"platform/core/Y.h\"\n#include \"app/Z.h\"\n";
    }
    const std::vector<LayerProblem> problems = CheckLayers(root);
    // The problems hold their own strings, so the tree can go before the checks, and a failed
    // ASSERT, which returns at once, leaves nothing on disk.
    fs::remove_all(root);
    ASSERT_EQ(problems.size(), 4u) << Describe(problems);
    EXPECT_EQ(Describe(problems), "src/platform/ui/A.h:1: flow/X.h: platform code includes a game folder\n"
                                  "src/platform/ui/A.h:3: app/Z.h: platform code includes a game folder\n"
                                  "src/platform/ui/B.cpp:1: flow/X.h: platform code includes a game folder\n"
                                  "src/platform/ui/B.cpp:3: app/Z.h: platform code includes a game folder\n");
}

} // namespace
} // namespace vornask::test

// The asset folder is found in the build tree, an installed prefix or the data dirs, and only
// a complete folder is taken, so a half-installed game says what is missing.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/AssetDirectory.h"

namespace vornask {
namespace {

namespace fs = std::filesystem;

// Builds throwaway asset folders in a temporary directory and checks which one AssetDirectory
// picks and what it says about the others. An index file lists the files a folder must hold;
// MakeFolder writes the index and then the files, minus the ones a test wants missing. The tests
// go from the candidate list, to the check of one folder, to the search that joins the two, and
// end with the real folder of the build.
class AssetFolders : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = "/tmp/vornask-assets-XXXXXX";
        // mkdtemp writes the unique name over the six X's in place, so pattern holds the real path
        // only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // This overload reports file errors through ec instead of throwing, so a failed clean-up
        // does not fail the test.
        fs::remove_all(root, ec);
    }
    // A folder with an index naming `files`, each made unless left out in `absent`.
    fs::path MakeFolder(const fs::path& dir, const std::string& index, const std::vector<std::string>& absent = {}) {
        fs::create_directories(dir);
        std::ofstream(dir / AssetDirectory::kIndexFile) << index;
        std::istringstream lines(index);
        for (std::string line; std::getline(lines, line);) {
            if (line.empty() || line[0] == '#' || std::find(absent.begin(), absent.end(), line) != absent.end()) continue;
            // Entries that point out of the folder stay in the index but are not created, so the
            // "../../etc/passwd" case writes nothing outside root.
            if (line.find("..") != std::string::npos || line[0] == '/') continue;
            fs::create_directories((dir / line).parent_path());
            std::ofstream(dir / line) << "{}";
        }
        return dir;
    }
    fs::path root;
};

TEST_F(AssetFolders, SearchesBuildTreeThenPrefixThenDataDirs) {
    AssetSearch search{"", "/opt/game/bin", "/a:/b/"};
    // From /opt/game/bin come bin/assets, then the parent's assets and share/vornask; "/a:/b/"
    // then splits into two data dirs, and the trailing slash does not double up.
    EXPECT_EQ(AssetDirectory::Candidates(search),
              (std::vector<std::string>{"/opt/game/bin/assets", "/opt/game/assets", "/opt/game/share/vornask",
                                        "/a/vornask", "/b/vornask"}));
    search.xdgDataDirs.clear();
    // An empty data dir list falls back to a default that ends in /usr/share.
    EXPECT_EQ(AssetDirectory::Candidates(search).back(), "/usr/share/vornask");
    search.overrideDir = "/mine/data";
    EXPECT_EQ(AssetDirectory::Candidates(search), std::vector<std::string>{"/mine/data"});
}

TEST_F(AssetFolders, CompleteOnlyWithTheIndexAndEveryFileItNames) {
    const std::string index = "# game data\ntracks/one.json\n\nads/house.json\n";
    std::string missing;
    EXPECT_TRUE(AssetDirectory::IsComplete(MakeFolder(root / "whole", index).string(), missing)) << missing;
    EXPECT_FALSE(AssetDirectory::IsComplete(MakeFolder(root / "half", index, {"ads/house.json"}).string(), missing));
    EXPECT_EQ(missing, "missing ads/house.json");
    fs::create_directories(root / "bare");
    EXPECT_FALSE(AssetDirectory::IsComplete((root / "bare").string(), missing));
    EXPECT_EQ(missing, "no assets.txt");
    EXPECT_FALSE(AssetDirectory::IsComplete(MakeFolder(root / "escape", "../../etc/passwd\n").string(), missing));
    EXPECT_NE(missing.find("outside the folder"), std::string::npos) << missing;
}

TEST_F(AssetFolders, TakesTheFirstCompleteFolderAndReportsEveryRefusal) {
    const std::string index = "tracks/one.json\n";
    MakeFolder(root / "prefix" / "bin" / "assets", index, {"tracks/one.json"}); // incomplete build tree
    MakeFolder(root / "prefix" / "share" / "vornask", index);
    std::string report;
    // Candidates are tried in order: bin/assets lacks its track, prefix/assets was never made, so
    // prefix/share/vornask is the first whole one.
    std::optional<std::string> found =
        AssetDirectory::Find({"", (root / "prefix" / "bin").string(), (root / "none").string()}, report);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (root / "prefix" / "share" / "vornask").string());

    found = AssetDirectory::Find({"", (root / "elsewhere").string(), (root / "none").string()}, report);
    EXPECT_FALSE(found);
    EXPECT_NE(report.find((root / "elsewhere" / "assets").string() + " (no assets.txt)"), std::string::npos) << report;
    EXPECT_NE(report.find((root / "none" / "vornask").string()), std::string::npos) << report;
}

TEST(AssetDirectoryOfTheBuild, TheRepositoryFolderIsComplete) {
    // Test programs find the build tree's link to the source assets, as the game does.
    std::string missing;
    EXPECT_TRUE(AssetDirectory::IsComplete(AssetDirectory::Root(), missing)) << AssetDirectory::Root() << ": " << missing;
}

} // namespace
} // namespace vornask

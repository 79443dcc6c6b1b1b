// The fuzz targets' corpora, replayed: every seed and every input a fuzz run ever found
// (fuzz/corpus/<target>/) goes through its target in the checked build, so a crash or a
// broken promise found once stays found. Targets abort on a broken promise.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

namespace fs = std::filesystem;

struct TargetCase {
    std::string name;
};

const std::vector<TargetCase> kTargets = {{"track"}, {"command"}, {"color_text"}, {"date_text"},
                                          {"switches"}, {"png"}, {"pref_value"}, {"ghost"},
                                          {"car"}};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class CorpusReplay : public ::testing::TestWithParam<TargetCase> {};

TEST_P(CorpusReplay, EveryFileGoesThroughItsTarget) {
    const std::string& name = GetParam().name;
    auto target = fuzz::Targets().find(name);
    ASSERT_NE(target, fuzz::Targets().end()) << "no fuzz target " << name;
    const fs::path corpus = fs::path(VORNASK_FUZZ_CORPUS) / name;
    ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(corpus))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << corpus << " has no seeds";
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string input = ReadAll(file);
        target->second(input);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, ::testing::ValuesIn(kTargets), CaseName());

TEST(CorpusReplayList, NamesEveryTarget) {
    std::vector<std::string> registered, listed;
    for (const auto& [name, body] : fuzz::Targets()) registered.push_back(name);
    for (const TargetCase& c : kTargets) listed.push_back(c.name);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(registered, listed);
}

} // namespace
} // namespace vornask::test

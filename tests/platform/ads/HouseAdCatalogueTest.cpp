// The house-ad catalogue: the game's own file read whole; bad files and bad entries
// logged, named and left out, with the built-in catalogue when nothing valid is left.
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/ads/HouseAdCatalogue.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

// Checks how the house-ad catalogue is read, from the game's own file, from text with one bad
// entry and from files that are bad as a whole. Entry builds a valid ad as JSON and changes one
// field, so a refusal can only come from that field. Bad entries are dropped singly while the rest
// stay; the built-in catalogue steps in when no valid ad remains. The problems are checked twice,
// in the catalogue's own list and in the log captured by TestEngine, which must therefore exist
// before the catalogue is loaded.
TEST(HouseAdCatalogue, TheGamesFileHasItsCarsTracksAndPromotionsAndNoProblem) {
    TestEngine run; // captures the log
    const HouseAdCatalogue catalogue = HouseAdCatalogue::LoadDefault();
    EXPECT_FALSE(catalogue.IsBuiltIn());
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(catalogue.Problems().empty()) << catalogue.Problems().front();
    EXPECT_TRUE(run.Problems().empty());
    std::set<HouseAdKind> kinds;
    for (const HouseAd& ad : catalogue.Ads()) {
        kinds.insert(ad.kind);
        EXPECT_FALSE(ad.titleArabic.empty()) << ad.id;
    }
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_GE(catalogue.Size(), 14u);
    ASSERT_NE(catalogue.Find("car-aurora-x"), nullptr);
    EXPECT_EQ(catalogue.Find("car-aurora-x")->titleEnglish, "Aurora X");
    // Compares addresses, so At(Size()) must return the very entry At(0) does and not an equal
    // copy.
    EXPECT_EQ(&catalogue.At(catalogue.Size()), &catalogue.At(0)) << "wraps around";
}

// A valid entry with one field replaced (or removed when the replacement is null).
std::string Entry(const std::string& id, const std::string& field = "", const std::string& value = "") {
    // The colours cover both accepted lengths, six hex digits and eight with alpha. There is no
    // link, so a link is optional.
    nlohmann::json entry = {{"id", id},
                            {"kind", "car"},
                            {"title", {{"en", "Sprint"}, {"ar", "سبرينت"}}},
                            {"line", {{"en", "A line"}, {"ar", "سطر"}}},
                            {"colors", {{"background", "#1B2233"}, {"accent", "#E85A1F"}, {"text", "#FFFFFFCC"}}}};
    if (!field.empty()) {
        const nlohmann::json::json_pointer at(field);
        // Erasing needs the parent object: '/title/ar' splits into '/title' and the key 'ar'. For
        // '/id' the parent pointer is empty and means the entry itself.
        if (value == "null") entry[at.parent_pointer()].erase(at.back());
        else entry[at] = nlohmann::json::parse(value);
    }
    return entry.dump();
}

struct BadEntryCase {
    const char* name;
    const char* field; // a JSON pointer into the entry
    std::string value; // JSON, or "null" to remove the field
    const char* problem;
};

class BadEntry : public ::testing::TestWithParam<BadEntryCase> {};

TEST_P(BadEntry, IsLeftOutNamedWhileTheOthersStay) {
    TestEngine run;
    // The bad entry stands between two good ones, so reading has to continue past it. Its index is
    // 1, counted from zero, and 'good-1' comes before it, as the repeated id needs.
    const std::string text =
        "{\"ads\": [" + Entry("good-1") + "," + Entry("bad", GetParam().field, GetParam().value) + "," + Entry("good-2") + "]}";
    const HouseAdCatalogue catalogue = HouseAdCatalogue::Parse(text, "test");
    EXPECT_FALSE(catalogue.IsBuiltIn());
    ASSERT_EQ(catalogue.Size(), 2u);
    EXPECT_EQ(catalogue.At(0).id, "good-1");
    EXPECT_EQ(catalogue.At(1).id, "good-2");
    // One bad field gives exactly one problem, even where a whole object such as 'colors' is gone.
    ASSERT_EQ(catalogue.Problems().size(), 1u);
    EXPECT_NE(catalogue.Problems()[0].find("entry 1"), std::string::npos) << catalogue.Problems()[0];
    EXPECT_NE(catalogue.Problems()[0].find(GetParam().problem), std::string::npos) << catalogue.Problems()[0];
    ASSERT_EQ(run.Problems().size(), 1u) << "logged";
}

// Nested fields are named by their dotted path in the problem, so '/title/ar' is looked for as
// 'title.ar'. Three-digit colours are refused, as are digits outside hex.
const BadEntryCase kBadEntries[] = {
    {"NoId", "/id", "null", "'id'"},
    {"EmptyId", "/id", "\"\"", "'id'"},
    {"UnknownKind", "/kind", "\"boat\"", "'kind'"},
    {"NoArabicTitle", "/title/ar", "null", "'title.ar'"},
    {"NumberAsLine", "/line/en", "42", "'line.en'"},
    {"NoColours", "/colors", "null", "'colors'"},
    {"ShortColour", "/colors/accent", "\"#FFF\"", "'colors.accent'"},
    {"NotHexColour", "/colors/text", "\"#GG0000\"", "'colors.text'"},
    {"ScriptLink", "/link", "\"javascript:alert(1)\"", "'link'"},
    {"HugeTitle", "/title/en", "\"" + std::string(300, 'x') + "\"", "'title.en'"},
    {"RepeatedId", "/id", "\"good-1\"", "repeats the id 'good-1'"},
};
INSTANTIATE_TEST_SUITE_P(Ads, BadEntry, ::testing::ValuesIn(kBadEntries), CaseName{});

struct BadFileCase {
    const char* name;
    const char* text; // null: no file at all
    const char* problem;
};

class BadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadFile, GivesTheBuiltInCatalogueAndALoggedError) {
    TestEngine run;
    const std::filesystem::path dir = std::filesystem::path(VORNASK_TEST_BINARY_DIR) / "house-ads" / GetParam().name;
    // Clears what an earlier run left behind. Without it the Missing case could find an old file
    // in its folder.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "house-ads.json";
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // Load reads it. An empty text still creates the file.
    if (GetParam().text) std::ofstream(file) << GetParam().text;
    const HouseAdCatalogue catalogue = HouseAdCatalogue::Load(file.string());
    EXPECT_TRUE(catalogue.IsBuiltIn());
    EXPECT_GE(catalogue.Size(), 1u);
    EXPECT_FALSE(catalogue.At(0).titleArabic.empty());
    ASSERT_FALSE(catalogue.Problems().empty());
    // Looks at the last problem because bad entries add their own first: OnlyBadEntries lists
    // those before it ends with 'has no valid ad'.
    EXPECT_NE(catalogue.Problems().back().find(GetParam().problem), std::string::npos) << catalogue.Problems().back();
    ASSERT_FALSE(run.Problems().empty());
    EXPECT_NE(run.Problems().back().find("built-in"), std::string::npos);
}

// Missing and Empty differ on purpose: a file that cannot be opened is a read error, while one of
// zero bytes is opened and then fails as JSON.
const BadFileCase kBadFiles[] = {
    {"Missing", nullptr, "cannot read"},
    {"Empty", "", "is not JSON"},
    {"NotJson", "<html>oops</html>", "is not JSON"},
    {"Truncated", "{\"ads\": [{\"id\": \"a\"", "is not JSON"},
    {"NoList", "{\"adverts\": []}", "has no list 'ads'"},
    {"ListNotArray", "{\"ads\": {}}", "has no list 'ads'"},
    {"EmptyList", "{\"ads\": []}", "has no valid ad"},
    {"OnlyBadEntries", "{\"ads\": [1, \"two\", {\"id\": \"x\"}]}", "has no valid ad"},
};
INSTANTIATE_TEST_SUITE_P(Ads, BadFile, ::testing::ValuesIn(kBadFiles), CaseName{});

} // namespace
} // namespace vornask::test

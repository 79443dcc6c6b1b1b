// The Arabic display shaper: contextual presentation forms, lam-alef ligatures,
// diacritics kept or stripped, Eastern digits, and visual order for left-to-right display.
#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "platform/ui/text/ArabicShaper.h"

namespace vornask::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// One text and what a reader should see. The expectation lists characters from left to right on
// screen, so an Arabic word appears with its last letter first: jeem, reh, beh is expected as beh,
// reh, jeem.
struct ShaperCase {
    const char* name; // test name
    const char* what;
    const char* raw;
    // The first flag keeps diacritics and the second turns digits into Eastern ones; empty braces
    // take the defaults.
    ArabicShaperOptions options;
    // Reversal is not plain: a mark still comes after its own letter, and 250 keeps its digit
    // order though it moves to the left of the Arabic word. Brackets are reversed and also
    // mirrored, so the pair still opens on the left. Each line of a text is turned separately.
    std::u32string shown; // left to right
};

// Expected forms: Arabic Presentation Forms-B (isolated, final, initial, medial).
const ShaperCase kCases[] = {
    {"JoinedAndAlone", "jeem initial joins reh final; beh after reh stands alone", "جرب", {}, U"\uFE8F\uFEAE\uFE9F"},
    {"LamAlefIsolated", "lone lam-alef is the isolated ligature", "لا", {}, U"\uFEFB"},
    {"LamAlefFinal", "lam-alef after a joining letter is the final ligature", "سلام", {}, U"\uFEE1\uFEFC\uFEB3"},
    {"LamAlefAfterRightJoiner", "lam-alef after a right-joining letter is isolated", "دلا", {}, U"\uFEFB\uFEA9"},
    {"HamzaAlefAndLamAlef", "alef with hamza, heh initial, final lam-alef", "أهلا", {}, U"\uFEFC\uFEEB\uFE83"},
    {"Hamza", "hamza stands alone in its isolated form", "ماء", {}, U"\uFE80\uFE8E\uFEE3"},
    {"MedialForms", "medial forms between two joining letters", "بيت", {}, U"\uFE96\uFEF4\uFE91"},
    {"DiacriticsKept",
     "diacritics kept follow their letters",
     "مَرْحَبًا",
     {true, false},
     U"\uFE8E\uFE92\u064B\uFEA3\u064E\uFEAE\u0652\uFEE3\u064E"},
    {"DiacriticsStripped", "diacritics stripped", "مَرْحَبًا", {false, false}, U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
    {"MarkInsideLamAlef", "a mark between lam and alef follows the ligature", "لَا", {true, false}, U"\uFEFB\u064E"},
    {"HamzaMarkComposes",
     "alef + hamza mark composes before marks are stripped",
     "\u0627\u0654\u0628",
     {false, false},
     U"\uFE8F\uFE83"},
    {"Tatweel", "tatweel makes the letter before it initial", "بـ", {}, U"\u0640\uFE91"},
    {"EasternDigits",
     "Eastern digits read left to right inside Arabic",
     "سعر 250",
     {false, true},
     U"\u0662\u0665\u0660 \uFEAE\uFECC\uFEB3"},
    {"AsciiDigits", "ASCII digits kept", "سعر 250", {false, false}, U"250 \uFEAE\uFECC\uFEB3"},
    {"LatinSentence",
     "a Latin sentence with an Arabic word stays left to right",
     "Drift جرب",
     {},
     U"Drift \uFE8F\uFEAE\uFE9F"},
    {"MirroredBrackets", "brackets are mirrored in right-to-left text", "(جرب)", {}, U"(\uFE8F\uFEAE\uFE9F)"},
    {"TwoLines", "each line is reordered on its own", "جرب\nمرة", {}, U"\uFE8F\uFEAE\uFE9F\n\uFE93\uFEAE\uFEE3"},
    {"DigitsInLatin",
     "digits in Latin text become Eastern digits in place",
     "Speed 120 km/h",
     {false, true},
     U"Speed \u0661\u0662\u0660 km/h"},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of ShaperCase.
// Failures then show the description instead of the struct's raw bytes.
void PrintTo(const ShaperCase& c, std::ostream* out) { *out << c.what; }

class ArabicShaperCases : public ::testing::TestWithParam<ShaperCase> {};

TEST_P(ArabicShaperCases, ShowsTheExpectedCharacters) {
    const ShaperCase& c = GetParam();
    // Compared as code points, because the shaper returns UTF-8 and a difference between bytes
    // would be hard to read.
    EXPECT_EQ(Utf8::ToCodePoints(ArabicShaper::Shape(c.raw, c.options)), c.shown) << c.what;
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Words, ArabicShaperCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ShaperCase>& info) { return info.param.name; });

TEST(ArabicShaper, SentenceBecomesJoinedFormsInVisualOrder) {
    // The first word of the sentence is expected at the very end of the string. Letters join
    // within a word but not across a space, so each word starts again with an initial or isolated
    // form.
    std::u32string shown = Utf8::ToCodePoints(ArabicShaper::Shape("جرب هذي اللعبة مرة حلوة"));
    // Words right to left; in each, letters right to left in their joined forms.
    EXPECT_EQ(shown, U"\uFE93\uFEEE\uFEE0\uFEA3 "             // حلوة
                     U"\uFE93\uFEAE\uFEE3 "                   // مرة
                     U"\uFE94\uFE92\uFECC\uFEE0\uFEDF\uFE8D " // اللعبة
                     U"\uFEF1\uFEAC\uFEEB "                   // هذي
                     U"\uFE8F\uFEAE\uFE9F");                  // جرب
}

TEST(ArabicShaper, BadUtf8IsReplacedAndLogged) {
    // Created before the call to Shape, so that the warning is raised while the capture is on.
    WarningCapture warnings;
    std::u32string shown = Utf8::ToCodePoints(ArabicShaper::Shape("\xFF"
                                                                  "جرب"));
    // The byte 0xFF can never occur in UTF-8. Its replacement character stands first in the text,
    // so after reordering it is last in the string, at the right edge; the word after it is shaped
    // as usual.
    EXPECT_EQ(shown, U"\uFE8F\uFEAE\uFE9F\uFFFD");
    EXPECT_THAT(warnings.Lines(), Contains(HasSubstr("bad UTF-8")));
}

// Jeem, reh, beh come out in reading order here, the reverse of what Shape gives for the same
// word.
TEST(ArabicShaper, FormsStayInLogicalOrderBeforeReordering) {
    // Step one on its own: the display reversal is not applied.
    EXPECT_EQ(ArabicShaper::ToPresentationForms(U"جرب"), U"\uFE9F\uFEAE\uFE8F");
}

} // namespace
} // namespace vornask::test

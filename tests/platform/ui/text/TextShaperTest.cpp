// Shaping: joined right-to-left Arabic glyphs, numbers inside right-to-left text, font
// fallback by coverage, wrapping and alignment, faults shown rather than thrown.
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <hb.h>

#include "TextTestSupport.h"
#include "platform/ui/text/ArabicShaper.h"
#include "platform/ui/text/TextShaper.h"

namespace vornask::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Shapes short texts and checks the lines, runs and glyphs that come back, going through
// ShapeUncached for all shaping. A glyph's cluster is a byte offset into the source text, and this
// ties what is shown to what was written: VisualCharacters and LineTexts rebuild characters and
// words from such offsets. The fixture checks the font chain first, then lends its shaper to the
// plain tests and to the two parameterised suites. Expected fonts are looked up by name with
// FontIndex, so no test depends on a font's place in the chain.
constexpr const char* kSentence = "جرب هذي اللعبة مرة حلوة";

// GoogleTest builds a new fixture for each test, so the shaper is fresh every time, while the font
// chain behind GameFonts is loaded once and shared.
class TextShaping : public ::testing::Test {
protected:
    // A fatal failure in SetUp skips the test body, so a missing font is reported here and not as
    // a string of odd glyph mismatches.
    void SetUp() override { ASSERT_EQ(GameFonts().Count(), 3u) << "fonts-noto-core and fonts-dejavu-core are needed"; }

    // The one glyph HarfBuzz gives for a letter on its own (its isolated form).
    std::uint32_t IsolatedGlyph(const std::string& letter) {
        ShapedText alone = shaper.ShapeUncached(letter, {});
        EXPECT_EQ(alone.GlyphCount(), 1u);
        // ASSERT macros need a function returning void, so the count is checked again here:
        // without that, an empty result would be indexed. The fallback 0 is the id of the
        // missing-glyph box.
        return alone.GlyphCount() == 1 ? alone.lines[0].runs[0].glyphs[0].glyphId : 0;
    }

    TextShaper shaper{GameFonts()};
};

TEST_F(TextShaping, ArabicSentenceIsJoinedRightToLeftInVisualOrder) {
    ShapedText shaped = shaper.ShapeUncached(kSentence, {});

    ASSERT_EQ(shaped.lines.size(), 1u);
    const ShapedLine& line = shaped.lines[0];
    EXPECT_TRUE(line.rightToLeft);
    // The spaces between the words must stay in the Arabic run; a split at them would give more
    // than one.
    ASSERT_EQ(line.runs.size(), 1u);
    const GlyphRun& run = line.runs[0];
    EXPECT_TRUE(run.rightToLeft);
    EXPECT_EQ(run.script, static_cast<std::uint32_t>(HB_SCRIPT_ARABIC));
    EXPECT_EQ(run.font, FontIndex("Noto Sans Arabic"));

    // Left to right on screen the glyphs show the sentence from its last letter back.
    std::u32string logical = Utf8::ToCodePoints(kSentence);
    // A plain reversal is enough because this sentence has one glyph per character; a ligature
    // would show only the first character of its cluster.
    EXPECT_EQ(VisualCharacters(shaped, kSentence), std::u32string(logical.rbegin(), logical.rend()));

    // Each letter's form: i initial, m medial, f final, s standing alone (isolated).
    struct Word {
        const char* letters;
        const char* forms;
    };
    // A letter that does not join onwards ends the joined group. In the first word the second
    // letter is such a one: it takes the final form, and the third, with nothing to join, stands
    // alone, hence "ifs".
    const Word words[] = {{"جرب", "ifs"}, {"هذي", "ifs"}, {"اللعبة", "simmmf"}, {"مرة", "ifs"}, {"حلوة", "imfs"}};
    // Sized in bytes, as clusters are byte offsets. Bytes that start no cluster keep 0.
    std::vector<std::uint32_t> glyphAt(std::string(kSentence).size() + 1, 0); // by byte offset
    for (const ShapedGlyph& glyph : run.glyphs) glyphAt[glyph.cluster] = glyph.glyphId;
    std::size_t offset = 0;
    for (const Word& word : words) {
        std::u32string letters = Utf8::ToCodePoints(word.letters);
        for (std::size_t i = 0; i < letters.size(); ++i) {
            std::string letter = Utf8::FromCodePoints(letters.substr(i, 1));
            std::uint32_t isolated = IsolatedGlyph(letter);
            // Only 's' is told apart: i, m and f alike just require a glyph other than the
            // isolated one.
            if (word.forms[i] == 's') {
                EXPECT_EQ(glyphAt[offset], isolated) << word.letters << " letter " << i << " stands alone";
            } else {
                EXPECT_NE(glyphAt[offset], isolated) << word.letters << " letter " << i << " is joined";
            }
            // Arabic letters here take two bytes in UTF-8, so the first word covers bytes 0 to 5,
            // the space is byte 6 and the second word starts at 7.
            offset += letter.size();
        }
        offset += 1; // the space
    }
}

struct BidiCase {
    const char* name; // test name
    const char* text;
    TextDirection direction;
    const char* shownLeftToRight;
    // True stands for right to left, as in GlyphRun::rightToLeft.
    std::vector<bool> directions; // of the runs left to right, neighbours of one direction counted once
};

// GoogleTest finds this by argument-dependent lookup and prints the case with it in failure
// messages.
void PrintTo(const BidiCase& c, std::ostream* out) { *out << c.text; }

class NumbersInRightToLeftText : public TextShaping, public ::testing::WithParamInterface<BidiCase> {};

TEST_P(NumbersInRightToLeftText, KeepTheirOrder) {
    const BidiCase& c = GetParam();
    TextOptions options;
    options.direction = c.direction;
    ShapedText shaped = shaper.ShapeUncached(c.text, options);

    EXPECT_EQ(VisualCharacters(shaped, c.text), Utf8::ToCodePoints(c.shownLeftToRight)) << c.text;
    std::vector<bool> directions;
    float x = 0.0f; // pixels: runs follow each other left to right without gaps
    for (const GlyphRun* run : AllRuns(shaped)) {
        // Neighbouring runs of one direction are merged, so an extra split, say for a change of
        // font, does not fail the case.
        if (directions.empty() || directions.back() != run->rightToLeft) directions.push_back(run->rightToLeft);
        EXPECT_NEAR(run->x, shaped.lines[0].x + x, 1e-3f);
        x += run->width;
    }
    EXPECT_THAT(directions, ElementsAreArray(c.directions)) << c.text;
}

// Auto takes the direction from the first strong letter. "Drift 3" stays together even when right
// to left is forced, because a number after Latin letters goes with them. A number after Arabic
// letters is shown to their left even in a left-to-right paragraph, hence "42" first in the last
// case.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumbersInRightToLeftText,
    ::testing::Values(
        BidiCase{"PriceInArabic", "سعر 250 درهم", TextDirection::Auto, "مهرد 250 رعس", {true, false, true}},
        BidiCase{"TwoNumbers", "الجولة 3 من 10", TextDirection::Auto, "10 نم 3 ةلوجلا", {false, true, false, true}},
        BidiCase{"ArabicInLatin", "Drift 3 جرب", TextDirection::Auto, "Drift 3 برج", {false, true}},
        BidiCase{"ForcedRightToLeft", "Drift 3 جرب", TextDirection::RightToLeft, "برج Drift 3", {true, false}},
        BidiCase{"ForcedLeftToRight", "جرب 42", TextDirection::LeftToRight, "42 برج", {false, true}}),
    [](const ::testing::TestParamInfo<BidiCase>& info) { return info.param.name; });

TEST_F(TextShaping, FallbackPicksEachRunsFontByCoverage) {
    const FontLibrary& fonts = GameFonts();
    // These three checks guard the table below: if an earlier font covered the symbol or the
    // Arabic letter, fallback would rightly stop there and the expected names would be wrong.
    ASSERT_FALSE(fonts.Face(FontIndex("Noto Sans")).HasGlyph(U'☺'));
    ASSERT_FALSE(fonts.Face(FontIndex("Noto Sans Arabic")).HasGlyph(U'☺'));
    ASSERT_FALSE(fonts.Face(FontIndex("Noto Sans")).HasGlyph(U'ج'));
    const std::string text = "Drift جرب ☺";

    ShapedText shaped = shaper.ShapeUncached(text, {});

    struct Expect {
        std::size_t byte;
        const char* font;
        hb_script_t script;
    };
    // find gives byte offsets, the same unit as cluster: 0 for the Latin word, 6 for the Arabic
    // one and 6 + 6 + 1 = 13 for the symbol.
    const Expect expected[] = {{text.find("Drift"), "Noto Sans", HB_SCRIPT_LATIN},
                               {text.find("جرب"), "Noto Sans Arabic", HB_SCRIPT_ARABIC},
                               {text.find("☺"), "DejaVu Sans", HB_SCRIPT_COMMON}};
    for (const Expect& e : expected) {
        const GlyphRun* found = nullptr;
        for (const GlyphRun* run : AllRuns(shaped))
            for (const ShapedGlyph& glyph : run->glyphs)
                if (glyph.cluster == e.byte) found = run;
        ASSERT_NE(found, nullptr) << e.font;
        EXPECT_EQ(found->font, FontIndex(e.font)) << "byte " << e.byte;
        // The symbol belongs to no single script, so the script its run carries is left open.
        if (e.script != HB_SCRIPT_COMMON) {
            EXPECT_EQ(found->script, static_cast<std::uint32_t>(e.script)) << e.font;
        }
    }
    for (const GlyphRun* run : AllRuns(shaped))
        for (const ShapedGlyph& glyph : run->glyphs) EXPECT_NE(glyph.glyphId, 0u) << "no box expected";
    EXPECT_EQ(shaped.missingGlyphs, 0);
}

TEST_F(TextShaping, FaultsAreShownNotThrown) {
    WarningCapture warnings;
    // The literal is split because a hex escape takes as many hex digits as follow: "\xFFB" would
    // be read as one escape. The byte FF is never valid in UTF-8, so it must become one
    // replacement character between A and B.
    ShapedText badBytes = shaper.ShapeUncached("A\xFF"
                                               "B",
                                               {});
    EXPECT_EQ(badBytes.invalidUtf8, 1);
    ASSERT_EQ(badBytes.GlyphCount(), 3u);
    for (const GlyphRun* run : AllRuns(badBytes))
        for (const ShapedGlyph& glyph : run->glyphs) EXPECT_NE(glyph.glyphId, 0u) << "U+FFFD has a glyph in the chain";

    ShapedText unknown = shaper.ShapeUncached("A\U0010FFFD", {}); // private use: no font has it
    EXPECT_EQ(unknown.missingGlyphs, 1);
    ASSERT_EQ(unknown.GlyphCount(), 2u);
    EXPECT_EQ(AllRuns(unknown).back()->glyphs.back().glyphId, 0u) << "drawn as the font's box";
    EXPECT_THAT(warnings.Lines(), Contains(HasSubstr("U+10FFFD")));

    // With no font at all there is not even a box to draw, so no glyphs come back, yet all five
    // letters are counted as missing.
    FontLibrary none;
    TextShaper bare(none);
    ShapedText empty = bare.ShapeUncached("Drift", {});
    EXPECT_EQ(empty.GlyphCount(), 0u);
    EXPECT_EQ(empty.missingGlyphs, 5);
}

TEST_F(TextShaping, MissingFontIsReportedWithWhereItWasLooked) {
    WarningCapture warnings;
    FontLibrary fonts;
    EXPECT_FALSE(fonts.AddFirstFound({"Nowhere Sans", {"/nonexistent/NowhereSans.ttf"}, "fonts-nowhere"}));
    EXPECT_EQ(fonts.Count(), 0u);
    // Contains around AllOf asks for a single line holding all three parts; parts spread over
    // several warnings would not pass.
    EXPECT_THAT(warnings.Lines(), Contains(AllOf(HasSubstr("Nowhere Sans"), HasSubstr("/nonexistent/NowhereSans.ttf"),
                                                 HasSubstr("fonts-nowhere"))));
}

// The words of each line (by the source bytes its runs show), in logical order.
std::vector<std::string> LineTexts(const ShapedText& shaped, const std::string& source) {
    std::vector<std::string> lines;
    for (const ShapedLine& line : shaped.lines) {
        // Starting from the two extremes lets the first run set both ends. The minimum and maximum
        // are needed because runs lie in visual order, so the first run need not hold the earliest
        // bytes.
        std::uint32_t begin = UINT32_MAX, end = 0;
        for (const GlyphRun& run : line.runs) begin = std::min(begin, run.textBegin), end = std::max(end, run.textEnd);
        // A blank line has no runs and would leave begin at UINT32_MAX, where substr throws.
        lines.push_back(line.runs.empty() ? "" : source.substr(begin, end - begin));
    }
    return lines;
}

TEST_F(TextShaping, WrapsGreedilyAtSpaces) {
    const std::string text = "Drift like a pro on every track of the city";
    TextOptions options;
    options.maxWidth = 160.0f;
    ShapedText shaped = shaper.ShapeUncached(text, options);

    std::vector<std::string> lines = LineTexts(shaped, text);
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    // Rejoining with one space works because the space at a break belongs to neither line's runs.
    for (const std::string& line : lines) joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, text) << "every word once, in order";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(shaped.lines[i].width, options.maxWidth) << lines[i];
        if (i > 0) {
            EXPECT_GT(shaped.lines[i].baseline, shaped.lines[i - 1].baseline);
        }
        if (i + 1 == lines.size()) continue;
        // Greedy: the next word would not have fitted.
        std::string longer = lines[i] + " " + lines[i + 1].substr(0, lines[i + 1].find(' '));
        // Measured without a maximum width, so the result is the natural width. For a line "a b"
        // above "c d" it shapes "a b c", which must be too wide.
        EXPECT_GT(shaper.ShapeUncached(longer, {}).width, options.maxWidth) << longer;
    }
}

// Arabic from the shaper is in display order and reads from its right end: wrapped, its
// top line holds the first words (the display string's right end) and each line below
// goes on leftwards, as a reader of Arabic reads it.
TEST_F(TextShaping, DisplayOrderArabicWrapsFromItsFirstWords) {
    const std::string display = ArabicShaper::Shape("رقم قياسي جديد في الزمن والمجموع");
    TextOptions options;
    // Two lines of 0.45 hold at most 0.9 of the full width, so the text needs at least three.
    options.maxWidth = shaper.ShapeUncached(display, {}).width * 0.45f;
    ShapedText shaped = shaper.ShapeUncached(display, options);
    const std::vector<std::string> lines = LineTexts(shaped, display);
    ASSERT_GE(lines.size(), 3u);
    std::string bottomUp;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) bottomUp += (bottomUp.empty() ? "" : " ") + *line;
    EXPECT_EQ(bottomUp, display) << "the lines from the bottom up are the display string from the left";
    const std::string firstWord = ArabicShaper::Shape("رقم");
    EXPECT_EQ(lines[0].substr(lines[0].size() - firstWord.size()), firstWord) << "the first word tops the text";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(shaped.lines[i].width, options.maxWidth) << i;
        EXPECT_TRUE(shaped.lines[i].rightToLeft) << i;
        if (i + 1 == lines.size()) continue;
        // Greedy from the right: the next word (the last one of the line below) would not have fitted.
        const std::string next = lines[i + 1].substr(lines[i + 1].rfind(' ') == std::string::npos ? 0 : lines[i + 1].rfind(' ') + 1);
        EXPECT_GT(shaper.ShapeUncached(next + " " + lines[i], {}).width, options.maxWidth) << i;
    }
}

TEST_F(TextShaping, WordWiderThanTheBoxIsBrokenBetweenLetters) {
    TextOptions options;
    options.maxWidth = 60.0f;
    ShapedText shaped = shaper.ShapeUncached("Supercalifragilistic", options);
    ASSERT_GT(shaped.lines.size(), 1u);
    for (const ShapedLine& line : shaped.lines) EXPECT_LE(line.width, options.maxWidth);
    // The word has 20 letters, so none may be lost at a break and no hyphen added.
    EXPECT_EQ(shaped.GlyphCount(), 20u);
}

struct AlignCase {
    const char* name; // test name
    const char* text;
    TextAlign align;
    // 0 is the left edge, 0.5 the middle and 1 the right edge.
    float expectedLeft; // as a fraction of the free space on the line
};

void PrintTo(const AlignCase& c, std::ostream* out) { *out << c.name; }

class Alignment : public TextShaping, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(Alignment, PlacesEachLineInTheBox) {
    const AlignCase& c = GetParam();
    TextOptions options;
    options.maxWidth = 400.0f;
    options.align = c.align;
    ShapedText shaped = shaper.ShapeUncached(c.text, options);
    ASSERT_EQ(shaped.lines.size(), 1u);
    const ShapedLine& line = shaped.lines[0];
    EXPECT_NEAR(line.x, (options.maxWidth - line.width) * c.expectedLeft, 1e-3f);
    ASSERT_FALSE(line.runs.empty());
    EXPECT_NEAR(line.runs.front().x, line.x, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Alignment,
                         ::testing::Values(AlignCase{"LatinAuto", "Garage", TextAlign::Auto, 0.0f},
                                           AlignCase{"ArabicAuto", kSentence, TextAlign::Auto, 1.0f},
                                           AlignCase{"Right", "Garage", TextAlign::Right, 1.0f},
                                           AlignCase{"ArabicLeft", kSentence, TextAlign::Left, 0.0f},
                                           AlignCase{"Centre", "Garage", TextAlign::Centre, 0.5f}),
                         [](const ::testing::TestParamInfo<AlignCase>& info) { return info.param.name; });

TEST_F(TextShaping, ParagraphsKeepTheirOwnDirection) {
    ShapedText shaped =
        shaper.ShapeUncached(std::string("Welcome to the garage of Vornask Drift\n") + kSentence + "\r\n\nEnd", {});
    ASSERT_EQ(shaped.lines.size(), 4u);
    EXPECT_FALSE(shaped.lines[0].rightToLeft);
    EXPECT_TRUE(shaped.lines[1].rightToLeft);
    EXPECT_TRUE(shaped.lines[2].runs.empty()) << "the blank line keeps its height";
    EXPECT_GT(shaped.lines[3].baseline, shaped.lines[2].baseline);
    EXPECT_NEAR(shaped.lines[0].x, 0.0f, 1e-3f);
    EXPECT_GT(shaped.lines[1].x, 0.0f);
    // No maximum width is set, so the widest line serves as the box. The Arabic line is narrower,
    // so it starts right of 0 and ends at the text's full width.
    EXPECT_NEAR(shaped.lines[1].x + shaped.lines[1].width, shaped.width, 1e-3f) << "right-aligned to the widest line";
}

TEST_F(TextShaping, ArabicShaperOutputIsNotReversedAgain) {
    const FontFace& arabic = GameFonts().Face(FontIndex("Noto Sans Arabic"));
    // (Unmarked texts: HarfBuzz puts a mark's glyph before its base's in Arabic runs.)
    for (const char* raw : {kSentence, "ماء 25"}) {
        std::string display = ArabicShaper::Shape(raw, {false, true});
        ShapedText shaped = shaper.ShapeUncached(display, {});
        std::vector<std::uint32_t> glyphs, expected;
        for (const GlyphRun* run : AllRuns(shaped))
            for (const ShapedGlyph& glyph : run->glyphs) glyphs.push_back(glyph.glyphId);
        // Each code point is looked up directly in the Arabic font, with no shaping, so equality
        // shows that glyphs were neither substituted nor reordered.
        for (char32_t c : Utf8::ToCodePoints(display)) expected.push_back(arabic.GlyphId(c));
        EXPECT_EQ(glyphs, expected) << raw << ": the presentation forms, drawn in the order given";
        EXPECT_TRUE(shaped.lines[0].rightToLeft) << raw << ": still aligned as Arabic";
    }

    std::string display = ArabicShaper::Shape(kSentence);
    TextOptions logical;
    // The counterpart to the loop above: with the option off, the same kind of string is handled
    // as logical text and its run turns right to left.
    logical.presentationFormsAreVisual = false;
    ShapedText reversed = shaper.ShapeUncached(display, logical);
    ASSERT_FALSE(AllRuns(reversed).empty());
    EXPECT_TRUE(AllRuns(reversed)[0]->rightToLeft) << "taken as logical text it would be reversed";
}

} // namespace
} // namespace vornask::test

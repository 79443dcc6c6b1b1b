/*
 * Analyses a paragraph once with FriBiDi in the constructor, then orders any line of it on
 * request. Character types and levels are stored index for index with the text, and line ranges
 * are positions in the whole paragraph. The ordering methods are const and work on copies, so the
 * same paragraph can be split into lines again at other places. If FriBiDi fails, the error is
 * logged and the text falls back to logical order.
 */
#include "platform/ui/text/BidiParagraph.h"

#include <algorithm>
#include <numeric>

#include <fribidi.h>

#include "platform/core/Log.h"

namespace vornask {
namespace {

FriBidiParType ToFriBidi(TextDirection direction) {
    switch (direction) {
    case TextDirection::LeftToRight: return FRIBIDI_PAR_LTR;
    case TextDirection::RightToLeft: return FRIBIDI_PAR_RTL;
    case TextDirection::Auto: break;
    }
    // The neutral type leaves FriBiDi to find the base direction from the first strong character.
    return FRIBIDI_PAR_ON;
}

// Explicit formatting characters a plain display would draw as boxes.
bool IsBidiControl(char32_t c) {
    return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

BidiParagraph::BidiParagraph(std::u32string_view text, TextDirection direction, bool visualOrder)
    : mText(text), mTypes(text.size()), mLevels(text.size(), 0), mVisualOrder(visualOrder) {
    // The casts below reinterpret the stored arrays as FriBiDi's own types, which works only while
    // the element sizes match.
    static_assert(sizeof(FriBidiChar) == sizeof(char32_t) && sizeof(FriBidiCharType) == sizeof(std::uint32_t));
    const auto length = static_cast<FriBidiStrIndex>(mText.size());
    const auto* chars = reinterpret_cast<const FriBidiChar*>(mText.data());
    auto* types = reinterpret_cast<FriBidiCharType*>(mTypes.data());
    fribidi_get_bidi_types(chars, length, types);

    std::vector<FriBidiBracketType> brackets(mText.size());
    fribidi_get_bracket_types(chars, length, types, brackets.data());
    std::vector<FriBidiLevel> levels(mText.size(), 0);
    FriBidiParType base = ToFriBidi(direction);
    // The call returns the highest level plus one, so 0 can only mean failure. It also writes the
    // resolved direction back into base, which is why mRightToLeft is read afterwards.
    if (!mText.empty() &&
        fribidi_get_par_embedding_levels_ex(types, brackets.data(), length, &base, levels.data()) == 0) {
        Log::Error("Text: the bidi algorithm failed on a paragraph of ", mText.size(),
                   " characters; shown left to right");
        std::fill(levels.begin(), levels.end(), 0);
        base = FRIBIDI_PAR_LTR;
    }
    mRightToLeft = FRIBIDI_IS_RTL(base);
    if (!visualOrder)
        for (std::size_t i = 0; i < levels.size(); ++i) mLevels[i] = static_cast<std::uint8_t>(levels[i]);
}

std::vector<int> BidiParagraph::VisualOrder(std::size_t begin, std::size_t end, std::vector<std::uint8_t>* lineLevels,
                                            bool marksAfterBase) const {
    begin = std::min(begin, mLevels.size());
    // With begin limited first, a reversed or out-of-range request becomes an empty line and the
    // clamp bounds stay in order.
    end = std::clamp(end, begin, mLevels.size());
    // Map and levels span the whole paragraph because FriBiDi indexes them from the line's offset.
    // Levels are a copy since reordering resets those of trailing whitespace.
    std::vector<FriBidiStrIndex> map(mLevels.size());
    std::iota(map.begin(), map.end(), 0);
    std::vector<FriBidiLevel> levels(mLevels.begin(), mLevels.end());
    if (!mVisualOrder && end > begin) {
        FriBidiFlags flags = marksAfterBase ? FRIBIDI_FLAG_REORDER_NSM : 0;
        FriBidiParType base = mRightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
        if (fribidi_reorder_line(flags, reinterpret_cast<const FriBidiCharType*>(mTypes.data()),
                                 static_cast<FriBidiStrIndex>(end - begin), static_cast<FriBidiStrIndex>(begin), base,
                                 levels.data(), nullptr, map.data()) == 0) {
            Log::Error("Text: bidi reordering failed; the line is shown in logical order");
            std::iota(map.begin(), map.end(), 0);
        }
    }
    if (lineLevels)
        lineLevels->assign(levels.begin() + static_cast<long>(begin), levels.begin() + static_cast<long>(end));
    // Entries remain paragraph indices: a line [4, 8) of four Arabic letters gives 7, 6, 5, 4.
    return {map.begin() + static_cast<long>(begin), map.begin() + static_cast<long>(end)};
}

std::u32string BidiParagraph::VisualString(std::size_t begin, std::size_t end) const {
    std::vector<std::uint8_t> levels;
    std::vector<int> order = VisualOrder(begin, end, &levels, true);
    std::u32string out;
    out.reserve(order.size());
    for (int logical : order) {
        char32_t c = mText[static_cast<std::size_t>(logical)];
        // Controls are dropped only now, as the analysis needed them; the result can be shorter
        // than the line.
        if (IsBidiControl(c)) continue;
        FriBidiChar mirrored = c;
        // The levels cover just the line, hence the subtraction of begin. On an odd level an
        // opening bracket has to be drawn as a closing one to face the right way.
        if ((levels[static_cast<std::size_t>(logical) - begin] & 1) && fribidi_get_mirror_char(c, &mirrored))
            c = mirrored;
        out.push_back(c);
    }
    return out;
}

} // namespace vornask

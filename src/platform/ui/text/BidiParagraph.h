#pragma once
// BidiParagraph: the Unicode bidirectional algorithm (FriBiDi) over one paragraph:
// embedding levels, the resolved base direction, and the visual order of a line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/text/TextDirection.h"

namespace vornask {

class BidiParagraph {
public:
    // Resolves the levels of `text` (one paragraph, no line separators). With
    // `visualOrder` the text is taken as already laid out left to right: every level is 0
    // and only the base direction is resolved.
    BidiParagraph(std::u32string_view text, TextDirection direction, bool visualOrder = false);

    bool IsRightToLeft() const { return mRightToLeft; }
    std::size_t Size() const { return mLevels.size(); }
    // Embedding level of each character; odd levels run right to left.
    const std::vector<std::uint8_t>& Levels() const { return mLevels; }

    // Visual order of the line [begin, end): entry i is the logical index shown i-th
    // from the left. `lineLevels` receives the line's levels after rule L1 (trailing
    // whitespace takes the paragraph level). Combining marks stay after their base
    // character when `marksAfterBase` (for displays that draw the string left to right).
    std::vector<int> VisualOrder(std::size_t begin, std::size_t end, std::vector<std::uint8_t>* lineLevels = nullptr,
                                 bool marksAfterBase = false) const;

    // The line [begin, end) as a string in visual order, mirrored characters (brackets)
    // swapped in right-to-left runs, bidi control characters removed, combining marks
    // after their base.
    std::u32string VisualString(std::size_t begin, std::size_t end) const;

private:
    std::u32string mText;
    std::vector<std::uint32_t> mTypes; // FriBidiCharType per character
    std::vector<std::uint8_t> mLevels;
    bool mRightToLeft = false;
    bool mVisualOrder = false;
};

} // namespace vornask

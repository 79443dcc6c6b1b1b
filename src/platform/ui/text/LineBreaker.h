#pragma once
// LineBreaker: greedy wrapping of one paragraph to a width. Lines break after spaces;
// a word wider than the whole width is broken between two of its clusters; a single
// cluster wider than the width gets a line of its own.
#include <string>
#include <string_view>
#include <vector>

namespace vornask {

struct LineRange {
    std::size_t begin = 0; // code point range in the paragraph
    std::size_t end = 0;
    std::size_t visibleEnd = 0; // end without the trailing spaces (not drawn)
};

class LineBreaker {
public:
    // advances: pixels per character (a cluster's advance on its first character);
    // clusterStart: a line may start at this character. maxWidth <= 0: no wrapping.
    static std::vector<LineRange> Break(std::u32string_view text, const std::vector<float>& advances,
                                        const std::vector<bool>& clusterStart, float maxWidth);
    // The same for a right-to-left paragraph already in display order (what the Arabic
    // shaper writes): it reads from its end, so the first line is the one that ends the
    // text, filled leftwards; each range still runs left to right (its spaces at the left
    // are outside `begin`..`visibleEnd`).
    static std::vector<LineRange> BreakFromEnd(std::u32string_view text, const std::vector<float>& advances,
                                               const std::vector<bool>& clusterStart, float maxWidth);
    static bool IsSpace(char32_t c);
};

} // namespace vornask

/*
 * Splits a paragraph into lines in one pass, measuring with per-character advances that the caller
 * has already summed by cluster. Break() calls LineEnd() from the end of the previous line until
 * the text runs out, then trims the spaces from each visible end. BreakFromEnd() reverses the
 * text, reuses Break() and maps the ranges back.
 */
#include "platform/ui/text/LineBreaker.h"

namespace vornask {
namespace {

// End of the line that starts at `start`.
std::size_t LineEnd(std::u32string_view text, const std::vector<float>& advances, const std::vector<bool>& clusterStart,
                    float maxWidth, std::size_t start) {
    float width = 0.0f; // pixels, trailing spaces included
    std::size_t lastBreak = start;
    for (std::size_t i = start; i < text.size(); ++i) {
        bool space = LineBreaker::IsSpace(text[i]);
        // A break falls before the first character after a space. With advances of 10 and a width
        // of 35, "ab cd" overflows at 'd' or earlier: 'c' brings 40, so the line ends at 3 and
        // shows 2 characters.
        if (i > start && clusterStart[i] && !space && LineBreaker::IsSpace(text[i - 1])) lastBreak = i;
        width += advances[i];
        // A space does not end a line even past the width, since trailing spaces are not drawn.
        if (space || width <= maxWidth) continue;
        if (lastBreak > start) return lastBreak;
        // One word wider than the line: break before the cluster that overflows.
        if (i > start && clusterStart[i]) return i;
    }
    return text.size();
}

} // namespace

// Spaces that allow a break; the no-break ones (U+00A0, U+2007, U+202F) are left out.
bool LineBreaker::IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x1680 || (c >= 0x2000 && c <= 0x200A && c != 0x2007) || c == 0x205F ||
           c == 0x3000;
}

std::vector<LineRange> LineBreaker::Break(std::u32string_view text, const std::vector<float>& advances,
                                          const std::vector<bool>& clusterStart, float maxWidth) {
    std::vector<LineRange> lines;
    std::size_t start = 0;
    // Runs at least once, so an empty paragraph still gives one empty line.
    do {
        std::size_t end = maxWidth > 0.0f ? LineEnd(text, advances, clusterStart, maxWidth, start) : text.size();
        std::size_t visibleEnd = end;
        while (visibleEnd > start && IsSpace(text[visibleEnd - 1])) --visibleEnd;
        lines.push_back({start, end, visibleEnd});
        start = end;
    } while (start < text.size());
    return lines;
}

std::vector<LineRange> LineBreaker::BreakFromEnd(std::u32string_view text, const std::vector<float>& advances,
                                                 const std::vector<bool>& clusterStart, float maxWidth) {
    // Broken as the reversed text: a cluster keeps its characters' advance on its first
    // character, which reversed is its last.
    const std::size_t n = text.size();
    const std::u32string reversed(text.rbegin(), text.rend());
    std::vector<float> reversedAdvances(n, 0.0f);
    std::vector<bool> reversedStart(n, false);
    for (std::size_t begin = 0; begin < n;) {
        std::size_t end = begin + 1;
        while (end < n && !clusterStart[end]) ++end;
        float width = 0.0f; // pixels
        for (std::size_t i = begin; i < end; ++i) width += advances[i];
        // The cluster begin..end lands at n - end in the reversed text: with n = 5, characters 1
        // and 2 start at 2.
        reversedAdvances[n - end] = width;
        reversedStart[n - end] = true;
        begin = end;
    }
    std::vector<LineRange> lines;
    for (const LineRange& line : Break(reversed, reversedAdvances, reversedStart, maxWidth))
        lines.push_back({n - line.visibleEnd, n - line.begin, n - line.begin});
    return lines;
}

} // namespace vornask

#pragma once
// TextShaper: UTF-8 text to positioned glyphs. The text is split into paragraphs at line
// breaks ('\n', "\r\n", '\r', U+2028, U+2029); each paragraph gets the bidi algorithm
// (base direction automatic or given), script runs, a font per run from the fallback
// chain, HarfBuzz shaping (script, direction, language), wrapping to the width and
// alignment. Results are cached by (text, options).
//
// Faults never stop the game: bad UTF-8 shows U+FFFD, a character no font has shows
// the font's box (logged once per character), no font at all gives empty lines.
// Main thread only.
#include <memory>
#include <string_view>
#include <unordered_set>

#include "platform/ui/text/FontLibrary.h"
#include "platform/ui/text/ShapeCache.h"
#include "platform/ui/text/ShapedText.h"
#include "platform/ui/text/TextOptions.h"

struct hb_buffer_t;

namespace vornask {

class TextShaper {
public:
    explicit TextShaper(const FontLibrary& fonts, std::size_t cacheCapacity = 4096); // entries
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // The shaped text, from the cache when the same text and options were shaped before
    // (with the same font chain).
    std::shared_ptr<const ShapedText> Shape(std::string_view text, const TextOptions& options);
    // Shapes without reading or filling the cache.
    ShapedText ShapeUncached(std::string_view text, const TextOptions& options);

    ShapeCache& Cache() { return mCache; }
    const FontLibrary& Fonts() const { return mFonts; }

private:
    void PlaceLines(ShapedText& shaped, const std::vector<bool>& rightToLeft, const TextOptions& options) const;
    void ReportMissing(const std::vector<char32_t>& missing);

    const FontLibrary& mFonts;
    ShapeCache mCache;
    std::uint32_t mCachedRevision;
    hb_buffer_t* mBuffer;
    std::unordered_set<char32_t> mReportedMissing;
};

} // namespace vornask

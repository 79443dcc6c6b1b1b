#pragma once
// FontFace: one font file held in memory, opened both as a FreeType face (rasterizing)
// and as a HarfBuzz font (shaping, glyph coverage). HarfBuzz works in font units; sizes
// are applied by scaling, so one face serves every pixel size.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace vornask {

// Vertical metrics at a pixel size, all in pixels.
struct FontMetrics {
    float ascent = 0.0f;  // baseline to the top of the tallest letters
    float descent = 0.0f; // baseline to the bottom of the lowest letters (positive)
    float lineGap = 0.0f; // extra space between lines
};

class FontFace {
public:
    // Reads and opens `path`; null (and an error in the log) when it cannot.
    static std::unique_ptr<FontFace> Load(FT_LibraryRec_* freeType, const std::string& path, std::string name);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Name() const { return mName; }
    const std::string& Path() const { return mPath; }

    bool HasGlyph(char32_t c) const { return GlyphId(c) != 0; }
    std::uint32_t GlyphId(char32_t c) const; // 0 (.notdef) when the font has none
    // Pixels per font unit at `pixelSize` (pixels per em).
    float Scale(float pixelSize) const { return pixelSize / static_cast<float>(mUnitsPerEm); }
    FontMetrics Metrics(float pixelSize) const;

    hb_font_t* HarfBuzzFont() const { return mHarfBuzz; }
    FT_FaceRec_* FreeTypeFace() const { return mFreeType; }

private:
    FontFace() = default;

    std::string mName;
    std::string mPath;
    std::vector<unsigned char> mData; // the file; both libraries read from it
    int mUnitsPerEm = 1000;
    FT_FaceRec_* mFreeType = nullptr;
    hb_font_t* mHarfBuzz = nullptr;
};

} // namespace vornask

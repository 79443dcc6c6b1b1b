/*
 * Reads a font file into memory and opens the same bytes with FreeType and HarfBuzz. Load gives
 * back either a complete face or null; when a later step fails, the destructor releases whatever
 * was already opened.
 */
#include "platform/ui/text/FontFace.h"

#include <fstream>
#include <iterator>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include "platform/core/Log.h"

namespace vornask {

std::unique_ptr<FontFace> FontFace::Load(FT_LibraryRec_* freeType, const std::string& path, std::string name) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Font '", name, "': cannot open ", path);
        return nullptr;
    }
    std::unique_ptr<FontFace> font(new FontFace());
    font->mName = std::move(name);
    font->mPath = path;
    font->mData.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());

    FT_Face face = nullptr;
    // FreeType does not copy the buffer, so mData must stay unchanged until FT_Done_Face. The
    // destructor body runs before the members are destroyed, which keeps that order.
    FT_Error error =
        FT_New_Memory_Face(freeType, font->mData.data(), static_cast<FT_Long>(font->mData.size()), 0, &face);
    if (error != 0 || !face) {
        Log::Error("Font '", font->mName, "': FreeType cannot read ", path, " (error ", error, ")");
        return nullptr;
    }
    font->mFreeType = face;

    hb_blob_t* blob =
        hb_blob_create(reinterpret_cast<const char*>(font->mData.data()), static_cast<unsigned>(font->mData.size()),
                       HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* hbFace = hb_face_create(blob, 0);
    // The face holds its own reference to the blob, and the font to the face, so dropping ours
    // leaves mHarfBuzz as the one handle to release.
    hb_blob_destroy(blob);
    font->mUnitsPerEm = static_cast<int>(hb_face_get_upem(hbFace));
    font->mHarfBuzz = hb_font_create(hbFace); // scale: font units
    hb_face_destroy(hbFace);
    // HarfBuzz returns an empty face rather than null for data it cannot use, so the glyph count
    // is what reveals a failure.
    if (font->mUnitsPerEm <= 0 || hb_face_get_glyph_count(hb_font_get_face(font->mHarfBuzz)) == 0) {
        Log::Error("Font '", font->mName, "': HarfBuzz finds no glyphs in ", path);
        return nullptr;
    }
    // Freezing the font keeps its scale in font units, which Scale relies on.
    hb_font_make_immutable(font->mHarfBuzz);
    return font;
}

FontFace::~FontFace() {
    if (mHarfBuzz) hb_font_destroy(mHarfBuzz);
    if (mFreeType) FT_Done_Face(mFreeType);
}

std::uint32_t FontFace::GlyphId(char32_t c) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(mHarfBuzz, c, &glyph) ? glyph : 0;
}

FontMetrics FontFace::Metrics(float pixelSize) const {
    hb_font_extents_t extents{};
    hb_font_get_h_extents(mHarfBuzz, &extents);
    float scale = Scale(pixelSize);
    // The descender is negative below the baseline: -200 at 1000 units per em and 20 pixels gives
    // a descent of 4.
    return {static_cast<float>(extents.ascender) * scale, static_cast<float>(-extents.descender) * scale,
            static_cast<float>(extents.line_gap) * scale};
}

} // namespace vornask

/*
 * Owns the FreeType library and the faces opened with it, and chooses a face for a character.
 * LoadGameFonts goes through a fixed list, asks FontLocator for each family, then tries known
 * paths, and AddFont appends what opens. A font is identified by its position in mFaces, so load
 * order is also the fallback order of FindFont.
 */
#include "platform/ui/text/FontLibrary.h"

#include <filesystem>
#include <optional>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/core/Log.h"
#include "platform/ui/text/FontLocator.h"

namespace vornask {

FontLibrary::FontLibrary() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        Log::Error("Text: FreeType failed to start; no text can be drawn");
        // With a null library AddFont refuses every font, so the object stays usable but empty.
        library = nullptr;
    }
    mFreeType = library;
}

FontLibrary::~FontLibrary() {
    mFaces.clear(); // faces go before their library
    if (mFreeType) FT_Done_FreeType(mFreeType);
}

std::vector<FontLibrary::FontFile> FontLibrary::GameFonts() {
    const std::string share = "/usr/share/fonts/";
    // Order matters: a character covered by several of these goes to the earliest loaded one
    // unless the caller prefers another.
    return {
        {"Noto Sans",
         {share + "truetype/noto/NotoSans-Regular.ttf", share + "opentype/noto/NotoSans-Regular.ttf"},
         "fonts-noto-core"},
        {"Noto Sans Arabic",
         {share + "truetype/noto/NotoSansArabic-Regular.ttf", share + "opentype/noto/NotoSansArabic-Regular.ttf"},
         "fonts-noto-core"},
        {"DejaVu Sans", {share + "truetype/dejavu/DejaVuSans.ttf"}, "fonts-dejavu-core"},
    };
}

std::size_t FontLibrary::LoadGameFonts() {
    std::size_t loaded = 0;
    for (const FontFile& file : GameFonts())
        if (AddFirstFound(file)) ++loaded;
    if (loaded == 0) Log::Error("Text: no font could be loaded; labels will be empty");
    return loaded;
}

bool FontLibrary::AddFirstFound(const FontFile& file) {
    // A located family that fails to open does not end the search; the candidate paths are still
    // tried.
    if (std::optional<std::string> found = FontLocator::FindFamily(file.name))
        if (AddFont(file.name, *found)) return true;
    std::string looked = "fontconfig";
    for (const std::string& path : file.candidates) {
        std::error_code error;
        // The first candidate that exists decides the result, even if it fails to load. The
        // error_code overload makes an unreadable path count as not found instead of throwing.
        if (std::filesystem::is_regular_file(path, error)) return AddFont(file.name, path);
        looked += ", " + path;
    }
    Log::Error("Font '", file.name, "' is missing (looked for ", looked, "); install the Debian package ", file.package,
               ". Text falls back to the other fonts.");
    return false;
}

bool FontLibrary::AddFont(const std::string& name, const std::string& path) {
    if (!mFreeType) return false;
    std::unique_ptr<FontFace> face = FontFace::Load(mFreeType, path, name);
    if (!face) return false;
    mFaces.push_back(std::move(face));
    // Only a successful addition changes the revision.
    ++mRevision;
    return true;
}

int FontLibrary::IndexOf(const std::string& name) const {
    // If two faces share a name, the one loaded first is returned.
    for (std::size_t i = 0; i < mFaces.size(); ++i)
        if (mFaces[i]->Name() == name) return static_cast<int>(i);
    return kNoFont;
}

int FontLibrary::FindFont(char32_t c, int preferred) const {
    // An index outside the list, negative or too large, simply means no preference.
    if (preferred >= 0 && preferred < static_cast<int>(mFaces.size()) &&
        mFaces[static_cast<std::size_t>(preferred)]->HasGlyph(c))
        return preferred;
    // The preferred face was already tested, so it is skipped: with three faces and 2 preferred,
    // the order is 2, 0, 1.
    for (std::size_t i = 0; i < mFaces.size(); ++i)
        if (static_cast<int>(i) != preferred && mFaces[i]->HasGlyph(c)) return static_cast<int>(i);
    return kNoFont;
}

} // namespace vornask

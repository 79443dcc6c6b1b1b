#pragma once
// FontLibrary: the fallback chain of fonts. A character is drawn with the first font of
// the chain that has a glyph for it. The game's chain is Noto Sans (Latin), Noto Sans
// Arabic, DejaVu Sans (symbols and what the others lack), found through fontconfig (the
// Debian font packages' paths as a fallback).
// Main thread only (FreeType faces are not shared between threads).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/text/FontFace.h"

struct FT_LibraryRec_;

namespace vornask {

class FontLibrary {
public:
    // A font of the chain: fontconfig is asked for the family first, then the usual
    // Debian paths are tried in order.
    struct FontFile {
        std::string name;
        std::vector<std::string> candidates; // absolute paths
        std::string package;                 // the Debian package that installs it
    };
    static constexpr int kNoFont = -1;

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The game's chain, in fallback order.
    static std::vector<FontFile> GameFonts();
    // Loads GameFonts(); each one missing is logged as an error naming where we looked
    // and the package to install. Returns the number loaded.
    std::size_t LoadGameFonts();
    // Appends the family's file found by fontconfig, else the first existing candidate of
    // `file`; false (one log line naming the family and the package) when none loads.
    bool AddFirstFound(const FontFile& file);
    // Appends `path` to the chain; false (logged) when it cannot be loaded.
    bool AddFont(const std::string& name, const std::string& path);

    std::size_t Count() const { return mFaces.size(); }
    const FontFace& Face(int index) const { return *mFaces.at(static_cast<std::size_t>(index)); }
    // Index of a font by name, kNoFont when absent.
    int IndexOf(const std::string& name) const;

    // The font for `c`: `preferred` when it has the glyph, else the first of the chain
    // that does; kNoFont when no font has it.
    int FindFont(char32_t c, int preferred = kNoFont) const;

    // Changes whenever the chain changes (shaped results made before are stale).
    std::uint32_t Revision() const { return mRevision; }
    FT_LibraryRec_* FreeType() const { return mFreeType; }

private:
    FT_LibraryRec_* mFreeType = nullptr;
    std::vector<std::unique_ptr<FontFace>> mFaces;
    std::uint32_t mRevision = 0;
};

} // namespace vornask

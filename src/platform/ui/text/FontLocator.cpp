#include "platform/ui/text/FontLocator.h"

#include <fontconfig/fontconfig.h>

namespace vornask {
namespace {

std::string Text(FcPattern* pattern, const char* object, int index = 0) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch || !value) return {};
    return reinterpret_cast<const char*>(value);
}

// A font lists its family in several languages; any of them may be the one asked for.
bool HasFamily(FcPattern* font, const std::string& family) {
    for (int index = 0;; ++index) {
        const std::string name = Text(font, FC_FAMILY, index);
        if (name.empty()) return false;
        if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(name.c_str()),
                               reinterpret_cast<const FcChar8*>(family.c_str())) == 0)
            return true;
    }
}

} // namespace

std::optional<std::string> FontLocator::FindFamily(const std::string& family) {
    // A configuration of its own for each look-up (a few at start-up), released after, so
    // nothing of fontconfig's stays allocated for the rest of the run.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) {
        FcConfigDestroy(config);
        return std::nullopt;
    }
    std::optional<std::string> file;
    if (HasFamily(match, family)) {
        std::string path = Text(match, FC_FILE);
        if (!path.empty()) file = std::move(path);
    }
    FcPatternDestroy(match);
    FcConfigDestroy(config);
    return file;
}

} // namespace vornask

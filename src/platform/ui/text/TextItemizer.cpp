/*
 * Cuts a paragraph into ranges that can each be shaped with one level, one script and one font.
 * Itemize first resolves the scripts, which also marks the weak characters, and the font pass then
 * relies on those marks. Characters left without a font borrow one before the final merge, so the
 * items cover the whole text in order with no gaps.
 */
#include "platform/ui/text/TextItemizer.h"

#include <hb.h>

namespace vornask {
namespace {

bool IsWeakScript(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// Script of each character, weak ones resolved from their neighbours.
std::vector<hb_script_t> ResolveScripts(std::u32string_view text, std::vector<bool>& weak) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(text.size(), HB_SCRIPT_COMMON);
    weak.assign(text.size(), true);
    // Invalid means that no real script has been seen yet. It differs from Common so that the
    // second pass can find the leading weak characters and fill them in.
    hb_script_t current = HB_SCRIPT_INVALID;
    for (std::size_t i = 0; i < text.size(); ++i) {
        hb_script_t script = hb_unicode_script(unicode, text[i]);
        weak[i] = IsWeakScript(script);
        if (!weak[i]) current = script;
        scripts[i] = current;
    }
    // Leading weak characters take the first real script (or stay Common).
    hb_script_t first = HB_SCRIPT_COMMON;
    for (hb_script_t script : scripts)
        if (script != HB_SCRIPT_INVALID) {
            first = script;
            break;
        }
    for (hb_script_t& script : scripts)
        if (script == HB_SCRIPT_INVALID) script = first;
    return scripts;
}

// Font of each character; kNoFont entries are left for the caller.
std::vector<int> ResolveFonts(std::u32string_view text, const std::vector<bool>& weak, const FontLibrary& fonts) {
    std::vector<int> result(text.size(), FontLibrary::kNoFont);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!weak[i]) result[i] = fonts.FindFont(text[i]);
    // Letters already have their fonts here, so a weak character at the start can look ahead to
    // one.
    int previous = FontLibrary::kNoFont;
    int nextStrong = FontLibrary::kNoFont;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!weak[i]) {
            if (result[i] != FontLibrary::kNoFont) previous = result[i];
            continue;
        }
        int preferred = previous;
        if (preferred == FontLibrary::kNoFont) { // start of the paragraph: the first letter's font
            // The search result is kept for the following characters. It cannot go stale, because
            // passing that letter sets previous and this branch is no longer reached.
            if (nextStrong == FontLibrary::kNoFont)
                for (std::size_t j = i; j < text.size(); ++j)
                    if (!weak[j] && result[j] != FontLibrary::kNoFont) {
                        nextStrong = result[j];
                        break;
                    }
            preferred = nextStrong;
        }
        result[i] = fonts.FindFont(text[i], preferred);
        if (result[i] != FontLibrary::kNoFont) previous = result[i];
    }
    return result;
}

} // namespace

bool TextItemizer::IsInvisible(char32_t c) {
    return c < 0x20 || c == 0x7F || c == 0x00AD || c == 0x034F || c == 0x061C || (c >= 0x180B && c <= 0x180F) ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || (c >= 0xE0000 && c <= 0xE0FFF);
}

ItemizedParagraph TextItemizer::Itemize(std::u32string_view text, const std::vector<std::uint8_t>& levels,
                                        const FontLibrary& fonts) {
    // The levels must hold at least one entry per code point, as they are indexed by position
    // without a check.
    ItemizedParagraph result;
    std::vector<bool> weak;
    std::vector<hb_script_t> scripts = ResolveScripts(text, weak);
    std::vector<int> fontOf = ResolveFonts(text, weak, fonts);

    // A character no font has stays in its neighbour's font and shows as that font's box.
    int carried = 0;
    // With fonts none, 2, none the result is 0, 2, 2: a gap at the start falls back to font 0, a
    // later one to the font before it.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (fontOf[i] == FontLibrary::kNoFont) {
            if (!IsInvisible(text[i])) result.missing.push_back(text[i]);
            fontOf[i] = carried;
        }
        carried = fontOf[i];
    }

    // Only the last item can be extended, so a script that returns after another one starts a new
    // item.
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool same = !result.items.empty() && result.items.back().level == levels[i] &&
                    result.items.back().script == static_cast<std::uint32_t>(scripts[i]) &&
                    result.items.back().font == fontOf[i];
        if (same) {
            result.items.back().end = i + 1;
        } else {
            result.items.push_back({i, i + 1, levels[i], static_cast<std::uint32_t>(scripts[i]), fontOf[i]});
        }
    }
    return result;
}

} // namespace vornask

#pragma once
// ArabicShaper: turns raw (logical-order) Arabic text into a display string for widgets
// that cannot shape: letters in their contextual presentation forms (isolated, initial,
// medial, final; lam-alef ligatures), optional removal of diacritics, optional Eastern
// Arabic-Indic digits, and each line reordered for left-to-right display (Latin words
// and numbers inside Arabic text keep reading left to right).
#include <string>
#include <string_view>

namespace vornask {

struct ArabicShaperOptions {
    bool keepDiacritics = false; // keep harakat and the other Arabic marks
    bool easternDigits = false;  // write 0-9 as Eastern Arabic-Indic digits (U+0660..U+0669)
};

class ArabicShaper {
public:
    // The display string of `raw` (UTF-8; lines split at '\n' are shaped one by one;
    // bad bytes become U+FFFD and are logged).
    static std::string Shape(std::string_view raw, const ArabicShaperOptions& options = {});

    // Contextual forms only, still in logical order (the steps before reordering).
    static std::u32string ToPresentationForms(std::u32string_view text, const ArabicShaperOptions& options = {});
};

} // namespace vornask

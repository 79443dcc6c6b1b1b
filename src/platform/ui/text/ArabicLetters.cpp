#include "platform/ui/text/ArabicLetters.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace vornask {
namespace {

// Presentation forms of one letter; 0 where Unicode has no such form. A letter with
// initial and medial forms joins on both sides; one with only isolated and final forms
// joins to the right.
struct LetterForms {
    char32_t letter;
    char32_t isolated, final, initial, medial;
};

// Sorted by letter. Forms-B (FE70..FEFF) for the basic letters, Forms-A (FB50..FDFF)
// for the extended letters used by Persian and Urdu loanwords.
constexpr std::array kLetters = {
    LetterForms{0x0621, 0xFE80, 0, 0, 0},                // hamza (does not join)
    LetterForms{0x0622, 0xFE81, 0xFE82, 0, 0},           // alef with madda above
    LetterForms{0x0623, 0xFE83, 0xFE84, 0, 0},           // alef with hamza above
    LetterForms{0x0624, 0xFE85, 0xFE86, 0, 0},           // waw with hamza above
    LetterForms{0x0625, 0xFE87, 0xFE88, 0, 0},           // alef with hamza below
    LetterForms{0x0626, 0xFE89, 0xFE8A, 0xFE8B, 0xFE8C}, // yeh with hamza above
    LetterForms{0x0627, 0xFE8D, 0xFE8E, 0, 0},           // alef
    LetterForms{0x0628, 0xFE8F, 0xFE90, 0xFE91, 0xFE92}, // beh
    LetterForms{0x0629, 0xFE93, 0xFE94, 0, 0},           // teh marbuta
    LetterForms{0x062A, 0xFE95, 0xFE96, 0xFE97, 0xFE98}, // teh
    LetterForms{0x062B, 0xFE99, 0xFE9A, 0xFE9B, 0xFE9C}, // theh
    LetterForms{0x062C, 0xFE9D, 0xFE9E, 0xFE9F, 0xFEA0}, // jeem
    LetterForms{0x062D, 0xFEA1, 0xFEA2, 0xFEA3, 0xFEA4}, // hah
    LetterForms{0x062E, 0xFEA5, 0xFEA6, 0xFEA7, 0xFEA8}, // khah
    LetterForms{0x062F, 0xFEA9, 0xFEAA, 0, 0},           // dal
    LetterForms{0x0630, 0xFEAB, 0xFEAC, 0, 0},           // thal
    LetterForms{0x0631, 0xFEAD, 0xFEAE, 0, 0},           // reh
    LetterForms{0x0632, 0xFEAF, 0xFEB0, 0, 0},           // zain
    LetterForms{0x0633, 0xFEB1, 0xFEB2, 0xFEB3, 0xFEB4}, // seen
    LetterForms{0x0634, 0xFEB5, 0xFEB6, 0xFEB7, 0xFEB8}, // sheen
    LetterForms{0x0635, 0xFEB9, 0xFEBA, 0xFEBB, 0xFEBC}, // sad
    LetterForms{0x0636, 0xFEBD, 0xFEBE, 0xFEBF, 0xFEC0}, // dad
    LetterForms{0x0637, 0xFEC1, 0xFEC2, 0xFEC3, 0xFEC4}, // tah
    LetterForms{0x0638, 0xFEC5, 0xFEC6, 0xFEC7, 0xFEC8}, // zah
    LetterForms{0x0639, 0xFEC9, 0xFECA, 0xFECB, 0xFECC}, // ain
    LetterForms{0x063A, 0xFECD, 0xFECE, 0xFECF, 0xFED0}, // ghain
    LetterForms{0x0641, 0xFED1, 0xFED2, 0xFED3, 0xFED4}, // feh
    LetterForms{0x0642, 0xFED5, 0xFED6, 0xFED7, 0xFED8}, // qaf
    LetterForms{0x0643, 0xFED9, 0xFEDA, 0xFEDB, 0xFEDC}, // kaf
    LetterForms{0x0644, 0xFEDD, 0xFEDE, 0xFEDF, 0xFEE0}, // lam
    LetterForms{0x0645, 0xFEE1, 0xFEE2, 0xFEE3, 0xFEE4}, // meem
    LetterForms{0x0646, 0xFEE5, 0xFEE6, 0xFEE7, 0xFEE8}, // noon
    LetterForms{0x0647, 0xFEE9, 0xFEEA, 0xFEEB, 0xFEEC}, // heh
    LetterForms{0x0648, 0xFEED, 0xFEEE, 0, 0},           // waw
    LetterForms{0x0649, 0xFEEF, 0xFEF0, 0, 0},           // alef maksura
    LetterForms{0x064A, 0xFEF1, 0xFEF2, 0xFEF3, 0xFEF4}, // yeh
    LetterForms{0x0671, 0xFB50, 0xFB51, 0, 0},           // alef wasla
    LetterForms{0x067E, 0xFB56, 0xFB57, 0xFB58, 0xFB59}, // peh
    LetterForms{0x0686, 0xFB7A, 0xFB7B, 0xFB7C, 0xFB7D}, // tcheh
    LetterForms{0x0698, 0xFB8A, 0xFB8B, 0, 0},           // jeh
    LetterForms{0x06A4, 0xFB6A, 0xFB6B, 0xFB6C, 0xFB6D}, // veh
    LetterForms{0x06A9, 0xFB8E, 0xFB8F, 0xFB90, 0xFB91}, // keheh
    LetterForms{0x06AF, 0xFB92, 0xFB93, 0xFB94, 0xFB95}, // gaf
    LetterForms{0x06CC, 0xFBFC, 0xFBFD, 0xFBFE, 0xFBFF}, // farsi yeh
};

// Lam + alef ligatures: isolated and final forms.
struct LamAlefForms {
    char32_t alef;
    char32_t isolated, final;
};
constexpr std::array kLamAlef = {
    LamAlefForms{0x0622, 0xFEF5, 0xFEF6}, // with madda above
    LamAlefForms{0x0623, 0xFEF7, 0xFEF8}, // with hamza above
    LamAlefForms{0x0625, 0xFEF9, 0xFEFA}, // with hamza below
    LamAlefForms{0x0627, 0xFEFB, 0xFEFC},
};

// Base + combining mark pairs that Unicode also encodes precomposed.
struct Composition {
    char32_t base, mark, composed;
};
constexpr std::array kCompositions = {
    Composition{0x0627, 0x0653, 0x0622}, // alef + madda above
    Composition{0x0627, 0x0654, 0x0623}, // alef + hamza above
    Composition{0x0627, 0x0655, 0x0625}, // alef + hamza below
    Composition{0x0648, 0x0654, 0x0624}, // waw + hamza above
    Composition{0x064A, 0x0654, 0x0626}, // yeh + hamza above
};

const LetterForms* FindLetter(char32_t c) {
    auto it = std::lower_bound(kLetters.begin(), kLetters.end(), c,
                               [](const LetterForms& entry, char32_t value) { return entry.letter < value; });
    return it != kLetters.end() && it->letter == c ? &*it : nullptr;
}

bool InRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

} // namespace

bool ArabicLetters::IsDiacritic(char32_t c) {
    return InRange(c, 0x0610, 0x061A) || InRange(c, 0x064B, 0x065F) || c == 0x0670 || InRange(c, 0x06D6, 0x06DC) ||
           InRange(c, 0x06DF, 0x06E4) || InRange(c, 0x06E7, 0x06E8) || InRange(c, 0x06EA, 0x06ED);
}

ArabicJoining ArabicLetters::Joining(char32_t c) {
    if (IsDiacritic(c) || InRange(c, 0x0300, 0x036F)) return ArabicJoining::Transparent;
    if (c == 0x0640 || c == 0x200D) return ArabicJoining::Causing;
    const LetterForms* entry = FindLetter(c);
    if (!entry || entry->final == 0) return ArabicJoining::None;
    return entry->initial != 0 ? ArabicJoining::Dual : ArabicJoining::Right;
}

char32_t ArabicLetters::Form(char32_t letter, ArabicForm form) {
    const LetterForms* entry = FindLetter(letter);
    if (!entry) return 0;
    switch (form) {
    case ArabicForm::Isolated: return entry->isolated;
    case ArabicForm::Final: return entry->final;
    case ArabicForm::Initial: return entry->initial;
    case ArabicForm::Medial: return entry->medial;
    }
    return 0;
}

bool ArabicLetters::IsLamAlefPartner(char32_t alef) { return LamAlef(alef, false) != 0; }

char32_t ArabicLetters::LamAlef(char32_t alef, bool joinedToPrevious) {
    for (const LamAlefForms& entry : kLamAlef)
        if (entry.alef == alef) return joinedToPrevious ? entry.final : entry.isolated;
    return 0;
}

char32_t ArabicLetters::Compose(char32_t base, char32_t mark) {
    for (const Composition& entry : kCompositions)
        if (entry.base == base && entry.mark == mark) return entry.composed;
    return 0;
}

bool ArabicLetters::IsPresentationForm(char32_t c) { return InRange(c, 0xFB50, 0xFDFF) || InRange(c, 0xFE70, 0xFEFF); }

bool ArabicLetters::HasForms(char32_t c) { return FindLetter(c) != nullptr; }

} // namespace vornask

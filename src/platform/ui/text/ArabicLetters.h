#pragma once
// ArabicLetters: what the Arabic display shaper needs to know about a character: its
// joining type, its contextual presentation forms (Arabic Presentation Forms-A/B) and
// the lam-alef ligatures.
namespace vornask {

// How a character joins its neighbours (the Unicode joining types we act on).
enum class ArabicJoining {
    None,        // does not join (spaces, Latin, hamza, letters without presentation forms)
    Right,       // joins only the letter before it (alef, dal, reh, waw, ...)
    Dual,        // joins on both sides (beh, seen, lam, ...)
    Causing,     // joins on both sides but has no forms (tatweel, zero-width joiner)
    Transparent, // ignored for joining (harakat and other marks)
};

enum class ArabicForm { Isolated, Final, Initial, Medial };

class ArabicLetters {
public:
    static ArabicJoining Joining(char32_t c);
    // The presentation form of `letter` in `form`; 0 when the letter has none.
    static char32_t Form(char32_t letter, ArabicForm form);
    // Lam followed by this alef makes a ligature.
    static bool IsLamAlefPartner(char32_t alef);
    // The lam-alef ligature for `alef` (0 when it is not an alef of a ligature).
    static char32_t LamAlef(char32_t alef, bool joinedToPrevious);
    // Harakat and the other Arabic combining marks (stripped unless kept).
    static bool IsDiacritic(char32_t c);
    // A letter or mark with a sequence precomposed in Unicode: alef + madda above is alef
    // with madda, and so on. 0 when the pair does not compose.
    static char32_t Compose(char32_t base, char32_t mark);
    // A character of the presentation-form blocks (already shaped text).
    static bool IsPresentationForm(char32_t c);
    // A letter the display shaper replaces by a presentation form.
    static bool HasForms(char32_t c);

    static constexpr char32_t kLam = 0x0644;
};

} // namespace vornask

/*
 * Turns logical-order text into a string that a plain left-to-right renderer can draw. Shape cuts
 * the input into lines, decodes each one, lets ToPresentationForms choose the contextual letters
 * and passes the result to a BidiParagraph for reordering. The forms must be chosen first, because
 * joining depends on neighbours in logical order. Each line is shaped alone, so letters do not
 * join across a line break.
 */
#include "platform/ui/text/ArabicShaper.h"

#include "platform/core/Log.h"
#include "platform/ui/text/ArabicLetters.h"
#include "platform/ui/text/BidiParagraph.h"
#include "platform/ui/text/Utf8.h"

namespace vornask {
namespace {

// Precomposes base + madda/hamza mark pairs and drops diacritics unless kept.
std::u32string Normalize(std::u32string_view text, const ArabicShaperOptions& options) {
    std::u32string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // Composing comes before the diacritic test because the madda and hamza marks are
        // diacritics themselves and would be dropped: U+0627 U+0654 becomes U+0623 even when marks
        // are not kept. A kept mark between the two prevents composing, since out.back() is then
        // that mark and not the letter.
        if (!out.empty())
            if (char32_t composed = ArabicLetters::Compose(out.back(), c)) {
                out.back() = composed;
                continue;
            }
        if (!options.keepDiacritics && ArabicLetters::IsDiacritic(c)) continue;
        if (options.easternDigits && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
        out.push_back(c);
    }
    return out;
}

// Joining type of the nearest non-transparent character before `at`.
ArabicJoining JoiningBefore(const std::u32string& text, std::size_t at) {
    while (at > 0) {
        ArabicJoining type = ArabicLetters::Joining(text[--at]);
        if (type != ArabicJoining::Transparent) return type;
    }
    return ArabicJoining::None;
}

// Index of the nearest non-transparent character after `at` (text.size() when none).
std::size_t NextSolid(const std::u32string& text, std::size_t at) {
    for (++at; at < text.size(); ++at)
        if (ArabicLetters::Joining(text[at]) != ArabicJoining::Transparent) return at;
    return text.size();
}

bool JoinsForward(ArabicJoining type) { return type == ArabicJoining::Dual || type == ArabicJoining::Causing; }
// A right-joining letter accepts a join from the letter before it but passes none on, so it counts
// here and not in JoinsForward.
bool JoinsBackward(ArabicJoining type) { return type != ArabicJoining::None && type != ArabicJoining::Transparent; }

ArabicForm FormFor(bool joinedBefore, bool joinedAfter) {
    if (joinedBefore) return joinedAfter ? ArabicForm::Medial : ArabicForm::Final;
    return joinedAfter ? ArabicForm::Initial : ArabicForm::Isolated;
}

} // namespace

std::u32string ArabicShaper::ToPresentationForms(std::u32string_view raw, const ArabicShaperOptions& options) {
    std::u32string text = Normalize(raw, options);
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        ArabicJoining type = ArabicLetters::Joining(c);
        if (type == ArabicJoining::None) { // hamza has an isolated form; other characters stay
            char32_t isolated = ArabicLetters::Form(c, ArabicForm::Isolated);
            out.push_back(isolated != 0 ? isolated : c);
            continue;
        }
        // Kept diacritics arrive here, and U+0300..U+036F in either mode, because Normalize strips
        // just what IsDiacritic reports.
        if (type == ArabicJoining::Transparent || type == ArabicJoining::Causing) {
            out.push_back(c);
            continue;
        }
        // Neighbours are read from text, not from out, whose presentation forms have no joining
        // type of their own.
        bool joinedBefore = JoinsForward(JoiningBefore(text, i));
        std::size_t next = NextSolid(text, i);
        char32_t nextChar = next < text.size() ? text[next] : 0;
        if (c == ArabicLetters::kLam && ArabicLetters::IsLamAlefPartner(nextChar)) {
            // Lam-alef: one ligature at the lam; marks between the two follow it.
            out.push_back(ArabicLetters::LamAlef(nextChar, joinedBefore));
            // For lam, fatha, alef, next is i + 2, so one mark is copied. Moving i to the alef
            // consumes it; the following letter still sees the alef in text and does not join to
            // it.
            out.append(text, i + 1, next - i - 1);
            i = next;
            continue;
        }
        // For beh, alef, beh the first beh is initial (U+FE91), the alef final (U+FE8E) and the
        // last beh isolated (U+FE8F), since the alef does not join forward.
        bool joinedAfter = JoinsForward(type) && next < text.size() && JoinsBackward(ArabicLetters::Joining(nextChar));
        char32_t form = ArabicLetters::Form(c, FormFor(joinedBefore, joinedAfter));
        out.push_back(form != 0 ? form : c);
    }
    return out;
}

std::string ArabicShaper::Shape(std::string_view raw, const ArabicShaperOptions& options) {
    std::string out;
    out.reserve(raw.size() * 2);
    int invalid = 0;
    std::size_t lineStart = 0;
    // Equality is allowed so that empty text after a final newline still passes through as a last
    // line; the break below then ends the loop.
    while (lineStart <= raw.size()) {
        std::size_t lineEnd = raw.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = raw.size();
        std::string_view lineText = raw.substr(lineStart, lineEnd - lineStart);
        bool carriageReturn = !lineText.empty() && lineText.back() == '\r'; // kept at the end of its line
        if (carriageReturn) lineText.remove_suffix(1);
        DecodedText line = Utf8::Decode(lineText);
        invalid += line.invalidSequences;
        std::u32string shaped = ToPresentationForms(line.codePoints, options);
        // Auto lets each line take its base direction from its own characters, so an English line
        // and an Arabic line in one string can differ.
        BidiParagraph bidi(shaped, TextDirection::Auto);
        out += Utf8::FromCodePoints(bidi.VisualString(0, shaped.size()));
        if (carriageReturn) out.push_back('\r');
        if (lineEnd == raw.size()) break;
        out.push_back('\n');
        lineStart = lineEnd + 1;
    }
    if (invalid > 0) Log::Warning("ArabicShaper: ", invalid, " bad UTF-8 sequence(s) shown as U+FFFD");
    return out;
}

} // namespace vornask

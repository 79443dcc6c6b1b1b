/*
 * Converts between UTF-8 and code points. Both decoders step through the text with ReadOne, which
 * uses up at least one byte per call, so they finish on any input. Decode also records byte
 * offsets and counts errors, while encoding goes through Append one code point at a time.
 */
#include "platform/ui/text/Utf8.h"

namespace vornask {
namespace {

// Reads one code point at `at`; returns the bytes used (at least 1).
std::size_t ReadOne(std::string_view text, std::size_t at, char32_t& out) {
    // Plain char may be signed, so bytes from 0x80 up would compare as negative without this cast.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        // A continuation byte with no lead, or a lead of 0xF8 and above, is replaced alone.
        out = Utf8::kReplacement;
        return 1;
    }
    std::size_t used = 1;
    for (; used < length; ++used) {
        // For E2 82 41 this returns 2, so the letter 0x41 is read next and not lost.
        if (at + used >= text.size() || (byte(at + used) & 0xC0) != 0x80) {
            out = Utf8::kReplacement; // truncated: resume at the byte that broke the sequence
            return used;
        }
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        value = (value << 6) | (byte(at + used) & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, which is below 0x80, and both bytes
    // become one replacement.
    bool bad = value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF);
    out = bad ? Utf8::kReplacement : value;
    return used;
}

} // namespace

DecodedText Utf8::Decode(std::string_view text) {
    DecodedText result;
    result.codePoints.reserve(text.size());
    result.byteOffsets.reserve(text.size() + 1);
    for (std::size_t at = 0; at < text.size();) {
        char32_t codePoint = 0;
        std::size_t used = ReadOne(text, at, codePoint);
        // U+FFFD properly encoded in the source is ordinary text and must not count as an error.
        bool replaced = codePoint == kReplacement && !(used == 3 && text.substr(at, 3) == "\xEF\xBF\xBD");
        if (replaced) ++result.invalidSequences;
        result.codePoints.push_back(codePoint);
        result.byteOffsets.push_back(static_cast<std::uint32_t>(at));
        at += used;
    }
    // The closing offset lets the end of the last character be found like that of the others.
    result.byteOffsets.push_back(static_cast<std::uint32_t>(text.size()));
    return result;
}

std::u32string Utf8::ToCodePoints(std::string_view text) {
    std::u32string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t codePoint = 0;
        at += ReadOne(text, at, codePoint);
        result.push_back(codePoint);
    }
    return result;
}

void Utf8::Append(std::string& out, char32_t c) {
    // Values that UTF-8 cannot carry are swapped first, so the branches below write only valid
    // sequences.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // U+00E9 becomes C3 A9: the top bits go in the lead byte, the low six in the next.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf8::FromCodePoints(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size() * 2);
    for (char32_t c : codePoints) Append(out, c);
    return out;
}

} // namespace vornask

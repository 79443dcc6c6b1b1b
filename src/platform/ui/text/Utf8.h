#pragma once
// Utf8: decoding UTF-8 into code points (bad bytes become U+FFFD) and encoding back.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vornask {

// Code points of a UTF-8 text with the byte offset each one starts at.
struct DecodedText {
    std::u32string codePoints;
    std::vector<std::uint32_t> byteOffsets; // one per code point, plus the text's size at the end
    int invalidSequences = 0;               // bad or truncated sequences replaced by U+FFFD
};

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // Decodes `text`; overlong forms, surrogates, values past U+10FFFF and truncated
    // sequences each become one U+FFFD.
    static DecodedText Decode(std::string_view text);
    // Code points only (same rules as Decode).
    static std::u32string ToCodePoints(std::string_view text);
    static void Append(std::string& out, char32_t codePoint);
    static std::string FromCodePoints(std::u32string_view codePoints);
};

} // namespace vornask

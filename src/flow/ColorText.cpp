/*
 * Converts between colour channels and pairs of hexadecimal digits; reading never fails, it only
 * logs and substitutes zeros.
 */
#include "flow/ColorText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"

namespace vornask {
namespace {

int ToByte(float channel) {
    // NaN is replaced first because clamp would let it through, and converting it to int is
    // undefined.
    float scaled = std::clamp(std::isnan(channel) ? 0.0f : channel, 0.0f, 1.0f) * 255.0f;
    // A channel of 0.5 gives 127.5, which rounds to the even 128, written as 80.
    return static_cast<int>(std::nearbyint(scaled)); // default rounding mode: half to even
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// `ok` is only ever cleared here, so one flag gathers the result of all three channels.
int ParseByte(const std::string& text, std::size_t at, bool& ok) {
    // Both digits must exist: in "FF800" blue starts at 4, and 5 is already past the end.
    if (at + 1 >= text.size()) {
        ok = false;
        return 0;
    }
    int high = HexDigit(text[at]), low = HexDigit(text[at + 1]);
    if (high < 0 || low < 0) {
        ok = false;
        return 0;
    }
    return high * 16 + low;
}

} // namespace

std::string ColorText::ToText(const Color& color) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", ToByte(color.r), ToByte(color.g), ToByte(color.b));
    return buffer;
}

Color ColorText::FromText(const std::string& text) {
    bool ok = true;
    int r = ParseByte(text, 0, ok), g = ParseByte(text, 2, ok), b = ParseByte(text, 4, ok);
    if (!ok) Log::Warning("Stored colour '", text, "' is not six hexadecimal digits");
    return Color::FromBytes(r, g, b, 255);
}

} // namespace vornask

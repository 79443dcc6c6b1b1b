/*
 * Turns a PrefValue into a type byte and a payload, and back. Int and Float share one path: their
 * 32 bits are written and read lowest byte first with shifts, so the result does not depend on the
 * machine's byte order.
 */
#include "platform/prefs/PrefValueCodec.h"

#include <bit>
#include <cstdint>

namespace vornask {

std::vector<unsigned char> PrefValueCodec::Encode(const PrefValue& value) {
    std::vector<unsigned char> bytes;
    const std::string* text = std::get_if<std::string>(&value);
    bytes.reserve(1 + (text ? text->size() : 4));
    bytes.push_back(static_cast<unsigned char>(TypeOf(value)));
    auto putWord = [&bytes](std::uint32_t word) {
        // Int 258 is 0x00000102, so with its type byte it becomes 01 02 01 00 00.
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<unsigned char>(word >> shift));
    };
    if (const auto* i = std::get_if<std::int32_t>(&value)) putWord(static_cast<std::uint32_t>(*i));
    else if (const auto* f = std::get_if<float>(&value)) putWord(std::bit_cast<std::uint32_t>(*f));
    else bytes.insert(bytes.end(), text->begin(), text->end());
    return bytes;
}

std::optional<PrefValue> PrefValueCodec::Decode(std::span<const unsigned char> bytes) {
    if (bytes.empty()) return std::nullopt;
    // Reads bytes 1 to 4 without a bounds check, so both number cases test for a size of 5 first.
    auto word = [&bytes] {
        std::uint32_t w = 0;
        for (int i = 0; i < 4; ++i) w |= static_cast<std::uint32_t>(bytes[1 + i]) << (8 * i);
        return w;
    };
    switch (static_cast<PrefType>(bytes[0])) {
    case PrefType::Int:
        if (bytes.size() != 5) return std::nullopt;
        return PrefValue(static_cast<std::int32_t>(word()));
    case PrefType::Float: {
        if (bytes.size() != 5) return std::nullopt;
        PrefValue value(std::bit_cast<float>(word()));
        if (!IsStorable(value)) return std::nullopt; // the store never seals one
        return value;
    }
    // A type byte alone is valid here: it is the empty string.
    case PrefType::String: return PrefValue(std::string(bytes.begin() + 1, bytes.end()));
    }
    return std::nullopt;
}

} // namespace vornask

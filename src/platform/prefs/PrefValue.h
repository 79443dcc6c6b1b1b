#pragma once
// PrefValue: one stored preference, whatever its type (a 32-bit integer, a 32-bit float
// or text). PrefType is the tag both stores keep beside the value; its numbers are on
// disk, so they never change. The stores keep finite numbers only (IsStorable).
#include <cmath>
#include <cstdint>
#include <string>
#include <variant>

namespace vornask {

enum class PrefType : std::uint8_t { Int = 1, Float = 2, String = 3 };

using PrefValue = std::variant<std::int32_t, float, std::string>;

inline PrefType TypeOf(const PrefValue& value) {
    switch (value.index()) {
    case 0: return PrefType::Int;
    case 1: return PrefType::Float;
    default: return PrefType::String;
    }
}

// False for an infinity or a NaN: no setting or amount of the game is one, and SQLite
// would keep a NaN as NULL, which reads back as missing.
inline bool IsStorable(const PrefValue& value) {
    const float* number = std::get_if<float>(&value);
    return !number || std::isfinite(*number);
}

} // namespace vornask

#pragma once
// PrefValue: one stored preference, whatever its type (a 32-bit integer, a 32-bit float
// or text). PrefType is the tag both stores keep beside the value; its numbers are on
// disk, so they never change.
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

} // namespace vornask

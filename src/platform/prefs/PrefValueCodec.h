#pragma once
// PrefValueCodec: the plain bytes of one sealed preference value, as the encrypted
// store keeps them before sealing: one type byte (PrefType), then the value: an Int or
// a Float as 4 bytes, little-endian; a String as its bytes. These bytes are on disk
// (sealed), so the form never changes.
// Decode takes any bytes: an unknown type, a wrong length or a number that is not
// finite (IsStorable) is nullopt, never a crash. Encode(Decode(b)) gives b back.
#include <optional>
#include <span>
#include <vector>

#include "platform/prefs/PrefValue.h"

namespace vornask {

class PrefValueCodec {
public:
    static std::vector<unsigned char> Encode(const PrefValue& value);
    static std::optional<PrefValue> Decode(std::span<const unsigned char> bytes);
};

} // namespace vornask

// A sealed preference's plain bytes: any bytes decode to nothing or to a storable value
// whose own bytes are the input again.
#include <algorithm>

#include "FuzzTarget.h"
#include "platform/prefs/PrefValueCodec.h"

VORNASK_FUZZ_TARGET(pref_value) {
    using namespace vornask;
    std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(input.data()), input.size());
    std::optional<PrefValue> value = PrefValueCodec::Decode(bytes);
    if (!value) return;
    FuzzCheck(IsStorable(*value));
    std::vector<unsigned char> again = PrefValueCodec::Encode(*value);
    FuzzCheck(std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()));
}

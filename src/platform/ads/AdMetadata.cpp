/*
 * Stores metadata in a map of maps, by category and then key, and logs each setting.
 */
#include "platform/ads/AdMetadata.h"

#include "platform/core/Log.h"

namespace vornask {

void AdMetadata::Set(const std::string& category, const std::string& key, const std::string& value) {
    mValues[category][key] = value;
    // Counts calls, not entries: setting the same key twice replaces its value but adds two.
    ++mSetCount;
    Log::Info("Ad network metadata ", category, ": ", key, " = ", value);
}

std::string AdMetadata::Get(const std::string& category, const std::string& key) const {
    auto c = mValues.find(category);
    if (c == mValues.end()) return {};
    auto k = c->second.find(key);
    return k == c->second.end() ? std::string{} : k->second;
}

} // namespace vornask

/*
 * Turns the typed public calls into the four operations a store implements: Read, Write, Remove
 * and RemoveAll. Gets go through GetAs, which picks the wanted type out of the variant; sets
 * convert their argument to a PrefValue and pass their own name along for the log.
 */
#include "platform/prefs/PrefStorage.h"

namespace vornask {

template <class T>
T PrefStorage::GetAs(const std::string& key, const T& defaultValue, std::string_view operation) const {
    std::optional<PrefValue> value = Read(key, operation);
    if (!value) return defaultValue;
    // The type must match exactly, with no conversion: GetFloat on a stored int 3 returns the
    // default, not 3.0.
    if (T* typed = std::get_if<T>(&*value)) return std::move(*typed);
    return defaultValue; // another type reads as missing
}

std::int32_t PrefStorage::GetInt(const std::string& key, std::int32_t defaultValue) const {
    return GetAs<std::int32_t>(key, defaultValue, "GetInt");
}

bool PrefStorage::SetInt(const std::string& key, std::int32_t value) { return Write(key, value, "SetInt"); }

float PrefStorage::GetFloat(const std::string& key, float defaultValue) const {
    return GetAs<float>(key, defaultValue, "GetFloat");
}

bool PrefStorage::SetFloat(const std::string& key, float value) { return Write(key, value, "SetFloat"); }

std::string PrefStorage::GetString(const std::string& key, const std::string& defaultValue) const {
    return GetAs<std::string>(key, defaultValue, "GetString");
}

bool PrefStorage::SetString(const std::string& key, const std::string& value) {
    return Write(key, value, "SetString");
}

// Reads the whole value, so a row that is there but cannot be read counts as absent.
bool PrefStorage::HasKey(const std::string& key) const { return Read(key, "HasKey").has_value(); }

bool PrefStorage::DeleteKey(const std::string& key) { return Remove(key); }

bool PrefStorage::DeleteAll() { return RemoveAll(); }

std::optional<PrefValue> PrefStorage::Peek(const std::string& key) const { return Read(key, "Peek"); }

} // namespace vornask

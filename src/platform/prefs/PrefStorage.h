#pragma once
// PrefStorage: what the game sees of a preference store, plain or encrypted. Typed
// values (32-bit int, 32-bit float, text) under string keys. A float that is not finite
// (an infinity, a NaN) is refused: the set logs an error and returns false, and the value
// stored before stays. A get of a missing key,
// of a value of another type, or of a value that cannot be read returns the default.
// Nothing is cached: every call reads or writes the profile database at once, and each
// write is one transaction. A write that fails is logged and returns false; the game
// goes on (no exception escapes).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/PrefValue.h"

namespace vornask {

class PrefStorage {
public:
    virtual ~PrefStorage() = default;

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
    bool SetInt(const std::string& key, std::int32_t value);
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    bool SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool SetString(const std::string& key, const std::string& value);

    // True when a get of the key's own type would return its stored value.
    bool HasKey(const std::string& key) const;
    // Deleting a missing key succeeds.
    bool DeleteKey(const std::string& key);
    bool DeleteAll();

    // The stored value whatever its type (automation prints preferences with it).
    std::optional<PrefValue> Peek(const std::string& key) const;

protected:
    // `operation` names the public call in log lines.
    virtual std::optional<PrefValue> Read(const std::string& key, std::string_view operation) const = 0;
    virtual bool Write(const std::string& key, const PrefValue& value, std::string_view operation) = 0;
    virtual bool Remove(const std::string& key) = 0;
    virtual bool RemoveAll() = 0;

private:
    template <class T> T GetAs(const std::string& key, const T& defaultValue, std::string_view operation) const;
};

} // namespace vornask

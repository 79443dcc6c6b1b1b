#pragma once
// AdMetadata: the second ad network's metadata settings (such as the consent category
// "gdpr" with "consent" = "true"). The local network keeps what it is told.
#include <map>
#include <string>

namespace vornask {

class AdMetadata {
public:
    void Set(const std::string& category, const std::string& key, const std::string& value);
    // Empty when never set.
    std::string Get(const std::string& category, const std::string& key) const;
    int SetCount() const { return mSetCount; }

private:
    std::map<std::string, std::map<std::string, std::string>> mValues;
    int mSetCount = 0;
};

} // namespace vornask

#pragma once
// AdNotice: a short message over the game about the ads themselves (for example that
// no video is available just now). The local networks show it as a toast for a few
// seconds of real time; the caller gives both languages and the toast picks one.
#include <string>

namespace vornask {

class AdNotice {
public:
    virtual ~AdNotice() = default;
    virtual void Show(const std::string& english, const std::string& arabic) = 0;
};

} // namespace vornask

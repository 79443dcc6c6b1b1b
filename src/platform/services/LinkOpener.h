#pragma once
// LinkOpener: opens a link in the system browser. Only http and https links are opened,
// through xdg-open started with an argument vector (never a shell).
#include <string>

namespace vornask {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // False (and logged) when the link is refused or cannot be opened.
    bool Open(const std::string& url);
    static bool IsWebLink(const std::string& url);
    const std::string& LastOpened() const { return mLastOpened; }

protected:
    // Starts the browser for a checked link.
    virtual bool Launch(const std::string& url);

private:
    std::string mLastOpened;
};

} // namespace vornask

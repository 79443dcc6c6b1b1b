/*
 * Runs a table of addresses through a recording subclass of LinkOpener, whose overridden Launch
 * stores the address instead of starting anything. Each row expects Open and the static IsWebLink
 * to give the same verdict, so the two cannot drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/LinkOpener.h"

namespace vornask {
namespace {

class RecordingLinks : public LinkOpener {
public:
    std::vector<std::string> launched;

protected:
    bool Launch(const std::string& url) override {
        launched.push_back(url);
        return true;
    }
};

struct LinkCase {
    const char* url;
    bool opens;
};

TEST(LinkOpener, OnlyWebLinksReachTheBrowser) {
    const LinkCase cases[] = {{"https://vornask.games/drift", true},
                              {"HTTP://example.org/a?b=c", true},
                              {"https://", false},
                              {"file:///etc/passwd", false},
                              {"javascript:alert(1)", false},
                              {"--help", false},
                              {"https://example.org/a b", false},
                              {"https://example.org/\nrm", false},
                              {"", false}};
    RecordingLinks links;
    for (const auto& c : cases) {
        EXPECT_EQ(links.Open(c.url), c.opens) << c.url;
        EXPECT_EQ(LinkOpener::IsWebLink(c.url), c.opens) << c.url;
    }
    // Checks order and absence together: two of the nine rows arrive, with their case unchanged,
    // and the seven refused ones add no launch and leave LastOpened alone.
    EXPECT_EQ(links.launched, (std::vector<std::string>{"https://vornask.games/drift", "HTTP://example.org/a?b=c"}));
    EXPECT_EQ(links.LastOpened(), "HTTP://example.org/a?b=c");
}

} // namespace
} // namespace vornask

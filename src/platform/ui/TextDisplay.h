#pragma once
// TextDisplay: a component that shows a text to the player (labels, button captions).
#include <string>

namespace vornask {

class TextDisplay {
public:
    virtual ~TextDisplay() = default;
    virtual std::string ShownText() const = 0;
};

} // namespace vornask

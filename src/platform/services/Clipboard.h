#pragma once
// Clipboard: the system clipboard's text. SetText reports whether the text really
// reached the clipboard; a clipboard that cannot be reached keeps nothing and says so.
// Main thread only.
#include <string>

namespace vornask {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // True when the text is now on the clipboard.
    virtual bool SetText(const std::string& text) = 0;
    // The clipboard's text; empty when it holds none or cannot be read.
    virtual std::string GetText() const = 0;
};

} // namespace vornask

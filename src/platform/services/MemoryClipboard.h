#pragma once
// MemoryClipboard: a clipboard kept in the game's own memory, for runs without a system
// clipboard (headless) and as the keeper of the last text when the system one fails.
// Tests read what was copied through it, and can make it refuse (`refuse`).
#include <string>

#include "platform/services/Clipboard.h"

namespace vornask {

class MemoryClipboard : public Clipboard {
public:
    bool refuse = false; // SetText keeps nothing and answers false (a clipboard that fails)

    bool SetText(const std::string& text) override;
    std::string GetText() const override { return mText; }
    int Copies() const { return mCopies; } // texts taken so far

private:
    std::string mText;
    int mCopies = 0;
};

} // namespace vornask

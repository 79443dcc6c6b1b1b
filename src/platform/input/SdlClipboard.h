#pragma once
// SdlClipboard: the system clipboard through SDL. SDL's clipboard needs its video
// started (a window); before that, in headless runs, the text is kept in the game's own
// memory, which is that run's clipboard. When SDL refuses a text, the text is still kept
// in memory (GetText gives it back), the failure is logged, and SetText answers false:
// it did not reach the system clipboard.
#include <string>

#include "platform/services/Clipboard.h"

namespace vornask {

class SdlClipboard : public Clipboard {
public:
    bool SetText(const std::string& text) override;
    std::string GetText() const override;

private:
    static bool SystemClipboard(); // SDL's video is running
    std::string mText;             // the last text taken, in memory
};

} // namespace vornask

#pragma once
// ShareSheet: the system share sheet as a desktop has it. The shared text goes to the
// clipboard and a toast tells the player it is there to paste wherever they share (or
// that it could not be copied). ShareText answers whether the text really reached the
// clipboard, so a caller can tell a share from a failed one. Main thread.
#include <functional>
#include <memory>
#include <string>

namespace vornask {

class Clipboard;
class ScreenToast;

class ShareSheet {
public:
    // `toast` may be null (nothing is shown); `arabic` answers whether the player reads
    // Arabic (empty: English).
    ShareSheet(std::shared_ptr<Clipboard> clipboard, std::shared_ptr<ScreenToast> toast, std::function<bool()> arabic);
    virtual ~ShareSheet() = default;

    // True when the text is on the clipboard.
    virtual bool ShareText(const std::string& text);

private:
    std::shared_ptr<Clipboard> mClipboard;
    std::shared_ptr<ScreenToast> mToast;
    std::function<bool()> mArabic;
};

} // namespace vornask

/*
 * Shares a text by copying it to the clipboard and telling the player how that went. The log and
 * the toast both follow the one result, which is also returned, so a missing toast doesn't change
 * the answer.
 */
#include "platform/services/ShareSheet.h"

#include "platform/core/Log.h"
#include "platform/services/Clipboard.h"
#include "platform/services/ScreenToast.h"

namespace vornask {

ShareSheet::ShareSheet(std::shared_ptr<Clipboard> clipboard, std::shared_ptr<ScreenToast> toast,
                       std::function<bool()> arabic)
    : mClipboard(std::move(clipboard)), mToast(std::move(toast)), mArabic(std::move(arabic)) {}

bool ShareSheet::ShareText(const std::string& text) {
    // No clipboard counts as a failed copy.
    const bool copied = mClipboard && mClipboard->SetText(text);
    if (copied) Log::Info("Share: the text is on the clipboard");
    else Log::Warning("Share: the text could not be put on the clipboard");
    if (mToast) {
        // Asked at each share, so a changed language shows at once; without the function the
        // message is English.
        const bool arabic = mArabic && mArabic();
        if (copied)
            mToast->Show("Copied to the clipboard: paste it wherever you share", "نُسخ إلى الحافظة: الصقه حيث تشارك",
                         arabic);
        else
            mToast->Show("Could not copy to the clipboard", "تعذّر النسخ إلى الحافظة", arabic);
    }
    return copied;
}

} // namespace vornask

/*
 * Builds the share text and remembers whether the share sheet accepted it, for others to ask
 * through LastShareCopied.
 */
#include "rewards/ShareManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/services/ShareSheet.h"

namespace vornask {

void ShareManager::Awake() { ClaimSingleton(_instance, *this); }

std::string ShareManager::ShareText(bool withScreenshot, const std::string& link) {
    // The two hashtags stand apart only in the text that would go with a screenshot.
    const char* text = withScreenshot ? "جرب هذي اللعبة مرة حلوة\n #Vornask #مهجول\n"
                                      : "جرب هذي اللعبة مرة حلوة\n #Vornask#مهجول\n";
    // Both texts end in a line break, so the link starts on a line of its own.
    return text + link;
}

void ShareManager::ShareNow(bool _WithScreenshot) {
    // Cleared first, so that a call that finds no share sheet does not leave the success of an
    // earlier share standing.
    mLastCopied = false;
    ShareSheet* sheet = GetEngine().GetServices().Get<ShareSheet>();
    if (!sheet) {
        Log::Warning("Share: no share sheet in this run");
        return;
    }
    mLastCopied = sheet->ShareText(ShareText(_WithScreenshot, GameSmartLink));
}

} // namespace vornask

/*
 * Syncs each stored pair whenever this object is enabled, skipping missing or destroyed English
 * objects.
 */
#include "content/garage/LanguagePairs.h"

#include "content/garage/ArabicCounterpart.h"

namespace vornask {

void LanguagePairs::OnEnable() {
    for (const auto& [english, arabic] : pairs)
        if (english && !english->IsDestroyed()) ArabicCounterpart::Sync(*english, arabic);
}

} // namespace vornask

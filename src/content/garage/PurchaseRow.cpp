/*
 * Sets only the Buy button's x each frame, from the video option's own active flag.
 */
#include "content/garage/PurchaseRow.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace vornask {

void PurchaseRow::LateUpdate() {
    if (!buy) return;
    const bool paired = video && video->ActiveSelf();
    buy->anchoredPosition.x = paired ? pairedX : 0.0f;
}

} // namespace vornask

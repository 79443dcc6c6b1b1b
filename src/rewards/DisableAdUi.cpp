/*
 * Each enable starts a timer sequence that waits in game time, then deactivates the object
 * carrying it.
 */
#include "rewards/DisableAdUi.h"

#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"

namespace vornask {

void DisableAdUi::OnEnable() { StartSequence("disableui", disableui()); }

Sequence DisableAdUi::disableui() {
    co_await WaitSeconds{kSeconds};
    GetGameObject().SetActive(false);
}

} // namespace vornask

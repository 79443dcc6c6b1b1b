#include "garage/NOTENOUGH.h"

#include "platform/core/GameObject.h"

namespace vornask {

void NOTENOUGH::OnEnable() {
    // A call left from an earlier showing must not cut this one short.
    CancelInvoke("deactive");
    Invoke("deactive", 2.0f, [this] { deactive(); });
}

void NOTENOUGH::deactive() { GetGameObject().SetActive(false); }

} // namespace vornask

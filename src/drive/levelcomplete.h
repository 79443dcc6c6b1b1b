#pragma once
// levelcomplete: the finish volume. The player car entering it while the finish is armed
// completes the drive (the scorer banks, shows its finish panel and pays out). It has no
// latch: every armed entry completes again.
#include "platform/core/Component.h"

namespace vornask {

class levelcomplete : public Component {
    VORNASK_COMPONENT(levelcomplete, levelcompleteUI)
public:
    Ref<GameObject> levelcompleteUI; // may be set in the scene; the scorer owns the panel shown

    void OnTriggerEnter(Collider& other) override;
};

} // namespace vornask

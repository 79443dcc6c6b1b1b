#pragma once
// DisableAdUi: an overlay that hides itself. Each time it is enabled it starts the timed
// sequence "disableui", which deactivates its own object kSeconds later.
#include "platform/core/Component.h"

namespace vornask {

class Sequence;

class DisableAdUi : public Component {
    VORNASK_COMPONENT(DisableAdUi)
public:
    static constexpr float kSeconds = 0.95f; // game time

    void OnEnable() override;

private:
    Sequence disableui();
};

} // namespace vornask

#pragma once
// checkpoint: the gate tracker of a drive scene. Gates named "Collider (<n>)" must be
// passed in order from `collidernum` up; the gate that brings the count to exactly 19
// arms the finish (canfinish), which then stays armed.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"

namespace vornask {

class checkpoint : public Component {
    VORNASK_COMPONENT(checkpoint, collidernum, currentcollider, canfinish)
public:
    static inline RunStatic<Ref<checkpoint>> instance; // the last one started

    std::int32_t collidernum = 0; // number of the gate expected next
    std::string currentcollider;  // "Collider (" + collidernum + ")"
    bool canfinish = false;

    void Start() override;
    // The player car entered the gate named `nameof`.
    void collidedwith(const std::string& nameof);

    static std::string GateName(std::int32_t number);
};

} // namespace vornask

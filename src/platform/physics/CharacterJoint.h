#pragma once
// CharacterJoint: a ball and socket with limits, for the shoulders, hips, spine and neck
// of a ragdoll. The anchor stays together; the rotation of this body relative to the
// connected body, measured from the rest pose (see Joint.h), splits into
// - twist: about `axis` (the limb's own length), kept between lowTwistLimit and
//   highTwistLimit;
// - swing: the tilt of `axis` away from its rest direction, kept inside an elliptic cone
//   whose half-angle is swing1Limit for a tilt about `swingAxis` and swing2Limit for a
//   tilt about the third axis (axis × swingAxis).
// `swingAxis` is made square to `axis`. Limits are clamped: twist to -175..175, swing to
// 0..175 (a low twist above the high one is read as the two swapped).
#include "platform/physics/Joint.h"

namespace vornask {

class CharacterJoint final : public Joint {
    VORNASK_COMPONENT(CharacterJoint, connectedBody, anchor, axis, swingAxis, lowTwistLimit, highTwistLimit,
                      swing1Limit, swing2Limit, enableCollision)
public:
    glm::vec3 swingAxis{0.0f, 1.0f, 0.0f}; // this object's local frame
    float lowTwistLimit = -20.0f;  // degrees
    float highTwistLimit = 70.0f;  // degrees
    float swing1Limit = 40.0f;     // degrees, about swingAxis
    float swing2Limit = 40.0f;     // degrees, about axis × swingAxis

    CharacterJoint() = default;
    JointKind Kind() const override { return JointKind::Character; }
};

} // namespace vornask

#pragma once
// HingeJoint: the two bodies turn about one axis through the anchor (an elbow, a knee,
// a door). The angle is this body's turn about `axis` relative to the connected body,
// zero at the rest pose (see Joint.h), kept between `minAngle` and `maxAngle`.
// A range of 360° or more leaves the hinge free; angles are clamped to -180..180 and a
// minimum above the maximum is read as the two swapped.
#include "platform/physics/Joint.h"

namespace vornask {

class HingeJoint final : public Joint {
    VORNASK_COMPONENT(HingeJoint, connectedBody, anchor, axis, minAngle, maxAngle, enableCollision)
public:
    float minAngle = -180.0f; // degrees
    float maxAngle = 180.0f;  // degrees

    HingeJoint() = default;
    JointKind Kind() const override { return JointKind::Hinge; }
};

} // namespace vornask

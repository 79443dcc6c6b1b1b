#pragma once
// Internal to platform/physics: one wheel's fixed step (suspension ray, tyre forces,
// spin) and its pose for drawing. See WheelCollider.h for the model.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsRecords.h"

namespace vornask {

struct WheelSimulation {
    static constexpr int kSpinSubsteps = 4;

    // Casts the suspension ray, pushes the body and turns the wheel. A wheel on a
    // kinematic body only finds the ground (for its pose); it pushes nothing.
    static void Step(WheelRecord& wheel, btCollisionWorld& world, float step);
    // The wheel centre and orientation from the body's pose after the step.
    static void Pose(WheelRecord& wheel, float step);
};

} // namespace vornask

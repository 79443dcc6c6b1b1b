#pragma once
// CarLights: on a car, lights its lamps from how it is driven. The tail lamps glow dimly
// while the car runs and brightly while it brakes (the foot brake: the brake pedal going
// forward, the throttle while reversing); the white reversing lamps light while reverse is
// engaged. Each car takes its own copy of the two lamp materials when it starts, so one
// car braking lights only its own lamps; the head lamps keep the shared glowing material.
// The state is read from the car's VehicleController after its last fixed step.
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/render/MeshRenderer.h"

namespace vornask {

class VehicleController;

class CarLights : public Component {
    VORNASK_COMPONENT(CarLights, tailLamps, reverseLamps)
public:
    // Emission colours, sRGB-encoded as the materials take them (above 1 reads as HDR).
    static constexpr glm::vec4 kTailGlow{0.8f, 0.05f, 0.03f, 1.0f};    // about 0.6 linear red
    static constexpr glm::vec4 kBrakeGlow{1.6f, 0.12f, 0.06f, 1.0f};   // about 3 linear: blooms at High
    static constexpr glm::vec4 kReverseGlow{1.35f, 1.35f, 1.3f, 1.0f}; // about 2 linear white
    static constexpr float kPedal = 0.1f; // pedal travel that counts as pressed

    Ref<MeshRenderer> tailLamps;
    Ref<MeshRenderer> reverseLamps;

    void Start() override;
    void Update() override;

    bool Braking() const { return mBraking; }
    bool Reversing() const { return mReversing; }

private:
    void Show(bool braking, bool reversing);

    VehicleController* mController = nullptr;
    bool mBraking = false;
    bool mReversing = false;
    bool mShown = false; // the lamps' materials show the state above
};

} // namespace vornask

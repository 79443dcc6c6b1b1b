#pragma once
// SlowMoTrigger: a slow-motion volume. The player car entering it drifting above 80 km/h
// (with slow motion on in the settings) drops the game to a tenth of normal speed for
// 0.2 seconds of game time (2 real seconds) while the chase camera glides to one of the
// "SlowMoCam" viewpoints, aiming at the car all the way and staying 6 to 12 m from it,
// 1.5 to 6 m above it, on the viewpoint's side of it (a viewpoint farther off is brought
// in), so the car stays in the frame and never shrinks to a speck; when normal speed returns, a car still at
// drift speed earns a step of the drift multiplier.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace vornask {

class SlowMoTrigger : public Component {
    VORNASK_COMPONENT(SlowMoTrigger, PlayerCar, chaseCam, SlowMoCams, RandomPick, isStartLerping, speed, startTime,
                      journeyLength)
public:
    Ref<GameObject> PlayerCar;              // the car that entered last
    Ref<GameObject> chaseCam;               // tagged "VHCCam"
    std::vector<Ref<GameObject>> SlowMoCams; // tagged "SlowMoCam"
    std::int32_t RandomPick = 0;
    bool isStartLerping = false;
    float speed = 0.5f;         // glide speed factor
    float startTime = 0.0f;     // real seconds since start, when the glide began
    float journeyLength = 0.0f; // camera to viewpoint when the glide began

    void OnTriggerEnter(Collider& other) override;
    void Update() override;

    static constexpr float kSlowScale = 0.1f;

private:
    bool WantsSlowMotion(const GameObject& car) const;
    void DetachCamera();
    void ReturnFromSlowMo();
    GameObject* Viewpoint() const;
    std::optional<glm::vec3> Focus() const;
    glm::vec3 Framed(const glm::vec3& place) const;
};

} // namespace vornask

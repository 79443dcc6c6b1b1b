#pragma once
// NoticeShake: shakes its widget from side to side for a moment (`seconds` of real time,
// fading out), then puts it back where it was. A shake asked for during a shake starts
// over from the same resting place; a widget hidden mid-shake is put back at once.
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace vornask {

class NoticeShake : public Component {
    VORNASK_COMPONENT(NoticeShake, amplitude, seconds, shakesPerSecond)
public:
    float amplitude = 16.0f;      // canvas units
    float seconds = 0.35f;        // real seconds
    float shakesPerSecond = 7.0f; // full swings a second

    void Shake();
    bool Shaking() const { return mShaking; }
    void OnDisable() override;

private:
    Sequence Swing();
    void PutBack();

    bool mShaking = false;
    glm::vec2 mHome{0.0f}; // the resting anchored position, canvas units
};

} // namespace vornask

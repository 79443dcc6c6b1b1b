/*
 * Moves a widget's anchored position along a fading sine, one step per frame. Shake records the
 * resting position and starts the Swing sequence, which ends in PutBack; OnDisable takes the same
 * way out early. While mShaking is set, mHome holds the position to restore.
 */
#include "rewards/NoticeShake.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Units.h"
#include "platform/ui/RectTransform.h"

namespace vornask {

void NoticeShake::Shake() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect || !IsActiveAndEnabled()) return;
    // A restart mid-swing must keep the old mHome, or the displaced position would become the
    // resting one.
    if (!mShaking) mHome = rect->anchoredPosition;
    mShaking = true;
    StopSequence("Swing");
    StartSequence("Swing", Swing());
}

Sequence NoticeShake::Swing() {
    const Time& time = GetEngine().GetTime();
    const double begin = time.RealtimeSinceStartup();
    for (;;) {
        const float t = static_cast<float>(time.RealtimeSinceStartup() - begin);
        if (t >= seconds) break;
        if (RectTransform* rect = GetComponent<RectTransform>()) {
            // Falls from 1 to 0: with 16 units and 0.35 s, the swing reaches at most 8 units at
            // 0.175 s.
            const float fade = 1.0f - t / seconds;
            const float swing = std::sin(t * shakesPerSecond * units::kTwoPi);
            rect->anchoredPosition = mHome + glm::vec2(amplitude * fade * swing, 0.0f);
        }
        co_await NextFrame{};
    }
    PutBack();
}

void NoticeShake::PutBack() {
    if (!mShaking) return;
    mShaking = false;
    if (RectTransform* rect = GetComponent<RectTransform>()) rect->anchoredPosition = mHome;
}

void NoticeShake::OnDisable() {
    StopSequence("Swing");
    PutBack();
}

} // namespace vornask

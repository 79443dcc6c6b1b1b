/*
 * Plays one tween at a time from the widget's present look to the tween's targets. SetBool and
 * SetTrigger pick the first matching tween and hand it to Play, which records the starting values;
 * Update then advances the clock and Apply writes the blend. mPlaying points into `tweens`, so
 * that vector must not be changed while a tween runs.
 */
#include "platform/ui/Animator.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace vornask {

void Animator::SetBool(const std::string& parameter, bool value) {
    // A new parameter starts at false, so a first SetBool(false) looks like a repeat; with nothing
    // playing, its tween runs all the same.
    bool& current = mBools[parameter];
    if (current == value && mPlaying) return;
    current = value;
    for (const AnimatorTween& tween : tweens)
        if (tween.parameter == parameter && tween.whenTrue == value) {
            Play(tween);
            return;
        }
}

bool Animator::GetBool(const std::string& parameter) const {
    auto it = mBools.find(parameter);
    return it != mBools.end() && it->second;
}

void Animator::SetTrigger(const std::string& parameter) {
    for (const AnimatorTween& tween : tweens)
        if (tween.parameter == parameter) {
            Play(tween); // consumed at once
            return;
        }
}

// Triggers are never stored, so there is nothing to reset.
void Animator::ResetTrigger(const std::string&) {}

void Animator::Play(const AnimatorTween& tween) {
    mPlaying = &tween;
    mElapsed = 0.0f;
    currentTween = tween.name;
    if (auto* rect = GetGameObject().GetComponent<RectTransform>()) mFromPosition = rect->anchoredPosition;
    mFromScale = GetTransform().LocalScale();
    if (auto* image = GetGameObject().GetComponent<Image>()) mFromColor = image->color;
    // A tween without a duration lands on its targets at once, without waiting for Update.
    if (tween.duration <= 0.0f) Apply(1.0f);
}

void Animator::Apply(float t) {
    const AnimatorTween& tween = *mPlaying;
    // Smoothstep eases both ends: t 0.25 gives 0.156, 0.5 gives 0.5.
    float eased = t * t * (3.0f - 2.0f * t);
    if (tween.anchoredPosition)
        if (auto* rect = GetGameObject().GetComponent<RectTransform>())
            rect->anchoredPosition = glm::mix(mFromPosition, *tween.anchoredPosition, eased);
    if (tween.scale) GetTransform().SetLocalScale(glm::mix(mFromScale, *tween.scale, eased));
    if (tween.color)
        if (auto* image = GetGameObject().GetComponent<Image>()) {
            const Color& to = *tween.color;
            image->color = {mFromColor.r + (to.r - mFromColor.r) * eased, mFromColor.g + (to.g - mFromColor.g) * eased,
                            mFromColor.b + (to.b - mFromColor.b) * eased, mFromColor.a + (to.a - mFromColor.a) * eased};
        }
    // Clears the pointer Update tests, so the tween stops here.
    if (t >= 1.0f) mPlaying = nullptr;
}

void Animator::Update() {
    if (!mPlaying) return;
    const Time& time = GetEngine().GetTime();
    mElapsed += mPlaying->realTime ? time.UnscaledDeltaTime() : time.DeltaTime();
    Apply(std::clamp(mElapsed / std::max(mPlaying->duration, 1e-4f), 0.0f, 1.0f));
}

} // namespace vornask

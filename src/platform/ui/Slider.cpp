/*
 * Keeps a value within its range and tells listeners when it changes. Range changes, normalized
 * values and drags all end in SetValue, so clamping and notifying happen in one place.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace vornask {

float Slider::Clamped(float v) const {
    // NaN would pass through std::clamp unchanged. The bounds are then ordered, as clamp requires,
    // so a minimum above the maximum also works.
    if (std::isnan(v)) v = minValue;
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float newValue) { value = Clamped(newValue); }

void Slider::SetValue(float newValue) {
    float old = value;
    value = Clamped(newValue);
    if (value == old) return;
    // A copy, so a listener may add another without upsetting this loop.
    auto listeners = mListeners;
    for (auto& listener : listeners) listener(*this);
}

void Slider::SetRange(float newMin, float newMax) {
    minValue = newMin;
    maxValue = newMax;
    SetValue(value); // re-clamps and notifies if that moved the value
}

float Slider::NormalizedValue() const {
    float span = maxValue - minValue;
    return span == 0.0f ? 0.0f : (value - minValue) / span;
}

void Slider::SetNormalizedValue(float fraction) { SetValue(minValue + std::clamp(fraction, 0.0f, 1.0f) * (maxValue - minValue)); }

void Slider::OnDrag(float dx, float) {
    if (!interactable) return;
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    float width = rect ? rect->WorldRect().Size().x : 0.0f;
    if (width <= 0.0f) return;
    // On a slider 200 wide, a drag of 20 moves the value by a tenth of the range.
    SetNormalizedValue(NormalizedValue() + (RunsRightToLeft() ? -dx : dx) / width);
}

bool Slider::RunsRightToLeft() const { return UiLayout::Mirrored(GetGameObject()); }

} // namespace vornask

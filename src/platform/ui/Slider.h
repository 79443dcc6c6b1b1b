#pragma once
// Slider: a value between a minimum and a maximum. Setting the value or the range keeps
// the value inside the range and tells the listeners whenever the value changed;
// dragging along the slider's width moves the value. In a reading row laid out right to
// left (UiLayout) the minimum is at the right end and a drag to the left raises the value.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerTarget.h"

namespace vornask {

class Slider : public Component, public PointerTarget {
    VORNASK_COMPONENT(Slider, minValue, maxValue, value, wholeNumbers, interactable)
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    bool interactable = true;

    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    void SetRange(float newMin, float newMax);
    void SetMinValue(float newMin) { SetRange(newMin, maxValue); }
    void SetMaxValue(float newMax) { SetRange(minValue, newMax); }
    // 0..1 position of the value in the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);
    // The listeners receive the slider itself (as bound operations expect).
    void AddListener(std::function<void(Slider&)> listener) { mListeners.push_back(std::move(listener)); }

    // True when the minimum sits at the right end.
    bool RunsRightToLeft() const;

    bool IsInteractable() const override { return interactable; }
    void OnDrag(float dx, float dy) override;

private:
    float Clamped(float v) const;
    std::vector<std::function<void(Slider&)>> mListeners;
};

} // namespace vornask

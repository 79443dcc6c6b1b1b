#pragma once
// PointerEvents: lets a scene bind operations to a widget's press and release as well as
// to what the widget itself does with them. Put it on the widget's object before the
// widget (the pointer router hands a press to the first target it finds there); it
// passes every event on to the object's other pointer targets (a VehicleButton), then
// runs its own listeners. The drive binds the gas pedal's press and release to the
// pedal's Onpressing / OnReleasing, and the nitro button's to nosController.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerTarget.h"

namespace vornask {

class PointerEvents : public Component, public PointerTarget {
    VORNASK_COMPONENT(PointerEvents)
public:
    // Listeners are kept by copies too; bind them with Refs.
    void OnDown(std::function<void()> listener) { mDown.push_back(std::move(listener)); }
    void OnUp(std::function<void()> listener) { mUp.push_back(std::move(listener)); }

    bool IsInteractable() const override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnPointerClick() override;
    void OnDrag(float dx, float dy) override;

private:
    // The other pointer targets on this object.
    std::vector<PointerTarget*> Others() const;

    std::vector<std::function<void()>> mDown, mUp;
};

} // namespace vornask

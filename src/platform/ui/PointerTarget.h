#pragma once
// PointerTarget: what a widget implements to take pointer and touch events. The pointer
// router (and automation's click, press, release and drag) deliver events only to an
// active, interactable target.
namespace vornask {

class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    virtual bool IsInteractable() const { return true; }
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerClick() {}
    virtual void OnDrag(float dx, float dy) { (void)dx, (void)dy; } // pixels since the last event
};

} // namespace vornask

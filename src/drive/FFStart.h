#pragma once
// FFStart: shifts the car's centre of mass to a marker for two seconds (InitFF), then
// glides it back to its normal place. COM is the marker the vehicle controller puts the
// body's centre of mass at; DefaultPos and FFPos are the normal and shifted places.
#include "platform/core/Component.h"

namespace vornask {

class FFStart : public Component {
    VORNASK_COMPONENT(FFStart, COM, DefaultPos, FFPos)
public:
    Ref<GameObject> COM;
    Ref<GameObject> DefaultPos;
    Ref<GameObject> FFPos;

    void Update() override;
    void InitFF();

private:
    void ShiftStep(GameObject& com, const GameObject& shifted);
    void GlideStep(GameObject& com, const GameObject& shifted, const GameObject& normal);

    bool startLerping = false;
    bool startReturnLerping = false; // never cleared: the marker is held at DefaultPos
    float speed = 0.2f;              // distance units per second of real time
    float startTime = 0.0f;          // real seconds since start, at InitFF
    float journeyLength = 0.0f;
};

} // namespace vornask

/*
 * InitFF starts the shift and queues the switch to the return; Update then moves the COM marker
 * each frame by whichever step the two flags ask for. ShiftStep works from the marker's present
 * place, GlideStep from the elapsed time and the two end markers.
 */
#include "drive/FFStart.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"

namespace vornask {

void FFStart::InitFF() {
    startLerping = true;
    startTime = static_cast<float>(GetEngine().GetTime().RealtimeSinceStartup());
    // A missing marker gives length 0, which GlideStep treats as a finished journey instead of
    // dividing by it.
    journeyLength = (FFPos && DefaultPos)
                        ? glm::distance(FFPos->GetTransform().Position(), DefaultPos->GetTransform().Position())
                        : 0.0f;
    Invoke("ReturnDefaultCOM", 2.0f, [this] {
        startLerping = false;
        startReturnLerping = true;
    });
}

void FFStart::Update() {
    GameObject* com = COM.Get();
    GameObject* shifted = FFPos.Get();
    if (!com || !shifted) return;
    if (startLerping) ShiftStep(*com, *shifted);
    if (startReturnLerping && DefaultPos) GlideStep(*com, *shifted, *DefaultPos);
}

// An exponential approach: 2 × the frame's step of the remaining way each frame.
void FFStart::ShiftStep(GameObject& com, const GameObject& shifted) {
    // A 0.02 s frame covers 4% of the remaining way; the clamp keeps frames longer than 0.5 s from
    // overshooting.
    float t = std::clamp(2.0f * GetEngine().GetTime().DeltaTime(), 0.0f, 1.0f);
    Transform& marker = com.GetTransform();
    marker.SetPosition(glm::mix(marker.Position(), shifted.GetTransform().Position(), t));
}

// Counts from InitFF, in real time; markers that coincide hold the marker there.
void FFStart::GlideStep(GameObject& com, const GameObject& shifted, const GameObject& normal) {
    float elapsed = static_cast<float>(GetEngine().GetTime().RealtimeSinceStartup()) - startTime;
    // With a speed of 0.2, a journey of 1 unit stands at 0.4 after 2 s and ends 5 s after InitFF.
    float t = journeyLength > 0.0f ? std::clamp(elapsed * speed / journeyLength, 0.0f, 1.0f) : 1.0f;
    com.GetTransform().SetPosition(glm::mix(shifted.GetTransform().Position(), normal.GetTransform().Position(), t));
}

} // namespace vornask

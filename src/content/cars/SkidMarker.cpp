/*
 * Turns tyre slip into strips of skid marks, one strip per sliding wheel. Start finds the wheels
 * and the SkidMarks to draw on; LateUpdate then extends or ends each wheel's strip, with mLast
 * linking a section to the one before.
 */
#include "content/cars/SkidMarker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/CarBuilder.h"

namespace vornask {

void SkidMarker::Start() {
    if (!marks) marks = GetEngine().FindObjectOfType<SkidMarks>();
    CarParts parts = CarBuilder::Find(GetGameObject());
    for (std::size_t i = 0; i < mWheels.size(); ++i) mWheels[i] = parts.wheels[i];
}

void SkidMarker::LateUpdate() {
    SkidMarks* target = marks.Get();
    if (!target) return;
    for (std::size_t i = 0; i < mWheels.size(); ++i) {
        WheelHit hit;
        WheelCollider* wheel = mWheels[i].Get();
        float slip = 0.0f;
        if (wheel && wheel->GetGroundHit(hit)) slip = std::max(std::abs(hit.sidewaysSlip), 0.7f * std::abs(hit.forwardSlip));
        if (slip < slipFrom) {
            // Ends the strip, so the next slide starts afresh instead of joining across the gap.
            mLast[i] = -1;
            continue;
        }
        // With slipFrom at 0.3, a slip of 0.55 gives 0.5; the floor of 0.15 keeps the faintest
        // marks visible.
        float opacity = std::clamp((slip - slipFrom) / 0.5f, 0.15f, 1.0f);
        mLast[i] = target->AddSkidMark(hit.point, hit.normal, opacity, mLast[i]);
    }
}

} // namespace vornask

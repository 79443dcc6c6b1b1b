#pragma once
// TrailRenderer: a camera-facing ribbon left behind the object (nitro flames, light
// streaks). While emitting it drops a point each time the object has moved
// `minVertexDistance`; each point fades out over `time` seconds of game time.
#include <deque>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/render/FreshOnCopy.h"
#include "platform/render/RenderList.h"

namespace vornask {

struct TrailPoint {
    glm::vec3 position{0.0f}; // metres, world
    double birth = 0.0;       // game seconds
};

class TrailRenderer : public Component {
    VORNASK_COMPONENT(TrailRenderer, emitting, time, startWidth, endWidth, startColor, endColor, minVertexDistance,
                      additive)
public:
    bool emitting = true;
    float time = 0.5f;               // seconds a point lives
    float startWidth = 0.3f;         // metres, at the newest point
    float endWidth = 0.0f;           // metres, at the oldest point
    glm::vec4 startColor{1.0f};      // sRGB
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;  // metres
    bool additive = true;            // glows (adds light) rather than covers

    void Clear() { mPoints->clear(); }
    const std::deque<TrailPoint>& Points() const { return *mPoints; }
    // Age of the trail's points as the renderer sees them: the head follows the object.
    double Now() const;

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    FreshOnCopy<std::deque<TrailPoint>> mPoints; // oldest first
    RenderListEntry<TrailRenderer> mEntry;
};

} // namespace vornask

/*
 * Drops timed points behind a moving object and removes them once they outlive the trail's time.
 */
#include "platform/render/TrailRenderer.h"

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/render/RenderWorld.h"

namespace vornask {

double TrailRenderer::Now() const { return GetEngine().GetTime().GameTime(); }

void TrailRenderer::LateUpdate() {
    // Points are stored oldest first, so expiry stops at the first live one. It runs before the
    // emitting test, so a trail that stops emitting still dies away.
    const double now = Now();
    while (!mPoints->empty() && now - mPoints->front().birth > static_cast<double>(time)) mPoints->pop_front();
    if (!emitting) return;
    const glm::vec3 position = GetTransform().Position();
    if (mPoints->empty() || glm::distance(mPoints->back().position, position) >= minVertexDistance)
        mPoints->push_back({position, now});
}

void TrailRenderer::OnEnable() { mEntry.Join(RenderWorld::Of(GetEngine()).trails, this); }
void TrailRenderer::OnDisable() { mEntry.Leave(); }

} // namespace vornask

/*
 * Copies a frame's render figures into the overlay's fields and flips its visibility on a key
 * press; enabling and disabling it joins and leaves the render world's overlay list.
 */
#include "platform/render/DebugOverlay.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/RenderWorld.h"

namespace vornask {

void DebugOverlay::Show(const RenderStats& stats, int quality) {
    frameTimeMs = stats.frameTimeMs;
    cpuTimeMs = stats.cpuTimeMs;
    drawCalls = stats.drawCalls;
    triangles = stats.triangles;
    frames = stats.frames;
    qualityLevel = quality;
}

void DebugOverlay::Update() {
    Input* input = GetEngine().GetServices().Get<Input>();
    // Without an input service the key does nothing.
    if (input && input->WasKeyPressed(kToggleKey)) visible = !visible;
}

void DebugOverlay::OnEnable() { mEntry.Join(RenderWorld::Of(GetEngine()).overlays, this); }
void DebugOverlay::OnDisable() { mEntry.Leave(); }

} // namespace vornask

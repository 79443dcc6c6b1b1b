#pragma once
// DebugOverlay: the F3 overlay (frame time, draw calls, triangles). The renderer fills
// its figures after every frame it draws, whether or not the overlay is shown, so
// automation reads them as `get DebugOverlay DebugOverlay.drawCalls`.
#include "platform/core/Component.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderStats.h"

namespace vornask {

class DebugOverlay : public Component {
    VORNASK_COMPONENT(DebugOverlay, visible, frameTimeMs, cpuTimeMs, drawCalls, triangles, frames, qualityLevel)
public:
    static constexpr const char* kObjectName = "DebugOverlay";
    static constexpr const char* kToggleKey = "F3";

    bool visible = false;
    float frameTimeMs = 0.0f;
    float cpuTimeMs = 0.0f;
    int drawCalls = 0;
    long long triangles = 0;
    long long frames = 0;
    int qualityLevel = 0;

    void Show(const RenderStats& stats, int quality);

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderListEntry<DebugOverlay> mEntry;
};

} // namespace vornask

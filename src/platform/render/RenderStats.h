#pragma once
// RenderStats: the figures of the last rendered frame (the F3 overlay shows them and
// automation reads them from the DebugOverlay object).
namespace vornask {

struct RenderStats {
    float frameTimeMs = 0.0f;  // real time between the last two rendered frames
    float cpuTimeMs = 0.0f;    // renderer time on the CPU for the last frame
    int drawCalls = 0;
    long long triangles = 0;
    long long frames = 0;      // frames rendered so far
    int width = 0;             // output pixels
    int height = 0;
};

} // namespace vornask

#pragma once
// OffscreenRenderer: the renderer on an OffscreenContext, for runs with no window:
// automation screenshots of headless runs, the render tests and the benchmarks.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/OffscreenContext.h"
#include "platform/render/Renderer.h"

namespace vornask {

class Engine;

class OffscreenRenderer {
public:
    OffscreenRenderer() = default;
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;

    // Makes the context and builds the shaders; false with the reason.
    bool Start(std::string& error, GlApi api = GlApi::DesktopCore33);
    bool Started() const { return mRenderer.Ready(); }

    bool Capture(Engine& engine, int width, int height, std::vector<std::uint8_t>& rgba, std::string& error);
    // Renders a frame and waits for the GPU to finish it (no read-back).
    bool Frame(Engine& engine, int width, int height, std::string& error);
    // Renders a frame and writes it as a PNG.
    bool Screenshot(Engine& engine, const std::string& file, int width, int height, std::string& error);

    Renderer& GetRenderer() { return mRenderer; }
    OffscreenContext& Context() { return mContext; }

private:
    OffscreenContext mContext;
    Renderer mRenderer;
};

} // namespace vornask

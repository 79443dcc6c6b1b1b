#pragma once
// RenderSystem: draws a frame in frame step 10 (windowed runs). It holds the renderer
// weakly, so the window's owner can shut the renderer down before the engine goes.
#include <functional>
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/render/Renderer.h"

namespace vornask {

class RenderSystem final : public EngineSystem {
public:
    RenderSystem(std::weak_ptr<Renderer> renderer, std::function<RenderOutput()> output)
        : mRenderer(std::move(renderer)), mOutput(std::move(output)) {}

    void OnRender(Engine& engine) override {
        if (auto renderer = mRenderer.lock()) renderer->Render(engine, mOutput());
    }

private:
    std::weak_ptr<Renderer> mRenderer;
    std::function<RenderOutput()> mOutput;
};

} // namespace vornask

#pragma once
// InputFrameSystem: starts each frame's input (press and release edges) in frame step 1.
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/input/Input.h"

namespace vornask {

class InputFrameSystem final : public EngineSystem {
public:
    explicit InputFrameSystem(std::shared_ptr<Input> input) : mInput(std::move(input)) {}
    void OnInput(Engine&) override { mInput->BeginFrame(); }

private:
    std::shared_ptr<Input> mInput;
};

} // namespace vornask

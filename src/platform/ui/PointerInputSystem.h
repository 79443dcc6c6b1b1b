#pragma once
// PointerInputSystem: hands the pointer events queued in the input state to the widget
// router at the start of each frame.
#include <memory>

#include "platform/core/EngineSystem.h"

namespace vornask {

class Input;
class PointerRouter;

class PointerInputSystem final : public EngineSystem {
public:
    PointerInputSystem(std::shared_ptr<Input> input, std::shared_ptr<PointerRouter> router)
        : mInput(std::move(input)), mRouter(std::move(router)) {}
    void OnInput(Engine&) override;

private:
    std::shared_ptr<Input> mInput;
    std::shared_ptr<PointerRouter> mRouter;
};

} // namespace vornask

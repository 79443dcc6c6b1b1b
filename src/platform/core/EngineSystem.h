#pragma once
// EngineSystem: a facility that takes part in the frame (input, physics, background
// polling, rendering). Systems are called in the order they were added.

namespace vornask {

class Engine;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput(Engine&) {}                // frame step 1
    virtual void OnFixedStep(Engine&, float) {}     // step 3, after FixedUpdate; seconds
    virtual void OnPoll(Engine&) {}                 // step 8
    virtual void OnRender(Engine&) {}               // step 10, not headless
};

} // namespace vornask

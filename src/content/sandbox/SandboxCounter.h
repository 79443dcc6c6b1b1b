#pragma once
// SandboxCounter: counts presses of the sandbox button, confirms each press half a
// second later (a delayed call) and shows the "Done" object one second after the first
// press (a timed sequence), so scripts can exercise the whole frame.
#include "content/sandbox/SandboxLabel.h"
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace vornask {

class SandboxCounter : public Component {
    VORNASK_COMPONENT(SandboxCounter, presses, confirmed, done, label)
public:
    int presses = 0;
    int confirmed = 0;
    Ref<GameObject> done;
    Ref<SandboxLabel> label;

    void Press();

private:
    Sequence ShowDone();
};

} // namespace vornask

#pragma once
// ToggleSetter: 0.4 s after it starts, sets the garage's HD toggle from the stored HD
// mode (the toggle's handler is not run: the state is restored, not chosen).
#include "platform/core/Component.h"
#include "platform/ui/Toggle.h"

namespace vornask {

class ToggleSetter : public Component {
    VORNASK_COMPONENT(ToggleSetter, toggle)
public:
    Ref<Toggle> toggle; // scene data; the check sets the garage controller's toggle

    void Start() override;

private:
    void DelayCheck();
};

} // namespace vornask

#pragma once
// SandboxLabel: a text label for the developer sandbox scene.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/TextDisplay.h"

namespace vornask {

class SandboxLabel : public Component, public TextDisplay {
    VORNASK_COMPONENT(SandboxLabel, text)
public:
    std::string text;
    std::string ShownText() const override { return text; }
};

} // namespace vornask

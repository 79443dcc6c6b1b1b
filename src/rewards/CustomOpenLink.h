#pragma once
// CustomOpenLink: a promotion link button. ButtonPress opens AndroidLink and raises the
// promotion counter by kCounterStep, past the pop-up's limit, so the cross-promotion
// pop-up does not show again.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace vornask {

class CustomOpenLink : public Component {
    VORNASK_COMPONENT(CustomOpenLink, AndroidLink)
public:
    static constexpr std::int32_t kCounterStep = 4;

    std::string AndroidLink; // the promoted page

    void ButtonPress();
};

} // namespace vornask

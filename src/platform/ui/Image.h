#pragma once
// Image: a sprite widget with a colour and a fill amount (progress bars, icons).
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace vornask {

class Image : public Component {
    VORNASK_COMPONENT(Image, sprite, color, fillAmount, raycastTarget)
public:
    std::string sprite; // name of a sprite drawn in code
    Color color;
    float fillAmount = 1.0f; // 0..1
    bool raycastTarget = true; // takes pointer events (and so blocks what is below)

    // Sets the fill, kept within 0..1 as a player's toolkit does.
    void SetFillAmount(float amount);
};

} // namespace vornask

/*
 * Keeps the fill amount in range and finds the side a fill starts from.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiLayout.h"

namespace vornask {

void Image::SetFillAmount(float amount) {
    // std::clamp would pass NaN through, so NaN becomes an empty fill.
    fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

int Image::LaidOutFillOrigin() const {
    if (fillMethod != FillMethod::Horizontal || !UiLayout::Mirrored(GetGameObject())) return fillOrigin;
    return fillOrigin == kOriginRight ? kOriginLeft : kOriginRight;
}

} // namespace vornask

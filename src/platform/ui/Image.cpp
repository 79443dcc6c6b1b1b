#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace vornask {

void Image::SetFillAmount(float amount) {
    fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

} // namespace vornask

/*
 * Counts the click first, so the listener sees the new total.
 */
#include "content/sandbox/SandboxButton.h"

namespace vornask {

void SandboxButton::OnPointerClick() {
    ++clicks;
    if (onClick) onClick();
}

} // namespace vornask

/*
 * Starts a sequence that waits, then loads the next scene in place of this one.
 */
#include "flow/SplashPanel.h"

#include "platform/core/Engine.h"

namespace vornask {

void SplashPanel::Start() { StartSequence("changeScene", changeScene()); }

Sequence SplashPanel::changeScene() {
    co_await WaitSeconds{3.0f};
    GetEngine().Scenes().LoadScene(1, LoadMode::Single);
}

} // namespace vornask

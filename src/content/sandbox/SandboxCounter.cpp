/*
 * Answers presses at once through the label, and later through timed work.
 */
#include "content/sandbox/SandboxCounter.h"

#include <string>

#include "content/sandbox/SandboxLabel.h"
#include "platform/core/Log.h"

namespace vornask {

void SandboxCounter::Press() {
    ++presses;
    if (label) label->text = "Pressed " + std::to_string(presses);
    // Reads `presses` when it runs, so presses made meanwhile are included.
    Invoke("Confirm", 0.5f, [this] { confirmed = presses; });
    if (presses == 1) StartSequence("ShowDone", ShowDone());
    Log::Info("Sandbox button pressed (", presses, ")");
}

Sequence SandboxCounter::ShowDone() {
    co_await WaitSeconds{1.0f};
    if (done) done->SetActive(true);
}

} // namespace vornask

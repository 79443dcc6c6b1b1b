/*
 * Keeps the registered reset callbacks and runs them in registration order.
 */
#include "platform/core/RunStatic.h"

#include <vector>

namespace vornask {
namespace {
// A function-local static is built on first use, so RunStatic globals in other source files can
// register during static initialization, whatever their order.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

void RunStatics::Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void RunStatics::ResetAll() {
    for (auto& reset : Resets()) reset();
}

} // namespace vornask

#pragma once
// AwaitThen: a one-wait sequence for tests: awaits `wait`, then runs `then`.
#include <functional>
#include <utility>

#include "platform/core/Sequence.h"

namespace vornask::test {

template <class Wait> Sequence AwaitThen(Wait wait, std::function<void()> then) {
    co_await wait;
    if (then) then();
}

} // namespace vornask::test

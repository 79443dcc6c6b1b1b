/*
 * Records what a suspended sequence is waiting for in its promise, using the clock of its
 * scheduler.
 */
#include "platform/core/Sequence.h"

#include "platform/core/SequenceScheduler.h"
#include "platform/core/Time.h"

namespace vornask {

void BeginSequenceWait(Sequence::Handle handle, SequenceWait::Kind kind, double seconds,
                       std::function<bool()> predicate) {
    auto& promise = handle.promise();
    const Time& time = promise.scheduler->GetTime();
    SequenceWait& wait = promise.wait;
    wait.kind = kind;
    wait.frame = time.FrameCount();
    wait.predicate = std::move(predicate);
    // Timed waits store an absolute end: game time 12.5 plus 2 seconds gives 14.5. Other kinds
    // ignore seconds and leave until unchanged.
    if (kind == SequenceWait::Kind::GameTime) wait.until = time.GameTime() + seconds;
    else if (kind == SequenceWait::Kind::RealTime) wait.until = time.RealtimeSinceStartup() + seconds;
}

} // namespace vornask

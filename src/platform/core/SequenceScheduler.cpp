/*
 * Keeps an entry for each started coroutine and drives it from wait to wait. Start runs a new
 * sequence up to its first wait; ResumeDue then tests the waiting entries with Ready and hands the
 * due ones to Resume, which passes failed, finished or stopped ones to Finish. The running and
 * stopped flags, with the resume depth, decide when a coroutine may be destroyed and its entry
 * dropped.
 */
#include "platform/core/SequenceScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace vornask {
namespace {
// Absorbs rounding in the summed clocks: a wait until 3.0 counts as due at 2.9999999995 instead of
// one frame late.
constexpr double kTimeEpsilon = 1e-9;
}

SequenceScheduler::~SequenceScheduler() {
    for (auto& entry : mEntries)
        if (entry->handle) entry->handle.destroy();
}

// A refused sequence runs none of its body: it is created suspended, and the parameter's
// destructor frees the coroutine.
void SequenceScheduler::Start(Component& owner, std::string name, Sequence sequence) {
    if (!owner.GetGameObject().ActiveInHierarchy() || owner.IsDestroyed()) {
        Log::Warning("Sequence '", name, "' not started: ", owner.GetGameObject().Name(), " is inactive");
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->owner = &owner;
    entry->name = std::move(name);
    entry->handle = sequence.Release();
    if (!entry->handle) return;
    entry->handle.promise().scheduler = this;
    // The Entry sits on the heap, so this reference survives the list growing when the sequence
    // itself starts others.
    Entry& ref = *entry;
    mEntries.push_back(std::move(entry));
    Resume(ref); // runs up to its first wait
}

void SequenceScheduler::Resume(Entry& entry) {
    entry.running = true;
    ++mResumeDepth;
    entry.handle.resume();
    --mResumeDepth;
    entry.running = false;
    auto& promise = entry.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            Log::Error(entry.owner->TypeName(), " sequence '", entry.name, "' failed: ", e.what());
        } catch (...) {
            Log::Error(entry.owner->TypeName(), " sequence '", entry.name, "' failed");
        }
        promise.error = nullptr;
        entry.stopped = true;
    }
    if (entry.stopped || entry.handle.done()) Finish(entry);
}

void SequenceScheduler::Finish(Entry& entry) {
    entry.stopped = true;
    // Destroying a coroutine that is not suspended is undefined, so one that stops itself is only
    // marked here; Resume calls Finish again once it has suspended.
    if (entry.handle && !entry.running) {
        entry.handle.destroy();
        entry.handle = nullptr;
    }
}

void SequenceScheduler::Stop(Component& owner, std::string_view name) {
    for (auto& entry : mEntries)
        if (entry->owner == &owner && entry->name == name && !entry->stopped) Finish(*entry);
}

void SequenceScheduler::StopAll(Component& owner) {
    for (auto& entry : mEntries)
        if (entry->owner == &owner && !entry->stopped) Finish(*entry);
}

bool SequenceScheduler::IsRunning(const Component& owner, std::string_view name) const {
    for (const auto& entry : mEntries)
        if (entry->owner == &owner && entry->name == name && !entry->stopped) return true;
    return false;
}

std::size_t SequenceScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(mEntries.begin(), mEntries.end(), [](const auto& e) { return !e->stopped; }));
}

bool SequenceScheduler::Ready(const Entry& entry) const {
    const SequenceWait& wait = entry.handle.promise().wait;
    // A wait begun in frame 10 is due in frame 11 at the earliest, even with zero seconds.
    if (mTime.FrameCount() <= wait.frame) return false;
    switch (wait.kind) {
    case SequenceWait::Kind::None:
    case SequenceWait::Kind::NextFrame: return true;
    case SequenceWait::Kind::GameTime: return mTime.GameTime() + kTimeEpsilon >= wait.until;
    case SequenceWait::Kind::RealTime: return mTime.RealtimeSinceStartup() + kTimeEpsilon >= wait.until;
    case SequenceWait::Kind::Predicate: return !wait.predicate || wait.predicate();
    }
    return true;
}

void SequenceScheduler::ResumeDue() {
    // Sequences started during this pass already ran to their first wait.
    const std::size_t count = mEntries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *mEntries[i];
        if (entry.stopped || !Ready(entry)) continue;
        Resume(entry);
    }
    // Nested resumes still hold references to their entries, so the list shrinks only when none is
    // in progress.
    if (mResumeDepth == 0)
        std::erase_if(mEntries, [](const auto& e) { return e->stopped && !e->handle; });
}

} // namespace vornask

/*
 * Runs delayed and repeating calls against game time. Slots hold the calls and are reused through
 * a free list, a heap orders them by due time, and each owner lists the indices of its live slots
 * so that it can cancel them. Cancelling frees the slot but leaves its heap entry behind; RunDue
 * discards that entry later because its sequence number no longer fits. An owner must be cancelled
 * before it goes away, since slots keep a raw pointer to it.
 */
#include "platform/core/InvokeScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace vornask {
namespace {

// Min-heap on (due, seq) with the standard heap algorithms.
struct Later {
    // The standard algorithms put the greatest item on top, so comparing by "later" brings the
    // earliest there. Equal due times fall back to seq, which runs them in the order they were
    // pushed.
    template <class H> bool operator()(const H& a, const H& b) const {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
};

constexpr double kTimeEpsilon = 1e-9;

} // namespace

void InvokeScheduler::Schedule(Component& owner, std::string name, double delay, double every,
                               std::function<void()> call) {
    std::uint32_t index;
    if (!mFree.empty()) {
        index = mFree.back();
        mFree.pop_back();
    } else {
        index = static_cast<std::uint32_t>(mSlots.size());
        mSlots.emplace_back();
    }
    Slot& slot = mSlots[index];
    slot.owner = &owner;
    slot.name = std::move(name);
    slot.call = std::move(call);
    // A negative delay counts as zero. Even then the call waits for a RunDue pass.
    slot.due = mTime.GameTime() + std::max(delay, 0.0);
    slot.every = every;
    slot.live = true;
    slot.ownerPos = static_cast<std::uint32_t>(owner.mInvokeSlots.size());
    owner.mInvokeSlots.push_back(index);
    ++mLiveCount;
    Push(index);
}

void InvokeScheduler::Push(std::uint32_t index) {
    Slot& slot = mSlots[index];
    // A fresh number for each push ties the slot to its newest heap entry. If slot 3 was pushed as
    // 8, cancelled and reused as 12, the old entry still says 8 and is skipped.
    slot.seq = mNextSeq++;
    mHeap.push_back({slot.due, slot.seq, index});
    std::push_heap(mHeap.begin(), mHeap.end(), Later{});
}

// Frees a live slot and removes it from its owner's list (swap-remove, O(1)).
void InvokeScheduler::Release(std::uint32_t index) {
    Slot& slot = mSlots[index];
    auto& list = slot.owner->mInvokeSlots;
    // With the list [4, 7, 9], releasing slot 4 moves 9 to the front, sets its ownerPos to 0 and
    // leaves [9, 7]. Releasing the last entry works too, as it merely replaces itself.
    std::uint32_t moved = list.back();
    list[slot.ownerPos] = moved;
    mSlots[moved].ownerPos = slot.ownerPos;
    list.pop_back();
    slot.live = false;
    slot.owner = nullptr;
    // Drops the callable now, so whatever it captured is not held until the slot is reused.
    slot.call = nullptr;
    --mLiveCount;
    mFree.push_back(index);
}

void InvokeScheduler::Cancel(Component& owner) {
    while (!owner.mInvokeSlots.empty()) Release(owner.mInvokeSlots.back());
}

void InvokeScheduler::Cancel(Component& owner, std::string_view name) {
    // Goes backwards because Release fills the gap with the last entry, which this loop has
    // already checked; going forwards would skip it.
    for (std::size_t i = owner.mInvokeSlots.size(); i-- > 0;) {
        std::uint32_t index = owner.mInvokeSlots[i];
        if (mSlots[index].name == name) Release(index);
    }
}

bool InvokeScheduler::IsPending(const Component& owner, std::string_view name) const {
    for (std::uint32_t index : owner.mInvokeSlots)
        if (mSlots[index].name == name) return true;
    return false;
}

bool InvokeScheduler::HasAny(const Component& owner) const { return !owner.mInvokeSlots.empty(); }

void InvokeScheduler::RunDue() {
    // The small margin lets a call run on time when rounding leaves its due time a hair above the
    // clock.
    const double now = mTime.GameTime() + kTimeEpsilon;
    const std::uint64_t barrier = mNextSeq; // calls scheduled from here on wait a frame
    while (!mHeap.empty() && mHeap.front().due <= now) {
        HeapItem top = mHeap.front();
        std::pop_heap(mHeap.begin(), mHeap.end(), Later{});
        mHeap.pop_back();
        Slot& slot = mSlots[top.slot];
        if (!slot.live || slot.seq != top.seq) continue; // cancelled, or the slot was reused
        if (top.seq >= barrier) {
            // Set aside rather than stop the pass: older due calls behind it still run.
            mDeferred.push_back(top);
            continue;
        }

        bool repeating = slot.every > 0.0;
        Component* owner = slot.owner;
        // The call, its name and its owner are taken into locals because the callback may cancel
        // or schedule, which can empty or reuse this slot.
        std::function<void()> call = repeating ? slot.call : std::move(slot.call);
        std::string name = slot.name;
        if (repeating) {
            // A repeating call runs at most once per pass. With a step of 0.5, due at 1.0 and the
            // clock at 2.2, it runs now and moves to 1.5, then catches up one step in each later
            // pass.
            slot.due += slot.every; // keeps its cadence; the new entry waits for the next pass
            Push(top.slot);
        } else {
            // Released before it runs, so the callback no longer sees itself as pending and can
            // schedule the same name again.
            Release(top.slot);
        }
        // A std::exception is logged and the pass goes on; a repeating call stays scheduled.
        try {
            call();
        } catch (const std::exception& e) {
            Log::Error(owner->TypeName(), " delayed call '", name, "' failed: ", e.what());
        }
    }
    // Deferred entries keep their sequence numbers, so they remain valid for the next pass. One
    // cancelled in the meantime is dropped there.
    for (const HeapItem& item : mDeferred) {
        mHeap.push_back(item);
        std::push_heap(mHeap.begin(), mHeap.end(), Later{});
    }
    mDeferred.clear();
}

std::vector<InvokeScheduler::PendingCall> InvokeScheduler::Pending() const {
    std::vector<const Slot*> live;
    for (const Slot& slot : mSlots)
        if (slot.live) live.push_back(&slot);
    // Swapping the arguments turns "later" into "earlier", so the list comes out in the order the
    // calls fall due.
    std::sort(live.begin(), live.end(), [](const Slot* a, const Slot* b) { return Later{}(*b, *a); });
    std::vector<PendingCall> pending;
    for (const Slot* slot : live) pending.push_back({slot->owner, slot->name, slot->due, slot->every > 0.0});
    return pending;
}

} // namespace vornask

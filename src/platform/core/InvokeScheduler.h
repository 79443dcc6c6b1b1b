#pragma once
// InvokeScheduler: named delayed and repeating calls owned by components, in game time.
// Calls fire in due order (ties in scheduling order). A call scheduled while the due
// calls are running waits for the next frame. Slots are pooled and the due queue is a
// binary heap, so scheduling and firing stay cheap with thousands pending.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vornask {

class Component;
class Time;

class InvokeScheduler {
public:
    explicit InvokeScheduler(const Time& time) : mTime(time) {}

    // every < 0: a one-off call.
    void Schedule(Component& owner, std::string name, double delay, double every, std::function<void()> call);
    void Cancel(Component& owner);
    void Cancel(Component& owner, std::string_view name);
    bool IsPending(const Component& owner, std::string_view name) const;
    bool HasAny(const Component& owner) const;

    void RunDue(); // frame step 5

    struct PendingCall {
        const Component* owner;
        std::string name;
        double due; // game time, seconds
        bool repeating;
    };
    std::vector<PendingCall> Pending() const; // in due order
    std::size_t Count() const { return mLiveCount; }

private:
    struct Slot {
        Component* owner = nullptr;
        std::string name;
        std::function<void()> call;
        double due = 0.0;
        double every = -1.0;
        std::uint64_t seq = 0;
        std::uint32_t ownerPos = 0;
        bool live = false;
    };
    struct HeapItem {
        double due;
        std::uint64_t seq;
        std::uint32_t slot;
    };
    void Push(std::uint32_t slot);
    void Release(std::uint32_t slot);

    const Time& mTime;
    std::vector<Slot> mSlots;
    std::vector<std::uint32_t> mFree;
    std::vector<HeapItem> mHeap;
    std::vector<HeapItem> mDeferred; // scheduled during RunDue, back in the heap after it
    std::uint64_t mNextSeq = 1;
    std::size_t mLiveCount = 0;
};

} // namespace vornask

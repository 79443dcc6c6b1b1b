#pragma once
// AdScheduler: the local ad networks' clock of pending work in real time (loads that
// complete, a start-up that finishes, an event that must not fire inside the call that
// caused it). Tasks run only from RunDue, which the networks' engine system calls in the
// frame poll: never inside the call that posted them, and a task posted while due tasks
// run waits for the next poll even when it is already due. Due tasks run in due order,
// ties in the order they were posted. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace vornask {

class AdScheduler {
public:
    using Task = std::function<void()>;

    // Runs `task` from the first poll at or after `due` (real seconds since start-up).
    void At(double due, Task task);
    // Runs every task due at `now` (real seconds). Tasks that throw are logged.
    void RunDue(double now);
    std::size_t Pending() const { return mEntries.size(); }

private:
    struct Entry {
        double due;
        std::uint64_t order;
        Task task;
    };
    std::vector<Entry> mEntries;
    std::uint64_t mNextOrder = 0;
};

} // namespace vornask

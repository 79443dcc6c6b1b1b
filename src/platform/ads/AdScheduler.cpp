#include "platform/ads/AdScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"

namespace vornask {
namespace {

// Real time is a sum of frame steps, so a load due at exactly 1 s must not wait a frame
// for rounding.
constexpr double kTolerance = 1e-6; // seconds

} // namespace

void AdScheduler::At(double due, Task task) { mEntries.push_back({due, mNextOrder++, std::move(task)}); }

void AdScheduler::RunDue(double now) {
    std::vector<Entry> due;
    auto split = std::stable_partition(mEntries.begin(), mEntries.end(),
                                       [now](const Entry& e) { return e.due > now + kTolerance; });
    std::move(split, mEntries.end(), std::back_inserter(due));
    mEntries.erase(split, mEntries.end());
    std::sort(due.begin(), due.end(),
              [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Entry& entry : due) {
        try {
            entry.task();
        } catch (const std::exception& e) {
            Log::Error("Ads: a network callback failed: ", e.what());
        }
    }
}

} // namespace vornask

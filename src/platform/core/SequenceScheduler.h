#pragma once
// SequenceScheduler: runs the timed sequences of components. A sequence stopped while it
// is running is destroyed as soon as it suspends.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Sequence.h"

namespace vornask {

class Component;
class Time;

class SequenceScheduler {
public:
    explicit SequenceScheduler(const Time& time) : mTime(time) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;

    void Start(Component& owner, std::string name, Sequence sequence);
    void Stop(Component& owner, std::string_view name);
    void StopAll(Component& owner);
    bool IsRunning(const Component& owner, std::string_view name) const;
    std::size_t Count() const;

    void ResumeDue(); // frame step 6

    const Time& GetTime() const { return mTime; }

private:
    struct Entry {
        Component* owner;
        std::string name;
        Sequence::Handle handle;
        bool running = false;
        bool stopped = false;
    };
    bool Ready(const Entry& entry) const;
    void Resume(Entry& entry);
    void Finish(Entry& entry);

    const Time& mTime;
    std::vector<std::unique_ptr<Entry>> mEntries;
    int mResumeDepth = 0;
};

} // namespace vornask

#pragma once
// Sequence: a timed sequence written as a C++20 coroutine.
//
//     Sequence SplashPanel::changeScene() {
//         co_await WaitSeconds{3.0f};
//         GetEngine().Scenes().LoadScene(1);
//     }
//     ... StartSequence("changeScene", changeScene());
//
// A sequence runs at once up to its first wait and then resumes in frame step 6 of a
// later frame. Waits: WaitSeconds (game time), WaitRealtime (real time), NextFrame,
// Until(predicate, checked once per frame) and WaitFor(background operation).
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "platform/core/AsyncOperation.h"

namespace vornask {

class SequenceScheduler;

struct SequenceWait {
    enum class Kind { None, NextFrame, GameTime, RealTime, Predicate };
    Kind kind = Kind::None;
    double until = 0.0;       // seconds, for GameTime and RealTime
    long long frame = 0;      // frame in which the wait began
    std::function<bool()> predicate;
};

class Sequence {
public:
    struct promise_type {
        SequenceScheduler* scheduler = nullptr;
        SequenceWait wait;
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : mHandle(other.mHandle) { other.mHandle = nullptr; }
    Sequence& operator=(Sequence&&) = delete;
    ~Sequence() {
        if (mHandle) mHandle.destroy();
    }
    Handle Release() {
        Handle h = mHandle;
        mHandle = nullptr;
        return h;
    }

private:
    explicit Sequence(Handle handle) : mHandle(handle) {}
    Handle mHandle;
};

// Shared by the wait types: records what the suspended sequence waits for.
void BeginSequenceWait(Sequence::Handle handle, SequenceWait::Kind kind, double seconds,
                       std::function<bool()> predicate = {});

struct WaitSeconds {
    float seconds; // game time
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { BeginSequenceWait(h, SequenceWait::Kind::GameTime, seconds); }
    void await_resume() const noexcept {}
};

struct WaitRealtime {
    float seconds; // real time
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { BeginSequenceWait(h, SequenceWait::Kind::RealTime, seconds); }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { BeginSequenceWait(h, SequenceWait::Kind::NextFrame, 0.0); }
    void await_resume() const noexcept {}
};

struct Until {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        BeginSequenceWait(h, SequenceWait::Kind::Predicate, 0.0, predicate);
    }
    void await_resume() const noexcept {}
};

// Waits until a background scene load or unload reports completion.
inline Until WaitFor(std::shared_ptr<AsyncOperation> operation) {
    return Until{[operation] { return !operation || operation->IsDone(); }};
}

} // namespace vornask

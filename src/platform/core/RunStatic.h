#pragma once
// RunStatic<T>: a static field of a game class that belongs to one run of the game
// (an Instance, a shared scene name, a flag). Every RunStatic registers itself; each new
// Engine resets them all to their initial values, so each test starts as a fresh launch.
#include <functional>
#include <utility>

namespace vornask {

class RunStatics {
public:
    static void Register(std::function<void()> reset);
    static void ResetAll();
};

template <class T> class RunStatic {
public:
    RunStatic() : RunStatic(T{}) {}
    explicit RunStatic(T initial) : mInitial(initial), mValue(std::move(initial)) {
        RunStatics::Register([this] { mValue = mInitial; });
    }
    RunStatic(const RunStatic&) = delete;

    RunStatic& operator=(T value) {
        mValue = std::move(value);
        return *this;
    }
    T& operator*() { return mValue; }
    const T& operator*() const { return mValue; }
    T* operator->() { return &mValue; }
    const T* operator->() const { return &mValue; }
    operator const T&() const { return mValue; }
    T& Get() { return mValue; }

private:
    T mInitial;
    T mValue;
};

} // namespace vornask

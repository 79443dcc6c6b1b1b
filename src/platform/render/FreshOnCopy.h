#pragma once
// FreshOnCopy<T>: runtime state of a component that an Instantiate copy does not carry
// (trail points, live particles): copying gives a default T.
namespace vornask {

template <class T> struct FreshOnCopy {
    T value{};
    FreshOnCopy() = default;
    FreshOnCopy(const FreshOnCopy&) {}
    FreshOnCopy& operator=(const FreshOnCopy&) { return *this; }
    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
    T& operator*() { return value; }
    const T& operator*() const { return value; }
};

} // namespace vornask

#pragma once
// Ref<T>: a weak reference to a game object or component. It reads null once the
// target's memory is freed (the end of the frame in which it was destroyed), so
// "is the instance still there" is a plain truth test.
#include <cstddef>
#include <memory>
#include <unordered_map>

#include "platform/core/Object.h"

namespace vornask {

// Old handle -> new object, used when a copied hierarchy re-points its references.
using RefRemap = std::unordered_map<const ObjectHandle*, Object*>;

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { Reset(other.Get()); }

    T* Get() const { return (mHandle && mHandle->target) ? mTarget : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset(T* target = nullptr) {
        mTarget = target;
        mHandle = target ? static_cast<const Object*>(target)->Handle() : nullptr;
    }

    // Re-points this reference when its target is part of a copied hierarchy.
    void Remap(const RefRemap& remap) {
        if (!mHandle) return;
        auto it = remap.find(mHandle.get());
        if (it != remap.end()) Reset(dynamic_cast<T*>(it->second));
    }

private:
    T* mTarget = nullptr;
    std::shared_ptr<ObjectHandle> mHandle;
};

} // namespace vornask

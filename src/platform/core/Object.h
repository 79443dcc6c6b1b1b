#pragma once
// Base of everything a Ref<T> can point at (game objects and components). Each object
// owns a small shared handle; the handle is cleared when the object's memory is freed,
// which is how weak references learn that their target is gone.
#include <memory>

namespace vornask {

class Object;

struct ObjectHandle {
    Object* target = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();

    // Set by Destroy: the object gets no further Start/Update/LateUpdate and is freed at
    // the end of the frame. References still resolve until it is freed.
    bool IsDestroyed() const { return mDestroyed; }
    const std::shared_ptr<ObjectHandle>& Handle() const { return mHandle; }

protected:
    // A copy is a new object with a handle of its own; the flag is not copied.
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    void MarkDestroyed() { mDestroyed = true; }

private:
    friend class Engine;
    std::shared_ptr<ObjectHandle> mHandle;
    bool mDestroyed = false;
};

} // namespace vornask

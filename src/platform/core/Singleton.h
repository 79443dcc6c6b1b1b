#pragma once
// The single-instance rule of scene-wide classes: the first live instance wins; a later
// one destroys its own whole object and reports false. Call it from Awake:
//
//     void Awake() override { if (!ClaimSingleton(_instance, *this)) return; ... }
#include "platform/core/Engine.h"
#include "platform/core/RunStatic.h"

namespace vornask {

template <class T> bool ClaimSingleton(RunStatic<Ref<T>>& slot, T& self) {
    T* current = slot->Get();
    if (current && current != &self && !current->IsDestroyed()) {
        self.GetEngine().Destroy(self.GetGameObject());
        return false;
    }
    slot = Ref<T>(&self);
    return true;
}

// The variant some classes use: the newest instance simply replaces the old one.
template <class T> void ReplaceSingleton(RunStatic<Ref<T>>& slot, T& self) { slot = Ref<T>(&self); }

} // namespace vornask

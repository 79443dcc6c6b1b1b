/*
 * Creates a scene's root objects, which the scene owns, and finds live ones by name.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

namespace vornask {

Scene::Scene(Engine& engine, std::string name, int buildIndex, bool persistent)
    : mEngine(&engine), mName(std::move(name)), mBuildIndex(buildIndex), mPersistent(persistent) {}

// Defined here because destroying the owned roots needs the complete GameObject type, which the
// header only declares.
Scene::~Scene() = default;

GameObject* Scene::FindRoot(const std::string& name) const {
    for (const auto& root : mRoots)
        if (root->Name() == name && !root->IsDestroyed()) return root.get();
    return nullptr;
}

GameObject& Scene::CreateObject(std::string name) {
    auto object = std::make_unique<GameObject>(*mEngine, std::move(name), false);
    object->mScene = this;
    // A root has no parent to switch it off, so its own flag decides.
    object->mActiveInHierarchy = object->mActiveSelf;
    mRoots.push_back(std::move(object));
    return *mRoots.back();
}

} // namespace vornask

/*
 * Keeps the object tree consistent. A scene object is owned by one list, its parent's children or
 * its scene's roots, while mParent and mScene point back without owning. Moving an object passes
 * its unique_ptr from one list to another and then rewrites the scene pointer through its subtree.
 * Changes of active state and components added outside templates are handed on to the Engine.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace vornask {

GameObject::GameObject(Engine& engine, std::string name, bool isTemplate)
    : mEngine(&engine), mName(std::move(name)), mIsTemplate(isTemplate), mTransform(*this) {}

GameObject::~GameObject() {
    // Children first, then components, so that nothing outlives what it points at.
    mChildren.clear();
    mComponents.clear();
}

void GameObject::SetActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    // A root has no parent to switch it off, so it counts as having an active one.
    bool parentActive = mParent ? mParent->mActiveInHierarchy : true;
    mEngine->PropagateActive(*this, parentActive);
}

// Walks one path segment per round: "Body/Arm" looks for "Body" here, then "Arm" below it. An
// empty path returns this object. Among children of the same name the first one is taken with no
// backtracking, so a later twin that holds the rest of the path is not tried.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->mChildren)
            if (child->mName == name && !child->IsDestroyed()) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    return mParent ? mParent->Path() + "/" + mName : mName;
}

GameObject& GameObject::CreateChild(std::string name) {
    auto child = std::make_unique<GameObject>(*mEngine, std::move(name), mIsTemplate);
    child->mParent = this;
    child->mScene = mScene;
    child->mActiveInHierarchy = mActiveInHierarchy && child->mActiveSelf;
    mChildren.push_back(std::move(child));
    return *mChildren.back();
}

// The owner is set and the component stored before the Engine hears of it, so OnComponentAdded can
// already reach the object. Components of templates are not announced.
void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.mOwner = this;
    mComponents.push_back(std::move(component));
    if (!mIsTemplate) mEngine->OnComponentAdded(c);
}

Component* GameObject::FindComponentByTypeName(std::string_view typeName) const {
    for (const auto& c : mComponents)
        if (!c->IsDestroyed() && typeName == c->TypeName()) return c.get();
    return nullptr;
}

// Needs a parent or, for a root, a scene. The pointer is moved out before the erase, so the erase
// drops an empty entry and the object lives on in the returned pointer.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& siblings = mParent ? mParent->mChildren : mScene->mRoots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    mParent = nullptr;
    return self;
}

// The object becomes the last sibling in its new list. The new parent must not lie in this
// object's own subtree, or the branch would own itself. mActiveInHierarchy is left as it was.
void GameObject::Reattach(GameObject* parent) {
    Scene* scene = parent ? parent->mScene : mScene;
    std::unique_ptr<GameObject> self = DetachFromOwner();
    mParent = parent;
    if (parent) parent->mChildren.push_back(std::move(self));
    else scene->mRoots.push_back(std::move(self));
    SetSceneRecursive(scene);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    mScene = scene;
    for (auto& child : mChildren) child->SetSceneRecursive(scene);
}

} // namespace vornask

/*
 * Holds the tree that scenes are made of and the typed searches over it. AddComponent builds a
 * component and passes it to AttachComponent, which stores it and reports it to the Engine unless
 * the object is a template. The searches walk the owning lists on each call, with no cache, and
 * skip components already marked destroyed. Pointers they return do not own anything.
 */
#pragma once
// GameObject: a named, tagged object in a scene (or a template outside any scene) with
// a Transform, child objects and components. Objects own their children and components.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace vornask {

// Engine.h includes this header, so Engine is only declared here and code that needs its members
// belongs in the .cpp file.
class Engine;
class Scene;

class GameObject : public Object {
public:
    // Objects are made through Scene::CreateObject, GameObject::CreateChild,
    // Engine::CreateObject, Engine::CreateTemplate and Engine::Instantiate.
    GameObject(Engine& engine, std::string name, bool isTemplate);
    ~GameObject() override;
    // Children, components and the Transform refer back to this address, so a copy would share or
    // misdirect those links.
    GameObject(const GameObject&) = delete;

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& Tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return mTag == tag; }

    bool ActiveSelf() const { return mActiveSelf; }
    // A stored result, not worked out on demand: it has to be refreshed whenever this object or
    // one above it is switched.
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return mTransform; }
    const Transform& GetTransform() const { return mTransform; }
    GameObject* Parent() const { return mParent; }
    std::size_t ChildCount() const { return mChildren.size(); }
    // The index is checked: at() throws std::out_of_range when it is not below ChildCount().
    GameObject& Child(std::size_t index) const { return *mChildren.at(index); }
    // A direct child by name, or a slash-separated path below this object; inactive
    // children are found too.
    GameObject* FindChild(std::string_view path) const;
    // Slash-separated names from the scene root down to this object.
    std::string Path() const;

    Scene* GetScene() const { return mScene; }
    Engine& GetEngine() const { return *mEngine; }
    bool IsTemplate() const { return mIsTemplate; }

    GameObject& CreateChild(std::string name);

    // T's constructor runs before the owner is set, so it must not reach for its GameObject.
    // OnComponentAdded has already run when this returns, so fields the caller sets on the result
    // come after it.
    template <class T, class... A> T& AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& result = *component;
        AttachComponent(std::move(component));
        return result;
    }
    // The match is by dynamic_cast, so T may also be a base class or interface. With several
    // matches the one attached first wins; with none the result is null.
    template <class T> T* GetComponent() const {
        for (const auto& c : mComponents)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroyed()) return typed;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : mComponents)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroyed()) found.push_back(typed);
        return found;
    }
    // Depth-first, this object first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole branch, so nothing below it is looked
        // at either.
        if (!includeInactive && !mActiveInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : mChildren)
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // Starts with this object itself, then climbs to the root. Active state plays no part.
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->mParent)
            if (T* found = o->GetComponent<T>()) return found;
        return nullptr;
    }
    Component* FindComponentByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;

    // Appends to one shared vector in depth-first order, parents before their children, and prunes
    // inactive branches as GetComponentInChildren does.
    template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !mActiveInHierarchy) return;
        for (T* c : GetComponents<T>()) found.push_back(c);
        for (const auto& child : mChildren) child->CollectInChildren(found, includeInactive);
    }
    void AttachComponent(std::unique_ptr<Component> component);
    // Moves this object under a new parent (or to its scene's roots) without pose changes.
    void Reattach(GameObject* parent);
    // The caller receives ownership and must put the object into another list, or it is destroyed
    // with the returned pointer.
    std::unique_ptr<GameObject> DetachFromOwner();
    // Each object stores its own scene pointer, so a move has to update the whole subtree.
    void SetSceneRecursive(Scene* scene);

    Engine* mEngine;
    // Not owned. Stays null until the object is placed in a scene; children copy it from their
    // parent.
    Scene* mScene = nullptr;
    GameObject* mParent = nullptr;
    std::string mName;
    std::string mTag = "Untagged";
    bool mActiveSelf = true;
    // Starts false even though mActiveSelf starts true, so whoever places the object must set it,
    // as CreateChild does.
    bool mActiveInHierarchy = false;
    bool mIsTemplate;
    // Declared before the children and components, so it is destroyed after them and they can
    // still use it while they are torn down.
    Transform mTransform;
    std::vector<std::unique_ptr<GameObject>> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
};

// Defined here because the body needs the complete GameObject, which Component.h comes too early
// to have. The component must already be attached.
template <class T> T* Component::GetComponent() const { return mOwner->GetComponent<T>(); }

} // namespace vornask

#pragma once
// Engine: one run of the game. It owns the scenes, the clocks, the delayed calls, the
// timed sequences, the services and the systems, and runs the frame in the order stated
// in Component.h. Creating an Engine resets every RunStatic, so each Engine is a fresh
// launch. Only one Engine exists at a time.
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/InvokeScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"

namespace vornask {

struct EngineConfig {
    bool headless = true;
    unsigned seed = 0;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;

    // One frame; realStep is the real seconds since the previous frame.
    void Frame(float realStep);
    // Frames at a fixed real step until `seconds` of real time have passed.
    void Run(float seconds, float realStep = 1.0f / 60.0f);

    bool Headless() const { return mConfig.headless; }
    Time& GetTime() { return mTime; }
    const Time& GetTime() const { return mTime; }
    SceneManager& Scenes() { return mScenes; }
    InvokeScheduler& Invokes() { return mInvokes; }
    SequenceScheduler& Sequences() { return mSequences; }
    Services& GetServices() { return mServices; }
    std::mt19937& Rng() { return mRng; }
    float RandomRange(float min, float max);   // [min, max]
    int RandomRange(int min, int maxExclusive); // [min, max)

    template <class T> T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        mSystems.push_back(std::move(system));
        return ref;
    }
    template <class T> T* GetSystem() const {
        for (const auto& s : mSystems)
            if (auto* typed = dynamic_cast<T*>(s.get())) return typed;
        return nullptr;
    }

    // Objects.
    GameObject& CreateObject(std::string name);
    GameObject& CreateTemplate(std::string name);
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void MarkPersistent(GameObject& object) { mScenes.MarkPersistent(object); }

    // Find. Name and tag finds see active objects only; paths see inactive ones too.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    // A slash-separated path from a scene root, searched in the loaded scenes and the
    // persistent one.
    GameObject* FindByPath(std::string_view path) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject([&](GameObject& o) {
            if (!found && (includeInactive || o.ActiveInHierarchy())) found = o.GetComponent<T>();
        });
        return found;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        ForEachObject([&](GameObject& o) {
            if (includeInactive || o.ActiveInHierarchy())
                for (T* c : o.GetComponents<T>()) found.push_back(c);
        });
        return found;
    }
    // Depth-first over every live object of every scene (loaded, then persistent).
    void ForEachObject(const std::function<void(GameObject&)>& visit) const;

    std::size_t ComponentCount() const { return mComponents.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class SceneManager;

    // Lifecycle plumbing used by objects and scenes.
    void OnComponentAdded(Component& component);
    void AwakeAndEnable(Component& component);
    void RunAwakePass(GameObject& root);
    void RunAwakePass(const std::vector<GameObject*>& roots); // depth-first, each root in turn
    void PropagateActive(GameObject& object, bool parentActive);
    void OnComponentEnabledChanged(Component& component);
    void DisableComponent(Component& component);
    void MarkComponentDestroyed(Component& component);
    void MarkObjectDestroyed(GameObject& object);
    void FinalHooks(GameObject& object);
    void FinalHooks(Component& component);
    void ProcessDestroyQueue();
    void CompactLists();
    void RunPendingStarts();
    void RunHookList(std::vector<Component*>& list, void (Component::*hook)(), const char* hookName);
    void SafeCall(Component& component, void (Component::*hook)(), const char* hookName);
    bool LifecycleDeferred() const { return mDeferLifecycle > 0; }
    std::unique_ptr<GameObject> CloneTree(const GameObject& source, RefRemap& remap);
    void PlaceCopy(GameObject& copy, GameObject* parent);

    EngineConfig mConfig;
    Time mTime;
    InvokeScheduler mInvokes{mTime};
    SequenceScheduler mSequences{mTime};
    Services mServices;
    std::mt19937 mRng;
    std::vector<std::unique_ptr<EngineSystem>> mSystems;
    std::vector<std::unique_ptr<GameObject>> mTemplates;

    std::vector<Component*> mComponents; // creation order, live only
    std::vector<Component*> mFixedUpdates;
    std::vector<Component*> mUpdates;
    std::vector<Component*> mLateUpdates;
    std::vector<Component*> mStartQueue;
    std::vector<GameObject*> mDestroyObjects;
    std::vector<Component*> mDestroyComponents;
    bool mListsDirty = false;
    int mDeferLifecycle = 0;

    SceneManager mScenes; // last: its scenes are torn down while the rest still exists
};

} // namespace vornask

#pragma once
// Component: the unit of game behaviour attached to a GameObject.
//
// The engine's promises to every component
// -----------------------------------------
// Objects. A GameObject has a name, a tag, an own active flag and an active-in-hierarchy
// flag, a Transform (parent, children, local and world pose, Euler angles in degrees)
// and components. Scenes own their root objects; objects own their children and
// components. Cross references are weak: a Ref<T> reads null once its target is freed.
//
// Lifecycle.
// - Awake: once, when the component is created on an object that is active in the
//   hierarchy, or when its object first becomes active. Called whether or not the
//   component is enabled. Objects built by a scene recipe or copied by Instantiate get
//   their Awakes after the whole scene/copy exists.
// - OnEnable: each time the component becomes enabled and active in the hierarchy
//   (after Awake). OnDisable: each time it stops being so, and before OnDestroy.
// - Start: once, before the component's first FixedUpdate/Update/LateUpdate, only while
//   enabled; never before every object of the same scene load has had Awake.
// - FixedUpdate (each 0.02 s of game time), Update and LateUpdate (each frame), in
//   creation order, only for started, enabled components on active objects.
// - OnTriggerEnter / OnCollisionEnter: from the physics step, after FixedUpdate.
// - Destroy: the object (and its subtree) gets no further Start/Update/LateUpdate and
//   no sequence resumes; its delayed calls are cancelled at once. At the end of the
//   frame it gets OnDisable (if enabled) and OnDestroy (if awoken), its memory is
//   freed and every Ref to it reads null.
//
// Frame order (Engine::Frame): 1 input events; 2 time (step = min(real step, 0.1 s) ×
// time scale; the unscaled step is kept); 3 fixed steps of 0.02 s game time: FixedUpdate,
// then systems (physics, trigger and collision events); 4 pending Starts, then Update;
// 5 due delayed and repeating calls in due order (a call scheduled during this pass
// waits for the next frame); 6 timed sequences resume; 7 LateUpdate; 8 background work
// polled: scene loads and unloads, web requests, scene activation and scene-loaded
// events; 9 end-of-frame destruction; 10 render (skipped headless).
//
// Time. Game time (scaled; stops at time scale 0) drives frame steps, fixed steps,
// delayed calls and WaitSeconds. Real time is the sum of unscaled steps. One global
// time scale.
//
// Delayed calls. Invoke(name, delay, fn), InvokeRepeating(name, first, every, fn),
// CancelInvoke(), CancelInvoke(name), IsInvoking(name): owned by the component, run in
// game time whether or not the object is active, cancelled when it is destroyed. Due
// calls fire in due order; a repeating call fires at most once a frame and keeps its
// cadence (first, first + every, ...).
//
// Timed sequences. C++20 coroutines (Sequence) started with StartSequence(name, ...),
// awaiting WaitSeconds, WaitRealtime, NextFrame, Until(predicate) or WaitFor(operation).
// A sequence runs at once up to its first wait; it resumes in step 6 of a later frame.
// Sequences stop when their object is deactivated or destroyed.
//
// Scenes. Recipes registered by name and build index; Prepare (no engine objects) runs
// on a worker thread for background loads and on the main thread for immediate ones,
// Build on the main thread. Loads single or additive, immediate (performed in step 8 of
// the frame) or in the background with held activation (progress 0..0.9 while held, 1
// when done). Background unload, active scene,
// scene-loaded event (after the scene's Awakes and OnEnables, before its Starts),
// objects marked to survive loads (they live in the persistent scene).
//
// Templates. A template is a GameObject outside any scene; its components get no
// lifecycle calls. Instantiate deep-copies an object or template, names the copy
// "<name>(Clone)", re-points references (listed in the inspector macro) that point into
// the copied hierarchy at the copy, and shares materials and other shared data.
//
// Statics. Static fields of game classes are RunStatic<T>; a new Engine resets them.
//
// Find. By name (active objects), by tag (active objects only), by component type,
// by path (including inactive objects).
//
// Inspector. One VORNASK_COMPONENT(Type, fields...) line per component (Inspector.h).
//
// Errors. An exception escaping a hook, a delayed call or a sequence is logged with the
// component's type and the game goes on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Inspector.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace vornask {

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;
class Sequence;

class Component : public Object {
public:
    ~Component() override;

    // Lifecycle hooks (see the promises above).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }

    // Provided by VORNASK_COMPONENT.
    virtual const char* TypeName() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual unsigned HookMask() const = 0;
    virtual void WriteFields(FieldSink& sink) const = 0;
    virtual void RemapRefs(const RefRemap& remap) = 0;

    GameObject& GetGameObject() const { return *mOwner; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;

    bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T> T* GetComponent() const;

    // Delayed and repeating calls, in game time.
    void Invoke(const std::string& name, float delay, std::function<void()> call); // delay: seconds
    void InvokeRepeating(const std::string& name, float first, float every, std::function<void()> call);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // Timed sequences.
    void StartSequence(const std::string& name, Sequence sequence);
    void StopSequence(const std::string& name);
    void StopAllSequences();
    bool IsSequenceRunning(const std::string& name) const;

protected:
    Component() = default;
    // Copies carry the enabled flag only; runtime state starts fresh.
    Component(const Component& other);

private:
    friend class Engine;
    friend class GameObject;
    friend class InvokeScheduler;

    bool CanRunHooks() const { return mStarted && !IsDestroyed() && IsActiveAndEnabled(); }

    GameObject* mOwner = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mEnableCalled = false; // OnEnable ran and OnDisable has not
    bool mStarted = false;
    bool mStartQueued = false;
    bool mFinalized = false; // OnDisable/OnDestroy done at destruction
    std::vector<std::uint32_t> mInvokeSlots; // kept by the InvokeScheduler
};

} // namespace vornask

// GameObject.h defines Component::GetComponent once GameObject is complete.
#include "platform/core/GameObject.h"

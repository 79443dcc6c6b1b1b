/*
 * Drives the game frame by frame and decides when component hooks run and when objects are copied,
 * woken and freed. OnComponentAdded fills the hook lists that Frame walks, while AwakeAndEnable
 * and DisableComponent use per-component flags to keep the lifecycle hooks paired. While
 * mDeferLifecycle is raised, new objects are only linked together, and RunAwakePass wakes them
 * afterwards. Destroy marks its target at once but leaves the freeing to ProcessDestroyQueue,
 * because the lists hold raw pointers that must be dropped first.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/RunStatic.h"

namespace vornask {

Engine::Engine(EngineConfig config) : mConfig(config), mRng(config.seed), mScenes(*this) {
    RunStatics::ResetAll();
}

Engine::~Engine() {
    // Scenes go first, so that whatever runs while they unload can still reach the templates,
    // services and systems.
    mScenes.UnloadAll();
    mTemplates.clear();
    mServices.Clear();
    mSystems.clear();
    RunStatics::ResetAll();
}

// ---------------------------------------------------------------- the frame

void Engine::Frame(float realStep) {
    for (auto& system : mSystems) system->OnInput(*this);

    // The count can be 0: at 60 frames a second and time scale 1, a frame of about 0.017 s is
    // shorter than one 0.02 s step.
    int fixedSteps = mTime.BeginFrame(realStep);
    for (int i = 0; i < fixedSteps; ++i) {
        mTime.BeginFixedStep();
        RunHookList(mFixedUpdates, &Component::FixedUpdate, "FixedUpdate");
        for (auto& system : mSystems) system->OnFixedStep(*this, Time::kFixedStep);
    }
    mTime.EndFixedSteps();

    // Runs after the fixed steps, and CanRunHooks requires mStarted, so a component started here
    // gets its first FixedUpdate in a later frame at the earliest.
    RunPendingStarts();
    RunHookList(mUpdates, &Component::Update, "Update");
    mInvokes.RunDue();
    mSequences.ResumeDue();
    RunHookList(mLateUpdates, &Component::LateUpdate, "LateUpdate");

    mScenes.Poll();
    for (auto& system : mSystems) system->OnPoll(*this);

    // Comes after polling and before rendering, so objects destroyed by either poll are also gone
    // before any system draws.
    ProcessDestroyQueue();
    if (!mConfig.headless)
        for (auto& system : mSystems) system->OnRender(*this);
}

void Engine::Run(float seconds, float realStep) {
    // Rounds to the nearest whole frame: 1 s at 0.02 s gives 50 frames even if the float division
    // lands just below 50.
    int frames = static_cast<int>(seconds / realStep + 0.5f);
    for (int i = 0; i < frames; ++i) Frame(realStep);
}

// Calling through the member pointer still dispatches virtually, so &Component::Update reaches the
// derived class's override.
void Engine::SafeCall(Component& component, void (Component::*hook)(), const char* hookName) {
    try {
        (component.*hook)();
    } catch (const std::exception& e) {
        Log::Error(component.TypeName(), ".", hookName, " on '", component.GetGameObject().Name(),
                   "' failed: ", e.what());
    }
}

void Engine::RunHookList(std::vector<Component*>& list, void (Component::*hook)(), const char* hookName) {
    // Components added during the pass wait for the next frame.
    const std::size_t count = list.size();
    // Indexed rather than iterated, because a hook that adds a component can reallocate the list.
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        // Destroyed components stay listed until the end of the frame; CanRunHooks filters them
        // out, along with unstarted and inactive ones.
        if (component->CanRunHooks()) SafeCall(*component, hook, hookName);
    }
}

void Engine::RunPendingStarts() {
    // A Start may wake further components. They land in the emptied mStartQueue and are started by
    // the next round, still in this frame.
    while (!mStartQueue.empty()) {
        std::vector<Component*> queue;
        queue.swap(mStartQueue);
        for (Component* c : queue) {
            c->mStartQueued = false;
            // A component that is disabled by now leaves the queue with mStartQueued cleared, so
            // enabling it again queues it afresh.
            if (c->IsDestroyed() || c->mStarted || !c->IsActiveAndEnabled()) continue;
            c->mStarted = true;
            SafeCall(*c, &Component::Start, "Start");
        }
    }
}

float Engine::RandomRange(float min, float max) {
    return std::uniform_real_distribution<float>(min, max)(mRng);
}

int Engine::RandomRange(int min, int maxExclusive) {
    // An empty range returns min without drawing from the generator. Otherwise both ends of the
    // distribution are inclusive, hence the -1: (0, 3) yields 0, 1 or 2.
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(mRng);
}

// ---------------------------------------------------------------- lifecycle

void Engine::OnComponentAdded(Component& component) {
    mComponents.push_back(&component);
    // The mask keeps components out of the per-frame lists whose hooks they don't use. Disabled
    // components are listed too and skipped at call time.
    unsigned mask = component.HookMask();
    if (mask & kHookFixedUpdate) mFixedUpdates.push_back(&component);
    if (mask & kHookUpdate) mUpdates.push_back(&component);
    if (mask & kHookLateUpdate) mLateUpdates.push_back(&component);
    if (!LifecycleDeferred() && component.GetGameObject().ActiveInHierarchy()) AwakeAndEnable(component);
}

void Engine::AwakeAndEnable(Component& c) {
    // An earlier hook may have deactivated the object: then this one waits for activation.
    if (c.IsDestroyed() || !c.GetGameObject().ActiveInHierarchy()) return;
    // The flag is set before the call, so an Awake that leads back here, for instance by toggling
    // its own enabled flag, does not run twice.
    if (!c.mAwoken) {
        c.mAwoken = true;
        SafeCall(c, &Component::Awake, "Awake");
    }
    // Checked again because Awake may have destroyed or disabled the component, or already caused
    // its OnEnable.
    if (c.IsDestroyed() || c.mEnableCalled || !c.IsActiveAndEnabled()) return;
    c.mEnableCalled = true;
    SafeCall(c, &Component::OnEnable, "OnEnable");
    if (!c.mStarted && !c.mStartQueued && !c.IsDestroyed()) {
        c.mStartQueued = true;
        mStartQueue.push_back(&c);
    }
}

namespace {
// Lists parents before their children, which is also the order in which RunAwakePass wakes them.
void CollectTree(GameObject& object, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectTree(object.Child(i), out);
}
} // namespace

void Engine::RunAwakePass(GameObject& root) { RunAwakePass(std::vector<GameObject*>{&root}); }

// The objects are listed before any hook runs: an Awake that moves its object
// (MarkPersistent, SetParent) must not make the pass skip or repeat another one.
void Engine::RunAwakePass(const std::vector<GameObject*>& roots) {
    // Refs rather than pointers: an object freed by an earlier hook reads null and is skipped.
    std::vector<Ref<GameObject>> objects;
    for (GameObject* root : roots) CollectTree(*root, objects);
    for (const Ref<GameObject>& ref : objects) {
        GameObject* object = ref.Get();
        if (!object || object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        // The size is read each round, so components added by a hook are reached too; the flags in
        // AwakeAndEnable prevent a second Awake.
        for (std::size_t i = 0; i < object->mComponents.size() && !object->IsDestroyed(); ++i)
            AwakeAndEnable(*object->mComponents[i]);
    }
}

void Engine::DisableComponent(Component& c) {
    // Keeps OnDisable paired with OnEnable: a component that never got the one doesn't get the
    // other.
    if (!c.mEnableCalled) return;
    c.mEnableCalled = false;
    SafeCall(c, &Component::OnDisable, "OnDisable");
}

void Engine::PropagateActive(GameObject& object, bool parentActive) {
    bool active = parentActive && object.mActiveSelf;
    // The children depend on this object only through this flag, so an unchanged value ends the
    // walk. Activating an object under an inactive parent stops here.
    if (active == object.mActiveInHierarchy) return;
    object.mActiveInHierarchy = active;
    // While the lifecycle is deferred only the flags change, and the hooks are left to
    // RunAwakePass.
    if (!object.mIsTemplate && !LifecycleDeferred() && !object.IsDestroyed()) {
        for (std::size_t i = 0; i < object.mComponents.size(); ++i) {
            Component& c = *object.mComponents[i];
            if (active) {
                AwakeAndEnable(c);
            } else {
                DisableComponent(c);
                // Stops sequences for disabled components too. Pending delayed calls are left
                // alone.
                mSequences.StopAll(c);
            }
        }
    }
    for (std::size_t i = 0; i < object.mChildren.size(); ++i) PropagateActive(*object.mChildren[i], active);
}

void Engine::OnComponentEnabledChanged(Component& c) {
    // On an inactive object the changed flag is enough: PropagateActive looks at it when the
    // object becomes active.
    if (LifecycleDeferred() || c.IsDestroyed() || !c.GetGameObject().ActiveInHierarchy()) return;
    if (c.mEnabled) AwakeAndEnable(c);
    else DisableComponent(c);
}

// ---------------------------------------------------------------- objects

GameObject& Engine::CreateObject(std::string name) { return mScenes.TargetScene().CreateObject(std::move(name)); }

// Owned by mTemplates instead of a scene, and Destroy refuses it. CloneTree passes false for the
// same flag, so copies of a template are ordinary objects.
GameObject& Engine::CreateTemplate(std::string name) {
    mTemplates.push_back(std::make_unique<GameObject>(*this, std::move(name), true));
    return *mTemplates.back();
}

// Copies depth first, skipping anything already marked destroyed, and records in remap which copy
// stands for which source. References inside the clones are not re-pointed yet.
std::unique_ptr<GameObject> Engine::CloneTree(const GameObject& source, RefRemap& remap) {
    auto copy = std::make_unique<GameObject>(*this, source.mName, false);
    remap[source.Handle().get()] = copy.get();
    copy->mTag = source.mTag;
    copy->mActiveSelf = source.mActiveSelf;
    copy->mTransform.CopyLocalPose(source.mTransform);
    for (const auto& component : source.mComponents) {
        if (component->IsDestroyed()) continue;
        std::unique_ptr<Component> clone = component->Clone();
        remap[component->Handle().get()] = clone.get();
        copy->AttachComponent(std::move(clone));
    }
    for (const auto& child : source.mChildren) {
        if (child->IsDestroyed()) continue;
        auto childCopy = CloneTree(*child, remap);
        childCopy->mParent = copy.get();
        copy->mChildren.push_back(std::move(childCopy));
    }
    return copy;
}

void Engine::PlaceCopy(GameObject& copy, GameObject* parent) {
    copy.mParent = parent;
    // Without a parent the whole copy goes to the target scene, whatever scene the original is in.
    copy.SetSceneRecursive(parent ? parent->mScene : &mScenes.TargetScene());
}

namespace {
void RemapTree(GameObject& object, const RefRemap& remap) {
    for (const auto& c : object.Components()) c->RemapRefs(remap);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) RemapTree(object.Child(i), remap);
}
} // namespace

GameObject& Engine::Instantiate(const GameObject& original, GameObject* parent) {
    if (parent && parent->IsTemplate()) {
        Log::Error("Instantiate: a copy cannot be placed under the template '", parent->Name(), "'");
        parent = nullptr;
    }
    RefRemap remap;
    // Held until the copy is linked, re-pointed and placed, so no hook sees a half-built
    // hierarchy.
    ++mDeferLifecycle;
    std::unique_ptr<GameObject> copy = CloneTree(original, remap);
    copy->mName = original.mName + "(Clone)";
    // Needs the finished map: a component may refer to one that was cloned after it.
    RemapTree(*copy, remap);
    GameObject& result = *copy;
    Scene* scene = parent ? parent->mScene : &mScenes.TargetScene();
    if (parent) parent->mChildren.push_back(std::move(copy));
    else scene->mRoots.push_back(std::move(copy));
    PlaceCopy(result, parent);
    // A copy of a scene object keeps its world pose; a template's root pose is its local pose.
    if (!original.IsTemplate() && !parent) {
        // The original may have had a parent that the copy lacks. A child at local (1, 0, 0) under
        // an unrotated, unscaled parent at (10, 0, 0) has its copy placed at (11, 0, 0).
        result.mTransform.SetPosition(original.GetTransform().Position());
        result.mTransform.SetRotation(original.GetTransform().Rotation());
    }
    result.mActiveInHierarchy = !result.mActiveSelf; // force the propagation below to run
    PropagateActive(result, parent ? parent->ActiveInHierarchy() : true);
    --mDeferLifecycle;
    // If an outer caller is still deferring, the wake-up is left to that caller.
    if (!LifecycleDeferred()) RunAwakePass(result);
    return result;
}

GameObject& Engine::Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                                GameObject* parent) {
    ++mDeferLifecycle; // the pose is set before anything wakes
    GameObject& copy = Instantiate(original, parent);
    --mDeferLifecycle;
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
    // The inner Instantiate skipped its own pass because the counter was still raised, so the copy
    // wakes here, once, with its final pose.
    if (!LifecycleDeferred()) RunAwakePass(copy);
    return copy;
}

void Engine::MarkComponentDestroyed(Component& c) {
    if (c.IsDestroyed()) return;
    c.MarkDestroyed();
    mInvokes.Cancel(c);
    mSequences.StopAll(c);
    // Makes ProcessDestroyQueue clean the lists even when both of its queues are empty.
    mListsDirty = true;
}

void Engine::MarkObjectDestroyed(GameObject& object) {
    object.MarkDestroyed();
    for (const auto& c : object.mComponents) MarkComponentDestroyed(*c);
    // A child destroyed earlier is already queued ahead of this object, so it is detached before
    // its parent is freed.
    for (const auto& child : object.mChildren)
        if (!child->IsDestroyed()) MarkObjectDestroyed(*child);
}

void Engine::Destroy(GameObject& object) {
    if (object.IsDestroyed()) return;
    if (object.IsTemplate()) {
        Log::Warning("Destroy of template '", object.Name(), "' ignored");
        return;
    }
    MarkObjectDestroyed(object);
    // Only the top of the subtree is queued; freeing it frees the marked descendants as well.
    mDestroyObjects.push_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.IsDestroyed() || component.GetGameObject().IsTemplate()) return;
    MarkComponentDestroyed(component);
    mDestroyComponents.push_back(&component);
}

void Engine::FinalHooks(Component& c) {
    // A component can be reached twice, through its own queue entry and through its object's; the
    // flag lets the hooks run once.
    if (c.mFinalized) return;
    c.mFinalized = true;
    DisableComponent(c);
    if (c.mAwoken) SafeCall(c, &Component::OnDestroy, "OnDestroy");
}

void Engine::FinalHooks(GameObject& object) {
    for (std::size_t i = 0; i < object.mComponents.size(); ++i) FinalHooks(*object.mComponents[i]);
    for (std::size_t i = 0; i < object.mChildren.size(); ++i) FinalHooks(*object.mChildren[i]);
}

void Engine::CompactLists() {
    auto dead = [](Component* c) { return c->IsDestroyed(); };
    std::erase_if(mComponents, dead);
    std::erase_if(mFixedUpdates, dead);
    std::erase_if(mUpdates, dead);
    std::erase_if(mLateUpdates, dead);
    std::erase_if(mStartQueue, dead);
    mListsDirty = false;
}

void Engine::ProcessDestroyQueue() {
    // Final hooks may destroy more objects. Those collect in the swapped-out, now empty queues and
    // are handled by another round in the same frame.
    while (!mDestroyObjects.empty() || !mDestroyComponents.empty()) {
        std::vector<GameObject*> objects;
        std::vector<Component*> components;
        objects.swap(mDestroyObjects);
        components.swap(mDestroyComponents);
        for (Component* c : components) FinalHooks(*c);
        for (GameObject* o : objects) FinalHooks(*o);
        // Must come before anything is freed, since the lists hold raw pointers and IsDestroyed is
        // read through them.
        CompactLists();
        // Components first: their objects may be in this batch too.
        for (Component* c : components) {
            GameObject& owner = c->GetGameObject();
            // A destroyed owner takes the component with it when its tree is freed.
            if (owner.IsDestroyed()) continue;
            std::erase_if(owner.mComponents, [c](const auto& p) { return p.get() == c; });
        }
        for (GameObject* o : objects) o->DetachFromOwner(); // frees the subtree
    }
    if (mListsDirty) CompactLists();
}

// ---------------------------------------------------------------- find

void Engine::ForEachObject(const std::function<void(GameObject&)>& visit) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        // A destroyed object hides its whole subtree. Inactive objects are still visited, so
        // callers filter them.
        if (o.IsDestroyed()) return;
        visit(o);
        for (std::size_t i = 0; i < o.ChildCount(); ++i) walk(o.Child(i));
    };
    for (Scene* scene : mScenes.AllScenes())
        for (std::size_t i = 0; i < scene->RootCount(); ++i) walk(scene->Root(i));
}

GameObject* Engine::Find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        GameObject* found = FindByPath(name);
        // FindByPath also matches inactive objects, so the active check is made here.
        return found && found->ActiveInHierarchy() ? found : nullptr;
    }
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        // The walk cannot be stopped early, so the !found test keeps the first match in scene and
        // hierarchy order.
        if (!found && o.ActiveInHierarchy() && o.Name() == name) found = &o;
    });
    return found;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (!found && o.ActiveInHierarchy() && o.CompareTag(tag)) found = &o;
    });
    return found;
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    ForEachObject([&](GameObject& o) {
        if (o.ActiveInHierarchy() && o.CompareTag(tag)) found.push_back(&o);
    });
    return found;
}

GameObject* Engine::FindByPath(std::string_view path) const {
    // A leading slash is optional: "/Car/Wheel" and "Car/Wheel" both split into root "Car" and
    // rest "Wheel".
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Scene* scene : mScenes.AllScenes())
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            GameObject& root = scene->Root(i);
            // Several roots may share a name, so the search goes on until one of them contains the
            // rest of the path.
            if (root.IsDestroyed() || root.Name() != rootName) continue;
            if (GameObject* found = root.FindChild(rest)) return found;
        }
    return nullptr;
}

} // namespace vornask

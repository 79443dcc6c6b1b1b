#include "content/flow/PersistentObjects.h"

#include "content/flow/AdObjects.h"

#include "flow/PlayerInventory.h"
#include "flow/PostProcessorShared.h"
#include "flow/SharedObject.h"
#include "platform/core/Engine.h"
#include "platform/render/PostProcessing.h"

namespace vornask {
namespace {

template <class T> GameObject& Make(Scene& scene, const char* name) {
    GameObject& object = scene.CreateObject(name);
    object.AddComponent<T>();
    return object;
}

} // namespace

void PersistentObjects::Build(Scene& scene) {
    Make<PlayerInventory>(scene, "PlayerInventory");
    Make<SharedObject>(scene, "SharedObject");
    // The shared effects object carries the HD look; the garage switches it on and off.
    Make<PostProcessorShared>(scene, "PostProcessing").AddComponent<PostProcessing>();
    AdObjects::Build(scene);
}

void PersistentObjects::Create(Engine& engine) {
    Scene& scene = engine.Scenes().TargetScene();
    std::size_t first = scene.RootCount();
    Build(scene);
    // Awake has run (these are made outside a scene build); keep them across the first load.
    std::vector<GameObject*> made;
    for (std::size_t i = first; i < scene.RootCount(); ++i) made.push_back(&scene.Root(i));
    for (GameObject* object : made) engine.MarkPersistent(*object);
}

} // namespace vornask

#pragma once
// SceneLoader: in the boot scene, adds "MainMenu" one second after it starts, makes it
// the active scene once loaded and unloads "Preload" two seconds later.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace vornask {

class Scene;
enum class LoadMode;

class SceneLoader : public Component {
    VORNASK_COMPONENT(SceneLoader)
public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnSceneLoaded(Scene& scene);
    Event<Scene&, LoadMode>::Token mSubscription = 0;
};

} // namespace vornask

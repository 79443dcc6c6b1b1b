#pragma once
// SceneLoader: in the boot scene, adds "MainMenu" one second after it starts, makes it
// the active scene once loaded and unloads "Preload" two seconds later. Meanwhile it
// fills its progress bar (if it has one) with the share of the wait gone, full once the
// menu is loaded, and then hides its screen so the menu shows at once.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/Image.h"

namespace vornask {

class Scene;
enum class LoadMode;

class SceneLoader : public Component {
    VORNASK_COMPONENT(SceneLoader, progressBar, screen)
public:
    static constexpr float kMenuDelay = 1.0f; // seconds before the main menu is added

    Ref<Image> progressBar; // filled 0..1
    Ref<GameObject> screen; // what the boot scene shows; hidden once the menu is up

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // 0..1: the share of the wait gone (up to 0.9), 1 once the menu is loaded.
    float Progress() const;

private:
    void OnSceneLoaded(Scene& scene);
    float mElapsed = 0.0f; // seconds since Start
    bool mMenuLoaded = false;
    Event<Scene&, LoadMode>::Token mSubscription = 0;
};

} // namespace vornask

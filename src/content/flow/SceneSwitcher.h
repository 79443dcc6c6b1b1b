#pragma once
// SceneSwitcher: a menu operation that goes to another scene through this scene's loading
// screen (the placeholder garage and drive scenes use it until their real menus exist).
#include <string>

#include "platform/core/Component.h"

namespace vornask {

class SceneSwitcher : public Component {
    VORNASK_COMPONENT(SceneSwitcher, target, LoadingScreen)
public:
    std::string target;
    Ref<GameObject> LoadingScreen;

    void Go();
};

} // namespace vornask

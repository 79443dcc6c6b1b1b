#pragma once
// GoToMainMenu: the opening screen after boot: shows the loading screen for "Garage" at
// once and the Ads object three seconds later.
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace vornask {

class GoToMainMenu : public Component {
    VORNASK_COMPONENT(GoToMainMenu, LoadingScreen, Ads)
public:
    Ref<GameObject> LoadingScreen;
    Ref<GameObject> Ads;

    void Start() override;
    void LoadMainMEnu();

private:
    Sequence hello();
    Sequence delay();
};

} // namespace vornask

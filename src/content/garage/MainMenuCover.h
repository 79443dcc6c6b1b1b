#pragma once
// MainMenuCover: on the main-menu canvas. While the main menu is up, the garage's own
// interface under it is hidden; when the menu goes (play, or a return from a drive that
// opens straight on the garage), the garage's interface shows again.
#include "platform/core/Component.h"

namespace vornask {

class MainMenuCover : public Component {
    VORNASK_COMPONENT(MainMenuCover, covered)
public:
    Ref<GameObject> covered; // the garage's interface canvas

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace vornask

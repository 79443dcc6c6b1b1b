#pragma once
// PrivacyPolicy: the consent panel. Accepting shows the Game object, passes the consent
// to the second ad network and remembers it, so the panel never shows again.
#include <string>

#include "platform/core/Component.h"

namespace vornask {

class PrivacyPolicy : public Component {
    VORNASK_COMPONENT(PrivacyPolicy, Game, policyLink)
public:
    Ref<GameObject> Game;
    std::string policyLink; // the privacy-policy document; set from the game's link settings

    void Start() override;
    void OnClickContinueButton();
    void OnClickQuitButton();
    void OnClickPrivayButton();
};

} // namespace vornask

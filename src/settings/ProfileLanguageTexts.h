#pragma once
// ProfileLanguageTexts: for screens outside the main menu, where no language manager runs.
// Each time it is enabled it shows either its English objects or their Arabic twins: the
// Arabic ones once the profile has chosen Arabic, the English ones otherwise (no profile,
// or no choice yet).
#include <vector>

#include "platform/core/Component.h"

namespace vornask {

class ProfileLanguageTexts : public Component {
    VORNASK_COMPONENT(ProfileLanguageTexts, english, arabic)
public:
    std::vector<Ref<GameObject>> english;
    std::vector<Ref<GameObject>> arabic;

    void OnEnable() override;

    static bool ProfileIsArabic();
};

} // namespace vornask

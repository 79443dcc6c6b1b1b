#pragma once
// LanguagePairs: on the parent of one or more English/Arabic text pairs. Switching an
// English text while its panel is hidden sends no event to its ArabicCounterpart, so the
// pairs are put right each time the panel shows.
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace vornask {

class LanguagePairs : public Component {
    VORNASK_COMPONENT(LanguagePairs)
public:
    std::vector<std::pair<Ref<GameObject>, Ref<GameObject>>> pairs; // (English, Arabic)

    void OnEnable() override;
};

} // namespace vornask

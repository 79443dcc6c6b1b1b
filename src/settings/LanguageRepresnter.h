#pragma once
// LanguageRepresnter: a further list of English text objects that the language manager
// merges into its own (it can also apply the language to its own list alone).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"

namespace vornask {

class LanguageRepresnter : public Component {
    VORNASK_COMPONENT(LanguageRepresnter, EnglishTexts)
public:
    static inline RunStatic<Ref<LanguageRepresnter>> _instance;
    static LanguageRepresnter* Instance() { return _instance->Get(); }

    std::vector<Ref<GameObject>> EnglishTexts;

    void Awake() override;
    void UpdateLanguage();
};

} // namespace vornask

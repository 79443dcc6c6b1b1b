#pragma once
// CrossPromoManager: the cross-promotion pop-up of the first launches. Each check shows
// the pop-up while the profile's promotion counter is below PromoDisplayCount and raises
// the counter by one; a promotion link raises it past the limit (CustomOpenLink). The
// check runs when this component starts, if the player has already chosen a language,
// and after the first language choice (LanguageManager). One per scene: a later one
// destroys its own object.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"

namespace vornask {

class CrossPromoManager : public Component {
    VORNASK_COMPONENT(CrossPromoManager, CrossPromoPopup, PromoDisplayCount)
public:
    static inline RunStatic<Ref<CrossPromoManager>> _instance;
    static CrossPromoManager* Instance() { return _instance->Get(); }

    Ref<GameObject> CrossPromoPopup;
    std::int32_t PromoDisplayCount = 2; // checks that may show the pop-up

    void Awake() override;
    void Start() override;

    void CrossPromoCheck();
};

} // namespace vornask

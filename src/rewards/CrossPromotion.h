#pragma once
// CrossPromotion: a button that brings up a promotion panel. CallCrossPromoAd activates
// the first panel of AdsArray (the draw of a panel covers the first one only).
#include <vector>

#include "platform/core/Component.h"

namespace vornask {

class CrossPromotion : public Component {
    VORNASK_COMPONENT(CrossPromotion, AdsArray)
public:
    std::vector<Ref<GameObject>> AdsArray; // promotion panels

    void CallCrossPromoAd();
};

} // namespace vornask

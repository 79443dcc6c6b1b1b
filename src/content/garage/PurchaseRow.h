#pragma once
// PurchaseRow: on the garage's purchase options; keeps the Buy button centred under the
// price when the car on the stand has no video option, and beside it when it has.
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace vornask {

class PurchaseRow : public Component {
    VORNASK_COMPONENT(PurchaseRow, buy, video, pairedX)
public:
    Ref<RectTransform> buy;
    Ref<GameObject> video; // the video option, shown only for cars sold by videos too
    float pairedX = 0.0f;  // canvas units: the Buy button's place beside the video option

    void LateUpdate() override;
};

} // namespace vornask

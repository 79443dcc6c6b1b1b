#pragma once
// NativeAd: the native ad slot, an object with a RawImage. When it starts it finds the
// advertising controller, makes itself the controller's icon object and asks for a native
// ad; the controller later puts the ad's icon on the raw image and shows AdsText.
#include "platform/core/Component.h"
#include "rewards/AdCalls.h"

namespace vornask {

class NativeAd : public Component {
    VORNASK_COMPONENT(NativeAd, _ads, AdsText)
public:
    Ref<AdCalls> _ads;
    Ref<GameObject> AdsText; // the "Ad" label shown with the ad

    void Start() override;
};

} // namespace vornask

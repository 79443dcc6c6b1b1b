#pragma once
// MyLoading: a self-timed loading bar that fills in two seconds of game time and then
// shows its continue button, once.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace vornask {

class MyLoading : public Component {
    VORNASK_COMPONENT(MyLoading, loadingslider, ContinueButton, oneTime)
public:
    Ref<Image> loadingslider;
    Ref<GameObject> ContinueButton;
    std::int32_t oneTime = 0;

    void Update() override;
    void OnClilckCOntinue();
};

} // namespace vornask

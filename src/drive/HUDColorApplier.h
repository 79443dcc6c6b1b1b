#pragma once
// HUDColorApplier: paints the drive HUD's images in the colour of the player's car.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"
#include "platform/ui/Image.h"

namespace vornask {

class HUDColorApplier : public Component {
    VORNASK_COMPONENT(HUDColorApplier, HUDElements)
public:
    static inline RunStatic<Ref<HUDColorApplier>> _instance;
    static HUDColorApplier* Instance() { return _instance->Get(); }

    std::vector<Ref<Image>> HUDElements;

    void Awake() override;
    void Start() override;
    void ApplyColor(const Color& _color);
};

} // namespace vornask

#pragma once
// CarAttributes: the garage's data of one car, set per car on its object template: price,
// health, how it can be unlocked, its paint and the ranges of its running-gear sliders.
#include <cstdint>
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace vornask {

class CarAttributes : public Component {
    VORNASK_COMPONENT(CarAttributes, CoinsPrice, VideosPrice, HealthPoints, CanPurchaseWithShare, UnlockedByDefault, HUDColor,
                      CanCustomizeColor, BodyMaterial, BodyDestroyedMaterial, BodyRenderer, DestroyedBodyRenderer,
                      MinSuspensionValue, MaxSuspensionValue, DefaultSuspensionValue, MinCamberValue, MaxCamberValue)
public:
    std::int32_t CoinsPrice = 0;
    std::int32_t VideosPrice = 0; // rewarded videos that unlock the car; the count starts here
    std::int32_t HealthPoints = 0;
    bool CanPurchaseWithShare = false; // hides the video purchase button
    bool UnlockedByDefault = false;
    Color HUDColor;                    // car data only: the garage takes the HUD colour from BodyMaterial
    bool CanCustomizeColor = false;
    std::shared_ptr<Material> BodyMaterial;          // shared by every copy of the car
    std::shared_ptr<Material> BodyDestroyedMaterial; // kept in step with BodyMaterial
    Ref<MeshRenderer> BodyRenderer;
    Ref<MeshRenderer> DestroyedBodyRenderer;
    float MinSuspensionValue = 0.01f;    // metres
    float MaxSuspensionValue = 0.5f;     // metres
    float DefaultSuspensionValue = 0.14f; // metres, while none is stored for the car
    float MinCamberValue = 3.0f;         // degrees; also the slider's place while none is stored
    float MaxCamberValue = 6.0f;         // degrees
};

} // namespace vornask

/*
 * Copies the car's nitro to the bar, then chooses trails and light from the button and the bar's
 * fill. The look is set on every frame the button is held and once on release; on other frames it
 * is left alone, so a look set through the controller stays.
 */
#include "drive/NitroDisplay.h"

#include <glm/vec4.hpp>

#include "drive/MiniGameController.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TrailRenderer.h"
#include "platform/vehicle/VehicleButton.h"
#include "platform/vehicle/VehicleController.h"

namespace vornask {
namespace {

constexpr float kLightFrom = 0.2f; // bar fill
const glm::vec4 kNitroLight{64.0f / 255.0f, 148.0f / 255.0f, 1.0f, 0.0f};
const glm::vec4 kGreyLight{197.0f / 255.0f, 197.0f / 255.0f, 197.0f / 255.0f, 0.0f};

} // namespace

void NitroDisplay::FindTrails(MiniGameController& owner) {
    // Clearing first keeps a repeated call from listing a trail twice.
    owner.trials.clear();
    for (GameObject* trail : owner.GetEngine().FindAllWithTag("trials")) owner.trials.emplace_back(trail);
}

void NitroDisplay::Update(MiniGameController& owner, const VehicleController* car) {
    // Done before the look is chosen, so the threshold sees this frame's nitro: 15 gives 0.15,
    // below 0.2, and the look is off even while the button is held.
    if (owner.FillableNitro && car) owner.FillableNitro->SetFillAmount(car->NoS / 100.0f);
    VehicleButton* button = owner.vhc_cntrler.Get();
    bool running = button && button->NosRuning;
    if (running) SetLook(owner, owner.FillableNitro && owner.FillableNitro->fillAmount >= kLightFrom);
    // The release of the nitro button restores the grey light and stops the trails.
    else if (mWasRunning) SetLook(owner, false);
    // Stored after the test above, which needs last frame's value to notice the release.
    mWasRunning = running;
}

void NitroDisplay::SetLook(MiniGameController& owner, bool on) {
    for (const Ref<GameObject>& trail : owner.trials)
        if (GameObject* object = trail.Get())
            for (TrailRenderer* renderer : object->GetComponentsInChildren<TrailRenderer>(true))
                renderer->emitting = on;
    RenderSettings::Of(owner.GetEngine()).ambientLight = on ? kNitroLight : kGreyLight;
}

} // namespace vornask

// UIManager: customisation of the car on the stand (paint colour and finish, running
// gear, rims) and the camera moves between the garage view and the close-ups.
#include <algorithm>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "drive/CarBodiesHolder.h"
#include "flow/PlayerInventory.h"
#include "flow/SharedObject.h"
#include "garage/CarAttributes.h"
#include "garage/OrbitListener.h"
#include "garage/RimsHolder.h"
#include "garage/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/VehicleWheel.h"

namespace vornask {

using Setting = PlayerInventory::CarSettings;

// ---------------------------------------------------------------- paint

void UIManager::ColorSelection() {
    SetActive(WorldCanvasObject, false);
    SetActive(BaseUI, false);
    SetActive(ColorPicker, true);
    // The camera steps aside so the car stands clear of the panel; orbiting stays on.
    if (!ColorCameraPos) return;
    // The way-back flag goes off before the way-in flag comes on, since MoveCameras would apply
    // both pulls in the same pass if both were set.
    isStartLerpingColorModeReverse = false;
    BeginCameraMove(ColorCameraPos);
    isStartLerpingColorMode = true;
}

void UIManager::ConfirmColor() {
    // Every change was stored as it happened.
    SetActive(WorldCanvasObject, true);
    SetActive(BaseUI, true);
    SetActive(ColorPicker, false);
    // The flag is set only when ColorSelection had a camera position to go to; without one the
    // camera never moved, so there is nothing to bring back.
    if (!isStartLerpingColorMode) return;
    isStartLerpingColorMode = false;
    BeginCameraMove(CameraOriginalObject);
    isStartLerpingColorModeReverse = true;
    // The pull home lasts one second. Orbiting stayed on throughout, so only the flag has to be
    // cleared here.
    Invoke("DelayedColorModeCameraBack", 1.0f, [this] { isStartLerpingColorModeReverse = false; });
}

void UIManager::ColorChanged(const Color& _selectedColor) {
    CarAttributes* attributes = CurrentAttributes();
    if (!attributes || !attributes->CanCustomizeColor) return;
    // The materials are shared by every copy of the car: the drive's car wears it too.
    if (attributes->BodyMaterial) attributes->BodyMaterial->SetColor(_selectedColor);
    // The destroyed body takes the same colour, so both materials keep matching.
    if (attributes->BodyDestroyedMaterial) attributes->BodyDestroyedMaterial->SetColor(_selectedColor);
    if (PlayerInventory* profile = Profile()) {
        profile->CurrentHUDColor = _selectedColor;
        // The colour is stored under the car's name, while CurrentHUDColor is a single value that
        // the latest change overwrites.
        profile->SetColor(_selectedColor, CurrentCarName());
    }
}

void UIManager::ChangeMaterial(std::int32_t _index) {
    CarAttributes* attributes = CurrentAttributes();
    if (!attributes || !attributes->CanCustomizeColor) return;
    auto index = static_cast<std::size_t>(_index);
    // The sign is tested first because a negative index cast to size_t turns into a huge number.
    // The null test comes last, once the index is known to be in range.
    if (_index < 0 || index >= ColorMaterials.size() || !ColorMaterials[index]) {
        Log::Warning("UIManager: no finish preset ", _index);
        return;
    }
    const Material& preset = *ColorMaterials[index];
    // Only these two surface values are copied from the preset into the car's own materials.
    // Assigning the preset itself would lose the paint colour set by ColorChanged.
    for (const auto& body : {attributes->BodyMaterial, attributes->BodyDestroyedMaterial}) {
        if (!body) continue;
        body->SetFloat("_Metallic", preset.GetFloat("_Metallic"));
        body->SetFloat("_Glossiness", preset.GetFloat("_Glossiness"));
    }
    if (PlayerInventory* profile = Profile()) profile->SetColorMaterial(CurrentCarName(), _index);
    // All marks are cleared before one is lit, so one finish at most shows as chosen. The mark
    // list may be shorter than the preset list, hence its own bounds test.
    SetAll(ColorMaterialsSelection, false);
    if (index < ColorMaterialsSelection.size()) SetActive(ColorMaterialsSelection[index], true);
}

// ---------------------------------------------------------------- running gear

void UIManager::CarSettingsMode() {
    // Orbiting stays off until DelayedCarSettingsModeDisplayOff turns it on again, after the
    // camera's way back.
    SetCanRotate(false);
    HideGarageInterface();
    isStartLerpingCarSettingsModeReverse = false;
    BeginCameraMove(CarSettingsCameraPos);
    isStartLerpingCarSettingsMode = true;

    PlayerInventory* profile = Profile();
    const std::string carName = CurrentCarName();
    // Without a profile the fallback itself is used. The lambda captures locals by reference, so
    // it must not outlive this call, unlike the one handed to Invoke.
    auto stored = [&](Setting setting, float min, float max, float fallback) {
        return profile ? profile->GetCarSettings(setting, carName, min, max, fallback) : fallback;
    };
    // Opening the menu can already touch the car: when a placed value differs from the slider's,
    // the handler writes it to the wheels and to the Current value that ConfirmSettings stores.
    PlaceSlider(SuspensionSlider, SuspensionMinValue, SuspensionMaxValue,
                stored(Setting::Suspension, SuspensionMinValue, SuspensionMaxValue, DefaultSuspensionValue));
    PlaceSlider(CamberSlider, CamberMinValue, CamberMaxValue,
                stored(Setting::Camber, CamberMinValue, CamberMaxValue, CamberMinValue));
    // The menu waits a second while the camera travels to the close-up.
    Invoke("DelayedCarSettingsModeDisplayOn", 1.0f, [this] { DelayedCarSettingsModeDisplayOn(); });
}

void UIManager::PlaceSlider(const Ref<Slider>& slider, float min, float max, float value) {
    if (!slider) return;
    // The range comes before the value, so a stored value is not cut to the previous
    // car's range (and stored cut on confirm). A value that changes runs the handler.
    slider->minValue = min;
    slider->maxValue = max;
    slider->SetValue(value);
}

void UIManager::DelayedCarSettingsModeDisplayOn() { SetActive(CarSettingsMenu, true); }

void UIManager::SuspensionSliderValues(Slider& _slider) {
    Log::Debug("Slider Value Change: ", _slider.value);
    // The range is set again before the value is used, so the wheels and CurrentSuspensionValue
    // both receive what the slider holds after that.
    _slider.SetRange(SuspensionMinValue, SuspensionMaxValue);
    for (const Ref<WheelCollider>& wheel : CurrentCarWheels)
        if (wheel) wheel->suspensionDistance = _slider.value;
    // Nothing is saved while the slider moves; the value waits here until ConfirmSettings stores
    // it.
    CurrentSuspensionValue = _slider.value;
}

void UIManager::CamberSliderValues(Slider& _slider) {
    Log::Debug("Slider Value Change: ", _slider.value);
    _slider.SetRange(CamberMinValue, CamberMaxValue);
    ApplyCamber(_slider.value);
    CurrentCamberValue = _slider.value;
}

void UIManager::ApplyCamber(float camber) {
    for (const Ref<WheelCollider>& wheel : CurrentCarWheels) {
        if (!wheel) continue;
        // Suspension is written to the collider, but camber goes to the VehicleWheel on the same
        // object. WheelAlign is called after the new camber is in place, and wheels without that
        // component are skipped.
        if (auto* visual = wheel->GetComponent<VehicleWheel>()) {
            visual->camber = camber;
            visual->WheelAlign();
        }
    }
}

void UIManager::ConfirmSettings() {
    SetActive(CarSettingsMenu, false);
    isStartLerpingCarSettingsMode = false;
    BeginCameraMove(CameraOriginalObject);
    isStartLerpingCarSettingsModeReverse = true;
    // The profile keeps the values per car name, whereas the shared record holds one set without a
    // name, so it has to be rewritten whenever the values change.
    if (PlayerInventory* profile = Profile()) {
        profile->SetCarSettings(Setting::Suspension, CurrentCarName(), CurrentSuspensionValue);
        profile->SetCarSettings(Setting::Camber, CurrentCarName(), CurrentCamberValue);
    }
    if (SharedObject* record = SharedObject::Instance()) {
        record->CarSuspension = CurrentSuspensionValue;
        record->CarCamber = CurrentCamberValue;
    }
    Invoke("DelayedCarSettingsModeDisplayOff", 1.0f, [this] { DelayedCarSettingsModeDisplayOff(); });
}

void UIManager::DelayedCarSettingsModeDisplayOff() {
    SetCanRotate(true);
    ShowGarageInterface();
    // Both flags drop in the same call that turns orbiting back on, so MoveCameras no longer pulls
    // at a camera the player can turn.
    isStartLerpingCarSettingsMode = false;
    isStartLerpingCarSettingsModeReverse = false;
}

void UIManager::DelayedWheelAlign() {
    // A stored camber shows on the car at once; a stored suspension only once its slider
    // moves. Both go into the record for the drive.
    PlayerInventory* profile = Profile();
    const std::string carName = CurrentCarName();
    // A car with no stored camber keeps the wheels it has, rather than being forced to
    // CamberMinValue, which is only the fallback of the read below.
    if (profile && CurrentSelectedCar && profile->HasCarSettings(Setting::Camber, carName)) {
        float camber = profile->GetCarSettings(Setting::Camber, carName, CamberMinValue, CamberMaxValue, CamberMinValue);
        ApplyCamber(camber);
        CurrentCamberValue = camber;
    }
    if (SharedObject* record = SharedObject::Instance()) {
        record->CarSuspension = CurrentSuspensionValue;
        record->CarCamber = CurrentCamberValue;
    }
}

// ---------------------------------------------------------------- rims

void UIManager::RimsSettings() {
    SetCanRotate(false);
    HideGarageInterface();
    // Fetched anew on each opening; NextRim and PreviousRim look it up themselves only when it is
    // still missing.
    rimsHolder = GetComponent<RimsHolder>();
    isStartLerpingRimsSettingsModeReverse = false;
    BeginCameraMove(RimsSettingsCameraPos);
    isStartLerpingRimsSettingsMode = true;
    Invoke("DelayedRimsSettingsModeDisplayOn", 1.0f, [this] { DelayedRimsSettingsModeDisplayOn(); });
}

void UIManager::DelayedRimsSettingsModeDisplayOn() { SetActive(RimsSettingsMenu, true); }

void UIManager::NextRim() {
    if (!rimsHolder) rimsHolder = GetComponent<RimsHolder>();
    if (!rimsHolder || rimsHolder->Rims.empty()) return;
    ++CurrentRimIndex;
    // Stepping past the end wraps round: with four rims, index 3 becomes 4 and then 0. The empty
    // list was ruled out above, so index 0 exists.
    if (static_cast<std::size_t>(CurrentRimIndex) >= rimsHolder->Rims.size()) CurrentRimIndex = 0;
    AttachRims();
}

void UIManager::PreviousRim() {
    if (!rimsHolder) rimsHolder = GetComponent<RimsHolder>();
    if (!rimsHolder || rimsHolder->Rims.empty()) return;
    --CurrentRimIndex;
    // The index is signed so that it can drop below zero: with four rims, 0 becomes -1 and then 3.
    if (CurrentRimIndex < 0) CurrentRimIndex = static_cast<std::int32_t>(rimsHolder->Rims.size()) - 1;
    AttachRims();
}

// Swaps the rims on the car for copies of the template at CurrentRimIndex. Callers must make sure
// that rimsHolder is set and the index lies within Rims, as neither is tested here.
void UIManager::AttachRims() {
    // The old rims go first, so they do not pile up on the mounts. This also means that when the
    // test below fails, the car is left without the rims attached earlier.
    for (const Ref<GameObject>& rim : PreviousRims)
        if (rim) GetEngine().Destroy(*rim);
    PreviousRims.clear();
    GameObject* rimTemplate = rimsHolder->Rims[static_cast<std::size_t>(CurrentRimIndex)].Get();
    CarBodiesHolder* bodies = CurrentSelectedCar ? CurrentSelectedCar->GetComponent<CarBodiesHolder>() : nullptr;
    if (!rimTemplate || !bodies) {
        Log::Warning("UIManager: rims need a rim template and a car with CarBodiesHolder");
        return;
    }
    for (const Ref<GameObject>& mount : bodies->Wheels) {
        if (!mount) continue;
        GameObject& rim = GetEngine().Instantiate(*rimTemplate, mount.Get());
        // The copy is a child of the mount, so a zero offset and the identity rotation (glm takes
        // w first) put it exactly on the mount, whatever pose the template had.
        rim.GetTransform().SetLocalPosition(glm::vec3(0.0f));
        rim.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // Remembered so that the next call can destroy these copies.
        PreviousRims.emplace_back(rim);
    }
}

void UIManager::ConfirmRims() {
    SetActive(RimsSettingsMenu, false);
    isStartLerpingRimsSettingsMode = false;
    BeginCameraMove(CameraOriginalObject);
    isStartLerpingRimsSettingsModeReverse = true;
    // Rims are attached as the player steps through them, but the choice is stored only here: per
    // car in the profile, and as a single index in the shared record.
    if (PlayerInventory* profile = Profile()) profile->SetCarRims(CurrentCarName(), CurrentRimIndex);
    if (SharedObject* record = SharedObject::Instance()) record->CarRimsIndex = CurrentRimIndex;
    Invoke("DelayedRimsSettingsModeDisplayOff", 1.0f, [this] { DelayedRimsSettingsModeDisplayOff(); });
}

void UIManager::DelayedRimsSettingsModeDisplayOff() {
    SetCanRotate(true);
    ShowGarageInterface();
    isStartLerpingRimsSettingsMode = false;
    isStartLerpingRimsSettingsModeReverse = false;
}

// ---------------------------------------------------------------- interface and camera

void UIManager::HideGarageInterface() {
    SetActive(WorldCanvasObject, false);
    SetActive(BaseUI, false);
}

void UIManager::ShowGarageInterface() {
    SetActive(WorldCanvasObject, true);
    SetActive(BaseUI, true);
}

void UIManager::SetCanRotate(bool canRotate) const {
    Transform* camera = MainCamera();
    if (!camera) return;
    if (auto* listener = camera->GetGameObject().GetComponent<OrbitListener>()) listener->CanRotate = canRotate;
}

void UIManager::BeginCameraMove(const Ref<GameObject>& target) {
    // Every move restarts the timing the six moves share.
    startTime = Now();
    Transform* camera = MainCamera();
    // A missing camera or target gives length zero, which MoveCamera never divides by. The length
    // is measured once, from where the camera stands now, so call this before the move's flag is
    // set.
    journeyLength = camera && target ? glm::distance(camera->Position(), target->GetTransform().Position()) : 0.0f;
}

void UIManager::MoveCameras() {
    Transform* camera = MainCamera();
    if (!camera) return;
    // These tests are not exclusive: with two flags set the camera is pulled twice in one pass,
    // the later line last. That is why whatever starts a move clears the flag of its opposite.
    if (isStartLerping) MoveCamera(*camera, TVCameraPos);
    if (isStartLerpingReverse) MoveCamera(*camera, CameraOriginalObject);
    if (isStartLerpingCarSettingsMode) MoveCamera(*camera, CarSettingsCameraPos);
    if (isStartLerpingCarSettingsModeReverse) MoveCamera(*camera, CameraOriginalObject);
    if (isStartLerpingRimsSettingsMode) MoveCamera(*camera, RimsSettingsCameraPos);
    if (isStartLerpingRimsSettingsModeReverse) MoveCamera(*camera, CameraOriginalObject);
    if (isStartLerpingColorMode) MoveCamera(*camera, ColorCameraPos);
    if (isStartLerpingColorModeReverse) MoveCamera(*camera, CameraOriginalObject);
}

void UIManager::MoveCamera(Transform& camera, const Ref<GameObject>& target) {
    if (!target) return;
    // Each frame closes a share of what is left of the way, so the camera eases in. A
    // move that starts on its target has no length: it is there.
    float t = journeyLength > 0.0f ? (Now() - startTime) * CameraLerpingSpeed / journeyLength : 1.0f;
    // With a length of 10 and a speed of 2, t is 0.1 at time 0.5 and reaches 1 at time 5. Past
    // that it would keep growing, and mix would overshoot the goal without the clamp.
    t = std::clamp(t, 0.0f, 1.0f);
    const Transform& goal = target->GetTransform();
    glm::quat from = camera.Rotation();
    glm::quat to = goal.Rotation();
    // A quaternion and its negative are the same rotation. After the flip the dot product is not
    // negative, so the blend below cannot shrink to zero length.
    if (glm::dot(from, to) < 0.0f) to = -to; // the short way round
    camera.SetPosition(glm::mix(camera.Position(), goal.Position(), t));
    // Blending component by component leaves the result shorter than unit length, down to about
    // 0.71 halfway between quaternions with dot product 0, so it is normalised. Using the same t
    // as the position makes both arrive together.
    camera.SetRotation(glm::normalize(glm::quat(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                                                from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t)));
}

} // namespace vornask

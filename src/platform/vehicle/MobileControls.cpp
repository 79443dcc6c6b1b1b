/*
 * Works out the drive HUD afresh on each Update from the shared steering setting and the last
 * input device, keeping no state of its own about either. TouchControlsShown makes the one
 * decision that the arrows, wheel, pedals and hints follow. The button handlers at the end only
 * write the setting, so the widgets swap at the next Update.
 */
#include "platform/vehicle/MobileControls.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "platform/ui/text/ArabicShaper.h"
#include "platform/vehicle/ControlHints.h"
#include "platform/vehicle/VehicleSettings.h"

namespace vornask {
namespace {

// An unset or dead reference is skipped, so a scene may leave a group out. SetActive runs only on
// a real change, not every frame.
void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

} // namespace

bool MobileControls::TouchControlsShown() const {
    const Input* input = GetEngine().GetServices().Get<Input>();
    if (!input) return true;
    if (input->LastDevice() == InputDevice::Touch) return true;
    // With the gyro method chosen but no accelerometer, this is false, and the pedals come up only
    // after a touch.
    return *VehicleSettings::mobileController == VehicleSettings::MobileController::Gyro && input->HasAccelerometer();
}

void MobileControls::Update() {
    VehicleSettings::MobileController method = *VehicleSettings::mobileController;
    const bool touch = TouchControlsShown();
    Show(arrows, touch && method == VehicleSettings::MobileController::TouchScreen);
    Show(steeringWheel, touch && method == VehicleSettings::MobileController::SteeringWheel);
    Show(pedals, touch);
    Show(keyHints, !touch);
    Text* hints = keyHints ? keyHints->GetComponentInChildren<Text>(true) : nullptr;
    // The text may go stale while the touch controls show; the call that brings the hints back
    // also refreshes it.
    if (touch || !hints) return;
    const Input* input = GetEngine().GetServices().Get<Input>();
    // Before any input, a connected gamepad already counts as the device in use.
    const bool pad = input && (input->LastDevice() == InputDevice::Gamepad ||
                               (input->LastDevice() == InputDevice::None && input->GamepadConnected()));
    // Built once, the first time hints are needed, and reused for the rest of the process.
    static const std::string keyboardLine = ControlHints::Line(ControlHints::Keyboard());
    static const std::string padLine = ControlHints::Line(ControlHints::Gamepad());
    static const std::string keyboardArabic = ArabicShaper::Shape(ControlHints::ArabicLine(ControlHints::Keyboard()));
    static const std::string padArabic = ArabicShaper::Shape(ControlHints::ArabicLine(ControlHints::Gamepad()));
    const std::string& line = arabic ? (pad ? padArabic : keyboardArabic) : (pad ? padLine : keyboardLine);
    if (hints->text != line) hints->text = line;
    hints->displayOrder = arabic; // the shaper's line is in display order already
}

void MobileControls::changeControl() { VehicleSettings::mobileController = VehicleSettings::MobileController::SteeringWheel; }

void MobileControls::changeControlToArrow() { VehicleSettings::mobileController = VehicleSettings::MobileController::TouchScreen; }

} // namespace vornask

/*
 * Writes the gas pedal's pressing flag for the nitro button, and reads gasPressed on release to
 * decide whether to clear it.
 */
#include "drive/nosController.h"

#include "platform/core/Singleton.h"

namespace vornask {

void nosController::Start() { ReplaceSingleton(_instance, *this); }

void nosController::nosPressed() {
    if (VehicleButton* gas = gasBtn.Get()) gas->pressing = true;
}

void nosController::nosReleased() {
    VehicleButton* gas = gasBtn.Get();
    if (gas && !gas->gasPressed) gas->pressing = false;
}

} // namespace vornask

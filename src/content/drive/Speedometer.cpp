/*
 * Follows the score manager to the player's car and its controller each frame; if a link is
 * missing, the label keeps its last text.
 */
#include "content/drive/Speedometer.h"

#include <cmath>
#include <string>

#include "drive/ScoreManager.h"
#include "platform/vehicle/VehicleController.h"

namespace vornask {

void Speedometer::Update() {
    ScoreManager* scorer = ScoreManager::instance->Get();
    GameObject* car = scorer ? scorer->PlayerCar.Get() : nullptr;
    const VehicleController* controller = car ? car->GetComponent<VehicleController>() : nullptr;
    Text* text = label.Get();
    if (!controller || !text) return;
    // The sign is dropped before rounding, so -12.6 in reverse shows 13.
    int speed = static_cast<int>(std::lround(std::abs(controller->speed)));
    if (speed == mShown) return;
    mShown = speed;
    text->text = std::to_string(speed);
}

} // namespace vornask

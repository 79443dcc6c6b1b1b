/*
 * Switches the bot on or off for the player's car, found by tag on each call; the text in error is
 * written only when the call returns false.
 */
#include "platform/vehicle/BotControl.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/vehicle/AutoDriver.h"
#include "platform/vehicle/BotRoute.h"
#include "platform/vehicle/VehicleController.h"

namespace vornask {

bool BotControl::Set(Engine& engine, const std::string& playerTag, bool on, std::string& error) {
    GameObject* player = engine.FindWithTag(playerTag);
    VehicleController* car = player ? player->GetComponentInChildren<VehicleController>() : nullptr;
    if (!car) {
        error = "no active player car";
        return false;
    }
    // Succeeds even if the bot was not driving, since Disengage's result is ignored; no route is
    // needed here.
    if (!on) {
        AutoDriver::Disengage(*car);
        Log::Info("The bot hands the car back");
        return true;
    }
    BotRoute* route = engine.FindObjectOfType<BotRoute>();
    // A route with fewer than two points is refused like a missing one.
    if (!route || route->points.size() < 2) {
        error = "this scene has no bot route";
        return false;
    }
    AutoDriver::Engage(*car, route->Path());
    Log::Info("The bot drives ", player->Name());
    return true;
}

} // namespace vornask

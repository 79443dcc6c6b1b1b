#pragma once
// NitroDisplay: the drive's nitro on screen, part of MiniGameController. The nitro bar
// follows the player car's nitro (0..100 as 0..1). While the HUD's nitro button is held
// the nitro trails emit and the ambient light turns blue, as long as the bar is at least
// a fifth full (below it the grey light and still trails); letting go brings back the
// grey light and stops the trails.
namespace vornask {

class MiniGameController;
class VehicleController;

class NitroDisplay {
public:
    // The trails are the scene's objects tagged "trials", found once the car is spawned.
    static void FindTrails(MiniGameController& owner);
    void Update(MiniGameController& owner, const VehicleController* car);
    static void SetLook(MiniGameController& owner, bool on);

private:
    bool mWasRunning = false; // the nitro button was held last frame
};

} // namespace vornask

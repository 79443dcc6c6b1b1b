#pragma once
// DriveWreck: a wreck's way to the results, part of MiniGameController. The wrecked car
// shows its damaged body and leaves the player's hands; 3.5 s of game time later (the
// controller's delayed call "DelayedSaveMeOrResultPopup") the second-chance offer shows,
// or the results when the chance was used this drive. The offer's video paid, the car is
// whole and driven again and the chance is used. Hits of a car already wrecked change
// nothing: the offer and the results come once a wreck.
namespace vornask {

class Engine;
class MiniGameController;

class DriveWreck {
public:
    void Wreck(MiniGameController& owner);
    void OfferOrResults(MiniGameController& owner);
    // Asks for the offer's video. The chance is used up by the revive itself, so a
    // skipped or failed video leaves the offer open to try again.
    static void AskForVideo();
    void Revive(MiniGameController& owner);
    void ForgetSecondChance() { mSecondChanceUsed = false; } // a new drive's chance

private:
    static void SetPlayerCarIntact(Engine& engine, bool intact);

    bool mSecondChanceUsed = false;
    bool mWrecked = false; // from the wreck until the car is revived
};

} // namespace vornask

#pragma once
// DriveMenus: the drive's panels on their own canvas above the HUD, all hidden at the
// start: the pause menu (with the drift assist's Off, Low and High, drawn by a
// DriftAssistSetting on its own always-active object "DriftAssist", so the stored level
// applies from the drive's start; its texts in English or Arabic by the profile), the
// ghost car On or Off and the map North up or Turns with car (each a TwoWaySetting on its
// own always-active object, "GhostSetting" and "MapSetting", bound here), the
// second-chance offer, the result screen after a wreck and the finish panel with its
// "2x Coins" offer; and the loading screen on top of them. Every panel's texts are in
// English and Arabic (the profile's language shows), and each panel reads in order: it
// sets the run's layout direction from the profile, so in Arabic its rows and buttons are
// mirrored. It makes the widgets; DriveSceneBuilder binds the buttons.
namespace vornask {

class Button;
class DriftAssistSetting;
class GameObject;
class LoadScene;
class Scene;
class Text;
class Toggle;
class TwoWaySetting;

struct DriveMenus {
    GameObject* pauseMenu = nullptr;
    Button *resume = nullptr, *restart = nullptr, *garage = nullptr, *home = nullptr;
    Button *wheelSteering = nullptr, *arrowSteering = nullptr;
    Toggle* mute = nullptr;
    Button *assistOff = nullptr, *assistLow = nullptr, *assistHigh = nullptr;
    DriftAssistSetting* assist = nullptr;
    Button *ghostOn = nullptr, *ghostOff = nullptr, *mapNorth = nullptr, *mapTurning = nullptr;
    TwoWaySetting *ghost = nullptr, *mapTurns = nullptr;

    GameObject* saveMe = nullptr;
    Button *saveMeAccept = nullptr, *saveMeDecline = nullptr;

    GameObject* results = nullptr;
    Text *endingScore = nullptr, *endingCash = nullptr, *best = nullptr;
    Button *doubleCash = nullptr, *resultsRestart = nullptr, *resultsGarage = nullptr, *resultsHome = nullptr;

    GameObject* finish = nullptr;
    Text *finishTotal = nullptr, *finishCoins = nullptr, *failTotal = nullptr, *failCoins = nullptr;
    Button *twoCoins = nullptr, *finishContinue = nullptr, *finishRestart = nullptr;

    LoadScene* loading = nullptr;

    static DriveMenus Build(Scene& scene);

private:
    void Pause(GameObject& canvas);
    void SaveMe(GameObject& canvas);
    void Results(GameObject& canvas);
    void Finish(GameObject& canvas);
};

} // namespace vornask

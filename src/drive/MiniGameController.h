#pragma once
// MiniGameController: the drive scene's controller, around the driving itself: pause,
// the wreck (second-chance offer for a video, then the results), the conversion of the
// drive's total into cash and its doubling for a video, leaving the drive, the timed
// test drive of a locked car, the nitro bar and nitro lighting, and the music's pitch
// bend in slow motion. Its object also carries the drive's car list (CarsHolder).
//
// The component keeps the scene's fields and the game's entry points (buttons, rewards
// and the other drive components call them by these names) and pauses itself; the work
// is done by the collaborators it owns, each told which controller it serves:
// DriveWreck (wreck, offer, revive), DriveResults (cash, results screen, double cash),
// DriveExit (loading screen, garage, menu, restart), TestDriveClock (the countdown),
// NitroDisplay (bar, trails, light) and SlowMoMusic (the pitch bend). Their delayed
// calls are the controller's, under the game's names.
#include <cstdint>
#include <string>
#include <vector>

#include "drive/DriveResults.h"
#include "drive/DriveWreck.h"
#include "drive/NitroDisplay.h"
#include "drive/SlowMoMusic.h"
#include "drive/TestDriveClock.h"
#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleButton.h"
#include "platform/vehicle/VehicleController.h"

namespace vornask {

class MiniGameController : public Component {
    VORNASK_COMPONENT(MiniGameController, SaveMePopup, ResultScreen, EndingScoreText, EndingCashText, HScore,
                      EndingScore, EndingCash, DoubleCoinsButton, PauseMenu, pausebutton, LoadingCanvasObject, Scene,
                      vhc_cntrler, FillableNitro, trials, driftscript, timetext, MainMenuCanvas)
public:
    static inline RunStatic<Ref<MiniGameController>> _instance;
    static MiniGameController* Instance() { return _instance->Get(); }

    Ref<GameObject> SaveMePopup;  // the second-chance offer
    Ref<GameObject> ResultScreen;
    Ref<Text> EndingScoreText;
    Ref<Text> EndingCashText;
    Ref<Text> HScore;             // best score
    std::int32_t EndingScore = 0;
    std::int32_t EndingCash = 0;
    Ref<GameObject> DoubleCoinsButton;
    Ref<GameObject> PauseMenu;
    Ref<GameObject> pausebutton;
    Ref<GameObject> LoadingCanvasObject; // carries LoadScene
    std::string Scene;                   // the scene a restart loads
    Ref<VehicleButton> vhc_cntrler;      // the HUD's nitro button
    Ref<Image> FillableNitro;            // the nitro bar
    std::vector<Ref<GameObject>> trials; // nitro trail objects, found when the controller starts
    Ref<GameObject> driftscript;         // off for a test drive
    Ref<GameObject> timetext;            // the test drive's countdown
    Ref<GameObject> MainMenuCanvas;

    void Awake() override;
    void Start() override;
    void Update() override;

    void PlaySlowMoSoundEffect();

    void DisplayPauseMenu();
    void RemovePauseMenu();
    void OnPause();
    void OnResume();

    void GameOver();
    void SecondChance();
    void SecondChanceVideoSuccess();
    void FinalGameOver();
    void DoubleCoins();
    void DoubleCoinsSuccess();

    void ReturnToMainMenu();
    void ReturnToGarage();
    void RestartGame();

    // Turns every nitro trail's emission on or off and sets the matching ambient light.
    void SetNitroLook(bool on);

private:
    Ref<VehicleController> mPlayerCar; // found when the controller starts
    DriveWreck mWreck;
    DriveResults mResults;
    TestDriveClock mTestDrive;
    NitroDisplay mNitro;
    SlowMoMusic mMusic;
};

} // namespace vornask

#pragma once
// MiniGameController: the drive scene's controller, around the driving itself: pause,
// the wreck (second-chance offer for a video, then the results), the conversion of the
// drive's total into cash and its doubling for a video, leaving the drive, the timed
// test drive of a locked car, the nitro bar and nitro lighting, and the music's pitch
// bend in slow motion. Its object also carries the drive's car list (CarsHolder).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleButton.h"
#include "platform/vehicle/VehicleController.h"

namespace vornask {

class Scene;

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
    bool mCashDoubled = false; // the "DOUBLE CASH" reward has paid these results

    void BeginTestDrive();
    void second11();
    void DelayedSaveMeOrResultPopup();
    void ResetDriveValues();
    void ShowLoadingScreen(const std::string& target);
    void BendMusicPitch();
    void NitroLighting();
    void SetPlayerCarIntact(bool intact);

    bool isSecondChanceConsumed = false;
    bool wrecked = false;            // from GameOver until the car is revived
    bool nitroWasRunning = false;    // the nitro button was held last frame
    ::vornask::Scene* m_scene = nullptr;
    Ref<VehicleController> vhc;      // the player car's
    bool isSlowMoStart = false;
    bool isReturnFromSlowMoStart = false;
    std::int32_t timee = 60;         // seconds left in a test drive
};

} // namespace vornask

#pragma once
// UIManager: the garage controller. One car at a time stands on the stand; the player
// steps through the car list, buys cars with cash or videos, test-drives a locked one,
// customises the shown car and opens the TV to pick a track. Everything the garage shows
// about the car on the stand is decided afresh by the status check.
//
// Index (one header, the operations spread over four files by concern):
//   UIManager.cpp          single instance, start-up, Init, status check, switching,
//                          stat bars, option label, the per-frame step
//   UIManagerPurchase.cpp  cash labels, purchases with cash and videos, test drive, play
//                          (opening the TV view)
//   UIManagerCustomise.cpp paint colour and finish, running gear and its sliders, rims,
//                          the camera moves and their delayed calls
//   UIManagerMenus.cpp     music and sound, settings toggles, links, exit and back, cash
//                          grants, the fold-out group, the share button, the return from
//                          the TV
//
// Delayed calls: "SwitchFlasherReturn" and "stopcar" 0.3 s after a switch;
// "DelayedWheelAlign" 0.2 s after each status check; "DelayedCarSettingsModeDisplayOn/Off"
// and "DelayedRimsSettingsModeDisplayOn/Off" 1 s after a mode opens or is confirmed;
// "BaseUIDisplayOn" 1 s after leaving the TV, then "ReturnNormalLerping" 1.1 s later;
// "RewardShareCheckWithDelay" 5 s after a share that reached the clipboard.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drive/CarsHolder.h"
#include "garage/RimsHolder.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "settings/LanguageDependent.h"

namespace vornask {

class CarAttributes;
class PlayerInventory;
class Transform;

class UIManager : public Component, public LanguageDependent {
    VORNASK_COMPONENT(UIManager, carHolderScript, CurrentIndex, CurrentSelectedCar, CarHolderPos, SwitchFlasher,
                      testbutton, PurchaseOptionsHolder, PlayButton, VideoButton, NotEnoughCashPopup, LockImage,
                      LockedObjects, CoinsPriceText, VideosPriceText, CurrentCashText, MyCash, StoreCash,
                      RewardPanelCashText, OrTextEnglish, OrTextArabic, SpeedLineFiller, HealthLineFiller,
                      SpeedBoxFiller, HealthBoxFiller, StoreSpeedFiller, StoreHealthFiller, MaxHealth, MaxSpeed,
                      FillingLineSpeed, FillingBoxSpeed, GarageTopScoreText, MusicImage, SoundsImage, MusicOn,
                      MusicOff, SoundOn, SoundOff, SettingsToggleEffects, SlowMoToggleEffect,
                      PostProcessorEffectObject, ColorPicker, CurrentCarWheels, SuspensionMinValue,
                      SuspensionMaxValue, DefaultSuspensionValue, CamberMinValue, CamberMaxValue, LoadingScreen,
                      CanvasMainmenu, BaseUI, WorldCanvasObject, ColorMaterials, ColorMaterialsSelection,
                      CarSettingsMenu, CarSettingsCameraPos, SuspensionSlider, CamberSlider, RimsSettingsMenu,
                      RimsSettingsCameraPos, rimsHolder, PreviousRims, CameraOriginalObject, TVCameraPos,
                      CameraLerpingSpeed, isStartLerping, isStartLerpingReverse, isStartLerpingCarSettingsMode,
                      isStartLerpingCarSettingsModeReverse, isStartLerpingRimsSettingsMode,
                      isStartLerpingRimsSettingsModeReverse, ColorCameraPos, isStartLerpingColorMode,
                      isStartLerpingColorModeReverse, TVUI, LeaderboardButtonObject, OtherLines, rateUsLink,
                      moreGamesLink)
public:
    static UIManager* Instance() { return _instance->Get(); }

    static constexpr const char* kCarVideoReward = "Car_Video"; // one video of a purchase paid in videos
    static constexpr std::int32_t kFreeCoins = 10000;  // freeCOinByAD
    static constexpr std::int32_t kFreeCoins2 = 20000; // freeCOinByAD2
    static constexpr float kShareRewardDelay = 5.0f;   // seconds from a share to its reward

    // ---- tuning (scene data)
    float MaxHealth = 25.0f;         // health points of a full health bar
    float MaxSpeed = 260.0f;         // km/h of a full speed bar
    float FillingLineSpeed = 2.0f;   // fill a second
    float FillingBoxSpeed = 2.0f;    // fill a second
    float CameraLerpingSpeed = 0.5f; // speed factor of the camera moves
    std::string rateUsLink;          // this game's store page
    std::string moreGamesLink;       // the maker's page of games

    // ---- the car list and the car on the stand
    Ref<CarsHolder> carHolderScript; // found on this object by Init
    std::int32_t CurrentIndex = 0;
    Ref<GameObject> CurrentSelectedCar;
    Ref<GameObject> CarHolderPos;    // the stand
    std::vector<Ref<WheelCollider>> CurrentCarWheels;
    float SuspensionMinValue = 0.0f; // the shown car's ranges, copied at each status check
    float SuspensionMaxValue = 0.0f;
    float DefaultSuspensionValue = 0.0f;
    float CamberMinValue = 0.0f;
    float CamberMaxValue = 0.0f;

    // ---- car selection and purchase
    Ref<GameObject> SwitchFlasher;
    Ref<GameObject> testbutton;
    Ref<GameObject> PurchaseOptionsHolder;
    Ref<GameObject> PlayButton;
    Ref<GameObject> VideoButton;
    Ref<GameObject> NotEnoughCashPopup;
    Ref<Image> LockImage;
    std::vector<Ref<GameObject>> LockedObjects; // shown while the car is owned
    Ref<Text> CoinsPriceText;
    Ref<Text> VideosPriceText;
    Ref<Text> CurrentCashText;
    Ref<Text> MyCash;
    Ref<Text> StoreCash;
    Ref<Text> RewardPanelCashText;
    Ref<Text> OrTextEnglish;
    Ref<Text> OrTextArabic;
    Ref<Image> SpeedLineFiller;
    Ref<Image> HealthLineFiller;
    Ref<Image> SpeedBoxFiller;
    Ref<Image> HealthBoxFiller;
    Ref<Image> StoreSpeedFiller;
    Ref<Image> StoreHealthFiller;
    std::vector<Ref<Text>> GarageTopScoreText;
    Ref<GameObject> LoadingScreen;
    Ref<GameObject> CanvasMainmenu;

    // ---- menus
    Ref<Image> MusicImage;
    Ref<Image> SoundsImage;
    std::string MusicOn, MusicOff, SoundOn, SoundOff; // sprite names
    Ref<Toggle> SettingsToggleEffects;
    Ref<Toggle> SlowMoToggleEffect;
    Ref<GameObject> PostProcessorEffectObject;
    Ref<GameObject> LeaderboardButtonObject;
    std::vector<Ref<GameObject>> OtherLines; // the fold-out buttons

    // ---- customisation
    Ref<GameObject> BaseUI;
    Ref<GameObject> WorldCanvasObject;
    Ref<GameObject> ColorPicker;
    // The camera pose beside the paint panel; under the orbit pivot, so a drag still turns it.
    Ref<GameObject> ColorCameraPos;
    std::vector<std::shared_ptr<Material>> ColorMaterials; // finish presets: _Metallic, _Glossiness
    std::vector<Ref<GameObject>> ColorMaterialsSelection;
    Ref<GameObject> CarSettingsMenu;
    Ref<GameObject> CarSettingsCameraPos;
    Ref<Slider> SuspensionSlider;
    Ref<Slider> CamberSlider;
    Ref<GameObject> RimsSettingsMenu;
    Ref<GameObject> RimsSettingsCameraPos;
    Ref<RimsHolder> rimsHolder; // found on this object when the rims mode opens
    std::vector<Ref<GameObject>> PreviousRims;

    // ---- camera moves and the TV
    Ref<GameObject> CameraOriginalObject;
    Ref<GameObject> TVCameraPos;
    std::vector<Ref<GameObject>> TVUI;
    bool isStartLerping = false;
    bool isStartLerpingReverse = false;
    bool isStartLerpingCarSettingsMode = false;
    bool isStartLerpingCarSettingsModeReverse = false;
    bool isStartLerpingRimsSettingsMode = false;
    bool isStartLerpingRimsSettingsModeReverse = false;
    bool isStartLerpingColorMode = false;
    bool isStartLerpingColorModeReverse = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Car selection and purchase.
    void Init();
    void SwitchRightSelection();
    void SwitchLeftSelection();
    void stopcar();
    void GetCash();
    void UpdateCash(std::int32_t value);
    void PurchaseWithCoins();
    void PurchaseWithVideos();
    void PurchaseWithVideosSuccess();
    void testdrive();
    void testdrive1();
    void PlaySelectButton();
    void SpecsAnimations();
    void CheckOrText() override;

    // Customisation.
    void ColorSelection();
    void ConfirmColor();
    void ColorChanged(const Color& _selectedColor);
    void ChangeMaterial(std::int32_t _index);
    void CarSettingsMode();
    void ConfirmSettings();
    void SuspensionSliderValues(Slider& _slider);
    void CamberSliderValues(Slider& _slider);
    void RimsSettings();
    void NextRim();
    void PreviousRim();
    void ConfirmRims();

    // The TV.
    void ReturnFromTVToSelection();

    // Menus.
    void MusicButtonToggle();
    void SoundsButtonToggle();
    void PostProcessorEffectsToggle();
    void SlowMotionToggle();
    void LeaderboardButton();
    void ShareButtonForCash();
    void RateUS();
    void MoreGames();
    void Exit();
    void Back();
    void OtherButton();
    void RevereseOtherButtons();
    void freeCOinByAD();
    void freeCOinByAD2();

    // Index of the rim design on the car (the rims panel names it).
    std::int32_t RimIndex() const { return CurrentRimIndex; }

private:
    static inline RunStatic<Ref<UIManager>> _instance;

    // Status check and switching.
    void CheckCarStatus();
    void ShowOwned();
    void ShowLocked(const CarAttributes& attributes);
    void AimStatBars(const CarAttributes& attributes);
    void RestoreLooks(const CarAttributes& attributes, PlayerInventory& profile);
    void ReadRunningGear(const CarAttributes& attributes, PlayerInventory& profile);
    void SwitchTo(std::int32_t index);
    GameObject* SpawnCar();
    void SwitchFlasherReturn();
    void AdvanceStatBars(float dt);

    // Customisation and camera moves.
    void DelayedWheelAlign();
    void DelayedCarSettingsModeDisplayOn();
    void DelayedCarSettingsModeDisplayOff();
    void DelayedRimsSettingsModeDisplayOn();
    void DelayedRimsSettingsModeDisplayOff();
    void ApplyCamber(float camber);
    static void PlaceSlider(const Ref<Slider>& slider, float min, float max, float value);
    void AttachRims();
    void BeginCameraMove(const Ref<GameObject>& target);
    void MoveCameras();
    void MoveCamera(Transform& camera, const Ref<GameObject>& target);
    void HideGarageInterface();
    void ShowGarageInterface();

    // TV and menus.
    void TvUIDisplayOff();
    void BaseUIDisplayOn();
    void ReturnNormalLerping();
    void ToggleMusic(bool _setMusic);
    void ToggleSounds(bool _setSounds);
    void GrantCash(std::int32_t amount);
    void RewardShareCheckWithDelay();
    void OpenLink(const std::string& link);
    void LoadThroughLoadingScreen(const std::string& sceneName);

    // Shared helpers.
    PlayerInventory* Profile() const;
    CarAttributes* CurrentAttributes() const;
    std::string CurrentCarName() const;
    std::size_t CarCount() const;
    float Now() const;
    Transform* MainCamera() const;
    void SetCanRotate(bool canRotate) const;
    void SetCashLabel(const Ref<Text>& label, std::int32_t cash) const;
    static void SetActive(const Ref<GameObject>& object, bool active);
    static void SetAll(const std::vector<Ref<GameObject>>& objects, bool active);
    static void SetFill(const Ref<Image>& image, float amount);
    static float Fill(const Ref<Image>& image);

    // Stat bars.
    bool StartLineFilling = false;
    bool StartBoxFilling = false;
    bool StartFillingSpeed = false;
    bool StartFillingHealth = false;
    float TargetHealthFillAmount = 0.0f;
    float TargetSpeedFillAmount = 0.0f;
    // The shown car's running gear as chosen.
    float CurrentSuspensionValue = 0.0f; // metres
    float CurrentCamberValue = 0.0f;     // degrees
    std::int32_t CurrentRimIndex = 0;
    // Camera moves: all six share these two.
    float startTime = 0.0f;     // game seconds
    float journeyLength = 0.0f; // metres
    bool isReverese = false;    // the fold-out group is out ("Normal")
};

} // namespace vornask

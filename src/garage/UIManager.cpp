// UIManager: single instance, start-up, Init, status check, switching, stat bars, option
// label and the per-frame step. (The index of the other files is in UIManager.h.)
#include "garage/UIManager.h"

#include <algorithm>
#include <string>

#include "drive/CarsHolder.h"
#include "flow/PlayerInventory.h"
#include "flow/PostProcessorShared.h"
#include "flow/SharedObject.h"
#include "garage/CarAttributes.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle/VehicleController.h"

namespace vornask {

void UIManager::Awake() { ClaimSingleton(_instance, *this); }

void UIManager::Start() {
    PrefStore* prefs = GetEngine().GetServices().Get<PrefStore>();
    // "sound" is read before the first start writes it, so that start runs silent.
    if (prefs && prefs->GetInt("sound") == 0) AudioListener::volume = 0.0f;
    GetEngine().GetTime().SetTimeScale(1.0f);
    if (prefs && prefs->GetInt("firsttime") != 1) {
        prefs->SetInt("firsttime", 1);
        prefs->SetInt("sound", 1);
    }
    // Back from a drive: straight to the garage, past the main menu.
    if (prefs && prefs->GetInt("goTogarage") == 1) SetActive(CanvasMainmenu, false);
    Init();
}

void UIManager::Init() {
    carHolderScript = GetComponent<CarsHolder>();
    PlayerInventory* profile = Profile();
    CurrentIndex = profile ? profile->GetLastSelectedCar() : 0;
    if (CurrentIndex < 0 || static_cast<std::size_t>(CurrentIndex) >= CarCount()) {
        // A stored index outside this car list (a shorter list than before): the first car.
        if (CarCount() > 0) Log::Warning("UIManager: last selected car ", CurrentIndex, " is not in the car list");
        CurrentIndex = 0;
    }
    if (GameObject* old = CurrentSelectedCar.Get()) GetEngine().Destroy(*old); // Init run again
    if (GameObject* car = SpawnCar()) {
        // The first car keeps its controller and physics and settles on its wheels; its
        // sounds are off, and the keys that move through the menus do not drive it.
        if (GameObject* sounds = car->FindChild("All Audio Sources")) sounds->SetActive(false);
        if (auto* controller = car->GetComponent<VehicleController>()) controller->canControl = false;
    }
    CheckCarStatus();
    GetCash();

    bool musicOn = profile && profile->GetMusicPrefs() == 1;
    if (MusicImage) MusicImage->sprite = musicOn ? MusicOn : MusicOff;
    ToggleMusic(!musicOn);
    bool soundsOn = profile && profile->GetSoundsPrefs() == 1;
    if (SoundsImage) SoundsImage->sprite = soundsOn ? SoundOn : SoundOff;
    ToggleSounds(!soundsOn);

    std::string best = std::to_string(profile ? profile->GetHeighestScore() : 0);
    for (const Ref<Text>& label : GarageTopScoreText)
        if (label) label->text = best;

    // Restoring saved states: the toggles' handlers must not run (they would flip the
    // effects object and store the flipped state).
    bool hdOn = profile && profile->GetHDMode() == 1;
    if (SettingsToggleEffects) SettingsToggleEffects->SetIsOnWithoutNotify(hdOn);
    if (SlowMoToggleEffect) SlowMoToggleEffect->SetIsOnWithoutNotify(profile && profile->GetSlowMo() == 1);
    SpecsAnimations();
    if (PostProcessorShared* effects = PostProcessorShared::Instance()) {
        PostProcessorEffectObject = &effects->GetGameObject();
        // The effects follow the stored choice, so the toggle and the effects agree.
        PostProcessorEffectObject->SetActive(hdOn);
    }
}

// ---------------------------------------------------------------- status check

void UIManager::CheckCarStatus() {
    CarAttributes* attributes = CurrentAttributes();
    PlayerInventory* profile = Profile();
    if (!attributes || !profile) {
        Log::Warning("UIManager: no car with CarAttributes on the stand, or no profile");
        return;
    }
    const std::string carName = CurrentCarName();
    if (profile->IsCarBought(carName) || attributes->UnlockedByDefault) ShowOwned();
    else ShowLocked(*attributes);

    profile->CurrentHealthPoints = attributes->HealthPoints;
    profile->SetLastSelectedCar(CurrentIndex);
    SetFill(StoreHealthFiller, 0.0f);
    SetFill(StoreSpeedFiller, 0.0f);
    AimStatBars(*attributes);
    if (attributes->BodyMaterial) {
        glm::vec4 paint = attributes->BodyMaterial->Color();
        profile->CurrentHUDColor = Color{paint.r, paint.g, paint.b, paint.a};
    }
    if (SharedObject* record = SharedObject::Instance()) record->CarIndex = CurrentIndex;

    RestoreLooks(*attributes, *profile);
    ReadRunningGear(*attributes, *profile);
    Invoke("DelayedWheelAlign", 0.2f, [this] { DelayedWheelAlign(); });
}

// The stored paint and finish go back on the car (both store them again).
void UIManager::RestoreLooks(const CarAttributes& attributes, PlayerInventory& profile) {
    const std::string carName = CurrentCarName();
    if (!attributes.CanCustomizeColor) SetActive(ColorPicker, false);
    else if (profile.IsColorApplied(carName)) ColorChanged(profile.GetColor(carName));
    if (profile.IsMaterialSaved(carName)) ChangeMaterial(profile.GetColorMaterial(carName));
}

// The car's wheels, slider ranges and suspension as chosen; nothing goes on the wheels
// here (the stored camber does 0.2 s later).
void UIManager::ReadRunningGear(const CarAttributes& attributes, PlayerInventory& profile) {
    CurrentCarWheels.clear();
    for (WheelCollider* wheel : CurrentSelectedCar->GetComponentsInChildren<WheelCollider>(true))
        CurrentCarWheels.emplace_back(wheel);
    SuspensionMinValue = attributes.MinSuspensionValue;
    SuspensionMaxValue = attributes.MaxSuspensionValue;
    DefaultSuspensionValue = attributes.DefaultSuspensionValue;
    CamberMinValue = attributes.MinCamberValue;
    CamberMaxValue = attributes.MaxCamberValue;
    using Setting = PlayerInventory::CarSettings;
    const std::string carName = CurrentCarName();
    CurrentSuspensionValue = profile.GetCarSettings(Setting::Suspension, carName, SuspensionMinValue, SuspensionMaxValue,
                                                    DefaultSuspensionValue);
}

void UIManager::ShowOwned() {
    if (CoinsPriceText) CoinsPriceText->text = "0";
    SetActive(testbutton, false);
    SetActive(PurchaseOptionsHolder, false);
    SetActive(PlayButton, true);
    if (LockImage) LockImage->SetEnabled(false);
    SetAll(LockedObjects, true);
}

void UIManager::ShowLocked(const CarAttributes& attributes) {
    SetActive(testbutton, true);
    SetAll(LockedObjects, false);
    if (LockImage) LockImage->SetEnabled(true);
    bool byVideos = !attributes.CanPurchaseWithShare && attributes.VideosPrice > 0;
    SetActive(VideoButton, byVideos);
    if (CoinsPriceText) CoinsPriceText->text = std::to_string(attributes.CoinsPrice);
    PlayerInventory* profile = Profile();
    if (byVideos && profile && VideosPriceText)
        VideosPriceText->text = std::to_string(profile->GetRemainCarVideos(CurrentCarName(), attributes.VideosPrice));
    SetActive(PurchaseOptionsHolder, true);
    SetActive(PlayButton, false);
    CheckOrText();
}

namespace {
// A value's share of a bar's full scale, as the bars were tuned: 1 / (full / value) in
// 32-bit floats. A zero value is an empty bar, a zero full scale a full one.
float BarShare(float value, float fullScale) {
    if (value == 0.0f) return 0.0f;
    if (fullScale == 0.0f) return 1.0f;
    return 1.0f / (fullScale / value);
}
} // namespace

void UIManager::AimStatBars(const CarAttributes& attributes) {
    TargetHealthFillAmount = BarShare(static_cast<float>(attributes.HealthPoints), MaxHealth);
    const VehicleController* controller = CurrentSelectedCar->GetComponent<VehicleController>();
    TargetSpeedFillAmount = BarShare(controller ? controller->maxspeed : 0.0f, MaxSpeed);
    StartFillingSpeed = true;
    StartFillingHealth = true;
}

// ---------------------------------------------------------------- switching

void UIManager::SwitchRightSelection() {
    if (CarCount() == 0) return;
    std::int32_t next = CurrentIndex + 1;
    SwitchTo(static_cast<std::size_t>(next) >= CarCount() ? 0 : next);
}

void UIManager::SwitchLeftSelection() {
    if (CarCount() == 0) return;
    std::int32_t previous = CurrentIndex - 1;
    SwitchTo(previous < 0 ? static_cast<std::int32_t>(CarCount()) - 1 : previous);
}

void UIManager::SwitchTo(std::int32_t index) {
    CurrentIndex = index;
    if (GameObject* old = CurrentSelectedCar.Get()) GetEngine().Destroy(*old);
    SetActive(SwitchFlasher, true);
    Invoke("SwitchFlasherReturn", 0.3f, [this] { SwitchFlasherReturn(); });
    if (GameObject* car = SpawnCar()) {
        // A switched-in car stands still: no controller, and kinematic 0.3 s later.
        if (auto* controller = car->GetComponent<VehicleController>()) controller->SetEnabled(false);
    }
    SpecsAnimations();
    CheckCarStatus();
    Invoke("stopcar", 0.3f, [this] { stopcar(); });
}

GameObject* UIManager::SpawnCar() {
    CurrentSelectedCar = nullptr;
    if (static_cast<std::size_t>(CurrentIndex) >= CarCount()) return nullptr;
    GameObject* source = carHolderScript->cars[static_cast<std::size_t>(CurrentIndex)].Get();
    if (!source) {
        Log::Warning("UIManager: car ", CurrentIndex, " of the car list is missing");
        return nullptr;
    }
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    if (CarHolderPos) {
        position = CarHolderPos->GetTransform().Position();
        rotation = CarHolderPos->GetTransform().Rotation();
    }
    GameObject& copy = GetEngine().Instantiate(*source, position, rotation);
    // The showroom's views are close-ups: the wheels keep their close detail at any distance.
    for (MeshRenderer* renderer : copy.GetComponentsInChildren<MeshRenderer>(true)) renderer->farDistance = 0.0f;
    CurrentSelectedCar = &copy;
    return &copy;
}

void UIManager::SwitchFlasherReturn() { SetActive(SwitchFlasher, false); }

void UIManager::stopcar() {
    if (!CurrentSelectedCar) return;
    if (auto* body = CurrentSelectedCar->GetComponent<Rigidbody>()) body->isKinematic = true;
}

// ---------------------------------------------------------------- stat bars

void UIManager::SpecsAnimations() {
    SetFill(SpeedBoxFiller, 0.0f);
    SetFill(SpeedLineFiller, 0.0f);
    SetFill(HealthBoxFiller, 0.0f);
    SetFill(HealthLineFiller, 0.0f);
    StartLineFilling = true;
}

void UIManager::AdvanceStatBars(float dt) {
    // The lines fill first, then the boxes; the health bar ends each stage.
    if (StartLineFilling) {
        SetFill(SpeedLineFiller, Fill(SpeedLineFiller) + FillingLineSpeed * dt);
        SetFill(HealthLineFiller, Fill(HealthLineFiller) + FillingLineSpeed * dt);
        if (!HealthLineFiller || Fill(HealthLineFiller) >= 1.0f) {
            StartLineFilling = false;
            StartBoxFilling = true;
        }
    }
    if (StartBoxFilling) {
        SetFill(SpeedBoxFiller, Fill(SpeedBoxFiller) + FillingBoxSpeed * dt);
        SetFill(HealthBoxFiller, Fill(HealthBoxFiller) + FillingBoxSpeed * dt);
        if (!HealthBoxFiller || Fill(HealthBoxFiller) >= 1.0f) {
            StartLineFilling = false;
            StartBoxFilling = false;
        }
    }
    // The stat bars proper use the box rate; a bar that is full stops too.
    if (StartFillingSpeed) {
        SetFill(StoreSpeedFiller, Fill(StoreSpeedFiller) + FillingBoxSpeed * dt);
        float fill = Fill(StoreSpeedFiller);
        if (!StoreSpeedFiller || fill >= TargetSpeedFillAmount || fill >= 1.0f) StartFillingSpeed = false;
    }
    if (StartFillingHealth) {
        SetFill(StoreHealthFiller, Fill(StoreHealthFiller) + FillingBoxSpeed * dt);
        float fill = Fill(StoreHealthFiller);
        if (!StoreHealthFiller || fill >= TargetHealthFillAmount || fill >= 1.0f) StartFillingHealth = false;
    }
}

void UIManager::Update() {
    AdvanceStatBars(GetEngine().GetTime().DeltaTime());
    MoveCameras();
}

// ---------------------------------------------------------------- option label

void UIManager::CheckOrText() {
    PlayerInventory* profile = Profile();
    if (!profile) return;
    std::int32_t language = profile->GetLanguageSelected();
    if (language != 0 && language != 1) return; // other values leave both labels as they are
    if (OrTextArabic) OrTextArabic->GetGameObject().SetActive(language == 0);
    if (OrTextEnglish) OrTextEnglish->GetGameObject().SetActive(language == 1);
}

// ---------------------------------------------------------------- shared helpers

PlayerInventory* UIManager::Profile() const {
    PlayerInventory* profile = PlayerInventory::Instance();
    if (!profile) Log::Warning("UIManager: no profile in this run");
    return profile;
}

CarAttributes* UIManager::CurrentAttributes() const {
    return CurrentSelectedCar ? CurrentSelectedCar->GetComponent<CarAttributes>() : nullptr;
}

std::string UIManager::CurrentCarName() const { return CurrentSelectedCar ? CurrentSelectedCar->Name() : ""; }

std::size_t UIManager::CarCount() const { return carHolderScript ? carHolderScript->cars.size() : 0; }

float UIManager::Now() const { return static_cast<float>(GetEngine().GetTime().GameTime()); }

Transform* UIManager::MainCamera() const {
    Camera* camera = Camera::Main(GetEngine());
    return camera ? &camera->GetTransform() : nullptr;
}

void UIManager::SetCashLabel(const Ref<Text>& label, std::int32_t cash) const {
    if (label) label->text = std::to_string(cash);
}

void UIManager::SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void UIManager::SetAll(const std::vector<Ref<GameObject>>& objects, bool active) {
    for (const Ref<GameObject>& object : objects) SetActive(object, active);
}

void UIManager::SetFill(const Ref<Image>& image, float amount) {
    if (image) image->SetFillAmount(amount);
}

float UIManager::Fill(const Ref<Image>& image) { return image ? image->fillAmount : 0.0f; }

} // namespace vornask

/*
 * Builds a whole garage scene in code for the garage tests and gives them short ways to read it.
 * SetUp makes the finish presets and the objects that outlive a scene, but not the scene itself: a
 * test may first change cars or rimCount and then calls Build, which makes the cars, the camera
 * and the controller in that order. Relaunch starts the game afresh and rebuilds from the same
 * setups. The builders keep pointers to what they made, and the readings at the end go through
 * those pointers and the two singletons.
 */
#include "GarageFixture.h"

#include <algorithm>

#include "drive/CarBodiesHolder.h"
#include "drive/CarsHolder.h"
#include "flow/PlayerInventory.h"
#include "flow/PostProcessorShared.h"
#include "flow/SharedObject.h"
#include "garage/CarAttributes.h"
#include "garage/MouseOrbitImproved.h"
#include "garage/NOTENOUGH.h"
#include "garage/OrbitListener.h"
#include "garage/RimsHolder.h"
#include "garage/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/input/InputFrameSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleWheel.h"
#include "rewards/AdCalls.h"
#include "settings/MusicPlayers.h"

namespace vornask::test {

void GarageFixture::SetUp() {
    FlowFixture::SetUp();
    // Finish presets: matte, gloss, metallic, pearl.
    const float presets[4][2] = {{0.0f, 0.1f}, {0.0f, 0.9f}, {1.0f, 0.7f}, {0.4f, 0.8f}};
    // The place in this list is the index that ChangeMaterial takes and the profile stores. It is
    // filled here and not in Build, since Relaunch calls Build again and would double it.
    for (const auto& p : presets) {
        auto finish = Material::Make();
        finish->SetFloat("_Metallic", p[0]);
        finish->SetFloat("_Glossiness", p[1]);
        finishes.push_back(finish);
    }
    BuildSurvivors();
}

void GarageFixture::Relaunch() {
    Restart();
    // Pointer() registers an input only while mInput is empty, so it is cleared for the next call
    // to register one with the relaunched game.
    mInput.reset();
    BuildSurvivors();
    Build();
}

// The order matters: BuildController hands the controller the templates that BuildCars has just
// listed.
void GarageFixture::Build() {
    BuildCars();
    BuildCamera();
    BuildController();
}

// Made once per launch and before the scene, so a test can write to Profile() before it calls
// Build.
void GarageFixture::BuildSurvivors() {
    E().CreateObject("PlayerInventory").AddComponent<PlayerInventory>();
    E().CreateObject("SharedObject").AddComponent<SharedObject>();
    E().CreateObject("PostProcessing").AddComponent<PostProcessorShared>();
    ads = &E().CreateObject("AdCalls").AddComponent<AdCalls>();
    GameObject& music = E().CreateObject("Music");
    music.AddComponent<AudioSource>().playOnAwake = false;
    music.AddComponent<MusicPlayers>();
}

void GarageFixture::BuildCars() {
    // A relaunch builds the cars again; without clearing, index 0 would still mean the first
    // launch's car, and the controller would be given the old templates too.
    templates.clear();
    bodyMaterials.clear();
    damagedMaterials.clear();
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const CarSetup& setup = cars[i];
        // Templates are cloned onto the stand, where the first car is called Car_0(Clone); that
        // name is the key the profile stores its settings under.
        GameObject& car = E().CreateTemplate("Car_" + std::to_string(i));
        templates.push_back(&car);
        auto& attributes = car.AddComponent<CarAttributes>();
        attributes.CoinsPrice = setup.price;
        attributes.HealthPoints = setup.health;
        attributes.UnlockedByDefault = setup.unlockedByDefault;
        attributes.CanPurchaseWithShare = setup.canPurchaseWithShare;
        attributes.VideosPrice = setup.videos;
        attributes.CanCustomizeColor = setup.canCustomizeColor;
        attributes.MinSuspensionValue = setup.minSuspension;
        attributes.MaxSuspensionValue = setup.maxSuspension;
        attributes.DefaultSuspensionValue = setup.defaultSuspension;
        attributes.MinCamberValue = setup.minCamber;
        attributes.MaxCamberValue = setup.maxCamber;
        attributes.BodyMaterial = Material::Standard({0.8f, 0.8f, 0.8f, 1.0f});
        attributes.BodyDestroyedMaterial = Material::Standard({0.3f, 0.3f, 0.3f, 1.0f});
        // The same material the car carries, not a second one, so a test sees the car's paint here
        // and can also change it before the first step.
        bodyMaterials.push_back(attributes.BodyMaterial);
        damagedMaterials.push_back(attributes.BodyDestroyedMaterial);
        car.AddComponent<Rigidbody>().mass = 1200.0f;
        car.AddComponent<VehicleController>().maxspeed = setup.maxSpeed;
        auto& bodies = car.AddComponent<CarBodiesHolder>();
        car.CreateChild("All Audio Sources");
        // A corner gets two objects. The collider sits on the Wheel_ object, while
        // CarBodiesHolder::Wheels lists the Mount_ objects, which are where the rims are hung.
        for (const char* corner : {"FL", "FR", "RL", "RR"}) {
            GameObject& wheel = car.CreateChild(std::string("Wheel_") + corner);
            wheel.AddComponent<WheelCollider>();
            wheel.AddComponent<VehicleWheel>();
            bodies.Wheels.emplace_back(car.CreateChild(std::string("Mount_") + corner));
        }
    }
}

void GarageFixture::BuildCamera() {
    camera = &E().CreateObject("Main Camera");
    camera->SetTag(Camera::kMainCameraTag);
    camera->AddComponent<Camera>();
    camera->AddComponent<OrbitListener>();
    camera->AddComponent<MouseOrbitImproved>();
    // The same position as the CameraOriginal pose in BuildController, so the camera starts where
    // the settings modes bring it back to.
    camera->GetTransform().SetPosition({0.0f, 1.5f, -6.0f});
}

namespace {

GameObject& Child(GameObject& parent, const std::string& name, bool active = true) {
    GameObject& child = parent.CreateChild(name);
    child.SetActive(active);
    return child;
}

Text& Label(GameObject& parent, const std::string& name) { return Child(parent, name).AddComponent<Text>(); }
Image& Picture(GameObject& parent, const std::string& name) { return Child(parent, name).AddComponent<Image>(); }

GameObject& Pose(GameObject& parent, const std::string& name, glm::vec3 position, glm::vec3 euler) {
    GameObject& pose = Child(parent, name);
    pose.GetTransform().SetPosition(position);
    pose.GetTransform().SetEulerAngles(euler);
    return pose;
}

} // namespace

// The interface parts are direct children of Garage with fixed names, and tests find them by those
// names, so a rename here has to be made in the tests too.
void GarageFixture::BuildController() {
    GameObject& root = E().CreateObject("Garage");
    auto& holder = root.AddComponent<CarsHolder>();
    for (GameObject* car : templates) holder.cars.emplace_back(car);
    auto& rims = root.AddComponent<RimsHolder>();
    // With rimCount at 0 the holder is still there and its list is empty. The templates come out
    // as Rim_0(Clone) and so on when mounted.
    for (int i = 0; i < rimCount; ++i) rims.Rims.emplace_back(E().CreateTemplate("Rim_" + std::to_string(i)));
    garage = &root.AddComponent<UIManager>();
    UIManager& g = *garage;

    g.MaxHealth = 25.0f;
    g.MaxSpeed = 250.0f;
    g.rateUsLink = "https://store.example/details?id=games.test";
    g.moreGamesLink = "https://store.example/developer";
    g.CarHolderPos = &Pose(root, "CarHolderPos", {3.0f, 0.0f, 4.0f}, {0.0f, 90.0f, 0.0f});
    g.CameraOriginalObject = &Pose(root, "CameraOriginal", {0.0f, 1.5f, -6.0f}, {10.0f, 0.0f, 0.0f});
    g.TVCameraPos = &Pose(root, "TVCameraPos", {8.0f, 1.5f, 2.0f}, {0.0f, 90.0f, 0.0f});
    g.CarSettingsCameraPos = &Pose(root, "CarSettingsCameraPos", {2.0f, 0.5f, -1.0f}, {20.0f, -60.0f, 0.0f});
    g.RimsSettingsCameraPos = &Pose(root, "RimsSettingsCameraPos", {-2.0f, 0.4f, 1.0f}, {5.0f, 120.0f, 0.0f});

    g.SwitchFlasher = &Child(root, "SwitchFlasher", false);
    g.testbutton = &Child(root, "testbutton");
    g.PurchaseOptionsHolder = &Child(root, "PurchaseOptionsHolder");
    g.PlayButton = &Child(root, "PlayButton");
    g.VideoButton = &Child(root, "VideoButton");
    g.NotEnoughCashPopup = &Child(root, "NotEnoughCashPopup", false);
    g.NotEnoughCashPopup->AddComponent<NOTENOUGH>();
    g.LockImage = &Picture(root, "LockImage");
    g.LockedObjects = {Ref<GameObject>(Child(root, "Owned1")), Ref<GameObject>(Child(root, "Owned2"))};
    g.CoinsPriceText = &Label(root, "CoinsPriceText");
    g.VideosPriceText = &Label(root, "VideosPriceText");
    g.CurrentCashText = &Label(root, "CurrentCashText");
    g.MyCash = &Label(root, "MyCash");
    g.StoreCash = &Label(root, "StoreCash");
    g.RewardPanelCashText = &Label(root, "RewardPanelCashText");
    g.OrTextEnglish = &Label(root, "OrTextEnglish");
    g.OrTextArabic = &Label(root, "OrTextArabic");
    g.SpeedLineFiller = &Picture(root, "SpeedLineFiller");
    g.HealthLineFiller = &Picture(root, "HealthLineFiller");
    g.SpeedBoxFiller = &Picture(root, "SpeedBoxFiller");
    g.HealthBoxFiller = &Picture(root, "HealthBoxFiller");
    g.StoreSpeedFiller = &Picture(root, "StoreSpeedFiller");
    g.StoreHealthFiller = &Picture(root, "StoreHealthFiller");
    g.GarageTopScoreText = {Ref<Text>(Label(root, "TopScore1")), Ref<Text>(Label(root, "TopScore2"))};
    g.LoadingScreen = &Child(root, "LoadingScreen", false);
    g.CanvasMainmenu = &Child(root, "CanvasMainmenu");

    g.MusicImage = &Picture(root, "MusicImage");
    g.SoundsImage = &Picture(root, "SoundsImage");
    g.MusicOn = "music_on";
    g.MusicOff = "music_off";
    g.SoundOn = "sound_on";
    g.SoundOff = "sound_off";
    g.SettingsToggleEffects = &Child(root, "HDToggle").AddComponent<Toggle>();
    g.SlowMoToggleEffect = &Child(root, "SlowMoToggle").AddComponent<Toggle>();
    // Bound as the settings screen binds them.
    g.SettingsToggleEffects->AddListener([ref = Ref<UIManager>(g)](bool) {
        if (ref) ref->PostProcessorEffectsToggle();
    });
    g.SlowMoToggleEffect->AddListener([ref = Ref<UIManager>(g)](bool) {
        if (ref) ref->SlowMotionToggle();
    });
    g.LeaderboardButtonObject = &Child(root, "LeaderboardButton");
    g.LeaderboardButtonObject->AddComponent<Animator>();
    for (const char* name : {"Line1", "Line2"}) {
        GameObject& line = Child(root, name);
        line.AddComponent<Animator>();
        g.OtherLines.emplace_back(line);
    }

    g.BaseUI = &Child(root, "BaseUI");
    g.WorldCanvasObject = &Child(root, "WorldCanvas");
    g.ColorPicker = &Child(root, "ColorPicker", false);
    // Both lists follow the order of finishes, so marker Finish2 belongs to preset 2.
    g.ColorMaterials = finishes;
    for (std::size_t i = 0; i < finishes.size(); ++i)
        g.ColorMaterialsSelection.emplace_back(Child(root, "Finish" + std::to_string(i)));
    g.CarSettingsMenu = &Child(root, "CarSettingsMenu", false);
    g.SuspensionSlider = &Child(root, "SuspensionSlider").AddComponent<Slider>();
    g.CamberSlider = &Child(root, "CamberSlider").AddComponent<Slider>();
    // The listener is what carries a SetValue in a test on to the wheels; the slider passes
    // itself, so the handler can read the value from it.
    g.SuspensionSlider->AddListener([ref = Ref<UIManager>(g)](Slider& s) {
        if (ref) ref->SuspensionSliderValues(s);
    });
    g.CamberSlider->AddListener([ref = Ref<UIManager>(g)](Slider& s) {
        if (ref) ref->CamberSliderValues(s);
    });
    g.RimsSettingsMenu = &Child(root, "RimsSettingsMenu", false);
    g.TVUI = {Ref<GameObject>(Child(root, "TVBack", false)), Ref<GameObject>(Child(root, "TVPlay", false))};
}

// ---------------------------------------------------------------- readings

PlayerInventory& GarageFixture::Profile() { return *PlayerInventory::Instance(); }
SharedObject& GarageFixture::Record() { return *SharedObject::Instance(); }

// There is no car until the controller has put one on the stand. Throwing fails the test with a
// clear message where a null dereference could crash the whole run.
GameObject& GarageFixture::Car() {
    if (!garage->CurrentSelectedCar) throw std::runtime_error("no car on the stand");
    return *garage->CurrentSelectedCar;
}

std::string GarageFixture::CarName() { return Car().Name(); }
CarAttributes& GarageFixture::Attributes() { return *Car().GetComponent<CarAttributes>(); }

std::string GarageFixture::TextOf(const std::string& label) {
    return At("Garage/" + label).GetComponent<Text>()->text;
}

// The input is made on the first call and kept: a second call must not add another
// InputFrameSystem over the same input.
Input& GarageFixture::Pointer() {
    if (!mInput) {
        mInput = std::make_shared<Input>();
        E().GetServices().Set<Input>(mInput);
        E().AddSystem(std::make_unique<InputFrameSystem>(mInput));
    }
    return *mInput;
}

// The problems are kept in a local so that begin and end come from the same list. The match is of
// the whole line, not a part of it.
bool GarageFixture::Logged(const std::string& line) {
    auto lines = run->Problems();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace vornask::test

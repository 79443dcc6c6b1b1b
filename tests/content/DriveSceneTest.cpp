// The drive scenes as built: the chosen car spawned at the marker with the garage's wheel
// settings, everything the drive's components expect in each of the three scenes, the
// HUD's controls wired to their operations, a broken track file leading back to the
// garage, and a bot lap whose finish pays the total divided by the track's divider.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "content/SceneCatalog.h"
#include "content/drive/DriveScenes.h"
#include "content/drive/PointerEvents.h"
#include "content/flow/PersistentObjects.h"
#include "content/tracks/TrackLoader.h"
#include "drive/CarAudioSourcesManager.h"
#include "drive/CarsHolder.h"
#include "drive/Detector.h"
#include "drive/HealthManager.h"
#include "drive/MiniGameController.h"
#include "drive/RoadContact.h"
#include "drive/ScoreManager.h"
#include "drive/SlowMoTrigger.h"
#include "drive/checkpoint.h"
#include "drive/driftmap.h"
#include "drive/levelcomplete.h"
#include "drive/skyboxchanger.h"
#include "flow/FlowFixture.h"
#include "flow/LoadScene.h"
#include "flow/PlayerInventory.h"
#include "flow/SharedObject.h"
#include "drive/DriveUtil.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle/BotControl.h"
#include "platform/vehicle/BotRoute.h"
#include "platform/vehicle/VehicleButton.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"
#include "platform/vehicle/VehicleWheel.h"
#include "settings/MusicPlayers.h"
#include "support/ScreenBox.h"

namespace vornask::test {
namespace {

struct DriveTrack {
    const char* scene;
    const char* file;
};
void PrintTo(const DriveTrack& track, std::ostream* os) { *os << track.scene; }

class DriveSceneTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        PersistentObjects::Create(E());
        SceneCatalog::RegisterAll(E().Scenes());
    }

    // Loads a drive scene at once and runs its first frame (the car spawns).
    void Drive(const std::string& scene) {
        run->LoadNow(scene);
        ASSERT_NE(E().Scenes().ActiveScene(), nullptr);
        ASSERT_EQ(E().Scenes().ActiveScene()->Name(), scene);
        run->Step();
    }

    Button& ButtonAt(const std::string& path) {
        Button* button = At(path).GetComponent<Button>();
        if (!button) throw std::runtime_error("no button at " + path);
        return *button;
    }

    float Time() { return static_cast<float>(E().GetTime().GameTime()); }
};

TEST_F(DriveSceneTest, TheChosenCarSpawnsAtTheMarkerAndTakesTheGarageWheelSettings) {
    SharedObject* record = SharedObject::Instance();
    ASSERT_NE(record, nullptr);
    record->CarIndex = 3;
    record->CarSuspension = 0.3f;
    record->CarCamber = -5.0f;
    run->LoadNow("MainGameScene");
    EXPECT_EQ(E().FindWithTag("Player"), nullptr); // nothing to replace: the car comes with the spawn
    const GameObject& marker = At("CarPos");
    run->Step();
    GameObject* car = E().Find("Car_3(Clone)");
    ASSERT_NE(car, nullptr);
    const float spawned = Time();
    EXPECT_LT(glm::distance(car->GetTransform().Position(), marker.GetTransform().Position()), 0.05f);
    EXPECT_GT(glm::dot(car->GetTransform().Forward(), marker.GetTransform().Forward()), 0.999f);
    EXPECT_EQ(E().FindWithTag("Player"), car);
    EXPECT_EQ(ScoreManager::instance->Get()->PlayerCar.Get(), car);

    auto wheels = car->GetComponentsInChildren<WheelCollider>();
    ASSERT_EQ(wheels.size(), 4u);
    for (WheelCollider* wheel : wheels) EXPECT_NEAR(wheel->suspensionDistance, 0.14f, 1e-4f); // the template's, for now
    while (Time() < spawned + 0.175f) run->Step();
    EXPECT_NEAR(wheels[0]->suspensionDistance, 0.14f, 1e-4f);
    for (float until : {0.0f, 1.0f}) {
        while (Time() < spawned + 0.2f + until) run->Step();
        for (WheelCollider* wheel : car->GetComponentsInChildren<WheelCollider>()) {
            EXPECT_FLOAT_EQ(wheel->suspensionDistance, 0.3f);
            EXPECT_FLOAT_EQ(wheel->GetComponent<VehicleWheel>()->camber, -5.0f);
        }
    }
}

class DriveScenesTest : public DriveSceneTest, public ::testing::WithParamInterface<DriveTrack> {};

TEST_P(DriveScenesTest, HoldsWhatTheDriveComponentsExpect) {
    Drive(GetParam().scene);
    TrackData track = TrackLoader::LoadFile(TrackLoader::TrackFile(GetParam().file));

    for (int gate = 1; gate <= 18; ++gate) {
        GameObject& volume = At("Gates/Collider (" + std::to_string(gate) + ")");
        EXPECT_NE(volume.GetComponent<driftmap>(), nullptr);
        ASSERT_NE(volume.GetComponent<BoxCollider>(), nullptr);
        EXPECT_TRUE(volume.GetComponent<BoxCollider>()->isTrigger);
    }
    EXPECT_EQ(E().FindByPath("Gates/Collider (19)"), nullptr);
    EXPECT_NE(At("Finish").GetComponent<levelcomplete>(), nullptr);
    EXPECT_TRUE(At("Finish").GetComponent<BoxCollider>()->isTrigger);
    EXPECT_GE(E().FindObjectsOfType<SlowMoTrigger>().size(), 3u);
    EXPECT_GE(E().FindAllWithTag("SlowMoCam").size(), 3u);
    // The ground and the drivable surfaces (kerbs, pavements) are road; the walls are not.
    EXPECT_TRUE(At("Track/Ground").CompareTag(RoadContact::kTag));
    EXPECT_TRUE(At("Track/Road").CompareTag(RoadContact::kTag));
    EXPECT_FALSE(At("Track/Walls").CompareTag(RoadContact::kTag));

    GameObject* chase = E().FindWithTag("VHCCam");
    ASSERT_NE(chase, nullptr);
    EXPECT_NE(chase->GetComponent<VehicleCamera>(), nullptr);
    Camera* camera = Camera::Main(E());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetGameObject().Parent(), chase); // the slow motion moves the chase camera's object

    MiniGameController* controller = MiniGameController::Instance();
    ASSERT_NE(controller, nullptr);
    auto* holder = controller->GetComponent<CarsHolder>();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->cars.size(), 11u);
    for (std::size_t i = 0; i < holder->cars.size(); ++i) EXPECT_EQ(holder->cars[i]->Name(), "Car_" + std::to_string(i));
    EXPECT_TRUE(controller->SaveMePopup && controller->ResultScreen && controller->EndingScoreText &&
                controller->EndingCashText && controller->HScore && controller->DoubleCoinsButton && controller->PauseMenu &&
                controller->pausebutton && controller->FillableNitro && controller->driftscript && controller->timetext);
    ASSERT_TRUE(controller->LoadingCanvasObject);
    EXPECT_NE(controller->LoadingCanvasObject->GetComponent<LoadScene>(), nullptr);
    ASSERT_TRUE(controller->vhc_cntrler);
    EXPECT_TRUE(controller->vhc_cntrler->Nos);
    EXPECT_EQ(controller->Scene, GetParam().scene);
    EXPECT_FALSE(controller->timetext->ActiveSelf());

    ScoreManager* scorer = ScoreManager::instance->Get();
    ASSERT_NE(scorer, nullptr);
    EXPECT_EQ(scorer->coinsdivider, track.coinsdivider);
    EXPECT_TRUE(scorer->ScoreText && scorer->TotalScoreText && scorer->ScoreMultiplierText && scorer->total_score &&
                scorer->Coins_Reward && scorer->xcoinsbutton);
    ASSERT_TRUE(scorer->levelcomplete);
    EXPECT_FALSE(scorer->levelcomplete->ActiveSelf());
    EXPECT_EQ(checkpoint::instance->Get()->collidernum, 1);
    HealthManager* health = HealthManager::Instance();
    ASSERT_NE(health, nullptr);
    ASSERT_TRUE(health->HealthBarFiller && health->GameOverFlash);
    auto* animator = health->HealthBarFiller->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(std::any_of(animator->tweens.begin(), animator->tweens.end(), [](const AnimatorTween& t) { return t.parameter == "Red"; }));

    // Touch controls: the pedals, the handbrake, the nitro button and both steering kinds.
    int gas = 0, brake = 0, hand = 0, left = 0, right = 0, nitro = 0;
    for (VehicleButton* b : E().FindObjectsOfType<VehicleButton>(true)) {
        if (b->Nos) ++nitro;
        else if (b->buttonType == VehicleButton::ButtonType::Gas) ++gas;
        else if (b->buttonType == VehicleButton::ButtonType::Brake) ++brake;
        else if (b->buttonType == VehicleButton::ButtonType::Handbrake) ++hand;
        else if (b->buttonType == VehicleButton::ButtonType::Left) ++left;
        else ++right;
    }
    EXPECT_EQ(std::vector<int>({gas, brake, hand, left, right, nitro}), std::vector<int>({1, 1, 1, 1, 1, 1}));

    auto detectors = E().FindObjectsOfType<Detector>();
    EXPECT_EQ(detectors.size(), track.zones.size());
    for (Detector* zone : detectors) {
        EXPECT_FALSE(zone->Spawners.empty());
        ASSERT_TRUE(zone->CurrentPedsHolder);
        EXPECT_TRUE(zone->CurrentPedsHolder->CompareTag("PedsHolder"));
    }
    BotRoute* route = E().FindObjectOfType<BotRoute>();
    ASSERT_NE(route, nullptr);
    EXPECT_TRUE(route->closed);
    EXPECT_GT(route->points.size(), 100u);

    MusicPlayers* music = MusicPlayers::Instance();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->Music(), nullptr);
    EXPECT_TRUE(music->Music()->clip && music->Music()->loop);
    auto* sky = E().FindObjectOfType<skyboxchanger>();
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(RenderSettings::Of(E()).skybox, sky->current);
    EXPECT_TRUE(At("GameplayCanvas").ActiveSelf());
    // Nothing went wrong building it.
    for (const std::string& problem : run->Problems()) ADD_FAILURE() << problem;
}

// Each slow-motion corner of each track: the car slides in at 108 km/h and, every frame
// of the 2 s, the whole car is on screen and spans at least a tenth of the frame.
TEST_P(DriveScenesTest, TheSlowMotionCameraKeepsTheCarInTheFrame) {
    Drive(GetParam().scene);
    GameObject* car = E().FindWithTag("Player");
    ASSERT_NE(car, nullptr);
    auto* body = car->GetComponent<Rigidbody>();
    Camera* camera = Camera::Main(E());
    ASSERT_TRUE(body && camera);
    const glm::vec3 halfCar(0.9f, 0.6f, 2.2f); // metres, about the body, round its centre of mass
    for (std::size_t n = 1; GameObject* slowMo = E().FindByPath("SlowMotion/SlowMo " + std::to_string(n)); ++n) {
        SCOPED_TRACE(slowMo->Name());
        const Transform& volume = slowMo->GetTransform();
        glm::vec3 along = volume.Forward();
        car->GetTransform().SetPositionAndRotation(volume.Position() - along * 14.0f + glm::vec3(0.0f, -2.3f, 0.0f),
                                                   volume.Rotation() * glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
        body->SetVelocity(along * 30.0f);
        for (int frame = 0; frame < 60 && E().GetTime().TimeScale() > 0.5f; ++frame) run->Step();
        ASSERT_FLOAT_EQ(E().GetTime().TimeScale(), 0.1f);
        float smallest = 1.0f;
        for (int frame = 0; E().GetTime().TimeScale() < 0.5f && frame < 200; ++frame) {
            run->Step();
            if (E().GetTime().TimeScale() > 0.5f) break;
            ScreenBox box = ScreenBox::Of(*camera, 16.0f / 9.0f, car->GetTransform().LocalToWorld(), halfCar,
                                          body->centerOfMass + glm::vec3(0.0f, 0.2f, 0.0f));
            ASSERT_TRUE(box.Inside()) << "frame " << frame << ": the car spans " << box.min.x << ".." << box.max.x
                                      << " x " << box.min.y << ".." << box.max.y;
            smallest = std::min(smallest, box.Size());
        }
        EXPECT_GT(smallest, 0.1f);
        body->SetVelocity(glm::vec3(0.0f));
        run->StepSeconds(1.5f); // normal speed, and any knock on the way out forgotten
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, DriveScenesTest,
                         ::testing::Values(DriveTrack{"MainGameScene", "drift_park.json"},
                                           DriveTrack{"MainGameSceneCity", "city_blocks.json"},
                                           DriveTrack{"MainGameSceneCityBig", "city_loop.json"}),
                         [](const ::testing::TestParamInfo<DriveTrack>& info) { return std::string(info.param.scene); });

TEST_F(DriveSceneTest, TheHudControlsReachTheirOperations) {
    Drive("MainGameScene");
    // Pause and resume.
    ButtonAt("GameplayCanvas/PauseButton").Click();
    EXPECT_TRUE(Active("MenusCanvas/PauseMenu"));
    EXPECT_EQ(E().GetTime().TimeScale(), 0.0f);
    ButtonAt("MenusCanvas/PauseMenu/Resume").Click();
    EXPECT_FALSE(Active("MenusCanvas/PauseMenu"));
    EXPECT_EQ(E().GetTime().TimeScale(), 1.0f);

    // The gas pedal's press also marks the finger on it; nitro holds the gas and lets it go
    // only when no finger is on the pedal.
    auto* gasEvents = At("GameplayCanvas/Pedals/Gas").GetComponent<PointerEvents>();
    auto* gas = At("GameplayCanvas/Pedals/Gas").GetComponent<VehicleButton>();
    auto* nosEvents = At("GameplayCanvas/Pedals/Nitro").GetComponent<PointerEvents>();
    auto* nos = At("GameplayCanvas/Pedals/Nitro").GetComponent<VehicleButton>();
    ASSERT_TRUE(gasEvents && gas && nosEvents && nos);
    nosEvents->OnPointerDown();
    EXPECT_TRUE(nos->NosRuning);
    EXPECT_TRUE(gas->pressing);
    EXPECT_FALSE(gas->gasPressed);
    nosEvents->OnPointerUp();
    EXPECT_FALSE(gas->pressing);
    gasEvents->OnPointerDown();
    EXPECT_TRUE(gas->pressing && gas->gasPressed);
    nosEvents->OnPointerDown();
    nosEvents->OnPointerUp();
    EXPECT_TRUE(gas->pressing); // the finger is still on the pedal
    gasEvents->OnPointerUp();
    EXPECT_FALSE(gas->pressing || gas->gasPressed);

    // Steering kind and the scene's mute, from the pause menu.
    ButtonAt("GameplayCanvas/PauseButton").Click();
    ButtonAt("MenusCanvas/PauseMenu/WheelSteering").Click();
    EXPECT_EQ(*VehicleSettings::mobileController, VehicleSettings::MobileController::SteeringWheel);
    ButtonAt("MenusCanvas/PauseMenu/ArrowSteering").Click();
    EXPECT_EQ(*VehicleSettings::mobileController, VehicleSettings::MobileController::TouchScreen);
    At("MenusCanvas/PauseMenu/Mute").GetComponent<Toggle>()->OnPointerClick();
    EXPECT_TRUE(MusicPlayers::Instance()->Music()->mute);
    EXPECT_FALSE(At("SceneSounds").GetComponent<AudioSource>()->mute);

    // Leaving for the garage shows the loading screen with the garage as its target.
    ButtonAt("MenusCanvas/PauseMenu/Garage").Click();
    EXPECT_TRUE(Active("Canvas/LoadingScreen"));
    EXPECT_EQ(*LoadScene::SceneName, "Garage");
}

// A car sliding into the second slow-motion volume at 108 km/h: time slows to a tenth,
// the chase camera leaves for one of this corner's own viewpoints (the others go dark),
// and 2 s of real time later the drive runs at full speed again.
TEST_F(DriveSceneTest, ASlideIntoASlowMotionVolumeSlowsTimeAndShowsThatCorner) {
    Drive("MainGameScene");
    GameObject* car = E().FindWithTag("Player");
    ASSERT_NE(car, nullptr);
    const Transform& volume = At("SlowMotion/SlowMo 2").GetTransform();
    glm::vec3 along = volume.Forward();
    auto* body = car->GetComponent<Rigidbody>();
    car->GetTransform().SetPositionAndRotation(volume.Position() - along * 14.0f + glm::vec3(0.0f, -2.3f, 0.0f),
                                               volume.Rotation() * glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    body->SetVelocity(along * 30.0f);
    for (int frame = 0; frame < 60 && E().GetTime().TimeScale() > 0.5f; ++frame) run->Step();
    ASSERT_FLOAT_EQ(E().GetTime().TimeScale(), 0.1f);
    EXPECT_FALSE(E().FindWithTag("VHCCam")->GetComponent<VehicleCamera>()->IsEnabled());
    auto views = E().FindAllWithTag("SlowMoCam");
    ASSERT_FALSE(views.empty());
    for (GameObject* view : views) EXPECT_EQ(view->Name().rfind("View 2.", 0), 0u) << view->Name();
    run->StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(E().GetTime().TimeScale(), 0.1f);
    run->StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(E().GetTime().TimeScale(), 1.0f);
    EXPECT_TRUE(E().FindWithTag("VHCCam")->GetComponent<VehicleCamera>()->IsEnabled());
}

// The drift park with its 5-point car, struck from above by a falling crate every 2.5 s:
// the HUD's bar reads 0.8, 0.6, 0.4 and 0.2, the fifth blow wrecks the car, the offer
// follows 3.5 s later, and turning it down pays a hundredth of the total and keeps the best.
TEST_F(DriveSceneTest, FiveBlowsWreckTheCarAndTheResultsPayAHundredthOfTheTotal) {
    PlayerInventory* profile = PlayerInventory::Instance();
    ASSERT_NE(profile, nullptr);
    profile->CurrentHealthPoints = 5;
    SharedObject::Instance()->CarIndex = 6;
    Drive("MainGameScene");
    GameObject* car = E().FindWithTag("Player");
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(car->Name(), "Car_6(Clone)");
    run->StepSeconds(1.0f); // settle on the springs
    auto* bar = At("GameplayCanvas/HealthBar/Fill").GetComponent<Image>();
    ASSERT_NE(bar, nullptr);
    auto dropCrate = [&] {
        GameObject& crate = E().CreateObject("Crate");
        crate.GetTransform().SetPosition(car->GetTransform().Position() + glm::vec3(0.0f, 3.0f, 0.0f));
        crate.AddComponent<BoxCollider>(glm::vec3(1.0f));
        auto& body = crate.AddComponent<Rigidbody>();
        body.mass = 150.0f; // kg
        body.SetVelocity(glm::vec3(0.0f, -6.0f, 0.0f));
        return &crate;
    };
    auto blow = [&] {
        GameObject* crate = dropCrate();
        run->StepSeconds(0.5f);
        E().Destroy(*crate);
        run->StepSeconds(2.0f);
    };
    for (float expected : {0.8f, 0.6f, 0.4f, 0.2f}) {
        blow();
        EXPECT_NEAR(bar->fillAmount, expected, 1e-5f);
        EXPECT_FALSE(Active("GameplayCanvas/GameOverFlash"));
    }
    ScoreManager::instance->Get()->TotalScoreCounter = 4321;
    profile->UpdateScore(1000);
    const std::int32_t cashBefore = profile->GetCash();
    GameObject* crate = dropCrate();
    for (int frame = 0; frame < 60 && !Active("GameplayCanvas/GameOverFlash"); ++frame) run->Step();
    ASSERT_TRUE(Active("GameplayCanvas/GameOverFlash"));
    E().Destroy(*crate);
    const float wrecked = Time();
    EXPECT_FALSE(car->GetComponent<VehicleController>()->canControl);
    while (Time() < wrecked + 3.4f) run->Step();
    EXPECT_FALSE(Active("MenusCanvas/SaveMePopup"));
    run->StepSeconds(0.2f);
    ASSERT_TRUE(Active("MenusCanvas/SaveMePopup"));
    ButtonAt("MenusCanvas/SaveMePopup/NoThanks").Click();
    run->StepSeconds(1.2f);
    EXPECT_TRUE(Active("MenusCanvas/ResultScreen"));
    EXPECT_EQ(profile->GetCash(), cashBefore + 43);
    EXPECT_EQ(profile->GetHeighestScore(), 4321);
}

// Paused with the bot at the wheel: the drive's clock, its score and the car stand still.
TEST_F(DriveSceneTest, APausedDriveScoresNothingAndTheCarStandsStill) {
    Drive("MainGameScene");
    std::string error;
    ASSERT_TRUE(BotControl::Set(E(), kPlayerTag, true, error)) << error;
    ScoreManager* scorer = ScoreManager::instance->Get();
    GameObject* car = E().FindWithTag("Player");
    for (int frame = 0; frame < 60 * 60 && scorer->ScoreCounter == 0; ++frame) run->Step();
    ASSERT_GT(scorer->ScoreCounter, 0) << "the bot never drifted";
    ButtonAt("GameplayCanvas/PauseButton").Click();
    const std::int32_t drift = scorer->ScoreCounter;
    const std::int32_t total = scorer->TotalScoreCounter;
    const glm::vec3 where = car->GetTransform().Position();
    const float clock = Time();
    for (int frame = 0; frame < 300; ++frame) run->Step(); // 5 s of real frames
    EXPECT_EQ(scorer->ScoreCounter, drift);
    EXPECT_EQ(scorer->TotalScoreCounter, total);
    EXPECT_FLOAT_EQ(Time(), clock);
    EXPECT_LT(glm::distance(car->GetTransform().Position(), where), 1e-4f);
    ButtonAt("MenusCanvas/PauseMenu/Resume").Click();
    run->StepSeconds(1.0f);
    EXPECT_GT(Time(), clock + 0.9f);
    EXPECT_GT(glm::distance(car->GetTransform().Position(), where), 5.0f); // the bot drives on
}

TEST_F(DriveSceneTest, ABrokenTrackFileSaysSoAndLeadsBackToTheGarage) {
    std::string path = dataDir + "/broken.json";
    std::ofstream(path) << "{ \"road\": { \"width\": 12, ";
    E().Scenes().Register(DriveScenes::Recipe("BrokenDrive", -1, path));
    run->LoadNow("BrokenDrive");
    run->Step();
    ASSERT_EQ(E().Scenes().ActiveScene()->Name(), "BrokenDrive");
    EXPECT_EQ(E().FindWithTag("Player"), nullptr);
    const std::string reason = At("Canvas/Reason").GetComponent<Text>()->text;
    EXPECT_NE(reason.find("broken.json: not valid JSON"), std::string::npos) << reason;
    std::vector<std::string> problems = run->Problems();
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [](const std::string& l) { return l.find("broken.json") != std::string::npos; }));
    ButtonAt("Canvas/Back").Click();
    EXPECT_TRUE(Active("Canvas/LoadingScreen"));
    EXPECT_EQ(*LoadScene::SceneName, "Garage");
}

// A shipped track with one hostile entry ends on the same screen, naming the entry,
// instead of being built from a section it silently skipped.
TEST_F(DriveSceneTest, ATrackWithAWrongSectionNamesItAndLeadsBackToTheGarage) {
    const std::pair<const char*, nlohmann::json> cases[] = {{"sky", 3}, {"city", nlohmann::json::array()}, {"trees", "many"}};
    for (const auto& [section, value] : cases) {
        SCOPED_TRACE(section);
        std::ifstream shipped(TrackLoader::TrackFile("city_blocks.json"));
        nlohmann::json track = nlohmann::json::parse(shipped);
        track[section] = value;
        const std::string path = dataDir + "/hostile.json";
        std::ofstream(path) << track.dump();
        E().Scenes().Register(DriveScenes::Recipe("HostileDrive", -1, path));
        run->LoadNow("HostileDrive");
        run->Step();
        ASSERT_EQ(E().Scenes().ActiveScene()->Name(), "HostileDrive");
        EXPECT_EQ(E().FindWithTag("Player"), nullptr);
        const std::string reason = At("Canvas/Reason").GetComponent<Text>()->text;
        EXPECT_NE(reason.find(std::string("hostile.json.") + section + ": expected an object"), std::string::npos) << reason;
        ButtonAt("Canvas/Back").Click();
        EXPECT_TRUE(Active("Canvas/LoadingScreen"));
        EXPECT_EQ(*LoadScene::SceneName, "Garage");
    }
}

// The bot's lap of the city blocks: the finish pays exactly the banked total divided by
// the track's divider into the profile's cash.
TEST_F(DriveSceneTest, ABotLapPaysTheTotalOverTheDivider) {
    Drive("MainGameSceneCity");
    PlayerInventory* profile = PlayerInventory::Instance();
    ASSERT_NE(profile, nullptr);
    const std::int32_t cashBefore = profile->GetCash();
    std::string error;
    ASSERT_TRUE(BotControl::Set(E(), kPlayerTag, true, error)) << error;
    ScoreManager* scorer = ScoreManager::instance->Get();
    run->StepSeconds(6.0f);
    // On the way, the HUD reads the car's speed (as of the frame's fixed step, which may be
    // one physics step behind the body's).
    float speed = scorer->PlayerCar->GetComponent<VehicleController>()->speed;
    EXPECT_GT(speed, 30.0f);
    EXPECT_NEAR(std::stof(At("GameplayCanvas/Speed/SpeedText").GetComponent<Text>()->text), speed, 1.0f);
    for (int frame = 0; frame < 150 * 60 && !scorer->levelcomplete->ActiveSelf(); ++frame) run->Step();
    ASSERT_TRUE(scorer->levelcomplete->ActiveSelf()) << "gate " << checkpoint::instance->Get()->collidernum;
    const std::int32_t total = scorer->TotalScoreCounter;
    EXPECT_GT(total, scorer->coinsdivider);
    EXPECT_EQ(scorer->coinscollected, total / scorer->coinsdivider);
    EXPECT_EQ(profile->GetCash(), cashBefore + total / scorer->coinsdivider);
    EXPECT_EQ(scorer->Coins_Reward->text, std::to_string(total / scorer->coinsdivider));
    EXPECT_EQ(scorer->total_score->text, std::to_string(total));
}

} // namespace
} // namespace vornask::test

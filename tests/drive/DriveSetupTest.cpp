// Drive scene set-up: the chosen car is spawned at the marker and handed to the camera
// and the scorer, its wheels take the garage's settings 0.2 s later; the follower and
// the centre-of-mass shift.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "DriveFixture.h"
#include "drive/CarsHolder.h"
#include "drive/FFStart.h"
#include "drive/MiniGameController.h"
#include "drive/ScenesController.h"
#include "drive/ScoreManager.h"
#include "drive/SpawnHoldersFollower.h"
#include "flow/SharedObject.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleWheel.h"

namespace vornask::test {
namespace {

// Builds the drive scene in two steps that must run in order: MakeCars fills `cars`, then
// LoadDrive hands that list to the scene. The pointers below are null until LoadDrive has run the
// scene's builder.
class DriveSetupTest : public DriveFixture {
protected:
    // Four car templates "Car_0".."Car_3"; each has a nitro trail object.
    void MakeCars() {
        for (int i = 0; i < 4; ++i) {
            CarBlueprint blueprint = CarBlueprint::TestCar();
            blueprint.name = "Car_" + std::to_string(i);
            GameObject& car = CarBuilder::BuildTemplate(E(), blueprint);
            // Each of the four templates has a trail, so a count of one in the controller's
            // `trials` shows that it found the spawned car's trail and not the templates'.
            car.CreateChild("Trail").SetTag("trials");
            cars.push_back(&car);
        }
    }

    // The drive scene: floor, record, controller with the car list, scorer, camera, HUD
    // and set-up; `controllerFirst` puts the drive controller before the set-up.
    void LoadDrive(bool controllerFirst) {
        // The builder fills the fixture's pointers when the scene loads, so it captures `this`;
        // the flag is captured by value because it is a parameter of LoadDrive.
        run->AddScene("MainGameScene", [this, controllerFirst](Scene& s) {
            GameObject& floor = s.CreateObject("Floor");
            floor.GetTransform().SetPosition(glm::vec3(0, -0.5f, 0));
            floor.AddComponent<BoxCollider>(glm::vec3(200, 1, 200));
            SharedObject& record = s.CreateObject("SharedObject").AddComponent<SharedObject>();
            // Index 3 is the last valid one for four cars. The suspension of 0.3 differs from the
            // template's 0.14, so the test can see the moment it is applied.
            record.CarIndex = 3;
            record.CarSuspension = 0.3f;
            record.CarCamber = -5.0f;
            // Capturing by reference is fine here because the lambda is called only inside the
            // builder, at one of the two places below.
            auto addController = [&] {
                GameObject& holder = s.CreateObject("MiniGameController");
                holder.AddComponent<CarsHolder>().cars = cars;
                controller = &holder.AddComponent<MiniGameController>();
            };
            if (controllerFirst) addController();
            scorer = &s.CreateObject("ScoreManager").AddComponent<ScoreManager>();
            camera = &s.CreateObject("GameplayCamera").AddComponent<VehicleCamera>();
            hud = &s.CreateObject("GameplayCanvas");
            // The HUD starts switched off, so finding it on later shows that the set-up got as far
            // as spawning a car.
            hud->SetActive(false);
            GameObject& marker = s.CreateObject("CarPos");
            marker.GetTransform().SetPosition(glm::vec3(10, 1, -20));
            // The quarter turn lets the test tell a car that took the marker's heading from one
            // left at zero.
            marker.GetTransform().SetEulerAngles(glm::vec3(0, 90, 0));
            setup = &s.CreateObject("ScenesController").AddComponent<ScenesController>();
            setup->GameplayCanvasObject = hud;
            setup->CarPos = &marker;
            setup->GameplayCamera = &camera->GetGameObject();
            setup->ScoreManagerObject = &scorer->GetGameObject();
            if (!controllerFirst) addController();
        });
        // Loading creates the objects but does not start them: the spawn comes with the first
        // frame, which the tests step themselves.
        run->LoadNow("MainGameScene");
    }

    // CarIndex picks by position, so "Car_n" has to stay at place n. A test that shortens the list
    // must do it before LoadDrive.
    std::vector<Ref<GameObject>> cars;
    MiniGameController* controller = nullptr;
    ScoreManager* scorer = nullptr;
    VehicleCamera* camera = nullptr;
    GameObject* hud = nullptr;
    ScenesController* setup = nullptr;
};

// The parameter is LoadDrive's `controllerFirst`. The same expectations run for both creation
// orders, so the result may not depend on which object the scene makes first.
class DriveSetupOrder : public DriveSetupTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DriveSetupOrder, SpawnsTheChosenCarAndGivesItsWheelsTheGarageSettingsAfter0_2Seconds) {
    MakeCars();
    LoadDrive(GetParam());
    EXPECT_EQ(scorer->PlayerCar.Get(), nullptr); // nothing tagged "Player" before the spawn
    Frames(1);                                   // the set-up starts
    GameObject* car = E().FindWithTag("Player");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->Name(), "Car_3(Clone)");
    EXPECT_EQ(E().FindAllWithTag("Player").size(), 1u);
    EXPECT_LT(glm::distance(car->GetTransform().Position(), glm::vec3(10, 1, -20)), 0.05f);
    EXPECT_NEAR(car->GetTransform().EulerAngles().y, 90.0f, 0.5f);
    EXPECT_EQ(scorer->PlayerCar.Get(), car);
    EXPECT_EQ(camera->playerCar.Get(), car->GetComponent<VehicleController>());
    EXPECT_TRUE(hud->ActiveSelf());
    EXPECT_EQ(controller->trials.size(), 1u); // the car existed when the controller started
    std::vector<WheelCollider*> wheels = car->GetComponentsInChildren<WheelCollider>();
    ASSERT_EQ(wheels.size(), 4u);

    // With the first frame this is about 0.17 s after the set-up started, still short of 0.2 s;
    // the next 0.1 s brings it to about 0.27 s.
    Run(0.15f); // the template's wheels still
    for (WheelCollider* wheel : wheels) EXPECT_FLOAT_EQ(wheel->suspensionDistance, 0.14f);
    Run(0.1f);
    for (WheelCollider* wheel : wheels) {
        EXPECT_FLOAT_EQ(wheel->suspensionDistance, 0.3f);
        EXPECT_FLOAT_EQ(wheel->GetComponent<VehicleWheel>()->camber, -5.0f);
    }
    Run(1.0f); // and they keep them
    for (WheelCollider* wheel : wheels) EXPECT_FLOAT_EQ(wheel->suspensionDistance, 0.3f);
    // The templates themselves are untouched.
    for (WheelCollider* wheel : cars[3]->GetComponentsInChildren<WheelCollider>(true))
        EXPECT_FLOAT_EQ(wheel->suspensionDistance, 0.14f);
}

INSTANTIATE_TEST_SUITE_P(CreationOrder, DriveSetupOrder, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ControllerFirst" : "SetupFirst"; });

TEST_F(DriveSetupTest, AnIndexOutsideTheCarListSpawnsNothing) {
    MakeCars();
    // With three cars left, index 3 is the first value past the end.
    cars.resize(3); // no "Car_3" in this scene's list
    LoadDrive(false);
    // Twenty frames are a third of a second, long enough to pass the 0.2 s wheel step as well,
    // which must cope with there being no car.
    Frames(20);
    EXPECT_EQ(E().FindWithTag("Player"), nullptr);
    EXPECT_FALSE(hud->ActiveSelf());
}

TEST_F(DriveSetupTest, HeightincRaisesTheThirdPersonCamera) {
    MakeCars();
    LoadDrive(false);
    // LoadDrive leaves this field unset, and heightinc reaches the camera through it. No frame is
    // needed: the height changes within the call.
    setup->vhccameraa = &camera->GetGameObject();
    setup->heightinc();
    EXPECT_FLOAT_EQ(camera->TPSHeight, 2.0f);
}

TEST_F(DriveSetupTest, TheFollowerKeepsOnlyTheCarsZ) {
    // The scorer has to exist first, since `ScoreManager::instance` is dereferenced below to set
    // the car.
    Scorer();
    GameObject& car = E().CreateObject("Car");
    car.GetTransform().SetPosition(glm::vec3(12, 3, 250));
    ScoreManager::instance->Get()->PlayerCar = &car;
    GameObject& follower = E().CreateObject("SpawnHolders");
    // Starting away from zero shows that x and y are set to 0, neither left at 5 nor taken from
    // the car's 12 and 3.
    follower.GetTransform().SetPosition(glm::vec3(5, 5, 5));
    follower.AddComponent<SpawnHoldersFollower>();
    Frames(1);
    EXPECT_EQ(follower.GetTransform().Position(), glm::vec3(0, 0, 250));
}

// DefaultPos lies at the origin and FFPos one unit along z, so ComZ reads directly as the share of
// the way that COM has been shifted.
class FFStartTest : public DriveFixture {
protected:
    void SetUp() override {
        DriveFixture::SetUp();
        GameObject& car = E().CreateObject("Car");
        com = &car.CreateChild("COM");
        normal = &car.CreateChild("DefaultPos");
        shifted = &car.CreateChild("FFPos");
        shifted->GetTransform().SetPosition(glm::vec3(0, 0, 1)); // 1 unit from DefaultPos
        ff = &car.AddComponent<FFStart>();
        ff->COM = com;
        ff->DefaultPos = normal;
        ff->FFPos = shifted;
        Frames(1);
    }
    float ComZ() const { return com->GetTransform().Position().z; }

    GameObject* com = nullptr;
    GameObject* normal = nullptr;
    GameObject* shifted = nullptr;
    FFStart* ff = nullptr;
};

TEST_F(FFStartTest, ShiftsForTwoSecondsThenGlidesBackFromFourTenthsByFiveSeconds) {
    ff->InitFF();
    Frames(1);
    EXPECT_NEAR(ComZ(), 2.0f / 60.0f, 1e-4f); // 2 × the frame's step of the way
    // If each frame covers 2/60 of the way still left, 115 frames leave (29/30)^115, about 0.02,
    // so the marker comes near 1 without reaching it.
    Run(1.9f);
    float shiftedZ = ComZ();
    EXPECT_GT(shiftedZ, 0.95f);
    EXPECT_LT(shiftedZ, 1.0f);
    Run(0.2f); // the glide has begun: it counts from InitFF
    // The glide runs on a straight line of 0.2 per second from InitFF: 2.1 s give 1 - 0.42 = 0.58.
    // The marker therefore drops from about 0.98 to 0.6 when the glide takes over at 2 s.
    EXPECT_NEAR(ComZ(), 1.0f - 0.2f * 2.1f, 0.02f);
    Run(2.8f); // 4.9 s after InitFF
    EXPECT_GT(ComZ(), 0.0f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(ComZ(), 0.0f);
    com->GetTransform().SetPosition(glm::vec3(0, 0, 0.5f));
    Frames(1);
    EXPECT_FLOAT_EQ(ComZ(), 0.0f); // held there
}

TEST_F(FFStartTest, TheGlideCountsRealTimeNotGameTime) {
    ff->InitFF();
    Run(2.1f);
    E().GetTime().SetTimeScale(0.5f);
    // Run steps frames as if the scale were 1, so these are 2.9 real seconds but only 1.45 game
    // seconds. Counted in game time the glide would stand at 3.55 s, with 0.29 still to go.
    Run(2.9f); // 5 s of real time after InitFF
    EXPECT_FLOAT_EQ(ComZ(), 0.0f);
}

TEST_F(FFStartTest, CoincidingMarkersHoldTheMarkerThere) {
    shifted->GetTransform().SetPosition(glm::vec3(0));
    ff->InitFF();
    // Three seconds cover both the shift and the glide. The distance between the markers is 0
    // here, and dividing by it would make the position not a number.
    Run(3.0f);
    EXPECT_FLOAT_EQ(ComZ(), 0.0f);
    EXPECT_FALSE(std::isnan(com->GetTransform().Position().x));
}

} // namespace
} // namespace vornask::test

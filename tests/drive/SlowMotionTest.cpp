// Slow-motion volumes, the nitro button's hold on the gas pedal, the scene mute and the
// toggle look.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "DriveFixture.h"
#include "drive/CarAudioSourcesManager.h"
#include "drive/MiniGameController.h"
#include "drive/ScoreManager.h"
#include "drive/SlowMoTrigger.h"
#include "drive/nosController.h"
#include "drive/slowmoacript.h"
#include "flow/PlayerInventory.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle/VehicleButton.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "support/CaseName.h"
#include "support/ScreenBox.h"

namespace vornask::test {
namespace {

// Checks what slow motion does to time, the camera and the multiplier, and then a few small drive
// controls. A test sets the car sliding, lets the scorer judge one frame and calls the volume's
// OnTriggerEnter itself. A qualifying entry lowers the time scale to 0.1, switches the follow
// camera off and moves it toward the viewpoint for 2 real seconds, then restores both. Camera and
// viewpoint are tagged objects placed before the first frame, so the volume starts with both in
// the scene.
class SlowMotionTest : public DriveFixture {
protected:
    void SetUp() override {
        DriveFixture::SetUp();
        rig = Rig(5);
        chase = &E().CreateObject("ChaseCamera");
        chase->SetTag("VHCCam");
        chase->GetTransform().SetPosition(glm::vec3(0, 2, -6));
        chase->AddComponent<VehicleCamera>();
        view = &E().CreateObject("View");
        view->SetTag("SlowMoCam");
        view->GetTransform().SetPosition(glm::vec3(3, 2, -6)); // 3 units from the camera
        view->GetTransform().SetEulerAngles(glm::vec3(0, 90, 0));
        volume = &E().CreateObject("SlowMoVolume").AddComponent<SlowMoTrigger>();
        Frames(1);
    }
    // Drifts for a frame at `speed`, then enters the volume.
    void Enter(float speed) {
        rig.car.Slide(45.0f, speed);
        // The frame lets the scorer register the drift, which the entry depends on.
        Frames(1);
        volume->OnTriggerEnter(*rig.car.object->GetComponent<BoxCollider>());
    }
    float Scale() { return E().GetTime().TimeScale(); }
    // Slow motion switches the follow component off, so its enabled state tells whether the camera
    // is being moved by the volume.
    bool Following() { return chase->GetComponent<VehicleCamera>()->IsEnabled(); }

    DriveRig rig;
    GameObject* chase = nullptr;
    GameObject* view = nullptr;
    SlowMoTrigger* volume = nullptr;
};

struct EntryCase {
    const char* name;
    float speed;
    bool drifting;
    bool slowMoSetting;
    bool slows;
};

class SlowMotionEntry : public SlowMotionTest, public ::testing::WithParamInterface<EntryCase> {};

// Three conditions must hold together: a drift, a speed strictly above 80 km/h and the setting.
// The player car is recorded even when the entry slows nothing.
TEST_P(SlowMotionEntry, SlowsOnlyAFastDriftingCarWithSlowMotionOn) {
    const EntryCase& c = GetParam();
    PlayerInventory::Instance()->SetSlowMo(c.slowMoSetting ? 1 : 0);
    rig.car.Slide(c.drifting ? 45.0f : 0.0f, c.speed);
    Frames(1);
    volume->OnTriggerEnter(*rig.car.object->GetComponent<BoxCollider>());
    EXPECT_FLOAT_EQ(Scale(), c.slows ? 0.1f : 1.0f);
    EXPECT_EQ(Following(), !c.slows);
    EXPECT_EQ(volume->PlayerCar.Get(), rig.car.object);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlowMotionEntry,
                         ::testing::Values(EntryCase{"AtExactly80", 80.0f, true, true, false},
                                           EntryCase{"At80_5Drifting", 80.5f, true, true, true},
                                           EntryCase{"FastButNotDrifting", 150.0f, false, true, false},
                                           EntryCase{"SwitchedOffInTheSettings", 150.0f, true, false, false},
                                           EntryCase{"SwitchedOffAt80_5", 80.5f, true, false, false}),
                         CaseName{});

// The 2 s and the glide have to be measured in unscaled time; at a scale of 0.1 only 0.2 s of game
// time pass meanwhile.
TEST_F(SlowMotionTest, LastsTwoSecondsOfRealTimeAndGlidesTheCameraToTheViewpoint) {
    Enter(120.0f);
    ASSERT_FLOAT_EQ(Scale(), 0.1f);
    EXPECT_TRUE(volume->isStartLerping);
    EXPECT_FLOAT_EQ(volume->journeyLength, 3.0f);
    Run(0.5f);
    float x = chase->GetTransform().Position().x;
    // Half a second in, the camera is under way: it has neither stayed near 0 nor jumped to x = 3.
    EXPECT_GT(x, 0.5f);
    EXPECT_LT(x, 3.0f);
    Run(0.6f); // past journeyLength / 3 = 1 real second: arrived
    EXPECT_LT(glm::distance(chase->GetTransform().Position(), view->GetTransform().Position()), 1e-4f);
    // It looks at the car, not along the viewpoint's own rotation.
    glm::vec3 toCar = glm::normalize(rig.car.object->GetTransform().Position() + glm::vec3(0, 0.2f, 0) -
                                     chase->GetTransform().Position());
    // A dot product above 0.9999 allows less than one degree of error, and the aim point lies 0.2
    // m above the car's position.
    EXPECT_GT(glm::dot(chase->GetTransform().Forward(), toCar), 0.9999f);
    Run(0.7f); // 1.8 s of real time
    EXPECT_FLOAT_EQ(Scale(), 0.1f);
    EXPECT_FALSE(Following());
    Run(0.3f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(Following());
    EXPECT_FALSE(volume->isStartLerping);
}

// Where the viewpoint stands: the camera glides there, or toward it, during the 2 s.
struct FramingCase {
    const char* name;
    glm::vec3 view;       // metres, the viewpoint's place (the car enters at the origin heading +Z)
    glm::vec3 viewEuler;  // degrees, where the viewpoint itself faces
};

class SlowMotionFraming : public SlowMotionTest, public ::testing::WithParamInterface<FramingCase> {};

// Every frame of the slow motion the whole car is on screen and spans at least a tenth
// of the frame, whatever the viewpoint faces and however far off it stands.
TEST_P(SlowMotionFraming, KeepsTheWholeCarInTheFrameAndNeverASpeck) {
    view->GetTransform().SetPosition(GetParam().view);
    view->GetTransform().SetEulerAngles(GetParam().viewEuler);
    // The lens is a child of the chase object, so the glide carries and turns it.
    Camera& camera = chase->CreateChild("Main Camera").AddComponent<Camera>();
    camera.fieldOfView = 62.0f;
    Enter(120.0f);
    ASSERT_TRUE(volume->isStartLerping);
    const float aspect = 16.0f / 9.0f;
    const glm::vec3 halfCar(0.9f, 0.5f, 2.15f); // the test car's box
    float smallest = 1.0f;
    int frames = 0;
    // The cap of 200 frames ends the loop if the time scale stays low.
    while (Scale() < 0.5f && frames < 200) {
        Frames(1);
        ++frames;
        // The frame that ends slow motion hands the camera back to the follow component, so it is
        // not measured.
        if (Scale() > 0.5f) break;
        ScreenBox box = ScreenBox::Of(camera, aspect, rig.car.object->GetTransform().LocalToWorld(), halfCar);
        ASSERT_TRUE(box.Inside()) << "frame " << frames << ": the car spans " << box.min.x << ".." << box.max.x << " x "
                                  << box.min.y << ".." << box.max.y;
        smallest = std::min(smallest, box.Size());
    }
    // Without this count a slow motion that ended early would pass with hardly a frame measured.
    EXPECT_GT(frames, 100); // 2 real seconds at 60 frames a second
    EXPECT_GT(smallest, 0.1f);
}

// Some viewpoints cannot be used as they stand. From about 168 m the 4.3 m car would cover roughly
// 2 percent of a 62 degree view, and the one right over the car is less than 2 m from its centre,
// closer than half the car's length.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlowMotionFraming,
    ::testing::Values(FramingCase{"BesideTheCorner", glm::vec3(8, 3, 6), glm::vec3(0, -90, 0)},
                      FramingCase{"FarAcrossTheMap", glm::vec3(-90, 20, 140), glm::vec3(0, 0, 0)},
                      FramingCase{"FacingAway", glm::vec3(10, 4, 20), glm::vec3(0, 45, 0)},
                      FramingCase{"RightOverTheCar", glm::vec3(0.5f, 1.5f, 1), glm::vec3(90, 0, 0)},
                      FramingCase{"BelowTheRoad", glm::vec3(6, -3, 4), glm::vec3(0, 0, 0)}),
    CaseName{});

struct ReturnCase {
    const char* name;
    float speedAtReturn;
    std::int32_t multiplier;
};

class SlowMotionReturn : public SlowMotionTest, public ::testing::WithParamInterface<ReturnCase> {};

// The entry frame earns 12 points, far below the first rung at 5000, so a multiplier of 2 must
// come from the return. The car now runs straight, so speed decides, from 20 km/h inclusive. The
// 2.2 s stay short of the 3 s bank that would reset the multiplier.
TEST_P(SlowMotionReturn, ACarStillAtDriftSpeedEarnsAMultiplierStep) {
    Enter(120.0f);
    rig.car.Slide(0.0f, GetParam().speedAtReturn);
    Run(2.2f);
    ASSERT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(rig.scorer->ScoreMultiplier, GetParam().multiplier);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlowMotionReturn,
                         ::testing::Values(ReturnCase{"Below20", 19.9f, 1}, ReturnCase{"AtExactly20", 20.0f, 2},
                                           ReturnCase{"Fast", 90.0f, 2}),
                         CaseName{});

// Slowing down does not depend on a viewpoint, but without one the follow component has to stay
// on, or the camera would be left standing.
TEST_F(SlowMotionTest, WithoutAViewpointTheSceneSlowsAndTheCameraKeepsFollowing) {
    E().Destroy(*view);
    Frames(1);
    Enter(120.0f);
    EXPECT_FLOAT_EQ(Scale(), 0.1f);
    EXPECT_TRUE(Following());
    Run(2.2f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

// Drift and speed both qualify here, so it is the visitor not being the player car that holds the
// slow motion back.
TEST_F(SlowMotionTest, TrafficPassesThroughWithNoEffect) {
    TestCar traffic = Car("Traffic", "Traffic");
    traffic.Slide(45.0f, 150.0f);
    rig.car.Slide(45.0f, 150.0f); // the scorer sees a drift
    Frames(1);
    volume->OnTriggerEnter(*traffic.object->GetComponent<BoxCollider>());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(volume->PlayerCar.Get(), nullptr);
}

class NosControllerTest : public DriveFixture {
protected:
    void SetUp() override {
        DriveFixture::SetUp();
        gas = &E().CreateObject("Gas").AddComponent<VehicleButton>();
        nos = &E().CreateObject("Nitro").AddComponent<nosController>();
        nos->gasBtn = gas;
        Frames(1);
    }
    VehicleButton* gas = nullptr;
    nosController* nos = nullptr;
};

// Nitro and a finger both set pressing, so that flag alone cannot tell who holds the pedal. The
// release must know whether a finger is still down: with one the pedal stays pressed, without one
// it is let go.
TEST_F(NosControllerTest, ReleasingNitroKeepsTheGasOnlyWhileAFingerIsOnThePedal) {
    EXPECT_EQ(nosController::_instance->Get(), nos);
    nos->nosPressed();
    EXPECT_TRUE(gas->pressing);
    gas->Onpressing();
    nos->nosReleased();
    EXPECT_TRUE(gas->pressing);
    gas->OnReleasing();
    nos->nosPressed();
    nos->nosReleased();
    EXPECT_FALSE(gas->pressing);
}

// The manager's own source is in the collected list, which therefore counts 3, and has to be
// skipped when muting.
TEST_F(DriveFixture, MuteUnmuteSoundsSparesOnlyTheManagersOwnSource) {
    GameObject& manager = E().CreateObject("Manager");
    AudioSource& own = manager.AddComponent<AudioSource>();
    CarAudioSourcesManager& mute = manager.AddComponent<CarAudioSourcesManager>();
    AudioSource& engineSound = E().CreateObject("Engine").AddComponent<AudioSource>();
    AudioSource& music = E().CreateObject("Music").AddComponent<AudioSource>();
    mute.MuteUnmuteSounds(true);
    EXPECT_TRUE(engineSound.mute && music.mute);
    EXPECT_FALSE(own.mute);
    EXPECT_EQ(mute.CarAudioSources.size(), 3u);
    mute.MuteUnmuteSounds(false);
    EXPECT_FALSE(engineSound.mute || music.mute);
}

// The look follows isOn from frame to frame, so a frame must run after an assignment before it
// shows. On hides the button's image and shows the child, off does the reverse.
TEST_F(DriveFixture, TheToggleLookSwapsTheImageForTheFirstChild) {
    GameObject& button = E().CreateObject("SlowMoToggle");
    Toggle& toggle = button.AddComponent<Toggle>();
    Image& image = button.AddComponent<Image>();
    GameObject& check = button.CreateChild("On");
    E().CreateObject("Look").AddComponent<slowmoacript>().button1 = &button;
    toggle.isOn = true;
    Frames(2);
    EXPECT_FALSE(image.IsEnabled());
    EXPECT_TRUE(check.ActiveSelf());
    toggle.isOn = false;
    Frames(1);
    EXPECT_TRUE(image.IsEnabled());
    EXPECT_FALSE(check.ActiveSelf());
}

} // namespace
} // namespace vornask::test

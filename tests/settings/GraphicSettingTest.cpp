/*
 * Drives the settings panel through real engine frames and compares what it applies, stores,
 * draws, logs and clicks. A test first puts values in the store or the static settings, then adds
 * the panel and steps once, since the panel loads its choices in its first frame. After that it
 * calls the panel's methods directly. Quality and sound live in the preference store and outlast
 * Restart; the steering method is a static setting and does not. Restart also ends the old panel's
 * run, so a test that goes on with the panel must make a new one.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/FlowFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/QualitySettings.h"
#include "platform/vehicle/VehicleSettings.h"
#include "settings/GR_GraphicSetting.h"
#include "settings/GR_SoundManager.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

using Controller = VehicleSettings::MobileController;

// The settings panel with every choice drawn by a pair of looks, and the click player.
class GraphicSettingTest : public FlowFixture {
protected:
    // The base set-up comes first because it provides the engine that the audio system is
    // installed into. The null output lets volume and clicks be checked without a sound device.
    void SetUp() override {
        FlowFixture::SetUp();
        AudioSystem::Install(E(), {AudioOutputChoice::Null});
    }

    // The store and the preset are looked up on each call, so both helpers still answer for the
    // current run after Restart, when a kept reference could belong to the old one.
    PrefStore& Plain() { return *E().GetServices().Get<PrefStore>(); }
    int Preset() { return QualitySettings::Of(E()).GetQualityLevel(); }

    // Optional: a test that leaves this out runs the panel with no click player. The source does
    // not play on awake, so it stays silent until something asks it to play.
    GR_SoundManager& MakeClicker() {
        GameObject& object = E().CreateObject("GR_SoundManager");
        auto& source = object.AddComponent<AudioSource>();
        source.playOnAwake = false;
        auto& clicker = object.AddComponent<GR_SoundManager>();
        clicker.soundSource = &source;
        clicker.buttonMainSound = AudioClip::Make("click", 48000, std::vector<float>(4800, 0.5f));
        return clicker;
    }

    // Adds the panel (it starts in the next frame).
    GR_GraphicSetting& MakePanel() {
        // The root's name is the first part of the paths that Selected looks up, so the two must
        // agree.
        GameObject& root = E().CreateObject("Settings");
        panel = &root.AddComponent<GR_GraphicSetting>();
        GR_GraphicSetting::Looks* groups[] = {&panel->lowGraphic, &panel->mediumGraphic, &panel->highGraphic,
                                              &panel->autoGraphic, &panel->steering,     &panel->tilt,
                                              &panel->arrows,      &panel->soundon,      &panel->soundoff};
        // Runs parallel to `groups`, entry by entry, and the loop below counts to 9. A new choice
        // needs an entry in both lists and a higher count, or looks end up under the wrong name.
        const char* names[] = {"low", "medium", "high", "auto", "steering", "tilt", "arrows", "soundon", "soundoff"};
        for (int i = 0; i < 9; ++i) {
            GameObject& selected = root.CreateChild(std::string(names[i]) + "Selected");
            GameObject& unselected = root.CreateChild(std::string(names[i]) + "Unselected");
            *groups[i] = {Ref<GameObject>(selected), Ref<GameObject>(unselected)};
        }
        return *panel;
    }

    // Which choices of a group are drawn selected (element 0 on, element 1 off).
    std::vector<std::string> Selected(std::initializer_list<const char*> names) {
        // Names come back in the order asked for, and the list is empty when no choice is
        // selected. Comparing with a single name therefore also shows that the rest of the group
        // is unselected.
        std::vector<std::string> on;
        for (const char* name : names) {
            bool selected = Active("Settings/" + std::string(name) + "Selected");
            bool unselected = Active("Settings/" + std::string(name) + "Unselected");
            // Exactly one of the two looks must be active. Tests in which the panel leaves a group
            // undrawn have to give its looks a valid state beforehand, or this check fails.
            EXPECT_NE(selected, unselected) << name << " is drawn both ways or neither";
            if (selected) on.push_back(name);
        }
        return on;
    }
    std::vector<std::string> Quality() { return Selected({"low", "medium", "high", "auto"}); }
    std::vector<std::string> Steering() { return Selected({"steering", "tilt", "arrows"}); }
    std::vector<std::string> Sound() { return Selected({"soundon", "soundoff"}); }

    // Matches a whole debug line, not a part of one.
    bool Logged(const std::string& line) {
        auto lines = run->LinesAt(LogLevel::Debug);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    GR_GraphicSetting* panel = nullptr;
};

using Names = std::vector<std::string>;

// With an empty store the panel makes the choices itself: Auto for quality and off for sound, and
// it writes both down.
TEST_F(GraphicSettingTest, FirstStartChoosesAutoAndSwitchesSoundOff) {
    GR_SoundManager& clicker = MakeClicker();
    MakePanel();
    run->Step();

    EXPECT_EQ(Preset(), 4) << "Auto measures High first";
    EXPECT_TRUE(panel->MeasuringAuto());
    EXPECT_EQ(Plain().GetString("QualityLevel"), "Auto");
    // The first start counts as a choice and clicks once, whereas a stored quality is applied
    // silently.
    EXPECT_EQ(clicker.soundSource->OneShotCount(), 1u);
    EXPECT_EQ(Quality(), Names{"auto"});

    EXPECT_TRUE(Plain().HasKey("sound"));
    // The fallback of -1 keeps a stored 0 apart from a missing key.
    EXPECT_EQ(Plain().GetInt("sound", -1), 0);
    EXPECT_FLOAT_EQ(*AudioListener::volume, 0.0f);
    EXPECT_EQ(Sound(), Names{"soundoff"});
}

struct StoredQualityCase {
    std::string name;
    std::string stored;
    int preset;                // expected engine preset after the panel starts
    Names drawn;               // quality looks drawn selected
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of the raw bytes of the struct.
void PrintTo(const StoredQualityCase& c, std::ostream* out) { *out << c.name; }

class StoredQualityTest : public GraphicSettingTest, public ::testing::WithParamInterface<StoredQualityCase> {};

// Loading must not pass for a choice: the stored text stays as it was and the click count stays at
// 0.
TEST_P(StoredQualityTest, IsAppliedWithoutStoringOrClicking) {
    const StoredQualityCase& c = GetParam();
    Plain().SetString("QualityLevel", c.stored);
    GR_SoundManager& clicker = MakeClicker();
    MakePanel();
    // Draw the opposite of what a stored choice draws, so an untouched group shows.
    for (auto* looks : {&panel->lowGraphic, &panel->mediumGraphic, &panel->highGraphic, &panel->autoGraphic}) {
        (*looks)[0]->SetActive(false);
        (*looks)[1]->SetActive(true);
    }
    run->Step();

    EXPECT_EQ(Preset(), c.preset);
    EXPECT_EQ(Plain().GetString("QualityLevel"), c.stored);
    EXPECT_EQ(clicker.soundSource->OneShotCount(), 0u);
    EXPECT_EQ(Quality(), c.drawn);
}

// The three names stand for presets 1, 3 and 4, so preset numbers are not consecutive.
INSTANTIATE_TEST_SUITE_P(Quality, StoredQualityTest,
                         ::testing::Values(StoredQualityCase{"Low", "Low", 1, {"low"}},
                                           StoredQualityCase{"Medium", "Medium", 3, {"medium"}},
                                           StoredQualityCase{"High", "High", 4, {"high"}},
                                           // an unknown text leaves the engine's preset and the looks alone
                                           StoredQualityCase{"Unknown", "Ultra", QualitySettings::kDefaultLevel, {}}),
                         CaseName{});

TEST_F(GraphicSettingTest, ChoosingAQualityAppliesStoresAndClicks) {
    GR_SoundManager& clicker = MakeClicker();
    // A stored quality keeps the panel from choosing Auto at its start, which would click. The
    // count therefore begins at 0, and the two choices below make it exactly 2.
    Plain().SetString("QualityLevel", "High");
    MakePanel();
    run->Step();

    // The argument is the position of the choice, not the preset: 0 gives preset 1, and 1 gives
    // preset 3.
    panel->updateGraphics(0);
    EXPECT_EQ(Preset(), 1);
    EXPECT_EQ(Plain().GetString("QualityLevel"), "Low");
    EXPECT_EQ(Quality(), Names{"low"});
    EXPECT_TRUE(Logged("aaaa"));
    panel->updateGraphics(1);
    EXPECT_EQ(Preset(), 3);
    EXPECT_EQ(Plain().GetString("QualityLevel"), "Medium");
    EXPECT_EQ(Quality(), Names{"medium"});
    EXPECT_EQ(clicker.soundSource->OneShotCount(), 2u);

    panel->updateGraphics(3); // not a choice: nothing changes
    panel->updateGraphics(-1);
    EXPECT_EQ(Preset(), 3);
    EXPECT_EQ(Plain().GetString("QualityLevel"), "Medium");
    EXPECT_EQ(Quality(), Names{"medium"});
    EXPECT_EQ(clicker.soundSource->OneShotCount(), 2u);
}

// Both the Auto choice made at the first start and the later one by hand would click, so each has
// to cope with there being no player.
TEST_F(GraphicSettingTest, QualityWorksWithoutAClickPlayer) {
    MakePanel();
    run->Step();
    EXPECT_EQ(Preset(), 4);
    panel->updateGraphics(1);
    EXPECT_EQ(Preset(), 3);
}

// Auto on the panel: the real frame steps of the next seconds pick the preset, which is
// applied, remembered, and applied again at the next start without measuring.
struct AutoCase {
    std::string name;
    float frameStep; // real seconds a frame takes on this "machine"
    int preset;
    std::string pick; // stored under "QualityAutoPick"
};
void PrintTo(const AutoCase& c, std::ostream* out) { *out << c.name; }

class AutoQualityTest : public GraphicSettingTest, public ::testing::WithParamInterface<AutoCase> {};

// Covers one measurement and the launch after it. The pick is stored only when the measurement
// ends, and its presence is what lets the next start skip measuring.
TEST_P(AutoQualityTest, MeasuresPicksAndRemembers) {
    const AutoCase& c = GetParam();
    // Starting from a stored Low means the panel is not measuring yet, so the preset of 4 below
    // can only come from choosing Auto.
    Plain().SetString("QualityLevel", "Low");
    Plain().SetInt("QualityAutoDrive", 1); // a drive had measured before
    MakePanel();
    run->Step();
    panel->updateGraphicsAuto();
    EXPECT_EQ(Preset(), 4);
    EXPECT_FALSE(Plain().HasKey("QualityAutoPick"));
    EXPECT_FALSE(Plain().HasKey("QualityAutoDrive")) << "choosing Auto again measures the next drive too";
    // 600 frames last 10 s at 1/60 s each and 15 s at 1/40 s, long enough for the measurement to
    // finish in both cases.
    run->Step(600, c.frameStep);
    EXPECT_FALSE(panel->MeasuringAuto());
    EXPECT_EQ(Preset(), c.preset);
    EXPECT_EQ(Plain().GetString("QualityLevel"), "Auto");
    EXPECT_EQ(Plain().GetString("QualityAutoPick"), c.pick);
    EXPECT_EQ(Quality(), Names{"auto"});

    Restart();
    // No case expects preset 0, so the preset checked below must have been applied by the new
    // panel and not left over.
    QualitySettings::Of(E()).SetQualityLevel(0);
    MakePanel();
    run->Step(1, 0.5f); // a frame so slow that a measurement would drop from High
    EXPECT_FALSE(panel->MeasuringAuto());
    EXPECT_EQ(Preset(), c.preset);
    EXPECT_EQ(Quality(), Names{"auto"});
}

// A frame takes equally long at every preset here, so lowering the quality gains nothing, and the
// slower machine falls all the way to Low, which is kept although it is no faster.
INSTANTIATE_TEST_SUITE_P(Machines, AutoQualityTest,
                         ::testing::Values(AutoCase{"SixtyFramesHoldsHigh", 1.0f / 60.0f, 4, "High"},
                                           AutoCase{"FortyFramesEndsOnLow", 1.0f / 40.0f, 1, "Low"}),
                         CaseName{});

TEST_F(GraphicSettingTest, ChoosingAPresetEndsAnAutoMeasurement) {
    MakePanel();
    run->Step();
    ASSERT_TRUE(panel->MeasuringAuto());
    panel->updateGraphics(1);
    // 30 s of slow frames, under which a measurement still running would lower the preset and
    // store a pick. Preset 3 and the missing pick show that it was abandoned, not completed.
    run->Step(600, 1.0f / 20.0f);
    EXPECT_FALSE(panel->MeasuringAuto());
    EXPECT_EQ(Preset(), 3);
    EXPECT_EQ(Plain().GetString("QualityLevel"), "Medium");
    EXPECT_FALSE(Plain().HasKey("QualityAutoPick"));
    EXPECT_EQ(Quality(), Names{"medium"});
}

// Auto stored without a pick is what a run leaves behind when it ends during the measurement, so
// the next start has to begin again from High.
TEST_F(GraphicSettingTest, AutoLeftUnfinishedMeasuresAgain) {
    Plain().SetString("QualityLevel", "Auto");
    MakePanel();
    run->Step();
    EXPECT_TRUE(panel->MeasuringAuto());
    EXPECT_EQ(Preset(), 4);
    EXPECT_EQ(Quality(), Names{"auto"});
}

struct StoredSoundCase {
    std::string name;
    int stored;
    // Can differ from `stored`, because loading writes the value back as 0 or 1: 5 and -3 both
    // become 1.
    int storedAfter;
    float volume;
    Names drawn;
};
void PrintTo(const StoredSoundCase& c, std::ostream* out) { *out << c.name; }

class StoredSoundTest : public GraphicSettingTest, public ::testing::WithParamInterface<StoredSoundCase> {};

TEST_P(StoredSoundTest, LoadsAsOnOrOff) {
    const StoredSoundCase& c = GetParam();
    Plain().SetInt("sound", c.stored);
    AudioListener::volume = 0.5f; // neither of the two values the panel sets
    MakePanel();
    run->Step();
    EXPECT_EQ(Plain().GetInt("sound", -1), c.storedAfter);
    EXPECT_FLOAT_EQ(*AudioListener::volume, c.volume);
    EXPECT_EQ(Sound(), c.drawn);
}

INSTANTIATE_TEST_SUITE_P(Sound, StoredSoundTest,
                         ::testing::Values(StoredSoundCase{"Off", 0, 0, 0.0f, {"soundoff"}},
                                           StoredSoundCase{"On", 1, 1, 1.0f, {"soundon"}},
                                           StoredSoundCase{"FiveIsOn", 5, 1, 1.0f, {"soundon"}},
                                           StoredSoundCase{"NegativeIsOn", -3, 1, 1.0f, {"soundon"}}),
                         CaseName{});

// The switch is stricter than loading: a stored 5 loads as on, but the argument 2 is ignored.
TEST_F(GraphicSettingTest, SoundSwitchTakesOnlyZeroAndOne) {
    Plain().SetInt("sound", 1);
    MakePanel();
    run->Step();

    panel->soundmanage(0);
    EXPECT_EQ(Plain().GetInt("sound", -1), 0);
    EXPECT_FLOAT_EQ(*AudioListener::volume, 0.0f);
    EXPECT_EQ(Sound(), Names{"soundoff"});

    // Sent while the sound is off, so that treating every non-zero value as on would show in the
    // store, the volume and the looks.
    panel->soundmanage(2);
    EXPECT_EQ(Plain().GetInt("sound", -1), 0);
    EXPECT_FLOAT_EQ(*AudioListener::volume, 0.0f);
    EXPECT_EQ(Sound(), Names{"soundoff"});

    panel->soundmanage(1);
    EXPECT_EQ(Plain().GetInt("sound", -1), 1);
    EXPECT_FLOAT_EQ(*AudioListener::volume, 1.0f);
    EXPECT_EQ(Sound(), Names{"soundon"});
}

struct StartControllerCase {
    std::string name;
    Controller current;
    Names drawn;
};
void PrintTo(const StartControllerCase& c, std::ostream* out) { *out << c.name; }

class StartControllerTest : public GraphicSettingTest, public ::testing::WithParamInterface<StartControllerCase> {};

// The looks are set by hand first because a method without a look in this panel leaves the group
// undrawn, as Joystick does; its expected list is empty.
TEST_P(StartControllerTest, IsDrawnAndLeftAsItIs) {
    const StartControllerCase& c = GetParam();
    // Set before the panel's first frame, which must draw this method without replacing it.
    VehicleSettings::mobileController = c.current;
    MakePanel();
    for (auto* looks : {&panel->steering, &panel->tilt, &panel->arrows}) {
        (*looks)[0]->SetActive(false);
        (*looks)[1]->SetActive(true);
    }
    run->Step();
    EXPECT_EQ(*VehicleSettings::mobileController, c.current);
    EXPECT_EQ(Steering(), c.drawn);
}

INSTANTIATE_TEST_SUITE_P(Steering, StartControllerTest,
                         ::testing::Values(StartControllerCase{"SteeringWheel", Controller::SteeringWheel, {"steering"}},
                                           StartControllerCase{"Gyro", Controller::Gyro, {"tilt"}},
                                           StartControllerCase{"TouchScreen", Controller::TouchScreen, {"arrows"}},
                                           StartControllerCase{"Joystick", Controller::Joystick, {}}),
                         CaseName{});

TEST_F(GraphicSettingTest, SteeringChoicesSetTheMethodAndLogIt) {
    VehicleSettings::mobileController = Controller::SteeringWheel;
    MakePanel();
    run->Step();

    panel->tilt_controller();
    EXPECT_EQ(*VehicleSettings::mobileController, Controller::Gyro);
    EXPECT_EQ(Steering(), Names{"tilt"});
    EXPECT_TRUE(Logged("tiltclick"));
    // Drawn before the change: the line names the method chosen before.
    auto lines = run->LinesAt(LogLevel::Debug);
    auto click = std::find(lines.begin(), lines.end(), "tiltclick");
    ASSERT_NE(click, lines.end());
    // Makes sure a line follows before it is read; reading at end() would be undefined.
    ASSERT_NE(click + 1, lines.end());
    EXPECT_EQ(*(click + 1), "SteeringWheel");

    panel->arrow_controller();
    EXPECT_EQ(*VehicleSettings::mobileController, Controller::TouchScreen);
    EXPECT_EQ(Steering(), Names{"arrows"});

    panel->stering_controller();
    EXPECT_EQ(*VehicleSettings::mobileController, Controller::SteeringWheel);
    EXPECT_EQ(Steering(), Names{"steering"});
    // The method before this call was TouchScreen, so this last line names the new method, unlike
    // the line right after "tiltclick", which names the old one.
    EXPECT_EQ(run->LinesAt(LogLevel::Debug).back(), "SteeringWheel");
}

TEST_F(GraphicSettingTest, SteeringMethodIsNotKeptAcrossRuns) {
    MakePanel();
    run->Step();
    panel->tilt_controller();
    // No panel is made after this, so the value checked is the one a fresh run starts with, not
    // one that a panel has set.
    Restart();
    EXPECT_EQ(*VehicleSettings::mobileController, VehicleSettings::kStartController);
}

// Each player gets a frame of its own to start, so the second takes over from one that is already
// the instance.
TEST_F(GraphicSettingTest, NewestClickPlayerWinsAndSurvivesSceneLoads) {
    run->AddScene("A", [](Scene&) {});
    run->LoadNow("A");
    GR_SoundManager& first = MakeClicker();
    run->Step();
    GR_SoundManager& second = MakeClicker();
    run->Step();
    EXPECT_EQ(GR_SoundManager::instance->Get(), &second);
    // Loading the scene again would destroy players that still belonged to it, so this is the step
    // that tests their survival.
    run->LoadNow("A");
    run->Step();
    // Both objects went to the persistent scene; the newest stays the instance.
    EXPECT_FALSE(first.IsDestroyed());
    EXPECT_EQ(GR_SoundManager::instance->Get(), &second);
    // Taking over does not remove the older player: both still exist, and only the instance tells
    // them apart.
    EXPECT_EQ(E().FindObjectsOfType<GR_SoundManager>().size(), 2u);
}

} // namespace
} // namespace vornask::test

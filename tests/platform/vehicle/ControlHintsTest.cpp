// The drive's on-screen controls against the key hints: the controls show only after a
// touch (or for tilt on a device that tilts), the hints otherwise, with the pad's
// buttons after a pad; and every control a hint names really drives what it says.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Text.h"
#include "platform/ui/text/ArabicShaper.h"
#include "platform/vehicle/ControlHints.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/PlayerInputs.h"
#include "platform/vehicle/VehicleSettings.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

using Method = VehicleSettings::MobileController;

// ---------------------------------------------------------------- what shows

enum class Hints { None, Keys, Pad };

// One situation on one device: use plays the player's input before the frames run, method is the
// chosen steering, and the rest is what must then be showing. The pedals column is also the
// expected TouchControlsShown(), so a row cannot ask for those two to differ.
struct ShownCase {
    const char* name;
    std::function<void(Input&)> use;
    Method method;
    bool arrows, wheel, pedals;
    Hints hints;
};

// Holds no state: each case builds its own engine and Input, and writes the static steering
// setting itself, so no row leans on what the one before it left.
class ControlsShownTest : public ::testing::TestWithParam<ShownCase> {};

// Only the hints object is handed to MobileControls, not its Text, so the component has to reach
// the text through its child. The Input registered as a service is the one that use changes, which
// is how the row's input gets to the component.
TEST_P(ControlsShownTest, TouchControlsOrHints) {
    const ShownCase& c = GetParam();
    TestEngine t;
    auto input = std::make_shared<Input>();
    t.Get().GetServices().Set<Input>(input);
    GameObject& hud = t.Get().CreateObject("Controls");
    GameObject& arrows = hud.CreateChild("Arrows");
    GameObject& wheel = hud.CreateChild("Wheel");
    GameObject& pedals = hud.CreateChild("Pedals");
    GameObject& hints = hud.CreateChild("KeyHints");
    Text& line = hints.CreateChild("Text").AddComponent<Text>();
    MobileControls& controls = hud.AddComponent<MobileControls>();
    controls.arrows = &arrows;
    controls.steeringWheel = &wheel;
    controls.pedals = &pedals;
    controls.keyHints = &hints;
    VehicleSettings::mobileController = c.method;
    c.use(*input);
    t.Step(2);
    EXPECT_EQ(arrows.ActiveSelf(), c.arrows);
    EXPECT_EQ(wheel.ActiveSelf(), c.wheel);
    EXPECT_EQ(pedals.ActiveSelf(), c.pedals);
    // Pedals go with arrows, wheel and tilt alike, so they tell whether touch controls are up.
    // Arrows could not: the tilt row has neither arrows nor wheel, yet expects true here.
    EXPECT_EQ(controls.TouchControlsShown(), c.pedals);
    EXPECT_EQ(hints.ActiveSelf(), c.hints != Hints::None);
    // The wanted text comes from ControlHints itself, so rewording a hint keeps this test passing
    // while showing the wrong device's line fails it. With Hints::None the text must be empty as
    // well as hidden.
    const std::string expected = c.hints == Hints::Keys  ? ControlHints::Line(ControlHints::Keyboard())
                                 : c.hints == Hints::Pad ? ControlHints::Line(ControlHints::Gamepad())
                                                         : "";
    EXPECT_EQ(line.text, expected);
}

// The pointer goes down and is never lifted, so the touch is still held while the frames run.
void Tap(Input& i) { i.PointerDown(1, {100, 900}); }

// After the input and the method, each row lists arrows, wheel, pedals and hints. The method alone
// shows nothing: the Pad row has SteeringWheel chosen and still expects no wheel, because the pad
// is what was used.
INSTANTIATE_TEST_SUITE_P(
    Devices, ControlsShownTest,
    ::testing::Values(
        ShownCase{"NothingUsedYet", [](Input&) {}, Method::TouchScreen, false, false, false, Hints::Keys},
        ShownCase{"NothingUsedYetWithAPad", [](Input& i) { i.SetGamepadConnected(true); }, Method::TouchScreen, false, false,
                  false, Hints::Pad},
        ShownCase{"Keys", [](Input& i) { i.SetKey("W", true); }, Method::TouchScreen, false, false, false, Hints::Keys},
        // A pad plugged in but the keys in use: the keys' hints.
        ShownCase{"KeysWithAPadPluggedIn",
                  [](Input& i) {
                      // With the connection alone this would be the row NothingUsedYetWithAPad,
                      // which expects the pad's hints; the key press is what turns the answer to
                      // Keys.
                      i.SetGamepadConnected(true);
                      i.SetKey("W", true);
                  },
                  Method::TouchScreen, false, false, false, Hints::Keys},
        ShownCase{"Pad",
                  [](Input& i) {
                      // Unlike the row with an idle pad, this one really uses it, with the trigger
                      // pulled fully.
                      i.SetGamepadConnected(true);
                      i.SetGamepadAxis("TriggerRight", 1.0f);
                  },
                  Method::SteeringWheel, false, false, false, Hints::Pad},
        ShownCase{"TouchOnArrows", Tap, Method::TouchScreen, true, false, true, Hints::None},
        ShownCase{"TouchOnTheWheel", Tap, Method::SteeringWheel, false, true, true, Hints::None},
        ShownCase{"KeysAfterATouch",
                  [](Input& i) {
                      // The order is the point: the key comes second, while the finger is still
                      // down, and the latest device used decides what shows.
                      Tap(i);
                      i.SetKey("Space", true);
                  },
                  Method::TouchScreen, false, false, false, Hints::Keys},
        // Tilt steers with the device, which then needs its pedals on the screen.
        ShownCase{"TiltOnADeviceThatTilts", [](Input& i) { i.SetAccelerometer({0, 0, -1}); }, Method::Gyro, false, false,
                  true, Hints::None},
        ShownCase{"TiltWithNothingToTilt", [](Input&) {}, Method::Gyro, false, false, false, Hints::Keys}),
    CaseName{});

// ---------------------------------------------------------------- what the hints promise

struct HintCase {
    const char* name;
    // Only the address is kept, taken when the suite is registered and read when the test runs, so
    // the table must live that long.
    const std::vector<ControlHint>* hints;
};

// The parameter is a whole table rather than one hint, so a hint added to ControlHints is tested
// without a new row here.
class HintBindingsTest : public ::testing::TestWithParam<HintCase> {};

// Holds each named control alone and reads what the car would get.
TEST_P(HintBindingsTest, EveryNamedControlDoesWhatItSays) {
    TestEngine t;
    // Keeps tilt and the on-screen wheel out of the steering, so that only the held control can
    // move it.
    VehicleSettings::mobileController = Method::TouchScreen;
    // An empty table, or a hint without bindings, would pass the loops without a single check, so
    // both are refused.
    ASSERT_FALSE(GetParam().hints->empty());
    for (const ControlHint& hint : *GetParam().hints) {
        ASSERT_FALSE(hint.bindings.empty()) << hint.shown;
        for (const ControlBinding& binding : hint.bindings) {
            // A new Input for each binding lets go of the one before. Otherwise a left key still
            // held could cancel the right key, or an earlier control could answer for one that
            // does nothing.
            auto input = std::make_shared<Input>();
            // PlayerInputs ignores pad input until a pad is connected, so pad bindings need this
            // and keys are tried without it.
            input->SetGamepadConnected(binding.kind != ControlBinding::Kind::Key);
            switch (binding.kind) {
            case ControlBinding::Kind::Key: input->SetKey(binding.name, true); break;
            case ControlBinding::Kind::PadButton: input->SetGamepadButton(binding.name, true); break;
            // An axis brings its own value because the sign can choose the direction. It must be
            // large enough to carry the reading past 0.5: LeftX at -0.5 reads as a steer of -0.5,
            // which is not below the limit for SteerLeft.
            case ControlBinding::Kind::PadAxis: input->SetGamepadAxis(binding.name, binding.value); break;
            }
            input->BeginFrame();
            const std::string what = hint.shown + " (" + binding.name + ")";
            // VehicleInputs is not asked about Pause, so this action is checked through the
            // navigator and leaves the loop early.
            if (binding.action == DriveAction::Pause) {
                // Pause is back on the drive's pause button, which takes Esc and Start.
                FocusNavigator nav(input);
                std::vector<BackControl> backs;
                nav.BackPressed().Subscribe([&](BackControl control) { backs.push_back(control); });
                nav.OnInput(t.Get());
                // Exactly one press must arrive; stopping here on none also keeps backs[0] from
                // reading an empty vector.
                ASSERT_EQ(backs.size(), 1u) << what;
                EXPECT_TRUE(backs[0] == BackControl::Escape || backs[0] == BackControl::PadStart) << what;
                continue;
            }
            VehicleInputs in = PlayerInputs::Read(input.get());
            switch (binding.action) {
            case DriveAction::Throttle: EXPECT_GT(in.throttle, 0.5f) << what; break;
            case DriveAction::Brake: EXPECT_GT(in.brake, 0.5f) << what; break;
            case DriveAction::SteerLeft: EXPECT_LT(in.steer, -0.5f) << what; break;
            case DriveAction::SteerRight: EXPECT_GT(in.steer, 0.5f) << what; break;
            case DriveAction::Handbrake: EXPECT_GT(in.handbrake, 0.5f) << what; break;
            case DriveAction::Nitro: EXPECT_GT(in.nitro, 0.5f) << what; break;
            // Already dealt with above; listed so that the switch names every action.
            case DriveAction::Pause: break;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, HintBindingsTest,
                         ::testing::Values(HintCase{"Keyboard", &ControlHints::Keyboard()},
                                           HintCase{"Gamepad", &ControlHints::Gamepad()}),
                         CaseName{});

// ---------------------------------------------------------------- the hints in Arabic

struct ArabicHintCase {
    const char* name;
    const std::vector<ControlHint>* hints;
    // Must use the same device as the table in hints, or the test would look for one device's
    // names on the other's line.
    std::function<void(Input&)> use;
};

class ArabicHintsTest : public ::testing::TestWithParam<ArabicHintCase> {};

// The line the player reads in Arabic: shaped into display order, right to left (the
// first hint at the right end), each printed key name as it is on the key, each hint's
// words in Arabic beside it, and no English words.
TEST_P(ArabicHintsTest, ReadRightToLeftWithTheKeysAsPrinted) {
    const ArabicHintCase& c = GetParam();
    TestEngine t;
    auto input = std::make_shared<Input>();
    t.Get().GetServices().Set<Input>(input);
    GameObject& hud = t.Get().CreateObject("Controls");
    GameObject& hints = hud.CreateChild("KeyHints");
    Text& line = hints.CreateChild("Text").AddComponent<Text>();
    MobileControls& controls = hud.AddComponent<MobileControls>();
    // The other parts stay unset, so MobileControls has to run with the hints alone.
    controls.keyHints = &hints;
    controls.arabic = true;
    VehicleSettings::mobileController = Method::TouchScreen;
    c.use(*input);
    t.Step(2);
    ASSERT_TRUE(hints.ActiveSelf());
    EXPECT_TRUE(line.displayOrder);
    // npos means no hint has been placed yet, so the first one is not compared.
    std::size_t previous = std::string::npos; // where the hint before this one starts
    for (const ControlHint& hint : *c.hints) {
        // The line holds shaped text, so an Arabic name has to be shaped the same way before it
        // can be found.
        const std::string name = hint.arabicShown.empty() ? hint.shown : ArabicShaper::Shape(hint.arabicShown);
        const std::size_t at = line.text.find(name);
        ASSERT_NE(at, std::string::npos) << hint.shown << " is not on the line";
        // Offsets must fall from hint to hint: 40, 22, 5 passes, while 40, 22, 30 fails at the
        // third. As find returns the leftmost match, a name must not also occur inside something
        // further left.
        if (previous != std::string::npos) {
            EXPECT_LT(at, previous) << hint.shown << " reads before the hint ahead of it";
        }
        previous = at;
        EXPECT_NE(line.text.find(ArabicShaper::Shape(hint.arabicWords)), std::string::npos) << hint.shown << ": no Arabic words";
        // Each hint needs some English words, since find returns 0 for an empty string and this
        // would fail.
        EXPECT_EQ(line.text.find(hint.words), std::string::npos) << hint.shown << ": English words";
        // A key without an Arabic name keeps its printed one, so only the others must lose theirs.
        if (!hint.arabicShown.empty()) {
            EXPECT_EQ(line.text.find(hint.shown), std::string::npos) << hint.shown << " is named in English";
        }
    }
    // The first hint's name stands last in display order: at the line's right end.
    const ControlHint& first = c.hints->front();
    const std::string firstName = first.arabicShown.empty() ? first.shown : ArabicShaper::Shape(first.arabicShown);
    // The loop proves the order, this proves that nothing follows the first hint. The subtraction
    // cannot wrap below zero, because the loop has already found this name in the line.
    EXPECT_EQ(line.text.substr(line.text.size() - firstName.size()), firstName);

    // Back in English the same control shows the English line as typed.
    controls.arabic = false;
    // The same running component must pick up the language change within one frame, and the whole
    // line is compared so no Arabic can be left in it.
    t.Step(1);
    EXPECT_FALSE(line.displayOrder);
    EXPECT_EQ(line.text, ControlHints::Line(*c.hints));
}

INSTANTIATE_TEST_SUITE_P(Devices, ArabicHintsTest,
                         ::testing::Values(ArabicHintCase{"Keyboard", &ControlHints::Keyboard(),
                                                          [](Input& i) { i.SetKey("W", true); }},
                                           ArabicHintCase{"Gamepad", &ControlHints::Gamepad(),
                                                          [](Input& i) {
                                                              // The pad is connected before its trigger is pulled,
                                                              // so the Gamepad row brings up the pad's line.
                                                              i.SetGamepadConnected(true);
                                                              i.SetGamepadAxis("TriggerRight", 1.0f);
                                                          }}),
                         CaseName{});

} // namespace
} // namespace vornask::test

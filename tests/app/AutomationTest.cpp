/*
 * Feeds scripts to Automation and checks the exit code, the JSON lines it prints and the state
 * left in the engine and the input. The fixture loads the sandbox scene into a new engine for each
 * test. RunScript replaces the kept lines on every call, while the engine and input carry their
 * state from one script to the next, which several tests build on. Tests that need the stores or
 * the clock install the game services on a temporary folder and destroy the engine before removing
 * it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "app/Automation.h"
#include "app/GameServices.h"
#include "content/sandbox/SandboxButton.h"
#include "drive/Detector.h"
#include "content/sandbox/SandboxScene.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputFrameSystem.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/SecurePrefStore.h"
#include "platform/ui/PointerRouter.h"

namespace vornask {
namespace {

class AutomationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<Engine>();
        input = std::make_shared<Input>();
        engine->GetServices().Set<Input>(input);
        engine->AddSystem(std::make_unique<InputFrameSystem>(input));
        SandboxScene::Register(engine->Scenes());
        engine->Scenes().LoadScene(SandboxScene::kName);
        // Completes the load requested above, so that tests can look objects up by path before any
        // frame has run.
        engine->Scenes().Poll();
    }

    // Runs a script; returns its exit code and keeps each printed line as JSON.
    int RunScript(const std::string& script, AutomationHooks hooks = {}) {
        std::stringstream in(script), out;
        Automation automation(*engine, out, 1.0f / 60.0f, std::move(hooks));
        int code = automation.Run(in);
        lines.clear();
        // The parser throws on text that is not JSON, so stray output from a command fails the
        // test as well.
        std::string line;
        while (std::getline(out, line)) lines.push_back(nlohmann::json::parse(line));
        return code;
    }

    std::unique_ptr<Engine> engine;
    std::shared_ptr<Input> input;
    std::vector<nlohmann::json> lines;
};

TEST_F(AutomationTest, DrivesTheSandboxEndToEnd) {
    int code = RunScript(R"(# press, wait, read, expect
click Canvas/Panel/Press
expect Counter SandboxCounter.presses == 1

wait 0.5
expect Counter SandboxCounter.confirmed == 1
until Done active 2
get Canvas/Panel/Status text
)");
    ASSERT_EQ(code, Automation::kOk) << lines.back().dump();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0]["line"], 2);
    EXPECT_EQ(lines[0]["cmd"], "click");
    // 0.5 s at the fixture's step of 1/60 s makes 30 frames.
    EXPECT_EQ(lines[2]["frames"], 30);
    // This is the until command. It starts when the wait has already used half of the second that
    // Done needs, so about 0.5 s is left to wait.
    EXPECT_EQ(lines[4]["ok"], true);
    EXPECT_NEAR(lines[4]["waited"].get<double>(), 0.5, 0.02); // the sequence shows Done 1 s after the press
    EXPECT_EQ(lines[5]["value"], "Pressed 1");
}

// One script line and its expected exit code: 0 when the comparison holds, 1 when it does not, 3
// when it cannot be made.
struct ExpectCase {
    std::string line;
    int code;
};

// GoogleTest finds this by argument-dependent lookup and prints the script line in its messages
// instead of the struct's bytes.
void PrintTo(const ExpectCase& c, std::ostream* os) { *os << c.line; }

class AutomationExpect : public AutomationTest, public ::testing::WithParamInterface<ExpectCase> {};

// A comparison that was made reports the value it read, whether it held or not; one that could not
// be made reports an error instead.
TEST_P(AutomationExpect, ComparesWhatItReads) {
    EXPECT_EQ(RunScript(GetParam().line), GetParam().code) << GetParam().line;
    ASSERT_FALSE(lines.empty());
    if (GetParam().code != Automation::kScriptError) EXPECT_TRUE(lines.back().contains("actual"));
    else EXPECT_TRUE(lines.back().contains("error"));
}

// Text is compared whole, so Press does not equal "Press me". An object with no field named is
// compared by whether it is active, and Done starts out hidden. The last three cases cannot be
// compared at all: an unknown field, a missing operator and a component the object does not have.
INSTANTIATE_TEST_SUITE_P(
    Table, AutomationExpect,
    ::testing::Values(ExpectCase{"expect Counter SandboxCounter.presses == 0", 0},
                      ExpectCase{"expect Counter SandboxCounter.presses != 0", 1},
                      ExpectCase{"expect Counter SandboxCounter.presses < 1", 0},
                      ExpectCase{"expect Counter SandboxCounter.presses > 0", 1},
                      ExpectCase{"expect Canvas/Panel/Press/Label text == \"Press me\"", 0},
                      ExpectCase{"expect Canvas/Panel/Press/Label text == Press", 1},
                      ExpectCase{"expect Done == false", 0}, ExpectCase{"expect Done activeSelf == true", 1},
                      ExpectCase{"expect scene == Sandbox", 0}, ExpectCase{"expect timescale == 1", 0},
                      ExpectCase{"expect \"text:Press me\" == true", 0},
                      ExpectCase{"expect @SandboxCounter SandboxCounter.label == Status.SandboxLabel", 0},
                      ExpectCase{"expect Counter SandboxCounter.nothing == 1", 3},
                      ExpectCase{"expect Counter SandboxCounter.presses 1", 3},
                      ExpectCase{"expect Counter Missing.presses == 1", 3}));

TEST_F(AutomationTest, ErrorsNameTheLineAndTheMissingPart) {
    EXPECT_EQ(RunScript("frames 1\nclick Canvas/Panel/Nope\nframes 1\n"), Automation::kScriptError);
    ASSERT_EQ(lines.size(), 2u); // nothing runs after the error
    EXPECT_EQ(lines[1]["line"], 2);
    // The message gives the deepest part of the path that was found, which tells a script's writer
    // where the path goes wrong.
    EXPECT_EQ(lines[1]["error"], "no object at 'Canvas/Panel/Nope'; 'Canvas/Panel' exists");

    EXPECT_EQ(RunScript("get Nowhere/At/All"), Automation::kScriptError);
    EXPECT_NE(lines[0]["error"].get<std::string>().find("no scene root is named 'Nowhere'"), std::string::npos);
    // An unknown command, a duration that is not a number and an unclosed quote end a script with
    // the same code as a missing object.
    EXPECT_EQ(RunScript("fly away"), Automation::kScriptError);
    EXPECT_EQ(RunScript("wait soon"), Automation::kScriptError);
    EXPECT_EQ(RunScript("click \"Canvas/Panel"), Automation::kScriptError);
}

TEST_F(AutomationTest, HiddenOrDisabledWidgetsDoNotReact) {
    auto* button = engine->FindByPath("Canvas/Panel/Press")->GetComponent<SandboxButton>();
    button->interactable = false;
    EXPECT_EQ(RunScript("click Canvas/Panel/Press"), Automation::kScriptError);
    EXPECT_EQ(RunScript("click \"text:Press me\""), Automation::kScriptError); // not found when not interactable
    // Restored before the panel is hidden, so that the next refusal can only come from the
    // inactive parent.
    button->interactable = true;
    engine->FindByPath("Canvas/Panel")->SetActive(false);
    EXPECT_EQ(RunScript("click Canvas/Panel/Press"), Automation::kScriptError);
    // Covers all three attempts: a click that was reported as an error but still reached the
    // button would show up here.
    EXPECT_EQ(button->clicks, 0);
}

TEST_F(AutomationTest, PressReleaseAndDragReachTheWidget) {
    auto* button = engine->FindByPath("Canvas/Panel/Press")->GetComponent<SandboxButton>();
    ASSERT_EQ(RunScript("press Canvas/Panel/Press"), 0);
    // The pressed state lives in the widget, so it lasts after the script ends and the next script
    // can release it.
    EXPECT_TRUE(button->pressed);
    ASSERT_EQ(RunScript("release Canvas/Panel/Press\ndrag Canvas/Panel/Press 10 -4"), 0);
    EXPECT_FALSE(button->pressed);
    // The release printed the first line, so the drag's reply is the second.
    EXPECT_EQ(lines[1]["dx"], 10);
    EXPECT_EQ(button->clicks, 0); // press and release without a click
}

TEST_F(AutomationTest, UntilTimesOutAsAFailedExpectation) {
    EXPECT_EQ(RunScript("until Done active 0.5"), Automation::kExpectFailed);
    EXPECT_EQ(lines[0]["ok"], false);
    // 0.5 s at 1/60 s a frame is 30 frames; the count shows that the command gave up after
    // stepping the engine, not at once.
    EXPECT_GE(engine->GetTime().FrameCount(), 30);
    EXPECT_EQ(RunScript("until Missing/Object inactive"), Automation::kOk); // missing counts as inactive
}

// Time commands beyond the cap are refused before a frame runs: the frame function
// throws once a run goes past a few thousand frames, so a command that would have
// stepped for hours fails the case instead of hanging it.
struct TimeCapCase {
    std::string name;
    std::string line;
    // Length of one frame. At 1e-12 s even a wait of one second would need about 1e12 frames.
    float step; // seconds
    int code;
};

void PrintTo(const TimeCapCase& c, std::ostream* os) { *os << c.name; }

class AutomationTimeCap : public AutomationTest, public ::testing::WithParamInterface<TimeCapCase> {};

TEST_P(AutomationTimeCap, RefusesCommandsThatWouldRunForHours) {
    const TimeCapCase& c = GetParam();
    // Built here and not through RunScript, which fixes the step at 1/60 s and sets no frame
    // function.
    std::stringstream in(c.line), out;
    Automation automation(*engine, out, c.step);
    long long frames = 0;
    automation.SetFrameFunction([&] {
        if (++frames > 5000) throw std::runtime_error("the command ran past 5000 frames");
        engine->Frame(c.step);
    });
    int code = Automation::kOk;
    ASSERT_NO_THROW(code = automation.Run(in));
    EXPECT_EQ(code, c.code) << out.str();
    if (c.code == Automation::kScriptError) {
        EXPECT_EQ(frames, 0);
        EXPECT_NE(out.str().find("\"error\""), std::string::npos) << out.str();
    } else {
        // Shows that Run steps through the function set above; if it did not, the 5000-frame limit
        // would guard nothing.
        EXPECT_GT(frames, 0);
    }
}

// The first count overflows a long long and the second is one above the largest 32-bit int,
// 2147483647, while 360001 fits an int and is still refused. At 1/60 s a wait of 10000000 s would
// take 600 million frames. The two ordinary cases need about 120 frames each, well below the limit
// of 5000.
INSTANTIATE_TEST_SUITE_P(
    Table, AutomationTimeCap,
    ::testing::Values(TimeCapCase{"FramesBeyondALongLong", "frames 99999999999999999999", 1.0f / 60.0f, Automation::kScriptError},
                      TimeCapCase{"FramesBeyondAnInt", "frames 2147483648", 1.0f / 60.0f, Automation::kScriptError},
                      TimeCapCase{"FramesJustOverTheCap", "frames 360001", 1.0f / 60.0f, Automation::kScriptError},
                      TimeCapCase{"WaitForMonths", "wait 10000000", 1.0f / 60.0f, Automation::kScriptError},
                      TimeCapCase{"WaitAtATinyStep", "wait 1", 1e-12f, Automation::kScriptError},
                      TimeCapCase{"UntilWithAHugeTimeout", "until Missing active 1e300", 1.0f / 60.0f, Automation::kScriptError},
                      TimeCapCase{"UntilAtATinyStep", "until Missing active 1", 1e-12f, Automation::kScriptError},
                      TimeCapCase{"AnOrdinaryWait", "wait 2", 1.0f / 60.0f, Automation::kOk},
                      TimeCapCase{"AnOrdinaryFrames", "frames 120", 1.0f / 60.0f, Automation::kOk}),
    [](const ::testing::TestParamInfo<TimeCapCase>& info) { return info.param.name; });

TEST_F(AutomationTest, KeysAndDrivingInputsGoToTheInputState) {
    ASSERT_EQ(RunScript("key W down\ninput steer -3\ninput throttle 0.5"), 0);
    EXPECT_TRUE(input->IsKeyDown("W"));
    EXPECT_FLOAT_EQ(input->Axis("steer"), -1.0f); // clamped to its range
    EXPECT_FLOAT_EQ(input->Axis("throttle"), 0.5f);
    ASSERT_EQ(RunScript("frames 1"), 0);
    EXPECT_TRUE(input->WasKeyPressed("W")); // the press is the next frame's edge
    // The input outlives each script, so W is still held from the first one and there is a press
    // to release.
    ASSERT_EQ(RunScript("key W up\nframes 1"), 0);
    EXPECT_TRUE(input->WasKeyReleased("W"));
    EXPECT_FALSE(input->IsKeyDown("W"));
    // An axis name the input does not know is refused.
    EXPECT_EQ(RunScript("input wings 1"), Automation::kScriptError);
}

TEST_F(AutomationTest, PadFocusTapAndTheLastDeviceGoThroughTheInputState) {
    // The device follows the latest input: none before anything arrives, then keyboard, then
    // gamepad.
    ASSERT_EQ(RunScript("expect device == none\nkey W down\nexpect device == keyboard\npad Start down"), 0);
    EXPECT_TRUE(input->GamepadConnected());
    EXPECT_TRUE(input->IsGamepadButtonDown("Start"));
    // W has been down since the first script, so losing the focus has a held key to let go.
    ASSERT_EQ(RunScript("expect device == gamepad\npad Start up\nfocus lost\nframes 1"), 0);
    EXPECT_FALSE(input->IsGamepadButtonDown("Start"));
    EXPECT_TRUE(input->FocusLost());
    EXPECT_FALSE(input->IsKeyDown("W")); // released with the focus
    ASSERT_EQ(RunScript("focus gained\ntap 40 30\nexpect device == touch"), 0);
    EXPECT_TRUE(input->WindowFocused());
    EXPECT_EQ(lines[1]["x"], 40);
    // A click on a widget on the screen is a touch too.
    engine->GetServices().Set<PointerRouter>(std::make_shared<PointerRouter>(*engine));
    // The key turns the device back to keyboard first; otherwise the earlier tap would already
    // make the last expectation true.
    ASSERT_EQ(RunScript("key A down\nexpect device == keyboard\nclick Canvas/Panel/Press\nexpect device == touch"), 0);
    // Each of these lacks an argument or has one of the wrong kind.
    for (const char* bad : {"pad Start", "pad Start sideways", "focus away", "focus", "tap 1", "tap x y"})
        EXPECT_EQ(RunScript(bad), Automation::kScriptError) << bad;
}

TEST_F(AutomationTest, FacilitiesAnswerOnlyWhenTheBuildHasThem) {
    // RunScript passes empty hooks by default, so these three commands have nothing to call and
    // must fail.
    EXPECT_EQ(RunScript("pref plain COINS"), Automation::kScriptError);
    EXPECT_EQ(RunScript("screenshot /tmp/x.png"), Automation::kScriptError);
    EXPECT_EQ(RunScript("bot on"), Automation::kScriptError);

    AutomationHooks hooks;
    // Knows a single key of the secure store. An empty result is compared as null, which the plain
    // read of the same key relies on.
    hooks.readPref = [](bool secure, const std::string& key) -> std::optional<nlohmann::json> {
        if (secure && key == "COINS") return nlohmann::json(250);
        return std::nullopt;
    };
    bool botOn = false;
    // The comma expression records the requested state and then returns true, so the hook reports
    // success for on and off alike.
    hooks.bot = [&](bool on, std::string&) { return botOn = on, true; };
    ASSERT_EQ(RunScript("pref secure COINS\nexpect pref secure COINS == 250\nexpect pref plain COINS == null\nbot on",
                        hooks),
              0);
    EXPECT_EQ(lines[0]["value"], 250);
    EXPECT_TRUE(botOn);
}

// Scripts set up a profile through the game's own stores: integers, numbers and strings
// go in as typed; anything a store cannot hold is a script error that stores nothing.
TEST_F(AutomationTest, PrefWithAValueStoresItInTheGamesStores) {
    // The process id gives test processes running at the same time a folder each.
    std::string dataDir = (std::filesystem::temp_directory_path() / ("vornask-pref-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dataDir);
    GameServices::Install(*engine, dataDir);
    AutomationHooks hooks;
    GameServices::AddAutomationHooks(*engine, hooks);
    ASSERT_EQ(RunScript("pref secure VQ_CKENC 600\npref plain Name \"Ada Lovelace\"\npref plain Volume 0.25\n"
                        "expect pref secure VQ_CKENC == 600",
                        hooks),
              0)
        << lines.back().dump();
    EXPECT_EQ(engine->GetServices().Get<SecurePrefStore>()->GetInt("VQ_CKENC"), 600);
    EXPECT_EQ(engine->GetServices().Get<PrefStore>()->GetInt("VQ_CKENC"), 0); // the plain store is another
    EXPECT_EQ(engine->GetServices().Get<PrefStore>()->GetString("Name"), "Ada Lovelace");
    EXPECT_FLOAT_EQ(engine->GetServices().Get<PrefStore>()->GetFloat("Volume"), 0.25f);
    struct Bad {
        const char* script;
        const char* key;
    };
    // A boolean is refused, 3000000000 is above the 32-bit limit of 2147483647, cloud names no
    // store, and 1e39 in either sign is beyond the largest float, about 3.4e38.
    for (Bad bad : {Bad{"pref secure Flag true", "Flag"}, Bad{"pref secure Big 3000000000", "Big"},
                    Bad{"pref cloud Cash 5", "Cash"}, Bad{"pref plain Huge 1e39", "Huge"},
                    Bad{"pref secure Huge -1e39", "Huge"}}) {
        EXPECT_EQ(RunScript(bad.script, hooks), Automation::kScriptError) << bad.script;
        // Both stores are searched, so a refused value that landed in the wrong one is caught too.
        EXPECT_FALSE(engine->GetServices().Get<SecurePrefStore>()->HasKey(bad.key)) << bad.script;
        EXPECT_FALSE(engine->GetServices().Get<PrefStore>()->HasKey(bad.key)) << bad.script;
    }
    // The reply is what the store holds now, read back: a number the nearest 32-bit float.
    ASSERT_EQ(RunScript("pref plain Tiny 1e-50\npref secure Tenth 0.1\npref secure VQ_CKENC 700", hooks), 0)
        << lines.back().dump();
    ASSERT_EQ(lines.size(), 3u);
    // 1e-50 lies below the smallest positive float, about 1.4e-45, and becomes 0.
    EXPECT_EQ(lines[0]["stored"], 0.0);
    // 0.1f widened to double is about 0.1000000015, so comparing with a plain 0.1 would fail.
    EXPECT_EQ(lines[1]["stored"], static_cast<double>(0.1f));
    EXPECT_EQ(lines[2]["stored"], 700);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine->GetServices().Get<PrefStore>()->GetFloat("Tiny", -1.0f), 0.0f);
    // The engine and the services it holds go first, so that none of them still works in the
    // folder when it is removed.
    engine.reset();
    std::filesystem::remove_all(dataDir);
}

// The wall clock: pinned by `clock set` (an explicit offset becomes the local zone), moved
// by `clock advance` either way, read by `clock`; bad values change nothing.
TEST_F(AutomationTest, ClockCommandsPinAndMoveTheRunsClock) {
    EXPECT_EQ(RunScript("clock"), Automation::kScriptError); // no clock without the services
    std::string dataDir = (std::filesystem::temp_directory_path() / ("vornask-clock-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dataDir);
    GameServices::Install(*engine, dataDir);
    AutomationHooks hooks;
    GameServices::AddAutomationHooks(*engine, hooks);
    ASSERT_EQ(RunScript("clock set 2024-03-10T23:30:00+03:00\nclock advance 3600\nclock advance -5400.5\nclock", hooks), 0)
        << lines.back().dump();
    // 23:30 at an offset of three hours is 20:30 UTC.
    EXPECT_EQ(lines[0]["utc"], "2024-03-10T20:30:00Z");
    EXPECT_EQ(lines[0]["local"], "2024-03-10T23:30:00+03:00");
    EXPECT_EQ(lines[0]["pinned"], true);
    // One hour on, local time passes midnight into the next date while UTC, at 21:30, stays on the
    // old one.
    EXPECT_EQ(lines[1]["local"], "2024-03-11T00:30:00+03:00");
    // 21:30:00 less 5400.5 s is 19:59:59.5, and the printed time drops the half second.
    EXPECT_EQ(lines[2]["utc"], "2024-03-10T19:59:59Z");
    EXPECT_EQ(lines[3]["utc"], "2024-03-10T19:59:59Z");
    // A word for a number, 30 February, an unknown subcommand and a missing value.
    for (const char* bad : {"clock advance soon", "clock set 2024-02-30T10:00Z", "clock rewind 5", "clock set"}) {
        EXPECT_EQ(RunScript(bad, hooks), Automation::kScriptError) << bad;
        EXPECT_NE(lines.back().value("error", ""), "") << bad;
    }
    // Asked in a script of its own: the pinned clock still gives the earlier moment, so the
    // refused commands left no trace.
    ASSERT_EQ(RunScript("clock", hooks), 0);
    EXPECT_EQ(lines[0]["utc"], "2024-03-10T19:59:59Z");
    engine.reset();
    std::filesystem::remove_all(dataDir);
}

// `place` puts an object in the player car's path: ahead along its heading on the ground
// and to its right, at the object's own height, off and on around the move.
TEST_F(AutomationTest, PlacePutsAnObjectAheadOfThePlayersCar) {
    GameObject& car = engine->CreateObject("Car");
    car.SetTag("Player");
    // A quarter turn about Y takes the heading from +Z to +X, so mixing up the axes, or ignoring
    // the heading, gives a wrong position.
    car.GetTransform().SetPositionAndRotation({10.0f, 0.5f, 20.0f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    GameObject& cone = engine->CreateObject("Cone");
    cone.GetTransform().SetPosition({0.0f, 0.15f, 0.0f});
    ASSERT_EQ(RunScript("place Cone ahead 30 2"), 0);
    // Heading +X: 30 m further along X, 2 m to its right (-Z), at the cone's own height.
    const glm::vec3 at = cone.GetTransform().Position();
    // From the car at 10, 20: 10 + 30 = 40 along X and 20 - 2 = 18 along Z. The car's height of
    // 0.5 does not enter.
    EXPECT_NEAR(at.x, 40.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.15f, 1e-4f);
    EXPECT_NEAR(at.z, 18.0f, 1e-4f);
    EXPECT_TRUE(cone.ActiveSelf());
    EXPECT_EQ(lines[0]["placed"], "Cone");
    EXPECT_EQ(RunScript("place Cone behind 30"), Automation::kScriptError);
    EXPECT_EQ(RunScript("place Cone ahead far"), Automation::kScriptError);
    EXPECT_EQ(RunScript("place Nothing ahead 3"), Automation::kScriptError);
    // The car is found by its tag, so the object still being in the scene does not help.
    car.SetTag("Untagged");
    EXPECT_EQ(RunScript("place Cone ahead 3"), Automation::kScriptError);
    EXPECT_NE(lines[0]["error"].get<std::string>().find("no player car"), std::string::npos);
}

// An unquoted [] reads as an empty list, so a script can ask whether a list field holds anything.
TEST_F(AutomationTest, ExpectComparesListsWithAnEmptyList) {
    GameObject& zone = engine->CreateObject("Zone");
    Detector& detector = zone.AddComponent<Detector>();
    // The list of a newly added component is empty, which has to compare as equal and not as an
    // unreadable field.
    EXPECT_EQ(RunScript("expect Zone Detector.SpawnersBuffer == []"), 0);
    detector.SpawnersBuffer.emplace_back(&engine->CreateObject("Spawn 1"));
    EXPECT_EQ(RunScript("expect Zone Detector.SpawnersBuffer != []"), 0);
    EXPECT_EQ(RunScript("expect Zone Detector.SpawnersBuffer == []"), Automation::kExpectFailed);
    EXPECT_EQ(RunScript("expect Zone Detector.SpawnersBuffer != \"[]\""), 0); // quoted: a text, never a list
}

TEST_F(AutomationTest, QuitStopsTheScript) {
    // The second line would be a script error if it ran, so kOk shows that it was not reached; the
    // one line printed belongs to quit.
    EXPECT_EQ(RunScript("quit\nfly away"), Automation::kOk);
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(AutomationTest, ScenesListsLoadedAndPersistentObjects) {
    // Marking happens while the sandbox stays loaded, so the reply has to list the scene and the
    // persistent object side by side.
    engine->MarkPersistent(*engine->FindByPath("Counter"));
    ASSERT_EQ(RunScript("scenes"), 0);
    EXPECT_EQ(lines[0]["active"], "Sandbox");
    EXPECT_EQ(lines[0]["loaded"], nlohmann::json::array({"Sandbox"}));
    EXPECT_EQ(lines[0]["persistent"], nlohmann::json::array({"Counter"}));
}

} // namespace
} // namespace vornask

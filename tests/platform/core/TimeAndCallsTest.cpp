// Clocks and delayed calls: frame steps, fixed steps, Invoke / InvokeRepeating in game
// time, cancelling, and calls on inactive or destroyed objects.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pointwise;
using ::testing::UnorderedElementsAreArray;

// One frame length and scale with the game step they should give. The real step is expected back
// unchanged.
struct StepCase {
    const char* name;
    float realStep;  // seconds
    float timeScale;
    float gameStep;  // expected seconds
};

class FrameStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(FrameStep, GameStepIsTheClampedRealStepTimesTheScale) {
    const StepCase& c = GetParam();
    TestEngine t;
    t.GetTime().SetTimeScale(c.timeScale);

    // Equal frames, so each clock's total should be 50 times its own step.
    t.Step(50, c.realStep);

    const Time& time = t.GetTime();
    EXPECT_FLOAT_EQ(time.DeltaTime(), c.gameStep);
    // The limit applies to game time only: in the Clamped row this stays 0.5 while DeltaTime is
    // 0.1.
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), c.realStep);
    EXPECT_NEAR(time.GameTime(), 50.0 * c.gameStep, 1e-4);
    EXPECT_NEAR(time.RealtimeSinceStartup(), 50.0 * c.realStep, 1e-4);
    // Fixed steps of 0.02 s follow game time.
    EXPECT_LE(time.FixedTime(), time.GameTime() + 1e-6);
    // Fixed time may trail game time by less than one fixed step. In the Plain row, 50 / 60 =
    // 0.833 seconds hold 41 whole steps, which is 0.82. The small margins absorb rounding in the
    // sums.
    EXPECT_GT(time.FixedTime(), time.GameTime() - Time::kFixedStep - 1e-6);
}

// The last row fixes the order of the two operations: 0.5 is cut to 0.1 and then scaled to 0.01.
// Scaling first would give 0.05, which is under the limit and would stay.
INSTANTIATE_TEST_SUITE_P(Steps, FrameStep,
                         ::testing::Values(StepCase{"Plain", 1.0f / 60.0f, 1.0f, 1.0f / 60.0f},
                                           StepCase{"HalfScale", 1.0f / 60.0f, 0.5f, 1.0f / 120.0f},
                                           StepCase{"Paused", 0.05f, 0.0f, 0.0f},
                                           StepCase{"Clamped", 0.5f, 1.0f, 0.1f},
                                           StepCase{"ClampedThenScaled", 0.5f, 0.1f, 0.01f}),
                         CaseName{});

// Writes down the DeltaTime seen inside FixedUpdate and Update.
class DeltaProbe : public Component {
    VORNASK_COMPONENT(DeltaProbe)
public:
    // Two lists, because the same call to DeltaTime answers differently depending on which phase
    // is running.
    std::vector<float> fixedDeltas;
    std::vector<float> frameDeltas;
    void FixedUpdate() override { fixedDeltas.push_back(GetEngine().GetTime().DeltaTime()); }
    void Update() override { frameDeltas.push_back(GetEngine().GetTime().DeltaTime()); }
};

TEST(FixedStep, DeltaTimeIsTheFixedStepInsideFixedUpdateAndTheFrameStepOutside) {
    TestEngine t;
    // Half scale makes the frame step 1/120 second, clearly different from the fixed 0.02, so the
    // two can't be confused.
    t.GetTime().SetTimeScale(0.5f);
    DeltaProbe& probe = t.Get().CreateObject("Probe").AddComponent<DeltaProbe>();

    // Twenty frames make about 0.167 seconds of game time, enough for several fixed steps; the
    // checks for empty lists keep the loops below from passing without testing anything.
    t.Step(20);

    ASSERT_FALSE(probe.fixedDeltas.empty());
    ASSERT_FALSE(probe.frameDeltas.empty());
    for (float d : probe.fixedDeltas) EXPECT_EQ(d, Time::kFixedStep);
    for (float d : probe.frameDeltas) EXPECT_FLOAT_EQ(d, 0.5f * kStep);
}

struct InvokeCase {
    const char* name;
    float timeScale;
    std::optional<double> firesAtRealTime; // seconds; nullopt: never (within 15 s)
};

class InvokeTimeScale : public ::testing::TestWithParam<InvokeCase> {};

TEST_P(InvokeTimeScale, DelayRunsInGameTime) {
    const InvokeCase& c = GetParam();
    TestEngine t;
    t.GetTime().SetTimeScale(c.timeScale);
    Recorder& recorder = AddRecorder(t.Get().CreateObject("Timer"));
    std::optional<double> firedAt;
    // Due after one second of game time but stamped with real time, so the scale shows directly in
    // the result: 1 / 0.1 = 10 seconds.
    recorder.Invoke("Beep", 1.0f, [&] { firedAt = t.GetTime().RealtimeSinceStartup(); });

    // Longer than the slowest expected call, so a missing one means that it never became due.
    t.StepSeconds(15.0f);

    if (!c.firesAtRealTime) {
        EXPECT_FALSE(firedAt.has_value());
        // At scale 0 the call is neither fired nor lost; it goes on waiting.
        EXPECT_TRUE(recorder.IsInvoking("Beep"));
    } else {
        ASSERT_TRUE(firedAt.has_value());
        EXPECT_NEAR(*firedAt, *c.firesAtRealTime, 1.5 * kStep);
        EXPECT_FALSE(recorder.IsInvoking("Beep"));
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, InvokeTimeScale,
                         ::testing::Values(InvokeCase{"Scale1", 1.0f, 1.0}, InvokeCase{"ScaleTenth", 0.1f, 10.0},
                                           InvokeCase{"Scale0", 0.0f, std::nullopt}),
                         CaseName{});

// The run is given in game time, which equals real time here because the scale is left alone. Its
// end lies between two due times, so the expected count is definite.
struct RepeatCase {
    const char* name;
    float first;               // seconds
    float every;               // seconds
    float run;                 // seconds of game time
    std::vector<double> fires; // expected game times
};

class InvokeRepeat : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(InvokeRepeat, FiresFirstThenAtItsCadence) {
    const RepeatCase& c = GetParam();
    TestEngine t;
    Recorder& recorder = AddRecorder(t.Get().CreateObject("Spawner"));
    std::vector<double> fires;
    recorder.InvokeRepeating("Spawn", c.first, c.every, [&] { fires.push_back(t.GetTime().GameTime()); });

    // A frame step that does not divide the cadence: a call that drifted would show.
    constexpr float kOddStep = 0.07f;
    t.StepSeconds(c.run, kOddStep);

    // A call fires in the first frame at or after its due time, so it can be up to one step late.
    // In LateThenQuick, calls due at 2.0, 2.25 and 2.5 fire near 2.03, 2.31 and 2.52. Counting
    // each interval from the actual firing would move the last to 2.59, outside the tolerance.
    // Pointwise also demands equal lengths, so a missing or extra call fails.
    EXPECT_THAT(fires, Pointwise(DoubleNear(kOddStep + 1e-4), c.fires));
    EXPECT_TRUE(recorder.IsInvoking("Spawn"));
}

INSTANTIATE_TEST_SUITE_P(Cadences, InvokeRepeat,
                         ::testing::Values(RepeatCase{"AtOnceThenEverySecond", 0.0f, 1.0f, 3.5f, {0.0, 1.0, 2.0, 3.0}},
                                           RepeatCase{"HalfSecondThenEverySecond", 0.5f, 1.0f, 3.2f, {0.5, 1.5, 2.5}},
                                           RepeatCase{"LateThenQuick", 2.0f, 0.25f, 2.6f, {2.0, 2.25, 2.5}},
                                           RepeatCase{"NotYet", 5.0f, 1.0f, 2.0f, {}}),
                         CaseName{});

enum class CancelHow { Nothing, ByName, All };

struct CancelCase {
    const char* name;
    CancelHow how;
    // Each name appears once, however often its call fired.
    std::vector<std::string> fired;     // names, after 2.2 s
    std::vector<std::string> stillPending;
};

class CancelInvoke : public ::testing::TestWithParam<CancelCase> {};

TEST_P(CancelInvoke, CancelledCallsNeverFire) {
    const CancelCase& c = GetParam();
    TestEngine t;
    Recorder& recorder = AddRecorder(t.Get().CreateObject("Horn"));
    std::vector<std::string> fired;
    auto note = [&](const std::string& name) {
        // The name is copied because the argument is a temporary that is gone before the call
        // fires; the list is captured by reference. Blink fires repeatedly, so a name already
        // noted is skipped.
        return [&fired, name] {
            if (std::find(fired.begin(), fired.end(), name) == fired.end()) fired.push_back(name);
        };
    };
    recorder.Invoke("Honk", 1.0f, note("Honk"));
    recorder.Invoke("Flash", 1.0f, note("Flash"));
    recorder.InvokeRepeating("Blink", 0.5f, 0.5f, note("Blink"));
    // The earliest call is due at 0.5 seconds, so all three are still pending when the cancelling
    // happens.
    t.StepSeconds(0.25f);
    EXPECT_TRUE(recorder.IsInvoking("Honk"));

    if (c.how == CancelHow::ByName) recorder.CancelInvoke("Honk");
    if (c.how == CancelHow::All) recorder.CancelInvoke();
    EXPECT_EQ(recorder.IsInvoking("Honk"), c.how == CancelHow::Nothing);
    // Ends at 2.25 seconds, past the single calls at 1.0 and several rounds of Blink.
    t.StepSeconds(2.0f);

    EXPECT_THAT(fired, UnorderedElementsAreArray(c.fired));
    std::vector<std::string> pending;
    for (const char* name : {"Honk", "Flash", "Blink"})
        if (recorder.IsInvoking(name)) pending.push_back(name);
    EXPECT_THAT(pending, UnorderedElementsAreArray(c.stillPending));
    // Without a name, IsInvoking asks whether the component has any call left.
    EXPECT_EQ(recorder.IsInvoking(), !c.stillPending.empty());
}

// A single call leaves the pending list once it has fired, so Blink alone remains there even when
// nothing is cancelled.
INSTANTIATE_TEST_SUITE_P(Ways, CancelInvoke,
                         ::testing::Values(CancelCase{"Nothing", CancelHow::Nothing, {"Honk", "Flash", "Blink"},
                                                      {"Blink"}},
                                           CancelCase{"ByName", CancelHow::ByName, {"Flash", "Blink"}, {"Blink"}},
                                           CancelCase{"All", CancelHow::All, {}, {}}),
                         CaseName{});

TEST(Invoke, CallScheduledFromADelayedCallWaitsForTheNextFrame) {
    TestEngine t;
    Recorder& recorder = AddRecorder(t.Get().CreateObject("Chain"));
    std::vector<long long> frames;
    recorder.Invoke("First", 0.0f, [&] {
        frames.push_back(t.GetTime().FrameCount());
        // Already due when it is scheduled, but it must not run in the same pass: First is seen in
        // frame 1 and Second in frame 2. Otherwise a call that rescheduled itself with no delay
        // could keep the frame from ending.
        recorder.Invoke("Second", 0.0f, [&] { frames.push_back(t.GetTime().FrameCount()); });
    });

    t.Step(3);

    EXPECT_THAT(frames, ElementsAre(1, 2));
}

TEST(Invoke, DueCallsFireInDueOrderEvenBehindAFastRepeatingCall) {
    TestEngine t;
    Recorder& recorder = AddRecorder(t.Get().CreateObject("Mixer"));
    std::vector<std::string> order;
    // Repeats several times within one frame, so its next round keeps falling due among the single
    // calls and must not push them out of order.
    recorder.InvokeRepeating("Fast", 0.0f, 0.005f, [&] { order.push_back("Fast"); });
    recorder.Invoke("Late", 0.012f, [&] { order.push_back("Late"); });
    recorder.Invoke("Early", 0.004f, [&] { order.push_back("Early"); });

    t.Step(1); // 1/60 s: Early and Late are both due

    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order.front(), "Fast");
    // Compares only Early with Late, so the test doesn't depend on how many rounds Fast gets
    // between them.
    EXPECT_LT(std::find(order.begin(), order.end(), "Early"), std::find(order.begin(), order.end(), "Late"));
    // Needed because find returns the end when nothing matches: with Late missing, the comparison
    // above would still pass.
    EXPECT_NE(std::find(order.begin(), order.end(), "Late"), order.end());
}

enum class Fate { Deactivated, ComponentDestroyed, ObjectDestroyed };

struct FateCase {
    const char* name;
    Fate fate;
    bool fires;
};

// Unlike sequences, delayed calls survive deactivation; only destroying the component or its
// object removes them.
class InvokeOwnerFate : public ::testing::TestWithParam<FateCase> {};

TEST_P(InvokeOwnerFate, CallsRunOnInactiveObjectsAndDieWithTheirComponent) {
    const FateCase& c = GetParam();
    TestEngine t;
    Engine& engine = t.Get();
    GameObject& object = engine.CreateObject("Pickup");
    Recorder& recorder = AddRecorder(object);
    bool fired = false;
    recorder.Invoke("Respawn", 0.5f, [&] { fired = true; });
    t.Step(1);

    if (c.fate == Fate::Deactivated) object.SetActive(false);
    if (c.fate == Fate::ComponentDestroyed) engine.Destroy(recorder);
    if (c.fate == Fate::ObjectDestroyed) engine.Destroy(object);
    // Asked before the next Step, while the destroyed component can still be used.
    EXPECT_EQ(recorder.IsInvoking("Respawn"), c.fires); // a destroyed owner's calls go at once
    t.StepSeconds(1.0f);

    EXPECT_EQ(fired, c.fires);
    // Empty in all three cases: the call has either fired or been removed with its owner.
    EXPECT_EQ(engine.Invokes().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Fates, InvokeOwnerFate,
                         ::testing::Values(FateCase{"Deactivated", Fate::Deactivated, true},
                                           FateCase{"ComponentDestroyed", Fate::ComponentDestroyed, false},
                                           FateCase{"ObjectDestroyed", Fate::ObjectDestroyed, false}),
                         CaseName{});

TEST(Invoke, PendingCallsAreListedByNameInDueOrder) {
    TestEngine t;
    Recorder& recorder = AddRecorder(t.Get().CreateObject("Board"));
    // Scheduled out of order on purpose, so the listing can't just repeat the order of insertion.
    recorder.Invoke("Third", 3.0f, [] {});
    recorder.InvokeRepeating("First", 1.0f, 5.0f, [] {});
    recorder.Invoke("Second", 2.0f, [] {});

    std::vector<std::string> names;
    for (const auto& call : t.Get().Invokes().Pending()) names.push_back(call.name);

    EXPECT_THAT(names, ElementsAre("First", "Second", "Third"));
    t.StepSeconds(1.5f);
    names.clear();
    for (const auto& call : t.Get().Invokes().Pending()) names.push_back(call.name);
    // First fired at 1.0 and is now due at 1.0 + 5.0 = 6.0, behind the calls at 2.0 and 3.0, so it
    // moves to the end.
    EXPECT_THAT(names, ElementsAre("Second", "Third", "First"));
    EXPECT_THAT(t.Problems(), IsEmpty());
}

} // namespace
} // namespace vornask::test

// Timed sequences: each kind of wait, and stopping (deactivation, destruction, from
// inside the sequence itself).
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/AwaitThen.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

using ::testing::ElementsAre;

using SequenceMaker = std::function<Sequence(std::function<void()> then)>;

// One wait and the scale it runs under. The scale is set before make is called, so the whole wait
// passes at that scale.
struct WaitCase {
    const char* name;
    float timeScale;
    SequenceMaker make;
    std::optional<double> resumesAfter; // real seconds after the start; nullopt: never (within 5 s)
};

class SequenceWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(SequenceWaits, ResumeWhenTheirClockSaysSo) {
    const WaitCase& c = GetParam();
    TestEngine t;
    Recorder& recorder = AddRecorder(t.Get().CreateObject("Light"));
    // Runs at half speed first so that the two clocks drift apart. A wait that took its deadline
    // from one clock and compared it with the other would now be off by a second, which the check
    // would catch.
    t.GetTime().SetTimeScale(0.5f);
    t.StepSeconds(2.0f); // the clocks now differ: 2 s of real time, 1 s of game time
    t.GetTime().SetTimeScale(c.timeScale);
    const double start = t.GetTime().RealtimeSinceStartup();
    std::optional<double> resumedAt;
    recorder.StartSequence("Blink", c.make([&] { resumedAt = t.GetTime().RealtimeSinceStartup(); }));

    t.StepSeconds(5.0f);

    if (!c.resumesAfter) {
        EXPECT_FALSE(resumedAt.has_value());
        // A wait whose clock stands still is not dropped: the sequence remains listed as running.
        EXPECT_TRUE(recorder.IsSequenceRunning("Blink"));
    } else {
        ASSERT_TRUE(resumedAt.has_value());
        // Sequences resume on frame boundaries, so the time may miss the exact value by about a
        // frame; 1.5 steps also leaves room for rounding.
        EXPECT_NEAR(*resumedAt - start, *c.resumesAfter, 1.5 * kStep);
        EXPECT_FALSE(recorder.IsSequenceRunning("Blink"));
    }
}

SequenceMaker GameSeconds(float seconds) {
    // Captures seconds by value, because the maker is called long after this function has
    // returned.
    return [seconds](std::function<void()> then) { return AwaitThen(WaitSeconds{seconds}, std::move(then)); };
}
SequenceMaker RealSeconds(float seconds) {
    return [seconds](std::function<void()> then) { return AwaitThen(WaitRealtime{seconds}, std::move(then)); };
}

// One game second takes 1 / 0.5 = 2 real seconds at half scale and never passes at scale 0, while
// the realtime wait takes 1 second at either scale.
INSTANTIATE_TEST_SUITE_P(Clocks, SequenceWaits,
                         ::testing::Values(WaitCase{"GameTimeAtScale1", 1.0f, GameSeconds(1.0f), 1.0},
                                           WaitCase{"GameTimeAtHalfScale", 0.5f, GameSeconds(1.0f), 2.0},
                                           WaitCase{"GameTimeStopsAtScale0", 0.0f, GameSeconds(1.0f), std::nullopt},
                                           WaitCase{"RealTimeAtHalfScale", 0.5f, RealSeconds(1.0f), 1.0},
                                           WaitCase{"RealTimeAtScale0", 0.0f, RealSeconds(1.0f), 1.0}),
                         CaseName{});

// Logs each step of its sequence with the frame it ran in.
class Countdown : public Component {
    VORNASK_COMPONENT(Countdown)
public:
    std::vector<std::string> steps;
    // Must be set before UntilGo is started, since the body hands it to Until on its first run.
    std::function<bool()> go;

    Sequence NextFrames() {
        Mark("begin");
        co_await NextFrame{};
        Mark("next");
        co_await NextFrame{};
        Mark("next");
    }
    Sequence UntilGo() {
        co_await Until{go};
        Mark("go");
    }

private:
    void Mark(const char* what) {
        // Gives entries such as "begin@2", so one list checks both the order of the steps and
        // their frames.
        steps.push_back(std::string(what) + "@" + std::to_string(GetEngine().GetTime().FrameCount()));
    }
};

TEST(Sequence, RunsAtOnceToItsFirstWaitThenOneStepPerFrame) {
    TestEngine t;
    Countdown& countdown = t.Get().CreateObject("Lights").AddComponent<Countdown>();
    t.Step(2);

    // The part before the first co_await runs inside this call, so the first mark carries the
    // current frame, 2, with no Step in between.
    countdown.StartSequence("Lights", countdown.NextFrames());
    EXPECT_THAT(countdown.steps, ElementsAre("begin@2"));
    // Frames 3 and 4 each resume it once. In frame 5 the body has already ended, so no further
    // entry appears.
    t.Step(3);

    EXPECT_THAT(countdown.steps, ElementsAre("begin@2", "next@3", "next@4"));
}

TEST(Sequence, StartedDuringAFrameResumesInALaterOne) {
    TestEngine t;
    Recorder& recorder = AddRecorder(t.Get().CreateObject("Starter"));
    std::vector<long long> frames;
    auto mark = [&] { frames.push_back(t.GetTime().FrameCount()); };
    t.Step(1);
    // Runs in frame 2, in the middle of the update. Neither the next-frame wait nor the
    // zero-second wait may end in that same frame, so both marks read 3.
    recorder.onUpdate = [&](Recorder& self) {
        self.StartSequence("Next", AwaitThen(NextFrame{}, mark));
        self.StartSequence("Zero", AwaitThen(WaitSeconds{0.0f}, mark));
        // Clears the hook so that later frames don't start the pair again. It stands last because
        // nothing captured should be used once the hook is gone.
        self.onUpdate = nullptr;
    };

    t.Step(3); // started in frame 2

    EXPECT_THAT(frames, ElementsAre(3, 3));
}

TEST(Sequence, UntilResumesInTheFirstFrameItsPredicateHolds) {
    TestEngine t;
    Countdown& countdown = t.Get().CreateObject("Gate").AddComponent<Countdown>();
    bool open = false;
    // Captures the flag by reference, so the change made between two Steps is seen at the next
    // poll.
    countdown.go = [&] { return open; };
    countdown.StartSequence("Gate", countdown.UntilGo());
    t.Step(5);
    EXPECT_TRUE(countdown.steps.empty());

    open = true;
    t.Step(2);

    // Five closed frames have passed, so the first poll with the gate open is in frame 6. The
    // second Step shows that it resumes only once.
    EXPECT_THAT(countdown.steps, ElementsAre("go@6"));
}

TEST(Sequence, WaitForResumesOnceTheBackgroundLoadIsDone) {
    TestEngine t;
    t.AddScene("Garage", [](Scene& scene) { scene.CreateObject("Lift"); });
    Recorder& recorder = AddRecorder(t.Get().CreateObject("Loader"));
    std::shared_ptr<AsyncOperation> load = t.Scenes().LoadSceneAsync("Garage", LoadMode::Additive);
    load->SetAllowSceneActivation(false);
    bool doneWhenResumed = false;
    bool resumed = false;
    recorder.StartSequence("Load", AwaitThen(WaitFor(load), [&] {
                               resumed = true;
                               doneWhenResumed = load->IsDone();
                           }));

    // At 0.9 the load is prepared but held, which is the state that separates waiting for IsDone
    // from waiting for the background work.
    ASSERT_TRUE(t.StepUntil([&] { return load->Progress() >= 0.9f; }));
    t.Step(5);
    EXPECT_FALSE(resumed);
    load->SetAllowSceneActivation(true);
    // Two frames, so that the test holds whether the sequence resumes in the activation's own
    // frame or in the one after.
    t.Step(2);

    EXPECT_TRUE(resumed);
    EXPECT_TRUE(doneWhenResumed);
    EXPECT_NE(t.Get().Find("Lift"), nullptr);
}

enum class StopBy { Deactivating, DestroyingComponent, DestroyingObject, StopSequence, StopAll };

struct StopCase {
    const char* name;
    StopBy by;
};

class SequenceStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(SequenceStops, StoppedSequenceNeverResumes) {
    const StopCase& c = GetParam();
    TestEngine t;
    Engine& engine = t.Get();
    GameObject& object = engine.CreateObject("Siren");
    Recorder& recorder = AddRecorder(object);
    bool resumed = false;
    recorder.StartSequence("Wail", AwaitThen(WaitSeconds{0.5f}, [&] { resumed = true; }));
    // Puts the sequence in the middle of its wait: one frame has passed, well short of the 0.5
    // seconds.
    t.Step(1);

    switch (c.by) {
    case StopBy::Deactivating: object.SetActive(false); break;
    case StopBy::DestroyingComponent: engine.Destroy(recorder); break;
    case StopBy::DestroyingObject: engine.Destroy(object); break;
    case StopBy::StopSequence: recorder.StopSequence("Wail"); break;
    case StopBy::StopAll: recorder.StopAllSequences(); break;
    }
    EXPECT_FALSE(recorder.IsSequenceRunning("Wail")); // the component is freed at the frame's end
    t.StepSeconds(1.0f);
    // Only the deactivated object can still be used here, as the other cases may have freed it.
    // Switching it on again must not revive the stopped sequence.
    if (c.by == StopBy::Deactivating) object.SetActive(true);
    t.StepSeconds(1.0f);

    EXPECT_FALSE(resumed);
    // The engine's own list is empty too, so a stopped sequence leaves no entry behind.
    EXPECT_EQ(engine.Sequences().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, SequenceStops,
                         ::testing::Values(StopCase{"Deactivating", StopBy::Deactivating},
                                           StopCase{"DestroyingComponent", StopBy::DestroyingComponent},
                                           StopCase{"DestroyingObject", StopBy::DestroyingObject},
                                           StopCase{"StopSequence", StopBy::StopSequence},
                                           StopCase{"StopAll", StopBy::StopAll}),
                         CaseName{});

// A sequence that ends itself in one of several ways, then waits again.
class SelfStopper : public Component {
    VORNASK_COMPONENT(SelfStopper)
public:
    enum class How { StopSequence, StopAll, DestroyObject, Deactivate };
    explicit SelfStopper(How how) : mHow(how) {}

    // Points to a counter in the test, because DestroyObject frees this component before the count
    // is read.
    int* resumes = nullptr;

    // The stop is requested while the body is running, so the body still goes on to its next
    // co_await. Only there does it end: the first increment counts, the second must not, and the
    // total stays 1.
    Sequence Run() {
        co_await NextFrame{};
        ++*resumes;
        if (mHow == How::StopSequence) StopSequence("Run");
        if (mHow == How::StopAll) StopAllSequences();
        // The body reads mHow again after this call, which relies on destroyed objects being freed
        // only at the end of the frame.
        if (mHow == How::DestroyObject) GetEngine().Destroy(GetGameObject());
        if (mHow == How::Deactivate) GetGameObject().SetActive(false);
        co_await NextFrame{};
        ++*resumes;
    }

private:
    How mHow;
};

class SequenceStopsItself : public ::testing::TestWithParam<SelfStopper::How> {};

TEST_P(SequenceStopsItself, IsSafeAndEndsTheSequence) {
    TestEngine t;
    SelfStopper& stopper = t.Get().CreateObject("Flag").AddComponent<SelfStopper>(GetParam());
    int resumes = 0;
    stopper.resumes = &resumes;
    // The name must match the one that Run passes to StopSequence.
    stopper.StartSequence("Run", stopper.Run());

    // The first frame resumes and stops the sequence; the other three give it chances to resume
    // wrongly.
    t.Step(4);

    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(t.Get().Sequences().Count(), 0u);
}

const char* HowText(SelfStopper::How how) {
    // Indexed by the enum's value, so the order must match the declaration of How, and a new value
    // needs an entry here.
    static const char* const kNames[] = {"StopSequence", "StopAll", "DestroyObject", "Deactivate"};
    return kNames[static_cast<int>(how)];
}
// CTest's names carry the printed parameter: the way's name, the same in every build.
void PrintTo(SelfStopper::How how, std::ostream* os) { *os << HowText(how); }
std::string HowName(const ::testing::TestParamInfo<SelfStopper::How>& info) { return HowText(info.param); }

INSTANTIATE_TEST_SUITE_P(Ways, SequenceStopsItself,
                         ::testing::Values(SelfStopper::How::StopSequence, SelfStopper::How::StopAll,
                                           SelfStopper::How::DestroyObject, SelfStopper::How::Deactivate),
                         HowName);

TEST(Sequence, InactiveObjectCannotStartOne) {
    TestEngine t;
    GameObject& object = t.Get().CreateObject("Parked");
    Recorder& recorder = AddRecorder(object);
    object.SetActive(false);
    bool ran = false;

    // The body must not even run to its first wait, and the name must not be listed as running.
    recorder.StartSequence("Drive", AwaitThen(NextFrame{}, [&] { ran = true; }));
    t.Step(2);

    EXPECT_FALSE(ran);
    EXPECT_FALSE(recorder.IsSequenceRunning("Drive"));
}

} // namespace
} // namespace vornask::test

// Component lifecycle: the order of hooks across a scene load and a frame, activation
// and enabling, destruction during a frame, and errors escaping hooks.
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/AwaitThen.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Pins down when the engine calls a component's hooks, mostly by comparing the whole recorded list
// with an expected one, so that an extra, lost or moved call fails the test. Recorders write their
// calls into the list kept by TestEngine, tests add lines with Note, and Step runs frames. Waking
// happens at once on an active object, Start waits for the next frame, and scene loads and the
// freeing of destroyed objects wait for the end of the current one. Tests that care about one
// frame clear the list just before it.
TEST(Lifecycle, SceneLoadAwakesEveryObjectBeforeAnyStart) {
    TestEngine t;
    t.AddScene("Track", [](Scene& scene) {
        GameObject& car = scene.CreateObject("Car");
        AddRecorder(car, true);
        AddRecorder(car.CreateChild("Wheel"), true);
        AddRecorder(scene.CreateObject("Barrier"), true);
    });
    t.Scenes().SceneLoaded().Subscribe([&](Scene& scene, LoadMode) { t.Note("Loaded." + scene.Name()); });

    t.Scenes().LoadScene("Track");
    // The first frame carries out the load at its end; the second runs the Starts and updates. The
    // list has no FixedUpdate because fixed steps come before Start in a frame, and a component
    // that has not started gets none.
    t.Step(2);

    EXPECT_THAT(t.Hooks(), ElementsAre("Car.Awake", "Car.OnEnable", "Wheel.Awake", "Wheel.OnEnable", "Barrier.Awake",
                                       "Barrier.OnEnable", "Loaded.Track", //
                                       "Car.Start", "Wheel.Start", "Barrier.Start", //
                                       "Car.Update", "Wheel.Update", "Barrier.Update", //
                                       "Car.LateUpdate", "Wheel.LateUpdate", "Barrier.LateUpdate"));
}

// Records every frame step it takes part in.
class StepSystem : public EngineSystem {
public:
    void OnInput(Engine& engine) override { Record(engine, "System.Input"); }
    void OnFixedStep(Engine& engine, float) override { Record(engine, "System.FixedStep"); }
    void OnPoll(Engine& engine) override { Record(engine, "System.Poll"); }
    // The expected order below has no System.Render, so the stepped frame must pass without a
    // render call.
    void OnRender(Engine& engine) override { Record(engine, "System.Render"); }
};

TEST(Lifecycle, FrameRunsItsStepsInOrder) {
    TestEngine t;
    Engine& engine = t.Get();
    t.AddScene("Extra", [](Scene& scene) { AddRecorder(scene.CreateObject("Extra")); });
    t.Scenes().SceneLoaded().Subscribe([&](Scene&, LoadMode) { t.Note("SceneLoaded"); });
    GameObject& doomed = engine.CreateObject("Doomed");
    AddRecorder(doomed);
    Recorder& a = AddRecorder(engine.CreateObject("A"), true);
    t.Step(1);
    AddRecorder(engine.CreateObject("Late"), true); // starts in the next frame
    // Started before the measured frame, so its wait for the next frame ends inside it, after the
    // updates and the delayed call.
    a.StartSequence("Seq", AwaitThen(NextFrame{}, [&] { t.Note("A.Sequence"); }));
    // All three requests come from one Update but land at different points: the zero-delay call
    // after the last Update, the load after LateUpdate, the destruction at the very end.
    a.onUpdate = [&](Recorder& self) {
        self.Invoke("Call", 0.0f, [&] { t.Note("A.Call"); });
        engine.Scenes().LoadScene("Extra", LoadMode::Additive);
        engine.Destroy(doomed);
        self.onUpdate = nullptr;
    };
    engine.AddSystem(std::make_unique<StepSystem>());
    t.Hooks().clear();

    t.Step(1, 0.02f); // one fixed step is due

    EXPECT_THAT(t.Hooks(), ElementsAre("System.Input", "A.FixedUpdate", "System.FixedStep", "Late.Start", "A.Update",
                                       "Late.Update", "A.Call", "A.Sequence", "A.LateUpdate", "Late.LateUpdate",
                                       "Extra.Awake", "Extra.OnEnable", "SceneLoaded", "System.Poll",
                                       "Doomed.OnDisable", "Doomed.OnDestroy"));
}

TEST(Lifecycle, InactiveObjectWakesWhenFirstActivated) {
    TestEngine t;
    GameObject* parent = nullptr;
    t.AddScene("Garage", [&](Scene& scene) {
        parent = &scene.CreateObject("Shelf");
        parent->SetActive(false);
        // Tyre is active itself and is held back only by its parent, so switching the shelf must
        // reach down to it.
        AddRecorder(parent->CreateChild("Tyre"));
    });
    t.LoadNow("Garage");
    t.Step(2);
    EXPECT_THAT(t.Hooks(), IsEmpty());

    parent->SetActive(true);
    t.Step(1);
    // Off and on again after the first wake gives only OnDisable and OnEnable; Awake and Start do
    // not come a second time.
    parent->SetActive(false);
    parent->SetActive(true);
    t.Step(1);

    EXPECT_THAT(t.Hooks(), ElementsAre("Tyre.Awake", "Tyre.OnEnable", "Tyre.Start", "Tyre.OnDisable", "Tyre.OnEnable"));
}

TEST(Lifecycle, ObjectThatNeverWokeGetsNoHooksWhenDestroyed) {
    TestEngine t;
    GameObject& spare = t.Get().CreateObject("Spare");
    // The object has to be inactive before the recorder is added; on an active one the component
    // would wake at once, and its destruction would then be reported.
    spare.SetActive(false);
    AddRecorder(spare);

    t.Get().Destroy(spare);
    t.Step(1);

    EXPECT_EQ(t.Get().FindByPath("Spare"), nullptr);
    EXPECT_THAT(t.Hooks(), IsEmpty());
}

TEST(Lifecycle, ObjectDeactivatedInAwakeWakesItsOtherComponentsOnlyWhenActivated) {
    TestEngine t;
    GameObject* gate = nullptr;
    t.AddScene("Garage", [&](Scene& scene) {
        gate = &scene.CreateObject("Gate");
        // Awake of the first component switches off its own object, which must hold back both its
        // own OnEnable and the Awake of Motor behind it.
        AddRecorder(*gate, false, "Closer").onAwake = [](Recorder& self) { self.GetGameObject().SetActive(false); };
        AddRecorder(*gate, false, "Motor");
    });
    t.LoadNow("Garage");
    t.Step(1);
    EXPECT_THAT(t.Hooks(), ElementsAre("Closer.Awake"));

    gate->SetActive(true);
    t.Step(1);

    EXPECT_THAT(t.Hooks(), ElementsAre("Closer.Awake", "Closer.OnEnable", "Motor.Awake", "Motor.OnEnable",
                                       "Closer.Start", "Motor.Start"));
}

TEST(Lifecycle, DisabledComponentAwakesButStartsOnlyOnceEnabled) {
    TestEngine t;
    Recorder* recorder = nullptr;
    t.AddScene("Garage", [&](Scene& scene) {
        recorder = &AddRecorder(scene.CreateObject("Lift"), true);
        // Disabling a component does not hold back Awake the way an inactive object does; OnEnable
        // and Start are what wait.
        recorder->SetEnabled(false);
    });
    t.LoadNow("Garage");
    t.Step(3);
    EXPECT_THAT(t.Hooks(), ElementsAre("Lift.Awake"));

    recorder->SetEnabled(true);
    t.Step(1);
    recorder->SetEnabled(false);
    t.Step(1);

    EXPECT_THAT(t.Hooks(), ElementsAre("Lift.Awake", "Lift.OnEnable", "Lift.Start", "Lift.Update", "Lift.LateUpdate",
                                       "Lift.OnDisable"));
}

TEST(Lifecycle, ComponentDisabledBeforeItsFirstFrameStartsOnlyWhenEnabledAgain) {
    TestEngine t;
    Recorder& jack = AddRecorder(t.Get().CreateObject("Jack"));
    // The recorder woke and was enabled as it was added, so this undoes an OnEnable already sent
    // and also puts off the Start still to come.
    jack.SetEnabled(false);
    t.Step(2);
    EXPECT_THAT(t.Hooks(), ElementsAre("Jack.Awake", "Jack.OnEnable", "Jack.OnDisable"));

    jack.SetEnabled(true);
    t.Step(1);

    EXPECT_THAT(t.Hooks(), ElementsAre("Jack.Awake", "Jack.OnEnable", "Jack.OnDisable", "Jack.OnEnable", "Jack.Start"));
}

TEST(Lifecycle, ObjectDestroyedDuringFrameGetsNoMoreCallsAndIsFreedAtItsEnd) {
    TestEngine t;
    Engine& engine = t.Get();
    Recorder& killer = AddRecorder(engine.CreateObject("Killer")); // updates before the victim
    GameObject& victim = engine.CreateObject("Victim");
    Recorder& victimRecorder = AddRecorder(victim, true);
    GameObject& part = victim.CreateChild("Part");
    AddRecorder(part, true);
    t.Step(1);
    // The sequence and the call are both due in the next frame, after the Updates, so the Killer's
    // Update comes just in time to cancel them.
    victimRecorder.StartSequence("Seq", AwaitThen(NextFrame{}, [&] { t.Note("Victim.Sequence"); }));
    victimRecorder.Invoke("Call", 0.0f, [&] { t.Note("Victim.Call"); });
    Ref<GameObject> victimRef(victim);
    Ref<GameObject> partRef(part);
    Ref<Recorder> recorderRef(victimRecorder);
    bool refsLiveInLateUpdate = false;
    killer.onUpdate = [&](Recorder& self) {
        engine.Destroy(victim);
        self.onUpdate = nullptr;
    };
    killer.onLateUpdate = [&](Recorder&) {
        // Destroy only marks the object: until the frame ends references stay valid and
        // IsDestroyed tells the difference. After the frame they read as null.
        refsLiveInLateUpdate = victimRef && partRef && recorderRef && recorderRef->IsDestroyed();
    };
    t.Hooks().clear();

    t.Step(1);

    EXPECT_TRUE(refsLiveInLateUpdate);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(partRef);
    EXPECT_FALSE(recorderRef);
    t.Step(3);
    // FixedUpdate ran before the Killer's Update; nothing of the victim runs after it.
    EXPECT_THAT(t.Hooks(), ElementsAre("Victim.FixedUpdate", "Part.FixedUpdate", "Victim.OnDisable",
                                       "Victim.OnDestroy", "Part.OnDisable", "Part.OnDestroy"));
}

TEST(Lifecycle, ObjectDestroyedBeforeItsFirstFrameNeverStarts) {
    TestEngine t;
    Engine& engine = t.Get();
    Recorder& spawner = AddRecorder(engine.CreateObject("Spawner"));
    Ref<GameObject> spawned;
    t.Step(1);
    spawner.onUpdate = [&](Recorder& self) {
        GameObject& object = engine.CreateObject("Spawned");
        AddRecorder(object, true);
        engine.Destroy(object);
        // A reference can still be taken after Destroy, as the object lives to the end of this
        // frame.
        spawned = Ref<GameObject>(object);
        self.onUpdate = nullptr;
    };
    t.Hooks().clear();
    // Starts for this frame have already run when the object is made, and it is freed before the
    // next ones, so it gets its wake and destroy calls but no Start.
    t.Step(1); // Spawner's Update creates and destroys the object

    EXPECT_FALSE(spawned);
    t.Step(2);
    EXPECT_THAT(t.Hooks(), ElementsAre("Spawned.Awake", "Spawned.OnEnable", "Spawned.OnDisable", "Spawned.OnDestroy"));
}

TEST(Lifecycle, DestroyingOneComponentKeepsItsObjectAndSiblings) {
    TestEngine t;
    Engine& engine = t.Get();
    GameObject& car = engine.CreateObject("Car");
    Recorder& engineSound = AddRecorder(car, false, "Sound");
    AddRecorder(car, true, "Body");
    t.Step(1);
    Ref<Recorder> soundRef(engineSound);
    t.Hooks().clear();

    engine.Destroy(engineSound);
    EXPECT_TRUE(soundRef);
    t.Step(1);

    EXPECT_FALSE(soundRef);
    // Both components are Recorders, so the lookup by type now lands on the one that is left.
    EXPECT_EQ(car.GetComponent<Recorder>()->label, "Body");
    EXPECT_THAT(t.Hooks(), ElementsAre("Body.FixedUpdate", "Body.Update", "Body.LateUpdate", "Sound.OnDisable",
                                       "Sound.OnDestroy"));
}

// Throws from whichever place a case names.
class Thrower : public Component {
    VORNASK_COMPONENT(Thrower)
public:
    enum class Where { Update, DelayedCall, Sequence };
    explicit Thrower(Where where) : mWhere(where) {}

    void Start() override {
        // The zero delay moves the throw out of Start into the delayed call, which runs after the
        // Updates.
        if (mWhere == Where::DelayedCall) Invoke("Boom", 0.0f, [] { throw std::runtime_error("boom"); });
        if (mWhere == Where::Sequence) StartSequence("Boom", Explode());
    }
    void Update() override {
        if (mWhere == Where::Update) throw std::runtime_error("boom");
    }

private:
    Sequence Explode() {
        // Waiting first puts the throw into a later frame, when the sequence is resumed and Start
        // has long returned.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    Where mWhere;
};

class LifecycleErrors : public ::testing::TestWithParam<Thrower::Where> {};

TEST_P(LifecycleErrors, ExceptionIsLoggedWithTheTypeAndTheGameGoesOn) {
    TestEngine t;
    Engine& engine = t.Get();
    engine.CreateObject("Bomb").AddComponent<Thrower>(GetParam());
    AddRecorder(engine.CreateObject("Witness"), true);

    // Three frames cover every case: Update and the delayed call throw in the first, the sequence
    // in the second.
    ASSERT_NO_THROW(t.Step(3));

    EXPECT_THAT(t.Problems(), Contains(AllOf(HasSubstr("Thrower"), HasSubstr("boom"))));
    t.Hooks().clear();
    t.Step(1);
    EXPECT_THAT(t.Hooks(), Contains("Witness.LateUpdate"));
}

const char* WhereText(Thrower::Where where) {
    // Indexed by the enum's value, so the names must keep the order of Where.
    static const char* const kNames[] = {"Update", "DelayedCall", "Sequence"};
    return kNames[static_cast<int>(where)];
}
// CTest's names carry the printed parameter: the place's name, the same in every build.
void PrintTo(Thrower::Where where, std::ostream* os) { *os << WhereText(where); }
std::string WhereName(const ::testing::TestParamInfo<Thrower::Where>& info) { return WhereText(info.param); }

INSTANTIATE_TEST_SUITE_P(Places, LifecycleErrors,
                         ::testing::Values(Thrower::Where::Update, Thrower::Where::DelayedCall,
                                           Thrower::Where::Sequence),
                         WhereName);

} // namespace
} // namespace vornask::test

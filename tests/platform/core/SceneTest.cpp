// Scenes: immediate and background loads, held activation, additive loads and unloads,
// the active scene and failed loads.
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Registers "Garage" (build index 0, object Lift) and "City" (1, object Tower).
void AddGarageAndCity(TestEngine& t) {
    t.AddScene("Garage", [](Scene& scene) { AddRecorder(scene.CreateObject("Lift")); }, 0);
    t.AddScene("City", [](Scene& scene) { AddRecorder(scene.CreateObject("Tower")); }, 1);
}

// Keeps the order of LoadedScenes, so an ElementsAre on the result checks load order and count as
// well as names.
std::vector<std::string> LoadedNames(TestEngine& t) {
    std::vector<std::string> names;
    for (Scene* scene : t.Scenes().LoadedScenes()) names.push_back(scene->Name());
    return names;
}

TEST(SceneLoad, SingleLoadHappensInTheFrameAndReplacesTheOldScene) {
    // Declared before the engine because the subscriber holds a reference to it and the engine
    // must go first.
    std::vector<std::string> events;
    TestEngine t;
    AddGarageAndCity(t);
    t.Scenes().SceneLoaded().Subscribe([&](Scene& scene, LoadMode mode) {
        events.push_back(scene.Name() + (mode == LoadMode::Single ? ":single" : ":additive"));
    });

    t.Scenes().LoadScene(0);
    // LoadScene only queues the request: the scene can't be found until the next Step has carried
    // it out.
    EXPECT_EQ(t.Scenes().GetSceneByName("Garage"), nullptr);
    t.Step(1);
    ASSERT_NE(t.Get().Find("Lift"), nullptr);
    t.Scenes().LoadScene("City");
    t.Step(1);

    EXPECT_THAT(LoadedNames(t), ElementsAre("City"));
    EXPECT_EQ(t.Scenes().ActiveScene()->Name(), "City");
    EXPECT_EQ(t.Scenes().ActiveScene()->BuildIndex(), 1);
    EXPECT_EQ(t.Get().Find("Lift"), nullptr);
    EXPECT_THAT(t.Hooks(), Contains("Lift.OnDestroy"));
    EXPECT_THAT(events, ElementsAre("Garage:single", "City:single"));
}

// Sets a flag when it goes out of scope, so a blocked Prepare always ends.
struct Release {
    // A reference, so the flag must be declared before this guard and outlive it.
    std::atomic<bool>& flag;
    ~Release() { flag = true; }
};

TEST(SceneLoad, BackgroundLoadPreparesOnAWorkerAndActivatesWhenAllowed) {
    std::atomic<bool> preparing{false};
    std::atomic<bool> released{false};
    std::thread::id prepareThread;
    TestEngine t;
    // Declared after the engine and so destroyed before it. If an ASSERT leaves the test early,
    // the flag is set first and the worker's loop can end before the engine is torn down.
    Release release{released};
    int builtWith = 0;
    SceneRecipe recipe;
    recipe.name = "City";
    recipe.prepare = [&](AsyncOperation& op) -> std::shared_ptr<void> {
        // Written before the store to preparing and read by the main thread only after it has seen
        // that store, so a plain variable is enough.
        prepareThread = std::this_thread::get_id();
        op.ReportPrepareProgress(0.5f);
        preparing = true;
        while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // This pointer is what build later receives as data; the 7 shows that the result of
        // prepare arrives there. The void pointer carries no type, so build must cast back to the
        // same int.
        return std::make_shared<int>(7);
    };
    recipe.build = [&](Scene& scene, const std::shared_ptr<void>& data) {
        builtWith = *static_cast<int*>(data.get());
        AddRecorder(scene.CreateObject("Tower"));
    };
    t.Scenes().Register(recipe);
    // Noted in the same list as the component hooks, so the final check also fixes where
    // SceneLoaded falls among them.
    t.Scenes().SceneLoaded().Subscribe([&](Scene& scene, LoadMode) { t.Note("Loaded." + scene.Name()); });

    std::shared_ptr<AsyncOperation> op = t.Scenes().LoadSceneAsync("City");
    // Set before the first Step, so the load has no frame in which it could activate.
    op->SetAllowSceneActivation(false);
    ASSERT_TRUE(t.StepUntil([&] { return preparing.load(); }));
    t.Step(30); // frames go on while Prepare is blocked
    // Prepare fills the first 0.9 of the progress: a reported 0.5 becomes 0.5 * 0.9 = 0.45.
    EXPECT_FLOAT_EQ(op->Progress(), 0.45f);
    EXPECT_FALSE(op->IsDone());

    released = true;
    // 0.9 means prepared but not activated; the last tenth comes with activation.
    ASSERT_TRUE(t.StepUntil([&] { return op->Progress() >= 0.9f; }));
    t.Step(10);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f); // held
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(t.Scenes().GetSceneByName("City"), nullptr);
    // Not even Awake has run: build waits for the activation, not just for the end of prepare.
    EXPECT_TRUE(t.Hooks().empty());

    op->SetAllowSceneActivation(true);
    t.Step(1);

    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    ASSERT_NE(t.Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(t.Scenes().ActiveScene()->Name(), "City");
    EXPECT_EQ(builtWith, 7);
    EXPECT_NE(prepareThread, std::this_thread::get_id());
    EXPECT_THAT(t.Hooks(), ElementsAre("Tower.Awake", "Tower.OnEnable", "Loaded.City"));
}

// Both loads prepare to 0.9 on their own, so the hold on the first blocks only activation. City
// was allowed to activate all along, yet it waits because it was requested second.
TEST(SceneLoad, HeldBackgroundLoadKeepsLaterOnesWaiting) {
    TestEngine t;
    AddGarageAndCity(t);
    auto garage = t.Scenes().LoadSceneAsync("Garage", LoadMode::Additive);
    auto city = t.Scenes().LoadSceneAsync("City", LoadMode::Additive);
    garage->SetAllowSceneActivation(false);

    ASSERT_TRUE(t.StepUntil([&] { return garage->Progress() >= 0.9f && city->Progress() >= 0.9f; }));
    t.Step(2);
    EXPECT_FALSE(city->IsDone());
    garage->SetAllowSceneActivation(true);
    // One frame is enough for both: once Garage is released, City follows in the same Step, in
    // request order.
    t.Step(1);

    EXPECT_TRUE(city->IsDone());
    EXPECT_THAT(LoadedNames(t), ElementsAre("Garage", "City"));
}

// Three requests stand in line: the held Garage, the same single load again, and an additive City.
// The second joins the first operation's scene, so both finish together and City still lands on
// top of it.
TEST(SceneLoad, RepeatedSingleLoadWaitingBehindTheSameSceneJoinsIt) {
    TestEngine t;
    int builds = 0;
    t.AddScene("Garage", [&](Scene& scene) {
        ++builds;
        scene.CreateObject("Lift");
    });
    t.AddScene("City", [](Scene& scene) { scene.CreateObject("Tower"); });
    auto held = t.Scenes().LoadSceneAsync("Garage");
    held->SetAllowSceneActivation(false);
    auto again = t.Scenes().LoadSceneAsync("Garage");
    auto other = t.Scenes().LoadSceneAsync("City", LoadMode::Additive);
    t.Step(5);
    // A joined request is not finished early: it stays open as long as the load it joined.
    EXPECT_FALSE(again->IsDone());
    held->SetAllowSceneActivation(true);
    t.Step(1);

    EXPECT_TRUE(again->IsDone());
    EXPECT_EQ(builds, 1); // built once, not replaced by its own copy
    EXPECT_TRUE(other->IsDone());
    EXPECT_THAT(LoadedNames(t), ElementsAre("Garage", "City"));
}

// One row per unloaded scene. With Garage unloaded, City stays and becomes active, Lift is
// destroyed and Tower is kept; with City unloaded, Garage simply remains active.
struct UnloadCase {
    const char* name;
    const char* unload;
    const char* stays;
    const char* activeAfter;
    const char* destroyed; // the unloaded scene's object
    const char* kept;
};

class SceneUnload : public ::testing::TestWithParam<UnloadCase> {};

TEST_P(SceneUnload, UnloadDestroysOneSceneAndKeepsTheOther) {
    const UnloadCase& c = GetParam();
    std::vector<std::string> unloaded; // outlives the engine, whose teardown unloads too
    TestEngine t;
    AddGarageAndCity(t);
    t.Scenes().SceneUnloaded().Subscribe([&](const std::string& name) { unloaded.push_back(name); });
    t.LoadNow("Garage");
    t.LoadNow("City", LoadMode::Additive);
    ASSERT_EQ(t.Scenes().ActiveScene()->Name(), "Garage"); // an additive load keeps the active scene
    t.Step(1);
    // Drops the hooks from loading, so the exact list below holds nothing but what the unload
    // caused.
    t.Hooks().clear();

    std::shared_ptr<AsyncOperation> op = t.Scenes().UnloadSceneAsync(c.unload);
    // Unloading is deferred like loading: the operation is open until the next Step.
    EXPECT_FALSE(op->IsDone());
    t.Step(1);

    EXPECT_TRUE(op->IsDone());
    EXPECT_THAT(LoadedNames(t), ElementsAre(c.stays));
    EXPECT_EQ(t.Scenes().ActiveScene()->Name(), c.activeAfter);
    // A std::string, because two C strings can't be joined with a plus in the matcher below.
    const std::string destroyed = c.destroyed;
    EXPECT_THAT(t.Hooks(), ElementsAre(destroyed + ".OnDisable", destroyed + ".OnDestroy"));
    EXPECT_EQ(t.Get().Find(c.destroyed), nullptr);
    EXPECT_NE(t.Get().Find(c.kept), nullptr);
    // Exactly one name here: the other scene is reported only if the engine's teardown unloads it,
    // after this check.
    EXPECT_THAT(unloaded, ElementsAre(c.unload));
}

INSTANTIATE_TEST_SUITE_P(Which, SceneUnload,
                         ::testing::Values(UnloadCase{"TheActiveScene", "Garage", "City", "City", "Lift", "Tower"},
                                           UnloadCase{"TheOtherScene", "City", "Garage", "Garage", "Tower", "Lift"}),
                         CaseName{});

TEST(SceneLoad, NewObjectsGoToTheActiveScene) {
    TestEngine t;
    AddGarageAndCity(t);
    t.LoadNow("Garage");
    t.LoadNow("City", LoadMode::Additive);

    // No scene is named in the call, so the active one takes the object. Both objects share a
    // name, which leaves the scene as the only difference.
    GameObject& first = t.Get().CreateObject("Cone");
    // Takes effect at once: the second object is created without a Step in between.
    ASSERT_TRUE(t.Scenes().SetActiveScene(*t.Scenes().GetSceneByName("City")));
    GameObject& second = t.Get().CreateObject("Cone");

    EXPECT_EQ(first.GetScene()->Name(), "Garage");
    EXPECT_EQ(second.GetScene()->Name(), "City");
}

TEST(SceneLoad, PersistentObjectSurvivesASingleLoad) {
    TestEngine t;
    AddGarageAndCity(t);
    t.LoadNow("Garage");
    GameObject& radio = t.Get().CreateObject("Radio");
    GameObject& speaker = radio.CreateChild("Speaker");
    AddRecorder(speaker);
    t.Get().MarkPersistent(speaker); // moves the whole root
    t.Hooks().clear();

    t.LoadNow("City");

    // The path shows that the child still hangs under its parent, and the equal address that it is
    // the same object and not a copy.
    EXPECT_EQ(t.Get().FindByPath("Radio/Speaker"), &speaker);
    EXPECT_TRUE(radio.GetScene()->IsPersistent());
    EXPECT_TRUE(speaker.GetScene()->IsPersistent());
    EXPECT_THAT(t.Hooks(), Not(Contains("Speaker.OnDestroy")));
}

TEST(SceneLoad, ObjectMarkedPersistentWhileBuildingWakesWithItsScene) {
    TestEngine t;
    t.AddScene("Menu", [&](Scene& scene) {
        GameObject& music = scene.CreateObject("Music");
        AddRecorder(music);
        // Moves Music out of the scene while build is still running, before anything has woken. It
        // must still be woken along with the scene it was built in.
        t.Get().MarkPersistent(music);
        AddRecorder(scene.CreateObject("Title"));
    });
    t.Scenes().SceneLoaded().Subscribe([&](Scene&, LoadMode) { t.Note("Loaded"); });

    t.LoadNow("Menu");
    t.Step(1);

    // Title comes first although Music was created earlier, because Music had left the scene's own
    // objects. SceneLoaded comes after both have woken and before either starts.
    EXPECT_THAT(t.Hooks(), ElementsAre("Title.Awake", "Title.OnEnable", "Music.Awake", "Music.OnEnable", "Loaded",
                                       "Title.Start", "Music.Start"));
}

TEST(SceneLoad, ObjectSpawnedWhileItsSceneUnloadsGoesWithIt) {
    TestEngine t;
    AddGarageAndCity(t);
    t.LoadNow("Garage");
    // Runs in the middle of Garage's unload, when Lift gets OnDestroy, and creates an object at
    // that moment. Without care it would be left behind in the new scene.
    t.Get().Find("Lift")->GetComponent<Recorder>()->onDestroy = [](Recorder& self) {
        AddRecorder(self.GetEngine().CreateObject("Wreck"), true);
    };

    t.LoadNow("City");
    // Two more frames in which a leftover Wreck would have had time to update.
    t.Step(2);

    EXPECT_EQ(t.Get().Find("Wreck"), nullptr);
    EXPECT_THAT(t.Hooks(), Contains("Wreck.OnDestroy"));
    EXPECT_THAT(t.Hooks(), Not(Contains("Wreck.Update")));
    EXPECT_THAT(LoadedNames(t), ElementsAre("City"));
}

// The scene is the name to request, and logged is a piece of text that at least one reported
// problem must contain.
struct FailCase {
    const char* name;
    const char* scene;
    const char* logged;
};

class SceneLoadFailure : public ::testing::TestWithParam<FailCase> {};

TEST_P(SceneLoadFailure, FailedLoadIsReportedAndTheGameGoesOn) {
    const FailCase& c = GetParam();
    TestEngine t;
    SceneRecipe broken;
    broken.name = "Broken";
    // The return type must be spelled out: a body that only throws would be deduced as void and
    // would not fit prepare.
    broken.prepare = [](AsyncOperation&) -> std::shared_ptr<void> { throw std::runtime_error("missing mesh"); };
    // Would leave an object named Never, so its absence shows that build is skipped after a failed
    // prepare.
    broken.build = [](Scene& scene, const std::shared_ptr<void>&) { scene.CreateObject("Never"); };
    t.Scenes().Register(broken);

    // Even an unknown name yields an operation, not null, so callers can wait and ask for failure
    // in the same way in both cases.
    std::shared_ptr<AsyncOperation> op = t.Scenes().LoadSceneAsync(c.scene);
    ASSERT_TRUE(t.StepUntil([&] { return op->IsDone(); }));

    EXPECT_TRUE(op->Failed());
    EXPECT_EQ(t.Scenes().GetSceneByName(c.scene), nullptr);
    EXPECT_EQ(t.Get().Find("Never"), nullptr);
    EXPECT_THAT(t.Problems(), Contains(HasSubstr(c.logged)));
}

INSTANTIATE_TEST_SUITE_P(Causes, SceneLoadFailure,
                         ::testing::Values(FailCase{"NotRegistered", "Nowhere", "Nowhere"},
                                           FailCase{"PrepareThrows", "Broken", "missing mesh"}),
                         CaseName{});

} // namespace
} // namespace vornask::test

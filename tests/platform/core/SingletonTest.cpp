// The single-instance rule (ClaimSingleton, ReplaceSingleton), objects that survive
// scene loads, and run statics.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TestEngine.h"
#include "platform/core/RunStatic.h"
#include "platform/core/Singleton.h"

namespace vornask::test {
namespace {

using ::testing::Contains;
using ::testing::Not;

// A scene-wide manager that outlives loads, as the game's managers do.
class RaceDirector : public Component {
    VORNASK_COMPONENT(RaceDirector, laps)
public:
    static RunStatic<Ref<RaceDirector>> instance;
    int laps = 0;

    void Awake() override {
        if (!ClaimSingleton(instance, *this)) return;
        GetEngine().MarkPersistent(GetGameObject());
    }
    void Start() override { Record(GetEngine(), GetGameObject().Tag() + ".DirectorStart"); }
};
RunStatic<Ref<RaceDirector>> RaceDirector::instance;

RaceDirector* Director() { return RaceDirector::instance->Get(); }

// Adds a director object (tagged with its scene) and a plain object after it.
void BuildRaceScene(Scene& scene, const std::string& tag) {
    GameObject& director = scene.CreateObject("Director");
    director.SetTag(tag);
    AddRecorder(director, false, tag + "Director");
    director.AddComponent<RaceDirector>();
    AddRecorder(scene.CreateObject(tag + "Grid"));
}

class Singleton : public ::testing::Test {
protected:
    Singleton() {
        t.AddScene("Garage", [](Scene& scene) { BuildRaceScene(scene, "Garage"); });
        t.AddScene("City", [](Scene& scene) { BuildRaceScene(scene, "City"); });
    }
    TestEngine t;
};

TEST_F(Singleton, FirstInstanceWinsAndWakesTheRestOfItsScene) {
    t.LoadNow("Garage");
    t.Step(1);

    ASSERT_NE(Director(), nullptr);
    EXPECT_EQ(Director()->GetGameObject().Tag(), "Garage");
    EXPECT_TRUE(Director()->GetGameObject().GetScene()->IsPersistent());
    // The object after the one that moved to the persistent scene still wakes and starts.
    EXPECT_THAT(t.Hooks(), Contains("GarageGrid.Awake"));
    EXPECT_THAT(t.Hooks(), Contains("GarageGrid.Start"));
}

TEST_F(Singleton, DuplicateFromALaterSceneIsDestroyedBeforeItStarts) {
    t.LoadNow("Garage");
    t.Step(1);
    RaceDirector* first = Director();
    first->laps = 3;
    t.Hooks().clear();

    t.LoadNow("City");
    t.Step(2);

    EXPECT_EQ(Director(), first);
    EXPECT_EQ(first->laps, 3);
    EXPECT_EQ(t.Get().FindWithTag("Garage"), &first->GetGameObject());
    EXPECT_EQ(t.Get().FindWithTag("City"), nullptr);
    EXPECT_EQ(t.Get().FindObjectsOfType<RaceDirector>().size(), 1u);
    EXPECT_THAT(t.Hooks(), Contains("GarageGrid.OnDestroy"));     // the old scene went
    EXPECT_THAT(t.Hooks(), Not(Contains("GarageDirector.OnDestroy"))); // the survivor stayed
    EXPECT_THAT(t.Hooks(), Contains("CityDirector.OnDestroy"));
    EXPECT_THAT(t.Hooks(), Not(Contains("CityDirector.Start")));
    EXPECT_THAT(t.Hooks(), Not(Contains("City.DirectorStart")));
    EXPECT_THAT(t.Hooks(), Contains("CityGrid.Start"));
}

TEST_F(Singleton, NewInstanceMayClaimOnceTheFirstIsGone) {
    t.LoadNow("Garage");
    t.Get().Destroy(Director()->GetGameObject());
    t.Step(1);
    EXPECT_EQ(Director(), nullptr);

    t.LoadNow("City");
    ASSERT_NE(Director(), nullptr);
    EXPECT_EQ(Director()->GetGameObject().Tag(), "City");
}

// The variant where the newest instance takes over.
class Announcer : public Component {
    VORNASK_COMPONENT(Announcer)
public:
    static RunStatic<Ref<Announcer>> instance;
    void Awake() override { ReplaceSingleton(instance, *this); }
};
RunStatic<Ref<Announcer>> Announcer::instance;

TEST(ReplaceSingleton, NewestInstanceReplacesTheOldOneWhichStays) {
    TestEngine t;
    Announcer& first = t.Get().CreateObject("First").AddComponent<Announcer>();
    Announcer& second = t.Get().CreateObject("Second").AddComponent<Announcer>();
    t.Step(1);

    EXPECT_EQ(Announcer::instance->Get(), &second);
    EXPECT_FALSE(first.IsDestroyed());
    t.Get().Destroy(second.GetGameObject());
    t.Step(1);
    EXPECT_EQ(Announcer::instance->Get(), nullptr); // a freed instance reads null
}

RunStatic<int> gBestLap{90};
RunStatic<std::string> gNextScene{"Garage"};

TEST(RunStatic, NewEngineResetsEveryRunStatic) {
    { TestEngine first; }
    // Changed while no engine exists, so only the next engine's creation can reset them.
    gBestLap = 42;
    *gNextScene = "City";

    TestEngine second;

    EXPECT_EQ(*gBestLap, 90);
    EXPECT_EQ(*gNextScene, "Garage");
}

} // namespace
} // namespace vornask::test

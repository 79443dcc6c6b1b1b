// Track volumes: gates in order, the finish, and the zones that recycle traffic and
// switch the pedestrian groups. Only the player car counts.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "DriveFixture.h"
#include "drive/Detector.h"
#include "drive/ScoreManager.h"
#include "drive/checkpoint.h"
#include "drive/driftmap.h"
#include "drive/levelcomplete.h"
#include "flow/PlayerInventory.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

// Sends bodies through the track's trigger volumes and checks what they change. Gates report to
// one shared tracker, which counts a gate only if its name is the expected one; when the count
// steps onto 19 the finish is armed, and crossing it lets the scorer pay. Detector zones work
// apart from that: the player's entry sends distant traffic to spawn points and switches the
// pedestrian groups. Some tests step a car along the road, others call the tracker or the zone
// directly.
class TrackTest : public DriveFixture {
protected:
    checkpoint& Tracker(std::int32_t start = 1) {
        GameObject& holder = E().CreateObject("checkpoint");
        checkpoint& tracker = holder.AddComponent<checkpoint>();
        // This is the number of the gate expected next, not of the gates passed.
        tracker.collidernum = start;
        Frames(1);
        return tracker;
    }
    // A gate or finish volume across the road at z.
    template <class T> GameObject& Volume(const std::string& name, float z) {
        // For a gate the object name is its identity: the tracker compares it with the expected
        // name, such as "Collider (3)".
        GameObject& gate = E().CreateObject(name);
        gate.GetTransform().SetPosition(glm::vec3(0, 0, z));
        gate.AddComponent<BoxCollider>(glm::vec3(10, 4, 1)).isTrigger = true;
        gate.AddComponent<T>();
        return gate;
    }
    // A kinematic body driven along the road in 1 m steps, one physics step apart.
    GameObject& Driver(const std::string& name, const std::string& tag) {
        GameObject& car = E().CreateObject(name);
        car.SetTag(tag);
        car.AddComponent<BoxCollider>(glm::vec3(1.8f, 1.0f, 4.0f));
        car.AddComponent<Rigidbody>().isKinematic = true;
        return car;
    }
    void DriveTo(GameObject& car, float fromZ, float toZ) {
        // Steps of 1 m are short against the 4 m car box, so a volume cannot be jumped over.
        for (float z = fromZ; z <= toZ; z += 1.0f) {
            car.GetTransform().SetPosition(glm::vec3(0, 0, z));
            Frames(2);
        }
    }
};

// Gates stand at 20 to 360 m, so the stretch to 370 passes all 18, takes the count from 1 to 19
// and ends short of the finish at 400. The early finish at 10 m is crossed while the count is
// still 1. A total of 2500 over a divider of 100 pays 25.
TEST_F(TrackTest, GatesPassedInOrderArmTheFinishAt19AndTheFinishPays) {
    Profile();
    ScoreManager& scorer = Scorer(100);
    checkpoint& tracker = Tracker(1);
    for (int n = 1; n <= 18; ++n) Volume<driftmap>(checkpoint::GateName(n), 20.0f * n);
    Volume<levelcomplete>("Finish", 400.0f);
    Volume<levelcomplete>("EarlyFinish", 10.0f); // before the gates: not armed yet
    GameObject& traffic = Driver("TrafficCar", "Traffic");
    traffic.GetTransform().SetPosition(glm::vec3(30, 0, 0));
    GameObject& car = Driver("Player", "Player");
    car.GetTransform().SetPosition(glm::vec3(0, 0, -20));
    Frames(2);
    scorer.TotalScoreCounter = 2500;

    DriveTo(traffic, -20, 420); // traffic through every volume: nothing
    EXPECT_EQ(tracker.collidernum, 1);
    DriveTo(car, -20, 370);
    EXPECT_EQ(tracker.collidernum, 19);
    EXPECT_EQ(tracker.currentcollider, "Collider (19)");
    EXPECT_TRUE(tracker.canfinish);
    EXPECT_FALSE(scorer.levelcomplete->ActiveSelf()); // the early finish did nothing
    DriveTo(car, 371, 420);
    EXPECT_TRUE(scorer.levelcomplete->ActiveSelf());
    EXPECT_EQ(PlayerInventory::Instance()->GetCash(), 20 + 25);
    // The car can still drive: crossing the finish again pays nothing more.
    scorer.TotalScoreCounter = 6000;
    // Going back to 380 takes the car out of the finish, so this is a new entry; a second payout
    // would add 60.
    DriveTo(car, 380, 420);
    EXPECT_EQ(PlayerInventory::Instance()->GetCash(), 20 + 25);
}

struct GateCase {
    const char* name;
    std::vector<std::string> passed;
    std::int32_t expected; // gate expected afterwards
};

class TrackGateOrder : public TrackTest, public ::testing::WithParamInterface<GateCase> {};

// The name must match exactly, and currentcollider holds the name expected next. It moves on after
// a pass, which is why a repeated gate is ignored.
TEST_P(TrackGateOrder, OnlyTheExpectedGateCounts) {
    checkpoint& tracker = Tracker(2);
    for (const std::string& name : GetParam().passed) tracker.collidedwith(name);
    EXPECT_EQ(tracker.collidernum, GetParam().expected);
    EXPECT_EQ(tracker.currentcollider, checkpoint::GateName(GetParam().expected));
}

// A gate passed too early is not remembered: after (3) and then (2) the tracker expects 3, and
// that gate has to be passed again.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackGateOrder,
    ::testing::Values(GateCase{"AheadOfOrder", {"Collider (3)"}, 2},
                      GateCase{"AheadThenExpected", {"Collider (3)", "Collider (2)"}, 3},
                      GateCase{"Repeated", {"Collider (2)", "Collider (2)"}, 3},
                      GateCase{"NoNumber", {"Collider ()"}, 2}, GateCase{"NoBlank", {"Collider(2)"}, 2},
                      GateCase{"OtherCase", {"collider (2)"}, 2}, GateCase{"Unrelated", {"Finish"}, 2},
                      GateCase{"InOrder", {"Collider (2)", "Collider (3)", "Collider (4)"}, 5}),
    CaseName{});

struct ArmCase {
    const char* name;
    std::int32_t start;
    int gates;   // passed in order from the start
    bool armed;
};

class TrackArming : public TrackTest, public ::testing::WithParamInterface<ArmCase> {};

// Arming happens at the step onto 19 and is kept afterwards. From 1 it takes 18 gates, since 17
// end at 18. From 19, five gates lead to 24 without a step onto 19, so the finish stays closed.
TEST_P(TrackArming, TheFinishArmsWhenTheCountBecomesExactly19) {
    const ArmCase& c = GetParam();
    checkpoint& tracker = Tracker(c.start);
    for (int i = 0; i < c.gates; ++i) tracker.collidedwith(checkpoint::GateName(c.start + i));
    EXPECT_EQ(tracker.canfinish, c.armed);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrackArming,
                         ::testing::Values(ArmCase{"SeventeenGatesFromOne", 1, 17, false},
                                           ArmCase{"EighteenGatesFromOne", 1, 18, true},
                                           ArmCase{"PastNineteenStaysArmed", 1, 22, true},
                                           ArmCase{"FromSeventeen", 17, 2, true},
                                           ArmCase{"FromNineteen", 19, 5, false},
                                           ArmCase{"FromZero", 0, 19, true}),
                         CaseName{});

TEST_F(TrackTest, EnteringTheArmedFinishAgainPaysNothingMore) {
    Profile();
    ScoreManager& scorer = Scorer(100);
    checkpoint& tracker = Tracker(1);
    tracker.canfinish = true;
    GameObject& finish = Volume<levelcomplete>("Finish", 0.0f);
    GameObject& car = Driver("Player", "Player");
    scorer.TotalScoreCounter = 300;
    for (int lap = 0; lap < 2; ++lap) {
        // The car is first set outside the volume so that both laps cause an entry; paying twice
        // would end at 26 instead of 23.
        car.GetTransform().SetPosition(glm::vec3(0, 0, -10));
        Frames(6);
        car.GetTransform().SetPosition(glm::vec3(0, 0, 0));
        Frames(6);
    }
    (void)finish;
    EXPECT_EQ(PlayerInventory::Instance()->GetCash(), 20 + 3);
}

// No tracker is created, so the gate and the finish must cope with a null checkpoint::instance.
TEST_F(TrackTest, VolumesWithoutATrackerDoNothing) {
    Volume<driftmap>("Collider (1)", 0.0f);
    Volume<levelcomplete>("Finish", 10.0f);
    GameObject& car = Driver("Player", "Player");
    DriveTo(car, -10, 20);
    EXPECT_EQ(checkpoint::instance->Get(), nullptr);
}

// Holds a player and one zone. Entries are made by handing the player's collider to
// OnTriggerEnter, so a test decides exactly when one happens and no car has to be driven.
class DetectorTest : public DriveFixture {
protected:
    void SetUp() override {
        DriveFixture::SetUp();
        player = &E().CreateObject("Player");
        player->SetTag("Player");
        playerCollider = &player->AddComponent<BoxCollider>();
        zone = &E().CreateObject("Zone").AddComponent<Detector>();
    }
    GameObject& Traffic(glm::vec3 at) {
        GameObject& car = E().CreateObject("Traffic");
        car.SetTag("Traffic");
        car.GetTransform().SetPosition(at);
        return car;
    }
    // The point is also registered in the zone's Spawners; a test that skips this call has a zone
    // with nowhere to send cars.
    GameObject& SpawnPoint(glm::vec3 at) {
        GameObject& point = E().CreateObject("Spawn");
        point.GetTransform().SetPosition(at);
        zone->Spawners.emplace_back(&point);
        return point;
    }
    GameObject& Peds(const std::string& name) {
        GameObject& group = E().CreateObject(name);
        group.SetTag("PedsHolder");
        return group;
    }
    void Enter() { zone->OnTriggerEnter(*playerCollider); }

    GameObject* player = nullptr;
    BoxCollider* playerCollider = nullptr;
    Detector* zone = nullptr;
};

TEST_F(DetectorTest, OnlyCarsStrictlyFartherThan100AreMoved) {
    GameObject& at100 = Traffic(glm::vec3(100, 0, 0));
    GameObject& past100 = Traffic(glm::vec3(0, 0, -100.01f));
    GameObject& spawn = SpawnPoint(glm::vec3(5, 0, 5));
    SpawnPoint(glm::vec3(6, 0, 6));
    Enter();
    EXPECT_EQ(at100.GetTransform().Position(), glm::vec3(100, 0, 0));
    // Either spawn point may be chosen, and both lie about 0.71 from the midpoint (5.5, 0, 5.5),
    // so a limit of 1 accepts either.
    EXPECT_LT(glm::length(past100.GetTransform().Position() - glm::vec3(5.5f, 0, 5.5f)), 1.0f);
    EXPECT_TRUE(past100.ActiveSelf());
    EXPECT_EQ(zone->Player.Get(), player);
    (void)spawn;
}

// A point is used up within an entry, so three far cars and two points leave one car behind. Both
// points must be back in Spawners afterwards, or the next entry would have nowhere to send cars.
TEST_F(DetectorTest, EachSpawnPointTakesOneCarPerEntryAndAllReturnForTheNext) {
    std::vector<GameObject*> far = {&Traffic(glm::vec3(500, 0, 0)), &Traffic(glm::vec3(0, 0, 600)),
                                    &Traffic(glm::vec3(-700, 0, 0))};
    GameObject& a = SpawnPoint(glm::vec3(10, 0, 0));
    GameObject& b = SpawnPoint(glm::vec3(-10, 0, 0));
    Enter();
    int atA = 0, atB = 0, stayed = 0;
    for (GameObject* car : far) {
        glm::vec3 p = car->GetTransform().Position();
        atA += p == a.GetTransform().Position();
        atB += p == b.GetTransform().Position();
        stayed += glm::length(p) > 400.0f;
    }
    EXPECT_EQ(atA, 1);
    EXPECT_EQ(atB, 1);
    EXPECT_EQ(stayed, 1);
    ASSERT_EQ(zone->Spawners.size(), 2u); // both back, no duplicates
    EXPECT_NE(zone->Spawners[0].Get(), zone->Spawners[1].Get());

    // The player has driven off: all three are far away, and both points take a car again.
    player->GetTransform().SetPosition(glm::vec3(0, 0, 2000));
    // Distance is measured from the player: cars parked 10 m from the origin count as far again
    // because the player is now 2000 m away.
    Enter();
    atA = atB = 0;
    for (GameObject* car : far) {
        atA += car->GetTransform().Position() == a.GetTransform().Position();
        atB += car->GetTransform().Position() == b.GetTransform().Position();
    }
    EXPECT_EQ(atA, 1);
    EXPECT_EQ(atB, 1);
    EXPECT_EQ(zone->Spawners.size(), 2u);
    // Two points go in at each of the two entries, yet Spawners still holds 2, so what remains
    // from the first entry must not be returned again.
    EXPECT_EQ(zone->SpawnersBuffer.size(), 4u); // never cleared
}

// An empty Spawners must not end the entry early, since the zone's own group still has to be shown
// and the other hidden.
TEST_F(DetectorTest, NoSpawnPointsMovesNothingButStillSwitchesPedestrians) {
    GameObject& car = Traffic(glm::vec3(500, 0, 0));
    GameObject& mine = Peds("Mine");
    GameObject& other = Peds("Other");
    zone->CurrentPedsHolder = &mine;
    mine.SetActive(false);
    Enter();
    EXPECT_EQ(car.GetTransform().Position(), glm::vec3(500, 0, 0));
    EXPECT_TRUE(mine.ActiveSelf());
    EXPECT_FALSE(other.ActiveSelf());
}

// CurrentPedsHolder is unset here, so the entry hides both groups and has none to show again.
TEST_F(DetectorTest, AZoneWithoutItsOwnGroupLeavesAllGroupsInactive) {
    GameObject& a = Peds("A");
    GameObject& b = Peds("B");
    Enter();
    EXPECT_FALSE(a.ActiveSelf() || b.ActiveSelf());
}

// The far car, the spawn point and the active group would all react to a player's entry, so their
// staying unchanged shows that the visitor is turned away by its tag.
TEST_F(DetectorTest, TrafficAndPedestriansEnteringHaveNoEffect) {
    GameObject& car = Traffic(glm::vec3(500, 0, 0));
    GameObject& group = Peds("Group");
    SpawnPoint(glm::vec3(1, 0, 1));
    for (const char* tag : {"Traffic", "PedsHolder", "Untagged"}) {
        GameObject& visitor = E().CreateObject(std::string("Visitor") + tag);
        visitor.SetTag(tag);
        zone->OnTriggerEnter(visitor.AddComponent<BoxCollider>());
    }
    EXPECT_EQ(car.GetTransform().Position(), glm::vec3(500, 0, 0));
    EXPECT_TRUE(group.ActiveSelf());
    EXPECT_EQ(zone->Player.Get(), nullptr);
}

} // namespace
} // namespace vornask::test

// Pedestrians that fall as ragdolls when the player's car runs into them and stand again
// when their group comes back, and the traffic car pool.
#include <gtest/gtest.h>

#include <set>

#include "DriveFixture.h"
#include "drive/RagdollSwitcher.h"
#include "drive/SpawningManager.h"
#include "drive/StopperPosHolder.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace vornask::test {
namespace {

// Pedestrian() comes first in each test; a hit then comes from a driven car or a direct Switch(),
// and toggling the group brings the pedestrian back.
class PedestrianTest : public DriveFixture {
protected:
    // A pedestrian at z = 10 with its standing figure, its ragdoll (one inactive body) and
    // the box trigger, under a group object.
    RagdollSwitcher& Pedestrian() {
        group = &E().CreateObject("PedsHolder");
        GameObject& ped = group->CreateChild("Ped");
        ped.GetTransform().SetPosition(glm::vec3(0, 1, 10));
        ped.AddComponent<BoxCollider>(glm::vec3(1.0f, 2.0f, 1.0f)).isTrigger = true;
        GameObject& figure = ped.CreateChild("Figure");
        GameObject& ragdoll = ped.CreateChild("Ragdoll");
        ragdoll.AddComponent<BoxCollider>(glm::vec3(0.4f, 1.6f, 0.3f));
        ragdoll.AddComponent<Rigidbody>();
        ragdoll.SetActive(false);
        RagdollSwitcher& switcher = ped.AddComponent<RagdollSwitcher>();
        switcher.NoramlPed = &figure;
        switcher.RagdollPed = &ragdoll;
        Frames(1);
        return switcher;
    }
    // The body is kinematic, so the car goes where DriveThrough() puts it; it starts 20 m short of
    // the pedestrian.
    GameObject& Car(const std::string& tag) {
        GameObject& car = E().CreateObject("Car");
        car.SetTag(tag);
        car.AddComponent<BoxCollider>(glm::vec3(1.8f, 1.0f, 4.0f));
        car.AddComponent<Rigidbody>().isKinematic = true;
        car.GetTransform().SetPosition(glm::vec3(0, 1, -10));
        return car;
    }
    // Drives the car through the pedestrian's place in 1 m steps.
    void DriveThrough(GameObject& car) {
        // From -10 to 30 inclusive gives 41 positions and 82 frames. A step is shorter than the
        // car's box is long, so the car cannot jump over the pedestrian at z = 10.
        for (float z = -10.0f; z <= 30.0f; z += 1.0f) {
            car.GetTransform().SetPosition(glm::vec3(0, 1, z));
            Frames(2);
        }
    }
    // Counts direct children that carry a body, active or not. The standing figure has none, so an
    // untouched pedestrian gives 1 and a hit one 2: the fallen ragdoll and its spare.
    int Ragdolls(const GameObject& ped) {
        int count = 0;
        for (std::size_t i = 0; i < ped.ChildCount(); ++i) count += ped.Child(i).GetComponent<Rigidbody>() ? 1 : 0;
        return count;
    }
    GameObject* group = nullptr;
};

TEST_F(PedestrianTest, ThePlayerRunningIntoAPedestrianSwitchesItExactlyOnce) {
    RagdollSwitcher& ped = Pedestrian();
    // Held before the drive, so the later check is on the original body whatever RagdollPed refers
    // to by then.
    GameObject* fallen = ped.RagdollPed.Get();
    GameObject& car = Car("Player");
    DriveThrough(car);
    EXPECT_FALSE(ped.NoramlPed->ActiveSelf());
    EXPECT_TRUE(fallen->ActiveSelf()); // the ragdoll itself falls
    ASSERT_TRUE(ped.RagdollClone);
    EXPECT_FALSE(ped.RagdollClone->ActiveSelf()); // the spare waits
    EXPECT_EQ(&ped.RagdollClone->GetTransform().Parent()->GetGameObject(), &ped.GetGameObject());
    // The trigger goes off with the hit, and the count of 2 below shows that the second drive made
    // no further spare.
    EXPECT_FALSE(ped.GetComponent<BoxCollider>()->IsEnabled());
    DriveThrough(car); // running into the fallen pedestrian does nothing more
    EXPECT_EQ(Ragdolls(ped.GetGameObject()), 2);
}

TEST_F(PedestrianTest, OtherCarsPassThrough) {
    RagdollSwitcher& ped = Pedestrian();
    // The path and boxes match the player's run, so the tag alone decides whether the pedestrian
    // falls.
    DriveThrough(Car("Traffic"));
    EXPECT_TRUE(ped.NoramlPed->ActiveSelf());
    EXPECT_FALSE(ped.RagdollClone);
}

TEST_F(PedestrianTest, AGroupSwitchedOffAndOnStandsItsHitPedestriansUpAgain) {
    RagdollSwitcher& ped = Pedestrian();
    ped.Switch();
    GameObject* spare = ped.RagdollClone.Get();
    // No frame runs between off and on, so standing up has to happen within the activation itself.
    group->SetActive(false);
    group->SetActive(true);
    EXPECT_TRUE(ped.NoramlPed->ActiveSelf());
    // The spare becomes the ragdoll for the next hit while the clone reference still names the
    // same object: no new copy is made until that hit.
    EXPECT_EQ(ped.RagdollPed.Get(), spare);
    EXPECT_EQ(ped.RagdollClone.Get(), spare);
    EXPECT_TRUE(ped.GetComponent<BoxCollider>()->IsEnabled());
    // The next hit makes a new spare of the one now in use.
    ped.Switch();
    EXPECT_TRUE(spare->ActiveSelf());
    EXPECT_NE(ped.RagdollClone.Get(), spare);
    // The first body that fell, the spare that has now fallen and the new spare. Earlier bodies
    // stay under the pedestrian, so this second hit adds one to the first hit's 2.
    EXPECT_EQ(Ragdolls(ped.GetGameObject()), 3);
}

TEST_F(PedestrianTest, AnUntouchedPedestrianIsLeftAsItIsWhenItsGroupComesBack) {
    RagdollSwitcher& ped = Pedestrian();
    group->SetActive(false);
    group->SetActive(true);
    EXPECT_TRUE(ped.NoramlPed->ActiveSelf());
    EXPECT_FALSE(ped.RagdollPed->ActiveSelf());
    EXPECT_FALSE(ped.RagdollClone);
}

class PoolTest : public DriveFixture {
protected:
    // Fills the pool through ReturnMeToPool(), so Cars follows creation order: Traffic0 at index
    // 0, Traffic1 at index 1.
    SpawningManager& Pool(int cars) {
        GameObject& holder = E().CreateObject("SpawningManager");
        SpawningManager& pool = holder.AddComponent<SpawningManager>();
        GameObject& parking = holder.CreateChild("Pool");
        parking.GetTransform().SetPosition(glm::vec3(0, -50, 0));
        // Set before the loop, since a returned car is hung under this object.
        pool.Pool = &parking;
        for (int i = 0; i < cars; ++i) {
            GameObject& car = E().CreateObject("Traffic" + std::to_string(i));
            pool.ReturnMeToPool(&car);
        }
        return pool;
    }
    GameObject& Point(glm::vec3 at) {
        GameObject& point = E().CreateObject("Point");
        point.GetTransform().SetPosition(at);
        return point;
    }
};

TEST_F(PoolTest, AParkedCarWaitsInactiveAtThePool) {
    SpawningManager& pool = Pool(1);
    GameObject& car = *pool.Cars[0];
    EXPECT_FALSE(car.ActiveSelf());
    EXPECT_EQ(car.GetTransform().Parent(), &pool.Pool->GetTransform());
    EXPECT_EQ(car.GetTransform().Position(), glm::vec3(0, -50, 0));
    pool.ReturnMeToPool(nullptr); // only logged
    EXPECT_EQ(pool.Cars.size(), 1u);
}

TEST_F(PoolTest, WithThreeCarsTheLastParkedNeverLeaves) {
    std::set<std::string> taken;
    // The draw varies between the first two cars, so many rounds are needed to see both. If the
    // draws were even and independent, 40 rounds would miss one with a chance of 2 in 2^40.
    for (int round = 0; round < 40; ++round) {
        SpawningManager& pool = Pool(3);
        std::vector<std::string> names;
        for (const auto& car : pool.Cars) names.push_back(car->Name());
        pool.SpawnFromPool(Point({5, 0, 7}));
        ASSERT_EQ(pool.Cars.size(), 2u);
        EXPECT_EQ(pool.Cars.back()->Name(), names[2]);
        for (const std::string& name : names)
            if (GameObject* out = E().Find(name)) {
                // A parked car is inactive and is passed over. A car taken in an earlier round has
                // left its holder and outlives it, so it may be found again by name; that name is
                // already in the set.
                if (out->ActiveSelf()) taken.insert(name);
            }
        E().Destroy(pool.GetGameObject());
        Frames(1);
    }
    EXPECT_EQ(taken, (std::set<std::string>{"Traffic0", "Traffic1"}));
}

TEST_F(PoolTest, OneCarIsTakenAndNoneMeansNothing) {
    SpawningManager& pool = Pool(1);
    GameObject* car = pool.Cars[0].Get();
    pool.SpawnFromPool(Point({5, 0, 7}));
    EXPECT_TRUE(pool.Cars.empty());
    EXPECT_TRUE(car->ActiveSelf());
    EXPECT_EQ(car->GetTransform().Parent(), nullptr);
    EXPECT_EQ(car->GetTransform().Position(), glm::vec3(5, 0, 7));
    pool.SpawnFromPool(Point({9, 0, 9})); // empty: nothing happens
    EXPECT_EQ(car->GetTransform().Position(), glm::vec3(5, 0, 7));
}

TEST_F(PoolTest, SpawnPointHoldersNeverSpawn) {
    // Two cars are waiting, so a spawn by either call below would show as a smaller count.
    SpawningManager& pool = Pool(2);
    StopperPosHolder& holder = E().CreateObject("Stoppers").AddComponent<StopperPosHolder>();
    holder.RDirection = {&Point({1, 0, 1})};
    holder.ODirection = {&Point({2, 0, 2})};
    holder.InitRSpawn();
    holder.InitOSpawn();
    EXPECT_EQ(pool.Cars.size(), 2u);
}

} // namespace
} // namespace vornask::test

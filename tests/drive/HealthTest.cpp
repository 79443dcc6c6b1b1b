// Car damage: the cooldown, the bar, the wreck and what the drive controller makes of
// it (the offer, the second chance, the results).
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "DriveFixture.h"
#include "drive/CarBodiesHolder.h"
#include "drive/CarsHolder.h"
#include "drive/CollisionDetectionToughness.h"
#include "drive/HealthManager.h"
#include "drive/MiniGameController.h"
#include "drive/ScenesController.h"
#include "drive/ScoreManager.h"
#include "flow/PlayerInventory.h"
#include "flow/SharedObject.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

// Steps a simulated drive hit by hit and reads the damage from what the rig shows: the bar's fill,
// the flash, the two car bodies, the offer and the results. Start builds the rig and runs one
// frame; after that the tests call GotHit directly or send collisions through the car's
// CollisionDetectionToughness. Two waits shape most timings, the cooldown between accepted hits
// and the delay from a wreck to its offer, and both are pinned by one wait that is too short and
// one that is long enough. Tests that need many hits set the cooldown to zero.
class HealthTest : public DriveFixture {
protected:
    void Start(std::int32_t healthPoints) {
        rig = Rig(healthPoints);
        Frames(1);
    }
    // The flash stands for the wreck only until the second chance's video or the results switch it
    // off, so false later on does not mean the car is whole.
    bool Wrecked() const { return rig.flash->ActiveSelf(); }

    DriveRig rig;
};

TEST_F(HealthTest, FiveHitsTwoAndAHalfSecondsApartWreckAFivePointCarAndTheOfferFollows) {
    Start(5);
    ASSERT_FLOAT_EQ(rig.health->CurrentCarHealthPoints, 5.0f);
    // Each accepted hit takes 1/N of the bar, here 1/5 = 0.2, so four hits leave 0.2 and the fifth
    // empties it.
    const float shown[] = {0.8f, 0.6f, 0.4f, 0.2f};
    for (float expected : shown) {
        rig.health->GotHit();
        EXPECT_NEAR(rig.bar->fillAmount, expected, 1e-5f);
        EXPECT_FALSE(Wrecked());
        Run(2.5f);
    }
    EXPECT_EQ(rig.bar->GetComponent<Animator>()->currentTween, "Red");
    rig.health->GotHit();
    EXPECT_TRUE(Wrecked());
    EXPECT_TRUE(rig.bodies->DamagedBody->ActiveSelf());
    EXPECT_FALSE(rig.bodies->NormalBody->ActiveSelf());
    EXPECT_FALSE(rig.car.controller->canControl);
    // The offer has to appear between 3.4 and 3.6 s after the wreck; a change of that delay breaks
    // this pair of checks and the later tests that wait 3.6 s.
    Run(3.4f);
    EXPECT_FALSE(rig.saveMe->ActiveSelf());
    Run(0.2f);
    EXPECT_TRUE(rig.saveMe->ActiveSelf());
    EXPECT_FALSE(rig.results->ActiveSelf());
}

struct CooldownCase {
    const char* name;
    float apart;     // seconds of game time between two collisions
    float timeScale; // while waiting
    float expected;  // bar afterwards, N = 5
};

class HealthCooldown : public HealthTest, public ::testing::WithParamInterface<CooldownCase> {};

// The first hit always counts and leaves 0.8, so 0.6 afterwards means the second was accepted and
// 0.8 that it was ignored.
TEST_P(HealthCooldown, OneHitPerCooldown) {
    Start(5);
    rig.health->GotHit();
    E().GetTime().SetTimeScale(GetParam().timeScale);
    Run(GetParam().apart);
    rig.health->GotHit();
    EXPECT_NEAR(rig.bar->fillAmount, GetParam().expected, 1e-5f);
}

// The cooldown runs on scaled time. Ten seconds at scale 0.1 are 1 s of game time, still inside
// it, and at scale 0 no game time passes at all.
INSTANTIATE_TEST_SUITE_P(Cases, HealthCooldown,
                         ::testing::Values(CooldownCase{"OneAndAHalfSeconds", 1.5f, 1.0f, 0.8f},
                                           CooldownCase{"TwoAndAHalfSeconds", 2.5f, 1.0f, 0.6f},
                                           CooldownCase{"PausedForTenSeconds", 10.0f, 0.0f, 0.8f},
                                           CooldownCase{"SlowMotionTenRealSeconds", 10.0f, 0.1f, 0.8f}),
                         CaseName{});

// The drift penalty ends before the cooldown does. In that gap a refused hit must be dropped
// whole, touching neither the score nor the penalty, and not merely spare the bar.
TEST_F(HealthTest, AHitInTheCooldownDoesNotDropTheDrift) {
    Start(5);
    rig.health->GotHit();
    EXPECT_TRUE(rig.scorer->IsInvoking("ReturnDriftPenalty"));
    Run(1.2f); // the penalty is over
    // Needed for the last check: if the first hit's penalty were still pending, it could not be
    // told from one started by the second hit.
    ASSERT_FALSE(rig.scorer->IsInvoking("ReturnDriftPenalty"));
    rig.scorer->ScoreCounter = 400;
    rig.health->GotHit(); // 1.2 s after the last accepted hit
    EXPECT_EQ(rig.scorer->ScoreCounter, 400);
    EXPECT_FALSE(rig.scorer->IsInvoking("ReturnDriftPenalty"));
}

struct WreckCase {
    const char* name;
    std::int32_t healthPoints;
    int wreckingHit;
};

class HealthWreck : public HealthTest, public ::testing::WithParamInterface<WreckCase> {};

TEST_P(HealthWreck, TheHitThatTakesTheBarTo0_05OrBelowWrecks) {
    Start(GetParam().healthPoints);
    rig.health->timeout = 0.0f; // every frame accepts a hit
    int hits = 0;
    // The limit of 200 ends the loop if no wreck ever comes; it lies well above the largest
    // expected count, 96.
    while (!Wrecked() && hits < 200) {
        rig.health->GotHit();
        ++hits;
        Frames(1);
    }
    EXPECT_EQ(hits, GetParam().wreckingHit);
}

// With 19 points, 18 hits leave 1/19 = 0.053, just above the limit, so all 19 are needed. With 20
// points, 19 hits leave 0.05 and already wreck. With 100 points, 95 hits leave 0.05 on paper but
// 96 are expected: float rounding decides that row, so reordering the bar's arithmetic can shift
// it by a hit.
INSTANTIATE_TEST_SUITE_P(Cases, HealthWreck,
                         ::testing::Values(WreckCase{"One", 1, 1}, WreckCase{"Five", 5, 5},
                                           WreckCase{"Nineteen", 19, 19}, WreckCase{"Twenty", 20, 19},
                                           WreckCase{"TwentyOne", 21, 20}, WreckCase{"TwentyFive", 25, 24},
                                           WreckCase{"Hundred", 100, 96}),
                         CaseName{});

// No points means no share of the bar to take (1/0), so the hit is ignored entirely and the scorer
// gets no penalty either.
TEST_F(HealthTest, ZeroHealthPointsTakeNoDamage) {
    Start(0);
    rig.health->GotHit();
    EXPECT_FLOAT_EQ(rig.bar->fillAmount, 1.0f);
    EXPECT_FALSE(rig.scorer->IsInvoking("ReturnDriftPenalty"));
}

// Where the car's health points come from: the garage writes the chosen car's into the
// profile; a drive started on its own (no garage) takes them from the drive's car list.
struct HealthSourceCase {
    const char* name;
    std::int32_t profilePoints; // what the garage left in the profile (0: no garage)
    std::int32_t carIndex;      // the chosen car
    bool carList;               // the drive has a car list with the cars' points
    float expected;
};

class HealthSource : public HealthTest, public ::testing::WithParamInterface<HealthSourceCase> {};

TEST_P(HealthSource, TheCarGetsItsHealthPoints) {
    const HealthSourceCase& c = GetParam();
    // Builds the rig without Start, because the car list, the shared object and the scenes
    // controller must exist before the first frame runs.
    rig = Rig(c.profilePoints);
    if (c.carList) {
        auto& list = rig.controller->GetGameObject().AddComponent<CarsHolder>();
        list.healthPoints = {7, 12, 30};
    }
    E().CreateObject("SharedObject").AddComponent<SharedObject>().CarIndex = c.carIndex;
    E().CreateObject("ScenesController").AddComponent<ScenesController>();
    Frames(1);
    EXPECT_FLOAT_EQ(rig.health->CurrentCarHealthPoints, c.expected);
    // A car with points takes damage.
    rig.health->GotHit();
    // Compares two truths, so it also demands an untouched bar when the car ended up with no
    // points.
    EXPECT_EQ(rig.bar->fillAmount < 1.0f, c.expected > 0.0f);
}

// Points in the profile win over the list: 5 stays 5 although car 1 has 12 there. Index 5 lies
// past the three entries and gives 0 instead of reading beyond them.
INSTANTIATE_TEST_SUITE_P(Cases, HealthSource,
                         ::testing::Values(HealthSourceCase{"FromTheGarage", 5, 1, true, 5.0f},
                                           HealthSourceCase{"WithoutTheGarageTheCarsOwn", 0, 1, true, 12.0f},
                                           HealthSourceCase{"WithoutTheGarageTheFirstCar", 0, 0, true, 7.0f},
                                           HealthSourceCase{"AnIndexPastTheList", 0, 5, true, 0.0f},
                                           HealthSourceCase{"NoCarList", 0, 1, false, 0.0f}),
                         CaseName{});

TEST_F(HealthTest, TheCarsCollisionsReachTheHealthManager) {
    Start(5);
    rig.car.object->AddComponent<CollisionDetectionToughness>();
    GameObject& wall = E().CreateObject("Wall");
    wall.GetTransform().SetPosition(glm::vec3(0, 0, 6));
    wall.AddComponent<BoxCollider>(glm::vec3(10, 4, 1));
    // The wall's near face is at z = 5.5, which the car reaches at 36 km/h (10 m/s) within the
    // second. Further contacts in that time fall into the cooldown, hence exactly one hit.
    rig.car.Slide(0.0f, 36.0f);
    Run(1.0f);
    EXPECT_NEAR(rig.bar->fillAmount, 0.8f, 1e-5f);
}

// Which contacts are impacts: the car's velocity against the other side at the contact
// (this side minus the other), and the contact's normal (from the other side toward the car).
struct ImpactCase {
    const char* name;
    glm::vec3 relativeVelocity; // m/s
    glm::vec3 normal;           // null vector: the collision has no contact points
    bool hit;
};

class HealthImpact : public HealthTest, public ::testing::WithParamInterface<ImpactCase> {};

// Hands the reporter a made-up collision, so the velocity and normal are exact and no physics step
// takes part.
TEST_P(HealthImpact, OnlyAContactThatClosesAtSpeedCostsAHit) {
    const ImpactCase& c = GetParam();
    Start(5);
    auto& reporter = rig.car.object->AddComponent<CollisionDetectionToughness>();
    Collision contact;
    contact.relativeVelocity = c.relativeVelocity;
    if (glm::length(c.normal) > 0.0f) contact.contacts.push_back({glm::vec3(0.0f), c.normal, 0.0f});
    reporter.OnCollisionEnter(contact);
    EXPECT_EQ(rig.bar->fillAmount < 1.0f, c.hit);
}

// What counts is the speed along the normal, negative when closing. The glancing blow gives -6 *
// 0.96 + 10 * 0.28 = -2.96 and costs a hit, while scraping at 11.7 m/s closes at only 0.3 and does
// not. Without contact points the whole speed decides: 4 is a hit, 0.5 is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, HealthImpact,
    ::testing::Values(ImpactCase{"HeadOnIntoAWall", {0, 0, 9.5f}, {0, 0, -1}, true},
                      ImpactCase{"PushingAgainstTheWall", {0, 0, 0.3f}, {0, 0, -1}, false},
                      ImpactCase{"TouchingAgainAfterABounce", {-0.4f, 0, 0.3f}, {0, 0, -1}, false},
                      ImpactCase{"ScrapingAlongTheWallAtSpeed", {-0.3f, 0, -11.7f}, {1, 0, 0}, false},
                      ImpactCase{"GlancingBlowAtSpeed", {-6.0f, 0, -10.0f}, {0.96f, 0, -0.28f}, true},
                      ImpactCase{"MovingAway", {0, 0, -5.0f}, {0, 0, -1}, false},
                      ImpactCase{"StruckWhileStanding", {0, 0, -6.0f}, {0, 0, 1}, true},
                      ImpactCase{"NoContactPointsFast", {0, 0, 4.0f}, {0, 0, 0}, true},
                      ImpactCase{"NoContactPointsSlow", {0, 0, 0.5f}, {0, 0, 0}, false}),
    CaseName{});

TEST_F(HealthTest, ASecondChanceRevivesTheCarAndTheNextHitGoesStraightToTheResults) {
    Start(5);
    rig.health->timeout = 0.0f;
    for (int i = 0; i < 5; ++i) {
        rig.health->GotHit();
        Frames(1);
    }
    Run(3.6f);
    ASSERT_TRUE(rig.saveMe->ActiveSelf());
    // Asking for the second chance only starts the video; the offer stays up and the car stays
    // wrecked until SecondChanceVideoSuccess.
    rig.controller->SecondChance();
    EXPECT_FALSE(Wrecked()); // the flash goes with the video
    EXPECT_TRUE(rig.saveMe->ActiveSelf());
    rig.controller->SecondChanceVideoSuccess();
    EXPECT_FALSE(rig.saveMe->ActiveSelf());
    EXPECT_TRUE(rig.bodies->NormalBody->ActiveSelf());
    EXPECT_FALSE(rig.bodies->DamagedBody->ActiveSelf());
    EXPECT_TRUE(rig.car.controller->canControl);
    // The revived car gets back one hit's worth of a five-point bar, so the next accepted hit
    // wrecks it again.
    EXPECT_NEAR(rig.bar->fillAmount, 0.2f, 1e-5f);

    rig.scorer->TotalScoreCounter = 4321;
    Frames(1);
    rig.health->GotHit();
    EXPECT_TRUE(Wrecked());
    Run(3.4f);
    EXPECT_EQ(rig.endingScore->text, "");
    Run(0.2f); // the results, without an offer
    EXPECT_FALSE(rig.saveMe->ActiveSelf());
    EXPECT_EQ(rig.endingScore->text, "4321");
    // The cash is a hundredth of the score without the fraction: 4321 gives 43.
    EXPECT_EQ(rig.endingCash->text, "43");
    EXPECT_FALSE(rig.results->ActiveSelf());
    Run(1.0f);
    EXPECT_TRUE(rig.results->ActiveSelf());
    EXPECT_FALSE(Wrecked());
}

TEST_F(HealthTest, HitsOfTheWreckedCarDoNotBringTheOfferOrTheResultsAgain) {
    Start(5);
    rig.health->timeout = 0.0f;
    for (int i = 0; i < 5; ++i) {
        rig.health->GotHit();
        Frames(1);
    }
    Run(2.0f);
    rig.health->GotHit(); // a traffic car strikes the stopped car
    // 2.0 + 1.6 = 3.6 s after the wreck, so the offer keeps its first schedule; had the extra hit
    // restarted the delay, nothing would show yet.
    Run(1.6f);
    ASSERT_TRUE(rig.saveMe->ActiveSelf());
    rig.controller->FinalGameOver();
    Run(1.1f);
    ASSERT_TRUE(rig.results->ActiveSelf());
    std::string shownCash = rig.endingCash->text;
    for (int i = 0; i < 5; ++i) { // the bar is full again: five more hits wreck it again
        rig.health->GotHit();
        Frames(1);
    }
    // Longer than the delays to the offer and the results together, so a second round of either
    // would have shown by now.
    Run(5.0f);
    EXPECT_FALSE(rig.saveMe->ActiveSelf());
    EXPECT_EQ(rig.endingCash->text, shownCash);
}

// A later manager does not take over the instance, and its object can no longer be found after a
// frame, so the reference to it must not be used from then on.
TEST_F(HealthTest, TheFirstHealthManagerStays) {
    Start(5);
    GameObject& second = E().CreateObject("Second");
    second.AddComponent<HealthManager>();
    Frames(1);
    EXPECT_EQ(HealthManager::Instance(), rig.health);
    EXPECT_FALSE(E().Find("Second"));
}

} // namespace
} // namespace vornask::test

// What the player car touches while sliding: the road (its kerbs, a pavement's edge)
// keeps the drift and the health; an obstacle of the very same shape, or traffic, wastes
// the drift and costs a hit.
#include <gtest/gtest.h>

#include <string>

#include "DriveFixture.h"
#include "drive/CollisionDetectionToughness.h"
#include "drive/HealthManager.h"
#include "drive/RoadContact.h"
#include "drive/ScoreManager.h"
#include "drive/carcollide.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/VehicleController.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

// Counts the collisions its object receives, so a case that expects nothing to happen
// still shows the car did touch what it was slid into.
class TouchCount : public Component {
    VORNASK_COMPONENT(TouchCount)
public:
    int touches = 0;
    void OnCollisionEnter(const Collision&) override { ++touches; }
};

struct TouchCase {
    const char* name;
    const char* tag;   // of what the car slides into
    bool moving;       // it is a body of its own (a car of the traffic)
    bool costsTheDrift; // the drift is wasted and the car takes a hit
};

class RoadContactTest : public DriveFixture, public ::testing::WithParamInterface<TouchCase> {};

// The car slides sideways at 40° and 50 km/h into a slab 25 cm high whose top rises
// 15 cm above the bottom of the car's body, as a pavement's edge under a sill.
TEST_P(RoadContactTest, OnlyAnObstacleCostsTheDriftAndHealth) {
    const TouchCase& c = GetParam();
    DriveRig rig = Rig(5);
    rig.car.object->AddComponent<carcollide>();
    rig.car.object->AddComponent<CollisionDetectionToughness>();
    TouchCount& count = rig.car.object->AddComponent<TouchCount>();
    GameObject& slab = E().CreateObject("Slab");
    slab.SetTag(c.tag);
    slab.GetTransform().SetPosition(glm::vec3(6.0f, -0.475f, 0.0f));
    slab.AddComponent<BoxCollider>(glm::vec3(1.0f, 0.25f, 40.0f));
    if (c.moving) slab.AddComponent<Rigidbody>().useGravity = false;
    Frames(1);

    rig.car.Slide(40.0f, 50.0f);
    Run(0.3f); // drifting toward the slab, not there yet
    ASSERT_EQ(count.touches, 0);
    const std::int32_t before = rig.scorer->ScoreCounter;
    ASSERT_GT(before, 0);
    Run(0.5f);
    ASSERT_GT(count.touches, 0) << "the car never reached the slab";

    EXPECT_EQ(rig.scorer->IsInvoking("colorchange"), c.costsTheDrift);
    if (c.costsTheDrift) EXPECT_LT(rig.scorer->ScoreCounter, before);
    else EXPECT_GE(rig.scorer->ScoreCounter, before);
    EXPECT_NEAR(rig.bar->fillAmount, c.costsTheDrift ? 0.8f : 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoadContactTest,
                         ::testing::Values(TouchCase{"PavementEdge", RoadContact::kTag, false, false},
                                           TouchCase{"BarrierOfTheSameShape", "Untagged", false, true},
                                           TouchCase{"TrafficCar", "Traffic", true, true}),
                         CaseName{});

} // namespace
} // namespace vornask::test

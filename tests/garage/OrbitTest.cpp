/*
 * Tests two ways of turning the garage view: a camera that orbits a target under a finger, and an
 * object that turns by drag amounts handed to it. For the first, pointer and scroll events go into
 * a shared Input, the listener enables the orbit while a finger is down, and the orbit then moves
 * the camera during the step. That is why the orbit tests put a finger down before they expect
 * movement. The second needs no Input, since OnDrag() is called directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include <glm/geometric.hpp>

#include "garage/MouseOrbitImproved.h"
#include "garage/OrbitGarage.h"
#include "garage/OrbitListener.h"
#include "platform/input/Input.h"
#include "platform/input/InputFrameSystem.h"
#include "platform/physics/BoxCollider.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

// A camera orbiting a target at the origin, driven by a finger on the screen.
class OrbitTest : public ::testing::Test {
protected:
    // The same Input is both the engine's service and the frame system's source, so events fed by
    // a test reach the components. The camera is placed 5 m from the target, and the target is
    // assigned, before the first step starts the components.
    void SetUp() override {
        input = std::make_shared<Input>();
        run.Get().GetServices().Set<Input>(input);
        run.Get().AddSystem(std::make_unique<InputFrameSystem>(input));
        target = &run.Get().CreateObject("Target");
        camera = &run.Get().CreateObject("Camera");
        camera->GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
        orbit = &camera->AddComponent<MouseOrbitImproved>();
        orbit->target = target;
        listener = &camera->AddComponent<OrbitListener>();
        run.Step();
    }
    // Euler angles come back as 0 to 360, so an upward tilt is folded to a negative number to
    // compare with the limits: 340 becomes -20.
    float Pitch() {
        float x = camera->GetTransform().EulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }
    float Distance() { return glm::length(camera->GetTransform().Position()); }
    // A finger that moves `dy` pixels down the screen over one frame.
    void Swipe(float dy) {
        // The press gets a frame of its own, so the move in the next frame has a position to be
        // measured from. The finger is left down, which keeps the orbit enabled.
        input->PointerDown(1, {500.0f, 500.0f});
        run.Step();
        input->PointerMove(1, {500.0f, 500.0f + dy});
        run.Step();
    }

    TestEngine run;
    std::shared_ptr<Input> input;
    GameObject* target = nullptr;
    GameObject* camera = nullptr;
    MouseOrbitImproved* orbit = nullptr;
    OrbitListener* listener = nullptr;
};

TEST_F(OrbitTest, TheOrbitRunsOnlyWhileAFingerIsDownAndRotationIsAllowed) {
    EXPECT_FALSE(orbit->IsEnabled());
    input->PointerDown(1, {500.0f, 500.0f});
    run.Step();
    EXPECT_TRUE(orbit->IsEnabled());
    // The finger is still down here, so the flag alone must stop the orbit.
    listener->CanRotate = false;
    run.Step();
    EXPECT_FALSE(orbit->IsEnabled());
    listener->CanRotate = true;
    input->PointerUp(1, {500.0f, 500.0f});
    run.Step(2);
    EXPECT_FALSE(orbit->IsEnabled());
}

struct PitchCase {
    std::string name;
    float dy;    // pixels down the screen
    // The pitch starts at 0 and 10 pixels give 24 degrees, or 2.4 per pixel. At that rate 1000
    // pixels would give 2400 degrees either way, so those two cases end on the limits, 80 and -20.
    float pitch; // degrees after the swipe
};
void PrintTo(const PitchCase& c, std::ostream* out) { *out << c.name; }

class PitchTest : public OrbitTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchTest, StaysWithinTheLimits) {
    Swipe(GetParam().dy);
    EXPECT_NEAR(Pitch(), GetParam().pitch, 1e-3f);
    EXPECT_NEAR(Distance(), 5.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Swipes, PitchTest,
                         ::testing::Values(PitchCase{"DownPastTheTop", 1000.0f, 80.0f},
                                           PitchCase{"UpPastTheBottom", -1000.0f, -20.0f},
                                           PitchCase{"SmallDown", 10.0f, 24.0f}),
                         CaseName{});

// A positive scroll brings the camera nearer and a negative one takes it away. Both are large
// enough to overshoot, so the distance must land exactly on distanceMin and then on distanceMax.
TEST_F(OrbitTest, ZoomStaysWithinTheDistanceLimitsWithNothingInTheWay) {
    input->PointerDown(1, {500.0f, 500.0f});
    input->AddScroll(10.0f);
    run.Step();
    EXPECT_NEAR(Distance(), orbit->distanceMin, 1e-3f);
    input->AddScroll(-10.0f);
    run.Step();
    EXPECT_NEAR(Distance(), orbit->distanceMax, 1e-3f);
}

TEST_F(OrbitTest, AColliderInTheWayPullsTheCameraIn) {
    GameObject& wall = run.Get().CreateObject("Wall");
    wall.GetTransform().SetPosition({0.0f, 0.0f, -2.0f});
    // The box is 1 m deep around z = -2, so it spans -2.5 to -1.5 and crosses the line from the
    // target to the camera.
    wall.AddComponent<BoxCollider>(glm::vec3(4.0f, 4.0f, 1.0f));
    input->PointerDown(1, {500.0f, 500.0f});
    run.Step();
    // The wall's near face is 1.5 m from the target: 5 - 1.5.
    EXPECT_NEAR(orbit->distance, 3.5f, 1e-3f);
}

struct DragCase {
    std::string name;
    // Down is negative here, the opposite of the screen pixels in Swipe().
    glm::vec2 drag; // y up
    float yaw, pitch;
};
void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

class OrbitGarageTest : public ::testing::TestWithParam<DragCase> {};

// Sideways, 100 units give 15 degrees of yaw, or 0.15 each; vertically, 100 units down give 10
// degrees of pitch, or 0.1 each. The far drags of 5000 would reach 500 degrees, so they stop at 80
// and -20.
TEST_P(OrbitGarageTest, TurnsItsObjectWithinThePitchLimits) {
    const DragCase& c = GetParam();
    TestEngine run;
    GameObject& pivot = run.Get().CreateObject("Pivot");
    auto& orbit = pivot.AddComponent<OrbitGarage>();
    run.Step();
    orbit.OnDrag(c.drag);
    run.Step();
    glm::vec3 euler = pivot.GetTransform().EulerAngles();
    EXPECT_NEAR(euler.y, c.yaw, 1e-3f);
    EXPECT_NEAR(euler.x > 180.0f ? euler.x - 360.0f : euler.x, c.pitch, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Drags, OrbitGarageTest,
                         ::testing::Values(DragCase{"Sideways", {100.0f, 0.0f}, 15.0f, 0.0f},
                                           DragCase{"Down", {0.0f, -100.0f}, 0.0f, 10.0f},
                                           DragCase{"FarDown", {0.0f, -5000.0f}, 0.0f, 80.0f},
                                           DragCase{"FarUp", {0.0f, 5000.0f}, 0.0f, -20.0f}),
                         CaseName{});

} // namespace
} // namespace vornask::test

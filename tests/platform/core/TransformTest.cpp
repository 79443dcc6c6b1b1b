// Transform: world and local pose under parents, re-parenting, Euler angles in degrees.
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

// The same absolute tolerance serves positions, unit vectors and degrees. Floats near 350 are
// about 3e-5 apart, so for the largest angles here it leaves room for just a few rounding steps.
constexpr float kTolerance = 1e-4f;

// Uses EXPECT rather than ASSERT, so one call reports each component that is off. A failure is
// logged at the line inside this helper, so the label and component index are what lead back to
// the check. Angles are compared as plain numbers: 359.9999 against 0 would fail.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], kTolerance) << what << " component " << i;
}

// Same rotation (q and -q are the same rotation).
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // the absolute value lets q match -q. Cosine is flat near 1, so 1e-4 here still admits
    // rotations about 1.6 degrees apart. That is far coarser than the per-component check.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, kTolerance);
}

TEST(Transform, ChildWorldPoseFollowsItsParent) {
    TestEngine t;
    GameObject& car = t.Get().CreateObject("Car");
    car.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    car.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    car.GetTransform().SetLocalScale(glm::vec3(2.0f));
    GameObject& seat = car.CreateChild("Seat");
    // Scale applies first, then rotation, then translation: (0, 1, 1) doubles to (0, 2, 2), the 90
    // degree yaw turns it to (2, 2, 0), and the car's position brings it to (12, 2, 0).
    seat.GetTransform().SetLocalPosition({0.0f, 1.0f, 1.0f});

    // Local +Z of the car is world +X; the scale doubles the offset.
    ExpectNear(seat.GetTransform().Position(), {12.0f, 2.0f, 0.0f}, "position");
    ExpectNear(seat.GetTransform().EulerAngles(), {0.0f, 90.0f, 0.0f}, "euler");

    // The way back undoes the same steps in reverse: less the car's position this is (0, 0, -4),
    // which lies along the car's local +X, so (4, 0, 0), and halving for the scale gives (2, 0,
    // 0).
    seat.GetTransform().SetPosition({10.0f, 0.0f, -4.0f});
    ExpectNear(seat.GetTransform().LocalPosition(), {2.0f, 0.0f, 0.0f}, "local after set");
    // The seat's own world position must map to its origin, whatever rotation and scale it
    // inherits.
    ExpectNear(seat.GetTransform().InverseTransformPoint({10.0f, 0.0f, -4.0f}), {0.0f, 0.0f, 0.0f}, "inverse");
}

// One way of calling SetParent, with the local and world positions the box must have afterwards.
struct ParentCase {
    const char* name;
    bool worldPositionStays;
    glm::vec3 local;
    glm::vec3 world;
};

class Reparent : public ::testing::TestWithParam<ParentCase> {};

TEST_P(Reparent, SetParentKeepsTheWorldOrTheLocalPose) {
    const ParentCase& c = GetParam();
    TestEngine t;
    GameObject& trailer = t.Get().CreateObject("Trailer");
    trailer.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    trailer.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    GameObject& box = t.Get().CreateObject("Box");
    box.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});

    // The box has no parent yet, so its local and world positions are both (1, 0, 0), and the flag
    // decides which of the two survives.
    box.GetTransform().SetParent(&trailer, c.worldPositionStays);

    EXPECT_EQ(box.Parent(), &trailer);
    ExpectNear(box.GetTransform().LocalPosition(), c.local, "local");
    ExpectNear(box.GetTransform().Position(), c.world, "world");
    // The link has to hold from both ends: the box knows its parent, the trailer finds the box by
    // name, and the path is built from the new chain.
    EXPECT_EQ(trailer.FindChild("Box"), &box);
    EXPECT_EQ(box.Path(), "Trailer/Box");
}

// Keeping the world pose, the box is (-4, 0, 0) from the trailer, whose forward is world +X, hence
// local z of -4. Keeping the local pose, local +X points along world -Z, so (5, 0, 0) plus (0, 0,
// -1) gives (5, 0, -1).
INSTANTIATE_TEST_SUITE_P(Modes, Reparent,
                         ::testing::Values(ParentCase{"KeepWorldPose", true, {0.0f, 0.0f, -4.0f}, {1.0f, 0.0f, 0.0f}},
                                           ParentCase{"KeepLocalPose", false, {1.0f, 0.0f, 0.0f}, {5.0f, 0.0f, -1.0f}}),
                         CaseName{});

TEST(Transform, UnparentingKeepsTheWorldPose) {
    TestEngine t;
    GameObject& truck = t.Get().CreateObject("Truck");
    truck.GetTransform().SetPosition({0.0f, 0.0f, 8.0f});
    truck.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    GameObject& crate = truck.CreateChild("Crate");
    crate.GetTransform().SetLocalPosition({0.0f, 1.0f, 2.0f});

    // The flag is left to its default, which must mean keeping the world pose. The half turn makes
    // the offset (0, 1, -2), so the crate stands at (0, 1, 6); had the local pose been kept, it
    // would jump to (0, 1, 2) and face the other way.
    crate.GetTransform().SetParent(nullptr);

    EXPECT_EQ(crate.Parent(), nullptr);
    ExpectNear(crate.GetTransform().Position(), {0.0f, 1.0f, 6.0f}, "world");
    ExpectNear(crate.GetTransform().EulerAngles(), {0.0f, 180.0f, 0.0f}, "euler");
    EXPECT_EQ(t.Get().FindByPath("Crate"), &crate);
}

TEST(Transform, ParentingUnderADescendantIsRefused) {
    TestEngine t;
    GameObject& car = t.Get().CreateObject("Car");
    GameObject& door = car.CreateChild("Door");

    // Accepting this would close a loop in which each object is the other's ancestor. The call
    // must leave both existing links as they were.
    car.GetTransform().SetParent(&door);

    EXPECT_EQ(car.Parent(), nullptr);
    EXPECT_EQ(door.Parent(), &car);
}

struct EulerCase {
    const char* name;
    glm::vec3 set;      // degrees
    glm::vec3 expected; // degrees, as read back in [0, 360)
};

class EulerAngles : public ::testing::TestWithParam<EulerCase> {};

// Several angle triples can describe one rotation, so two things are checked: the exact triple
// read back, and that the triple still rebuilds the rotation that was set.
TEST_P(EulerAngles, RoundTripInDegrees) {
    const EulerCase& c = GetParam();
    TestEngine t;
    Transform& transform = t.Get().CreateObject("Car").GetTransform();

    transform.SetEulerAngles(c.set);

    ExpectNear(transform.EulerAngles(), c.expected, "euler");
    ExpectSameRotation(Transform::EulerToQuat(transform.EulerAngles()), Transform::EulerToQuat(c.set));
}

// Yaw wraps into range: -90 + 360 = 270 and 450 - 360 = 90. A pitch of 120 reads back as 180 - 120
// = 60, with yaw and roll each turned by 180 to make up for it.
INSTANTIATE_TEST_SUITE_P(Angles, EulerAngles,
                         ::testing::Values(EulerCase{"Zero", {0, 0, 0}, {0, 0, 0}},
                                           EulerCase{"AllAxes", {30, 45, 60}, {30, 45, 60}},
                                           EulerCase{"Yaw90", {0, 90, 0}, {0, 90, 0}},
                                           EulerCase{"NegativeYaw", {0, -90, 0}, {0, 270, 0}},
                                           EulerCase{"YawPastAFullTurn", {0, 450, 0}, {0, 90, 0}},
                                           EulerCase{"NegativePitch", {-10, 0, 0}, {350, 0, 0}},
                                           EulerCase{"LargeYawAndRoll", {10, 200, 350}, {10, 200, 350}},
                                           // The same rotation, read back with the pitch within ±90.
                                           EulerCase{"PitchPast90", {120, 0, 0}, {60, 180, 180}}),
                         CaseName{});

struct AxisCase {
    const char* name;
    glm::vec3 euler;
    glm::vec3 forward;
    glm::vec3 right;
    glm::vec3 up;
};

class Axes : public ::testing::TestWithParam<AxisCase> {};

TEST_P(Axes, ForwardRightUpOfARotation) {
    const AxisCase& c = GetParam();
    TestEngine t;
    Transform& transform = t.Get().CreateObject("Car").GetTransform();

    transform.SetEulerAngles(c.euler);

    ExpectNear(transform.Forward(), c.forward, "forward");
    ExpectNear(transform.Right(), c.right, "right");
    ExpectNear(transform.Up(), c.up, "up");
}

// These rows fix the signs: positive yaw swings forward to +X, positive pitch tips it down to -Y,
// and positive roll lifts right to +Y. In each row up equals the cross product of forward and
// right, which a new row must keep.
INSTANTIATE_TEST_SUITE_P(Rotations, Axes,
                         ::testing::Values(AxisCase{"Identity", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                                           AxisCase{"YawRight90", {0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                           AxisCase{"PitchDown90", {90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                           AxisCase{"Roll90", {0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}),
                         CaseName{});

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    TestEngine t;
    Transform& camera = t.Get().CreateObject("Camera").GetTransform();
    camera.SetPosition({0.0f, 0.0f, 0.0f});

    // The target is level with the camera, so a pure yaw reaches it. Checking up as well as
    // forward catches an unwanted roll, which forward alone would not show.
    camera.LookAt({5.0f, 0.0f, 0.0f});

    ExpectNear(camera.Forward(), {1.0f, 0.0f, 0.0f}, "forward");
    ExpectNear(camera.Up(), {0.0f, 1.0f, 0.0f}, "up");
    ExpectNear(camera.EulerAngles(), {0.0f, 90.0f, 0.0f}, "euler");
}

} // namespace
} // namespace vornask::test

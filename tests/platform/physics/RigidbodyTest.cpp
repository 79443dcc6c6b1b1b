// Rigid bodies: falling, resting on each collider shape, kinematic pushing, frozen axes,
// a centre of mass that moves, teleports, copies and leaving the world.
#include <cmath>

#include <ostream>

#include <gtest/gtest.h>

#include "platform/core/DrawPoses.h"

#include "platform/physics/PhysicsTestScene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace vornask::test {
namespace {

// Gravity is the only thing acting here, since the scene has no floor. Over 50 steps of 0.02 s,
// updating velocity before position gives 9.81 × 0.0004 × 1275 ≈ 5.00 m, against 4.905 m for the
// exact formula, so the 0.25 m tolerance is there to absorb the integrator's lead and not to hide
// a wrong step count.
TEST(PhysicsRigidbody, FallsUnderGravityAndWritesItsPoseIntoTheTransform) {
    PhysicsScene s;
    Rigidbody& ball = s.Body<SphereCollider>("Ball", glm::vec3(0, 50, 0), 1.0f, 0.5f);
    s.t.Step(60); // 1 s of game time, 50 fixed steps
    float fallen = 50.0f - ball.GetTransform().Position().y;
    EXPECT_NEAR(fallen, 0.5f * 9.81f * 1.0f, 0.25f); // semi-implicit Euler is a step ahead
    EXPECT_NEAR(ball.Velocity().y, -9.81f, 0.05f);
    EXPECT_EQ(s.World().StepCount(), 50u);
}

// One shape and the height its origin must settle at. The callback may add colliders, child
// objects or a scale, because the test adds the Rigidbody only after it has run. A negative height
// is valid: it means the shape's lowest point lies above the origin.
struct RestCase {
    const char* name;
    std::function<void(GameObject&)> addShape;
    float restHeight; // of the object's origin above the floor, metres
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures, where
// it would otherwise dump the struct's bytes.
void PrintTo(const RestCase& c, std::ostream* out) { *out << c.name; }


class PhysicsRestingShape : public ::testing::TestWithParam<RestCase> {};

// Drops the object from y = 3 onto a floor whose top is at 1 and gives it 4 s to settle. Checking
// the velocity as well as the height stops a body that is merely passing through the right height
// from counting as at rest.
TEST_P(PhysicsRestingShape, ComesToRestOnTheFloorAtItsOwnHeight) {
    const RestCase& c = GetParam();
    PhysicsScene s;
    s.Floor(1.0f);
    GameObject& object = s.engine.CreateObject(c.name);
    object.GetTransform().SetPosition(glm::vec3(0, 3, 0));
    c.addShape(object);
    object.AddComponent<Rigidbody>().mass = 2.0f;
    s.Run(4.0f);
    EXPECT_NEAR(object.GetTransform().Position().y, 1.0f + c.restHeight, 0.03f);
    EXPECT_LT(glm::length(object.GetComponent<Rigidbody>()->Velocity()), 0.05f);
}

// Each height is the distance from the origin down to the lowest point. The offset box spans 0.5 ±
// 0.3 in y, so its bottom is 0.2 above the origin, which settles at 0.8 over the floor at 1. The
// capsule lies along X, so its radius counts and not its length. The final lambda supplies the
// test name suffixes, which must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsRestingShape,
    ::testing::Values(
        RestCase{"Sphere", [](GameObject& o) { o.AddComponent<SphereCollider>(0.4f); }, 0.4f},
        RestCase{"Box", [](GameObject& o) { o.AddComponent<BoxCollider>(glm::vec3(1.0f, 0.6f, 1.0f)); }, 0.3f},
        RestCase{"OffsetBox",
                 [](GameObject& o) { o.AddComponent<BoxCollider>(glm::vec3(1.0f, 0.6f, 1.0f), glm::vec3(0, 0.5f, 0)); },
                 -0.2f},
        RestCase{"Capsule", [](GameObject& o) { o.AddComponent<CapsuleCollider>(0.3f, 1.6f, CapsuleAxis::X); }, 0.3f},
        RestCase{"ScaledBox",
                 [](GameObject& o) {
                     // The collider's size is in local units, so a scale of 2 turns the 0.5 m
                     // height into 1 m and the rest height into 0.5 m.
                     o.GetTransform().SetLocalScale(glm::vec3(2.0f));
                     o.AddComponent<BoxCollider>(glm::vec3(1.0f, 0.5f, 1.0f));
                 },
                 0.5f},
        RestCase{"TwoChildSpheres",
                 [](GameObject& o) {
                     // Neither sphere is on the object that carries the Rigidbody, so this passes
                     // only if child colliders join the parent's body. Their centres are 0.25
                     // above the origin with radius 0.5, which puts the lowest points 0.25 below
                     // it.
                     for (float x : {-1.0f, 1.0f}) {
                         GameObject& end = o.CreateChild("End");
                         end.GetTransform().SetLocalPosition(glm::vec3(x, 0.25f, 0));
                         end.AddComponent<SphereCollider>(0.5f);
                     }
                 },
                 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsRigidbody, RestsOnAStaticTriangleMesh) {
    PhysicsScene s;
    // Both triangles are wound so that their normals point to +y, the side the ball lands on. For
    // 0, 2, 1 the edges (20, 0, 20) and (20, 0, 0) have the cross product (0, 400, 0). Keep that
    // order when changing the corners.
    auto mesh = std::make_shared<TriangleMesh>(
        std::vector<glm::vec3>{{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
        std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
    GameObject& ground = s.engine.CreateObject("Ground");
    ground.GetTransform().SetPosition(glm::vec3(0, 2, 0));
    ground.AddComponent<MeshCollider>(mesh);
    // The point x = z = 1 lies on the diagonal edge the two triangles share, so the ball also
    // tests contact at a seam. It rests at the mesh height of 2 plus its radius of 0.5.
    Rigidbody& ball = s.Body<SphereCollider>("Ball", glm::vec3(1, 4, 1), 1.0f, 0.5f);
    s.Run(3.0f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 2.5f, 0.03f);
}

// The pusher's front face starts at x = -2.5 and the crate's near face at -0.5, so they meet
// halfway through the 4 m of travel. The pusher must end exactly where the transform put it,
// despite the crate's resistance and gravity.
TEST(PhysicsRigidbody, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    PhysicsScene s;
    s.Floor();
    GameObject& pusher = s.engine.CreateObject("Pusher");
    pusher.GetTransform().SetPosition(glm::vec3(-3, 0.5f, 0));
    pusher.AddComponent<BoxCollider>(glm::vec3(1.0f));
    Rigidbody& kinematic = pusher.AddComponent<Rigidbody>();
    kinematic.isKinematic = true;
    Rigidbody& crate = s.Body<BoxCollider>("Crate", glm::vec3(0, 0.5f, 0), 5.0f, glm::vec3(1.0f));
    s.Run(0.5f);
    for (int i = 0; i < 120; ++i) { // 2 s at 2 m/s
        pusher.GetTransform().Translate(glm::vec3(2.0f / 60.0f, 0, 0), true);
        s.t.Step();
    }
    EXPECT_NEAR(pusher.GetTransform().Position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(pusher.GetTransform().Position().y, 0.5f, 1e-5f); // nothing pushes it back or down
    // The pusher's front face ends at 1.5, so a crate half a metre deep on each side of its centre
    // should be near 2.0 or beyond. The looser bound still fails if the pusher sinks into it.
    EXPECT_GT(crate.GetTransform().Position().x, 1.5f);             // pushed ahead of it
}

TEST(PhysicsRigidbody, FrozenAxesDoNotTurn) {
    PhysicsScene s;
    s.World().SetGravity(glm::vec3(0.0f));
    Rigidbody& free = s.Body<BoxCollider>("Free", glm::vec3(0, 0, 0), 1.0f, glm::vec3(1.0f));
    Rigidbody& held = s.Body<BoxCollider>("Held", glm::vec3(5, 0, 0), 1.0f, glm::vec3(1.0f));
    held.freezeRotationX = held.freezeRotationZ = true;
    free.angularDrag = held.angularDrag = 0.0f;
    s.t.Step(2);
    // VelocityChange adds 2 rad/s on each axis whatever the inertia; as an impulse, the same
    // vector would give this 1 kg cube, with inertia 1/6, 12 rad/s. With angular drag at zero and
    // equal inertia on all axes, the spin should still be 2 after the run.
    for (Rigidbody* b : {&free, &held}) b->AddTorque(glm::vec3(2, 2, 2), ForceMode::VelocityChange);
    s.Run(0.5f);
    EXPECT_NEAR(free.AngularVelocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(held.AngularVelocity().x, 0.0f, 1e-5f);
    EXPECT_NEAR(held.AngularVelocity().y, 2.0f, 1e-3f);
    EXPECT_NEAR(held.AngularVelocity().z, 0.0f, 1e-5f);
}

// A box's inertia about its centre is m/12 of the sum of the other two sides squared; the
// scale multiplies it about each local axis, set before the body enters the world or later.
// Each impulse is about one principal axis, so nothing couples the axes.
TEST(PhysicsRigidbody, InertiaScaleSetsHowFastATorqueImpulseTurnsEachAxis) {
    PhysicsScene s;
    s.World().SetGravity(glm::vec3(0.0f));
    const glm::vec3 size(4.0f, 0.2f, 1.0f);
    const float mass = 2.0f;
    const float yawInertia = mass / 12.0f * (size.x * size.x + size.z * size.z);   // kg·m²
    const float pitchInertia = mass / 12.0f * (size.x * size.x + size.y * size.y); // about z
    const glm::vec3 scale(1.0f, 2.0f, 0.5f);
    // The four boxes are 10 m apart and 4 m long, so they can't touch and change each other's
    // spin.
    Rigidbody& plain = s.Body<BoxCollider>("Plain", glm::vec3(0, 0, 0), mass, size);
    Rigidbody& early = s.Body<BoxCollider>("Early", glm::vec3(10, 0, 0), mass, size);
    Rigidbody& late = s.Body<BoxCollider>("Late", glm::vec3(20, 0, 0), mass, size);
    Rigidbody& pitched = s.Body<BoxCollider>("Pitched", glm::vec3(30, 0, 0), mass, size);
    early.inertiaScale = scale;
    for (Rigidbody* b : {&plain, &early, &late, &pitched}) b->angularDrag = 0.0f;
    s.t.Step(2);
    // These two bodies have already been stepped, so this covers a change to a live body, whereas
    // "Early" had its scale before the first step. The single step that follows lets the change
    // take effect before the impulses are applied.
    late.inertiaScale = pitched.inertiaScale = scale;
    s.t.Step(1);
    const float impulse = 3.0f; // N·m·s
    for (Rigidbody* b : {&plain, &early, &late}) b->AddTorque(glm::vec3(0, impulse, 0), ForceMode::Impulse);
    pitched.AddTorque(glm::vec3(0, 0, impulse), ForceMode::Impulse);
    s.t.Step(1);
    // Yaw inertia is 2/12 × (16 + 1) ≈ 2.83, so the plain box turns at about 1.06 rad/s and the
    // two with a y scale of 2 at half that. About z it is 2/12 × (16 + 0.04) ≈ 2.67, halved by the
    // scale of 0.5, which gives about 2.24 rad/s.
    EXPECT_NEAR(plain.AngularVelocity().y, impulse / yawInertia, 1e-3f);
    EXPECT_NEAR(early.AngularVelocity().y, impulse / (yawInertia * scale.y), 1e-3f);
    EXPECT_NEAR(late.AngularVelocity().y, impulse / (yawInertia * scale.y), 1e-3f);
    EXPECT_NEAR(pitched.AngularVelocity().z, impulse / (pitchInertia * scale.z), 1e-3f);
    EXPECT_NEAR(late.GetTransform().Position().x, 20.0f, 1e-4f); // a new inertia does not move it
}

TEST(PhysicsRigidbody, CentreOfMassSetsWhereForcesTurnTheBodyAndMovesWithoutMovingIt) {
    PhysicsScene s;
    s.World().SetGravity(glm::vec3(0.0f));
    Rigidbody& body = s.Body<BoxCollider>("Plank", glm::vec3(0, 0, 0), 2.0f, glm::vec3(4.0f, 0.2f, 1.0f));
    s.t.Step(1);
    // A push through the object's origin: no turn while the centre of mass is there.
    body.AddForceAtPosition(glm::vec3(0, 0, 10), body.GetTransform().Position(), ForceMode::Impulse);
    s.t.Step(2);
    EXPECT_NEAR(glm::length(body.AngularVelocity()), 0.0f, 1e-5f);

    // The first push left the 2 kg plank moving at about 5 m/s. That has to be cleared, or the
    // drift would hide whether moving the centre of mass shifts the object.
    body.SetVelocity(glm::vec3(0.0f));
    body.centerOfMass = glm::vec3(1.5f, 0, 0);
    glm::vec3 before = body.GetTransform().Position();
    s.t.Step(2);
    EXPECT_NEAR(glm::length(body.GetTransform().Position() - before), 0.0f, 1e-4f);
    EXPECT_NEAR(body.WorldCenterOfMass().x, before.x + 1.5f, 1e-4f);
    // The origin is now 1.5 m from the centre of mass, so 10 N·s gives 15 N·m·s about y. Even if
    // the inertia grows to 2.83 + 2 × 1.5² ≈ 7.33, that is about 2 rad/s, well over the bound
    // below.
    body.AddForceAtPosition(glm::vec3(0, 0, 10), body.GetTransform().Position(), ForceMode::Impulse);
    s.t.Step(2);
    EXPECT_GT(std::abs(body.AngularVelocity().y), 0.5f); // the same push now turns it
}

TEST(PhysicsRigidbody, SettingTheTransformTeleportsTheBody) {
    PhysicsScene s;
    s.Floor();
    Rigidbody& crate = s.Body<BoxCollider>("Crate", glm::vec3(0, 0.5f, 0), 1.0f, glm::vec3(1.0f));
    s.Run(1.0f);
    // The target is at resting height, so the crate should neither drop nor bounce. Running on for
    // a second shows that the simulation took over the new pose and did not write the old one
    // back.
    crate.GetTransform().SetPosition(glm::vec3(20, 0.5f, -7));
    s.Run(1.0f);
    EXPECT_NEAR(glm::length(crate.GetTransform().Position() - glm::vec3(20, 0.5f, -7)), 0.0f, 0.02f);
}

TEST(PhysicsRigidbody, CopiesAreIndependentBodiesAndLeaveTheWorldWhenDestroyedOrDeactivated) {
    PhysicsScene s;
    s.Floor();
    GameObject& crateTemplate = s.engine.CreateTemplate("Crate");
    crateTemplate.AddComponent<BoxCollider>(glm::vec3(1.0f));
    crateTemplate.AddComponent<Rigidbody>().mass = 3.0f;
    GameObject& a = s.engine.Instantiate(crateTemplate, glm::vec3(0, 2, 0), glm::quat(1, 0, 0, 0));
    GameObject& b = s.engine.Instantiate(crateTemplate, glm::vec3(5, 4, 0), glm::quat(1, 0, 0, 0));
    s.Run(2.0f);
    // Two bodies, not three: the template's own Rigidbody must not be counted.
    EXPECT_EQ(s.World().BodyCount(), 2u);
    EXPECT_NEAR(a.GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(b.GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_EQ(crateTemplate.GetTransform().Position(), glm::vec3(0.0f)); // the template is not simulated

    // The survivor is set moving before the other crate is destroyed, so that losing its velocity
    // when a different body is removed would show. The bound of 2 leaves room for one frame of
    // friction.
    b.GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0, 0, 3));
    s.engine.Destroy(a);
    s.t.Step(1);
    EXPECT_EQ(s.World().BodyCount(), 1u);
    EXPECT_GT(b.GetComponent<Rigidbody>()->Velocity().z, 2.0f);

    // A deactivated floor leaves the world: the remaining crate falls.
    s.engine.Find("Floor")->SetActive(false);
    // Only the second crate's collider is left. No step comes before this check, so deactivating
    // must remove the floor's collider at once.
    EXPECT_EQ(s.World().ColliderCount(), 1u);
    s.Run(1.0f);
    EXPECT_LT(b.GetTransform().Position().y, -2.0f);
}

TEST(PhysicsRigidbody, TurningKinematicHoldsTheBodyAndTurningItBackLetsItFall) {
    PhysicsScene s;
    Rigidbody& crate = s.Body<BoxCollider>("Crate", glm::vec3(0, 20, 0), 1.0f, glm::vec3(1.0f));
    s.Run(0.5f);
    crate.isKinematic = true; // as the garage parks the car on its stand
    // The flag gets two frames to take effect before the reference height is read; the exact
    // comparison after another second then allows no drift at all.
    s.t.Step(2);
    float held = crate.GetTransform().Position().y;
    s.Run(1.0f);
    EXPECT_EQ(crate.GetTransform().Position().y, held);
    crate.isKinematic = false;
    s.Run(0.5f);
    EXPECT_LT(crate.GetTransform().Position().y, held - 0.5f);
}

TEST(PhysicsRigidbody, ADeactivatedChildColliderLeavesTheBodysShape) {
    PhysicsScene s;
    s.Floor();
    // The leg reaches from 0.25 to 1.25 below the cart's origin, so the cart first stands at 1.25.
    // Without the leg, its own box of half height 0.25 carries it, a drop of 1 m.
    GameObject& cart = s.engine.CreateObject("Cart");
    cart.GetTransform().SetPosition(glm::vec3(0, 2, 0));
    cart.AddComponent<BoxCollider>(glm::vec3(2, 0.5f, 2));
    GameObject& leg = cart.CreateChild("Leg");
    leg.GetTransform().SetLocalPosition(glm::vec3(0, -0.75f, 0));
    leg.AddComponent<BoxCollider>(glm::vec3(0.5f, 1.0f, 0.5f));
    cart.AddComponent<Rigidbody>().mass = 5.0f;
    s.Run(2.0f);
    EXPECT_NEAR(cart.GetTransform().Position().y, 1.25f, 0.03f); // standing on its leg
    leg.SetActive(false);
    s.Run(2.0f);
    EXPECT_NEAR(cart.GetTransform().Position().y, 0.25f, 0.03f); // down on its own box
    RaycastHit hit;
    // The line runs down through the cart's centre and meets the top of its box before the floor,
    // so the hit must still name the right collider after the body's shape has changed.
    ASSERT_TRUE(s.World().Linecast(glm::vec3(0, 5, 0), glm::vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, cart.GetComponent<BoxCollider>());
}

TEST(PhysicsRigidbody, AMeshUnderABodyCollidesAsItsHull) {
    PhysicsScene s;
    s.Floor();
    // A slab's corners (2 × 1 × 2 m) with its bottom 0.25 m below the origin, and a few
    // triangles: only the vertices count for a hull.
    std::vector<glm::vec3> corners;
    // The nesting order fixes the indices: x changes slowest and z fastest, so corner 5 is (1,
    // -0.25, 1).
    for (float x : {-1.0f, 1.0f})
        for (float y : {-0.25f, 0.75f})
            for (float z : {-1.0f, 1.0f}) corners.emplace_back(x, y, z);
    auto mesh = std::make_shared<TriangleMesh>(corners, std::vector<std::uint32_t>{0, 1, 2, 5, 6, 7});
    GameObject& slab = s.engine.CreateObject("Slab");
    slab.GetTransform().SetPosition(glm::vec3(0, 3, 0));
    slab.AddComponent<MeshCollider>(mesh);
    slab.AddComponent<Rigidbody>().mass = 10.0f;
    s.Run(3.0f);
    EXPECT_NEAR(slab.GetTransform().Position().y, 0.25f, 0.05f);
    // 0.999 allows a tilt of about 2.6 degrees, so the slab must lie flat on its bottom face and
    // not just have its origin at the right height.
    EXPECT_GT(slab.GetTransform().Up().y, 0.999f);
}

TEST(PhysicsRigidbody, RenderedPoseIsInterpolatedBetweenTheLastTwoSteps) {
    PhysicsScene s;
    s.World().SetGravity(glm::vec3(0.0f));
    Rigidbody& body = s.Body<SphereCollider>("Ball", glm::vec3(0), 1.0f, 0.5f);
    body.SetVelocity(glm::vec3(10, 0, 0));
    // Frames of exactly 0.02 s make each call run one fixed step, which keeps the leftover time at
    // zero until the half step below.
    s.t.Step(1, 0.02f);
    s.t.Step(1, 0.02f); // two steps: at 0.2 and 0.4 m
    float stepped = body.GetTransform().Position().x;
    s.t.Step(1, 0.01f); // half a step further in time, no step due
    EXPECT_NEAR(s.World().InterpolationAlpha(), 0.5f, 1e-3f);
    // Halfway between 0.2 and 0.4 is 0.3, which is 0.1 behind the stepped position: drawing trails
    // the simulation by up to one step.
    EXPECT_NEAR(body.InterpolatedPosition().x, stepped - 0.1f, 1e-3f);
    // The marker has no body of its own, so its drawn matrix must combine its local offset with
    // the parent's interpolated pose, not with the parent's stepped transform.
    GameObject& child = body.GetGameObject().CreateChild("Marker");
    child.GetTransform().SetLocalPosition(glm::vec3(0, 1, 0));
    glm::mat4 drawn = s.World().RenderMatrix(child);
    EXPECT_NEAR(drawn[3].x, stepped - 0.1f, 1e-3f);
    EXPECT_NEAR(drawn[3].y, 1.0f, 1e-4f);
    // The renderer reaches the same poses through the run's services.
    const DrawPoses* poses = s.engine.GetServices().Get<DrawPoses>();
    ASSERT_NE(poses, nullptr);
    EXPECT_NEAR(poses->DrawMatrix(child)[3].x, stepped - 0.1f, 1e-3f);
}

} // namespace
} // namespace vornask::test

// Wheel colliders: the friction curves and their ellipse, the suspension's rest, and a
// four-wheeled cart that drives, brakes, steers and slides.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/physics/PhysicsTestScene.h"
#include "platform/physics/WheelCollider.h"

namespace vornask::test {
namespace {

// The five values are peak slip, peak grip, the slip where the curve levels off, the grip there,
// and stiffness. Evaluate returns a magnitude, the same for slip of either sign, so giving the
// force a direction is left to the caller. Stiffness scales the result, so 0.5 halves the peak to
// 0.5.
TEST(PhysicsFrictionCurve, RisesToItsPeakFallsToItsAsymptoteAndScalesWithStiffness) {
    WheelFrictionCurve curve{0.2f, 1.0f, 0.6f, 0.7f, 1.0f};
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.2f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-0.2f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.6f), 0.7f);
    EXPECT_FLOAT_EQ(curve.Evaluate(5.0f), 0.7f);
    float last = 0.0f;
    for (float s = 0.01f; s <= 0.2f; s += 0.01f) { // rising to the peak
        EXPECT_GT(curve.Evaluate(s), last);
        last = curve.Evaluate(s);
    }
    // One sample from each side of the peak at 0.2: the curve climbs at 0.1 and falls at 0.4,
    // before it goes flat at 0.6.
    EXPECT_GT(curve.Slope(0.1f), 0.0f);
    EXPECT_LT(curve.Slope(0.4f), 0.0f);
    curve.stiffness = 0.5f;
    EXPECT_FLOAT_EQ(curve.Evaluate(0.2f), 0.5f);
}

TEST(PhysicsFrictionCurve, CombinedSlipStaysInsideTheFrictionEllipse) {
    WheelFrictionCurve forward = WheelFrictionCurve::Forward(), sideways = WheelFrictionCurve::Sideways();
    const float load = 4000.0f;
    // Pure slips give each curve's own grip.
    EXPECT_NEAR(CombinedTyreForce(forward, sideways, 0.1f, 0.0f, load).x, load * forward.Evaluate(0.1f), 1e-2f);
    // The sideways force carries the opposite sign to its slip, while the forward force carries
    // the same sign.
    EXPECT_NEAR(CombinedTyreForce(forward, sideways, 0.0f, 0.1f, load).y, -load * sideways.Evaluate(0.1f), 1e-2f);
    // The grid mixes both signs with slips that are small and large on each axis.
    for (float fs : {-1.0f, -0.2f, 0.05f, 0.15f, 0.5f, 2.0f})
        for (float ss : {-0.8f, -0.1f, 0.03f, 0.18f, 0.6f}) {
            glm::vec2 f = CombinedTyreForce(forward, sideways, fs, ss, load);
            // Dividing each force by load times that curve's peak gives its share of the available
            // grip. The squares of the two shares may add up to at most 1, with a small allowance
            // for rounding.
            float ex = f.x / (load * forward.extremumValue), ey = f.y / (load * sideways.extremumValue);
            EXPECT_LE(ex * ex + ey * ey, 1.0f + 1e-4f) << fs << " " << ss;
            EXPECT_GE(f.x * fs, 0.0f);  // drives the way the wheel slips
            EXPECT_LE(f.y * ss, 0.0f);  // opposes the sideways slide
            // Slipping sideways as well costs driving grip.
            EXPECT_LE(std::abs(f.x), std::abs(CombinedTyreForce(forward, sideways, fs, 0.0f, load).x) + 1e-3f);
        }
}

// A driving wheelspin counted at a share in the force's direction: a spinning wheel keeps
// more of its cornering grip, and nothing else changes.
struct DriveSlipCase {
    const char* name;
    // A positive forward slip means the wheel is driving and a negative one that it is braking;
    // the sideways slip may have either sign.
    float forwardSlip, sidewaysSlip;
    bool weighted; // a driving slip with a sideways one: the weight matters
};

class PhysicsDriveSlipWeight : public ::testing::TestWithParam<DriveSlipCase> {};

// First pins the default: leaving the weight out must equal passing 1 exactly. Then it lowers the
// weight in stages. Cases not marked as weighted must keep their force, while the others must
// trade drive for cornering at each stage and stay inside the friction ellipse.
TEST_P(PhysicsDriveSlipWeight, KeepsCorneringGripOnlyForADrivingSlipWithASidewaysOne) {
    const DriveSlipCase& c = GetParam();
    WheelFrictionCurve forward = WheelFrictionCurve::Forward(), sideways = WheelFrictionCurve::Sideways();
    const float load = 4000.0f;
    const glm::vec2 plain = CombinedTyreForce(forward, sideways, c.forwardSlip, c.sidewaysSlip, load);
    const glm::vec2 full = CombinedTyreForce(forward, sideways, c.forwardSlip, c.sidewaysSlip, load, 1.0f);
    EXPECT_EQ(full.x, plain.x);
    EXPECT_EQ(full.y, plain.y);
    // Starting from the full-weight force makes the first comparison 0.8 against 1; after that,
    // each weight is compared with the one before it. Each change must exceed 1 N, so rounding
    // can't pass for an effect.
    glm::vec2 last = plain;
    for (float weight : {0.8f, 0.5f, 0.2f}) {
        const glm::vec2 f = CombinedTyreForce(forward, sideways, c.forwardSlip, c.sidewaysSlip, load, weight);
        if (!c.weighted) {
            EXPECT_FLOAT_EQ(f.x, plain.x) << weight;
            EXPECT_FLOAT_EQ(f.y, plain.y) << weight;
            continue;
        }
        EXPECT_GT(std::abs(f.y), std::abs(last.y) + 1.0f) << weight; // more cornering force...
        EXPECT_LT(std::abs(f.x), std::abs(last.x) - 1.0f) << weight; // ...less drive
        EXPECT_GT(f.x, 0.0f);
        EXPECT_LT(f.y * c.sidewaysSlip, 0.0f);
        const float ex = f.x / (load * forward.extremumValue), ey = f.y / (load * sideways.extremumValue);
        EXPECT_LE(ex * ex + ey * ey, 1.0f + 1e-4f) << weight;
        last = f;
    }
}

// BrakingSlide has slip on both axes and still must not change, which shows that the sign of the
// forward slip matters. The left and right slides cover both sideways signs, and the last case
// uses small slips where the others are large.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsDriveSlipWeight,
                         ::testing::Values(DriveSlipCase{"PureSpin", 0.8f, 0.0f, false},
                                           DriveSlipCase{"PureSlide", 0.0f, 0.6f, false},
                                           DriveSlipCase{"BrakingSlide", -0.5f, 0.4f, false},
                                           DriveSlipCase{"SpinningInASlideRight", 0.6f, 0.6f, true},
                                           DriveSlipCase{"SpinningInASlideLeft", 1.5f, -0.4f, true},
                                           DriveSlipCase{"SpinNearThePeak", 0.12f, 0.1f, true}),
                         [](const ::testing::TestParamInfo<DriveSlipCase>& info) { return std::string(info.param.name); });

// A 1000 kg box on four wheels, 2.6 m by 1.6 m.
struct Cart {
    // The scene owns the objects; the pointers below refer into it and are valid only while this
    // cart exists. Each Cart has its own world, so two in one test can't touch.
    PhysicsScene s;
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels; // front left, front right, rear left, rear right

    explicit Cart(float suspension = 0.15f) {
        s.Floor();
        GameObject& root = s.engine.CreateObject("Cart");
        // High enough to start with the wheels off the floor: with the longest suspension used
        // here they reach 0.3 + 0.3 = 0.6 m below the origin. Tests therefore run the scene first
        // to let the cart land and settle.
        root.GetTransform().SetPosition(glm::vec3(0, 0.8f, 0));
        root.AddComponent<BoxCollider>(glm::vec3(1.6f, 0.4f, 3.4f), glm::vec3(0, 0.2f, 0));
        body = &root.AddComponent<Rigidbody>();
        body->mass = 1000.0f;
        body->centerOfMass = glm::vec3(0, -0.1f, 0);
        // Front before rear and left before right. Drive picks the driven and steered wheels by
        // index, so this order must not change without it.
        for (float z : {1.3f, -1.3f})
            for (float x : {-0.8f, 0.8f}) {
                GameObject& w = root.CreateChild("Wheel");
                w.GetTransform().SetLocalPosition(glm::vec3(x, 0.0f, z));
                WheelCollider& wheel = w.AddComponent<WheelCollider>();
                wheel.radius = 0.3f;
                wheel.suspensionDistance = suspension;
                wheels.push_back(&wheel);
            }
    }
    glm::vec3 Forward() const { return body->GetTransform().Forward(); }
    // Drives the rear wheels, steers the front ones and brakes all four. Each call overwrites all
    // three inputs, so a zero here also ends what an earlier call set.
    void Drive(float torque, float brake, float steer) {
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            wheels[i]->motorTorque = i >= 2 ? torque : 0.0f;
            wheels[i]->brakeTorque = brake;
            wheels[i]->steerAngle = i < 2 ? steer : 0.0f;
        }
    }
};

TEST(PhysicsWheel, SuspensionSettlesWhereTheSpringsCarryTheWeight) {
    Cart cart;
    cart.s.Run(3.0f);
    // About 2452 N each. The centre of mass lies midway between the wheels, so they share the
    // weight equally.
    const float perWheel = 1000.0f * 9.81f / 4.0f;
    for (WheelCollider* w : cart.wheels) {
        ASSERT_TRUE(w->IsGrounded());
        EXPECT_NEAR(w->Compression(), perWheel / w->suspensionSpring, 0.01f);
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(hit.force, perWheel, perWheel * 0.15f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        EXPECT_EQ(hit.collider->GetGameObject().Name(), "Floor");
        glm::vec3 position;
        glm::quat rotation;
        w->GetWorldPose(position, rotation);
        EXPECT_NEAR(position.y, w->radius, 0.01f); // the tyre touches the ground
    }
    EXPECT_LT(cart.body->Speed(), 0.02f);
}

// Both carts weigh the same on the same springs, so they compress equally and the extra 0.2 m of
// travel goes entirely into ride height. The loop measures it again in body space, where the
// longer suspension must hang each wheel 0.2 m lower.
TEST(PhysicsWheel, LongerSuspensionLiftsTheBodyAndLowersTheWheelsUnderIt) {
    Cart low(0.1f), high(0.3f);
    low.s.Run(2.0f);
    high.s.Run(2.0f);
    float lift = high.body->GetTransform().Position().y - low.body->GetTransform().Position().y;
    EXPECT_NEAR(lift, 0.2f, 0.01f);
    for (std::size_t i = 0; i < 4; ++i) {
        glm::vec3 pl, ph;
        glm::quat rl, rh;
        low.wheels[i]->GetWorldPose(pl, rl);
        high.wheels[i]->GetWorldPose(ph, rh);
        float dropLow = low.body->GetTransform().InverseTransformPoint(pl).y;
        float dropHigh = high.body->GetTransform().InverseTransformPoint(ph).y;
        EXPECT_NEAR(dropLow - dropHigh, 0.2f, 0.01f);
    }
}

TEST(PhysicsWheel, MotorTorqueDrivesBrakesStopAndSpinMatchesTheRoad) {
    Cart cart;
    cart.s.Run(1.0f);
    cart.Drive(600.0f, 0.0f, 0.0f); // 2 × 600 N·m at 0.3 m: about 4 kN
    cart.s.Run(3.0f);
    float speed = glm::dot(cart.body->Velocity(), cart.Forward());
    // 4 kN on 1000 kg is 4 m/s², so about 12 m/s after 3 s. The wide tolerance leaves room for
    // losses such as slip and the torque spent on spinning up the wheels.
    EXPECT_NEAR(speed, 4000.0f / 1000.0f * 3.0f, 2.5f);
    EXPECT_NEAR(cart.wheels[0]->AngularVelocity() * 0.3f, speed, 0.2f); // a free wheel rolls
    EXPECT_GT(cart.wheels[2]->AngularVelocity() * 0.3f, speed - 0.1f);  // a driven one a little ahead

    cart.Drive(0.0f, 3000.0f, 0.0f);
    cart.s.Run(3.0f);
    EXPECT_LT(cart.body->Speed(), 0.05f);
    // Exact zero is intended: a held brake must lock the wheel, not leave it creeping or flipping
    // sign around rest.
    for (WheelCollider* w : cart.wheels) EXPECT_EQ(w->AngularVelocity(), 0.0f);
}

TEST(PhysicsWheel, PositiveSteerTurnsRightAndASidewaysSlideIsGrippedToAStop) {
    Cart cart;
    cart.s.Run(1.0f);
    cart.body->SetVelocity(cart.Forward() * 8.0f);
    // A light torque keeps the cart moving while it turns, with the front wheels steered by 15.
    cart.Drive(150.0f, 0.0f, 15.0f);
    cart.s.Run(1.5f);
    // 0.3 corresponds to a heading change of about 17 degrees.
    EXPECT_GT(cart.Forward().x, 0.3f); // heading has turned from +z toward +x
    EXPECT_GT(cart.body->AngularVelocity().y, 0.2f);

    Cart slide;
    slide.s.Run(1.0f);
    slide.body->SetVelocity(glm::vec3(6, 0, 0)); // straight sideways
    slide.s.Run(2.0f);
    EXPECT_LT(slide.body->Speed(), 0.3f);
    // 6 m is the distance covered when slowing evenly from 6 m/s to rest over the full 2 s, so the
    // tyres must stop the cart at least that quickly.
    EXPECT_LT(std::abs(slide.body->GetTransform().Position().x), 6.0f * 2.0f * 0.5f);
}

} // namespace
} // namespace vornask::test

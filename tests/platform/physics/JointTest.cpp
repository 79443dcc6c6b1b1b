// Joints: limits held under gravity and torque, pendulums, kinematic switches, copies and
// taking joints apart while they act.
#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/JointTestRig.h"

namespace vornask::test {
namespace {

const glm::vec3 kPivotAt(0.0f, 5.0f, 0.0f);

// ---------------------------------------------------------------- limits

enum class Measure { Twist, Tilt }; // about / of an axis in the rod's own frame

struct LimitCase {
    const char* name;
    glm::vec3 rodDirection;                     // world, from the pivot
    std::function<void(Joint&)> configure;      // the joint is added by the test
    JointKind kind;
    glm::vec3 torque;                           // N·m, world, every fixed step
    Measure measure;
    glm::vec3 measureAxis;                      // the rod's frame
    float expected;                             // degrees, where the rod comes to rest
    float low, high;                            // degrees, never passed (a few degrees of give)
};
void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class JointLimits : public ::testing::TestWithParam<LimitCase> {};

// A 1 m rod hangs by its near end from a kinematic pivot. Horizontal rods run along +X;
// about the world's Z axis gravity turns them by negative angles (from +X towards -Y).
TEST_P(JointLimits, HoldTheRodWhereTheyAllowItToRest) {
    const LimitCase& c = GetParam();
    PhysicsScene s;
    Rigidbody& pivot = Pivot(s, kPivotAt);
    Rigidbody& rod = Rod(s, "Rod", kPivotAt, c.rodDirection, 1.0f, 1.0f, glm::vec3(0.1f, 0.1f, 0.4f));
    rod.drag = 1.0f;
    rod.angularDrag = 2.0f;
    Joint& joint = c.kind == JointKind::Hinge ? static_cast<Joint&>(JointAtNearEnd<HingeJoint>(rod, pivot))
                                              : static_cast<Joint&>(JointAtNearEnd<CharacterJoint>(rod, pivot));
    c.configure(joint);
    rod.GetGameObject().AddComponent<Twister>().torque = c.torque;
    const GameObject& rodObject = rod.GetGameObject();
    const glm::quat rest = Relative(rodObject, pivot.GetGameObject());
    const glm::vec3 anchorOnPivot = AnchorInConnected(joint);
    auto measured = [&] {
        glm::quat turn = TurnSince(rest, rodObject, pivot.GetGameObject());
        return c.measure == Measure::Twist ? TwistDegrees(turn, c.measureAxis) : TiltDegrees(turn, c.measureAxis);
    };
    s.Run(2.5f); // gets there and settles (a rod starting outside its range is brought in)
    float lowest = 1e9f, highest = -1e9f, widestGap = 0.0f;
    for (int i = 0; i < 180; ++i) {
        s.t.Step();
        lowest = std::min(lowest, measured());
        highest = std::max(highest, measured());
        widestGap = std::max(widestGap, AnchorGap(joint, anchorOnPivot));
    }
    EXPECT_TRUE(joint.IsActing());
    EXPECT_NEAR(measured(), c.expected, 2.5f);
    EXPECT_GE(lowest, c.low - 3.0f);
    EXPECT_LE(highest, c.high + 3.0f);
    EXPECT_LT(widestGap, 0.01f); // the anchor holds
}

HingeJoint& AsHinge(Joint& j) { return static_cast<HingeJoint&>(j); }
CharacterJoint& AsCharacter(Joint& j) { return static_cast<CharacterJoint&>(j); }
auto Hinge(float minAngle, float maxAngle) {
    return [=](Joint& j) {
        j.axis = glm::vec3(0, 0, 1);
        AsHinge(j).minAngle = minAngle;
        AsHinge(j).maxAngle = maxAngle;
    };
}
auto Cone(glm::vec3 swingAxis, float swing1, float swing2, float lowTwist = -20.0f, float highTwist = 20.0f) {
    return [=](Joint& j) {
        j.axis = glm::vec3(1, 0, 0);
        CharacterJoint& c = AsCharacter(j);
        c.swingAxis = swingAxis;
        c.swing1Limit = swing1;
        c.swing2Limit = swing2;
        c.lowTwistLimit = lowTwist;
        c.highTwistLimit = highTwist;
    };
}

const glm::vec3 kAlongX(1, 0, 0), kDown(0, -1, 0), kNone(0.0f);
const glm::vec3 kTwistPlus(0, -0.5f, 0), kTwistMinus(0, 0.5f, 0); // about a hanging rod's +X (world -Y)

INSTANTIATE_TEST_SUITE_P(
    Joints, JointLimits,
    ::testing::Values(
        // Hinges about Z: the angle is the rod's turn about Z.
        LimitCase{"HingeHeldAtItsLowerLimit", kAlongX, Hinge(-30, 60), JointKind::Hinge, kNone, Measure::Twist,
                  glm::vec3(0, 0, 1), -30.0f, -30.0f, 60.0f},
        LimitCase{"HingeBroughtUpIntoARangeAboveZero", kAlongX, Hinge(20, 60), JointKind::Hinge, kNone,
                  Measure::Twist, glm::vec3(0, 0, 1), 20.0f, 20.0f, 60.0f},
        LimitCase{"HingeRangeBelowZero", kAlongX, Hinge(-80, -50), JointKind::Hinge, kNone, Measure::Twist,
                  glm::vec3(0, 0, 1), -80.0f, -80.0f, -50.0f},
        LimitCase{"HingeLimitsGivenTheWrongWayRound", kAlongX, Hinge(60, -30), JointKind::Hinge, kNone,
                  Measure::Twist, glm::vec3(0, 0, 1), -30.0f, -30.0f, 60.0f},
        LimitCase{"FreeHingeHangsStraightDown", kAlongX, Hinge(-180, 180), JointKind::Hinge, kNone, Measure::Twist,
                  glm::vec3(0, 0, 1), -90.0f, -180.0f, 180.0f},
        // Character joints twisting about X: gravity tilts the rod about Z.
        LimitCase{"SwingOneIsTheTiltAboutTheSwingAxis", kAlongX, Cone(glm::vec3(0, 0, 1), 30, 70),
                  JointKind::Character, kNone, Measure::Tilt, glm::vec3(1, 0, 0), 30.0f, 0.0f, 30.0f},
        LimitCase{"SwingTwoIsTheTiltAboutTheThirdAxis", kAlongX, Cone(glm::vec3(0, 1, 0), 70, 30),
                  JointKind::Character, kNone, Measure::Tilt, glm::vec3(1, 0, 0), 30.0f, 0.0f, 30.0f},
        LimitCase{"WideCone", kAlongX, Cone(glm::vec3(0, 0, 1), 60, 60), JointKind::Character, kNone,
                  Measure::Tilt, glm::vec3(1, 0, 0), 60.0f, 0.0f, 60.0f},
        // A hanging rod turned about its own length: the twist stops at the limit on that side.
        LimitCase{"TwistStopsAtTheHighLimit", kDown, Cone(glm::vec3(0, 0, 1), 20, 20, -10, 50), JointKind::Character,
                  kTwistPlus, Measure::Twist, glm::vec3(1, 0, 0), 50.0f, -10.0f, 50.0f},
        LimitCase{"TwistStopsAtTheLowLimit", kDown, Cone(glm::vec3(0, 0, 1), 20, 20, -10, 50), JointKind::Character,
                  kTwistMinus, Measure::Twist, glm::vec3(1, 0, 0), -10.0f, -10.0f, 50.0f},
        LimitCase{"EvenTwistRange", kDown, Cone(glm::vec3(0, 0, 1), 20, 20, -40, 40), JointKind::Character,
                  kTwistPlus, Measure::Twist, glm::vec3(1, 0, 0), 40.0f, -40.0f, 40.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- pendulums

struct PendulumCase {
    const char* name;
    JointKind kind;
};
void PrintTo(const PendulumCase& c, std::ostream* out) { *out << c.name; }

class JointPendulum : public ::testing::TestWithParam<PendulumCase> {};

// A thin 1 m rod swinging about its end 10° either side of straight down: a compound
// pendulum, T = 2π √(I / (m g d)) with I = m L² / 3 and d = L / 2 (1.64 s).
TEST_P(JointPendulum, SwingsWithThePeriodOfARodAboutItsEnd) {
    PhysicsScene s;
    Rigidbody& pivot = Pivot(s, kPivotAt);
    glm::vec3 out = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 0, 1)) * kDown; // 10° towards +X
    Rigidbody& rod = Rod(s, "Rod", kPivotAt, out, 1.0f, 1.0f, glm::vec3(0.02f));
    rod.angularDrag = 0.0f;
    if (GetParam().kind == JointKind::Hinge) {
        JointAtNearEnd<HingeJoint>(rod, pivot).axis = glm::vec3(0, 0, 1);
    } else {
        CharacterJoint& joint = JointAtNearEnd<CharacterJoint>(rod, pivot);
        joint.swing1Limit = joint.swing2Limit = 90.0f;
    }
    // Times at which the rod passes straight down going towards -X.
    std::vector<double> crossings;
    float lastX = rod.GetTransform().Position().x;
    for (int i = 0; i < 600; ++i) { // 10 s
        s.t.Step();
        float x = rod.GetTransform().Position().x;
        if (lastX > 0.0f && x <= 0.0f) crossings.push_back(s.engine.GetTime().FixedTime());
        lastX = x;
    }
    ASSERT_GE(crossings.size(), 5u);
    double period = (crossings.back() - crossings.front()) / static_cast<double>(crossings.size() - 1);
    double expected = 2.0 * glm::pi<double>() * std::sqrt((1.0 / 3.0) / (9.81 * 0.5)) * (1.0 + 0.0019); // 10° amplitude
    EXPECT_NEAR(period, expected, expected * 0.02);
    // It swings in its plane, under the pivot, at the length of the rod.
    EXPECT_NEAR(rod.GetTransform().Position().z, 0.0f, 0.005f);
    EXPECT_NEAR(glm::length(rod.GetTransform().Position() - kPivotAt), 0.5f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Joints, JointPendulum,
                         ::testing::Values(PendulumCase{"Hinge", JointKind::Hinge},
                                           PendulumCase{"CharacterJoint", JointKind::Character}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two 1 m links: the upper one hangs from a kinematic pivot, the lower one from its far end.
struct Chain {
    explicit Chain(PhysicsScene& s, bool kinematic = false)
        : pivot(Pivot(s, kPivotAt)),
          upper(Rod(s, "Upper", kPivotAt, kAlongX)),
          lower(Rod(s, "Lower", kPivotAt + kAlongX, kAlongX)),
          top(JointAtNearEnd<CharacterJoint>(upper, pivot)),
          middle(JointAtNearEnd<CharacterJoint>(lower, upper)) {
        for (CharacterJoint* joint : {&top, &middle}) joint->swing1Limit = joint->swing2Limit = 120.0f;
        for (Rigidbody* link : {&upper, &lower}) {
            link->drag = 1.0f;
            link->angularDrag = 2.5f;
            link->isKinematic = kinematic;
        }
    }
    // Both links hang straight down from the pivot.
    void ExpectHanging(const glm::vec3& from = kPivotAt) const {
        EXPECT_NEAR(glm::length(upper.GetTransform().Position() - (from + glm::vec3(0, -0.5f, 0))), 0.0f, 0.05f);
        EXPECT_NEAR(glm::length(lower.GetTransform().Position() - (from + glm::vec3(0, -1.5f, 0))), 0.0f, 0.05f);
    }
    Rigidbody& pivot;
    Rigidbody& upper;
    Rigidbody& lower;
    CharacterJoint& top;
    CharacterJoint& middle;
};

void SetLinksKinematic(Chain& chain, bool kinematic) { chain.upper.isKinematic = chain.lower.isKinematic = kinematic; }

TEST(JointChain, TwoLinksReleasedLevelComeToHangBelowThePivotInLine) {
    PhysicsScene s;
    Chain chain(s);
    s.Run(10.0f);
    chain.ExpectHanging();
    EXPECT_EQ(s.World().ActingJointCount(), 2u);
}

TEST(JointChain, WaitsWhileKinematicActsOnceDynamicAndSurvivesSwitchingBackAndForth) {
    PhysicsScene s;
    Chain chain(s, true);
    s.Run(1.0f);
    EXPECT_EQ(s.World().JointCount(), 2u);
    EXPECT_EQ(s.World().ActingJointCount(), 0u); // nothing for them to do
    EXPECT_FALSE(chain.top.IsActing());
    EXPECT_NEAR(chain.lower.GetTransform().Position().y, kPivotAt.y, 1e-4f); // still level

    SetLinksKinematic(chain, false);
    s.Run(10.0f);
    chain.ExpectHanging();
    EXPECT_EQ(s.World().ActingJointCount(), 2u);

    // Kinematic again, moved aside by hand, then let go: the joints' rest pose is the one
    // they were made with, so the links swing back under the pivot.
    SetLinksKinematic(chain, true);
    s.t.Step(3);
    EXPECT_EQ(s.World().ActingJointCount(), 0u);
    chain.lower.GetTransform().SetPosition(chain.lower.GetTransform().Position() + glm::vec3(0, 0, 0.02f));
    SetLinksKinematic(chain, false);
    s.Run(6.0f);
    chain.ExpectHanging();
    EXPECT_EQ(s.World().ActingJointCount(), 2u);
}

// A chain whose lower link's object hangs below the upper link's object, as a ragdoll's
// bones do: each body's pose is its own, whichever body the world met first.
TEST(JointChain, LinksNestedInEachOtherMoveAsTheirOwnBodies) {
    for (bool childFirst : {true, false}) {
        SCOPED_TRACE(childFirst ? "child's body first" : "parent's body first");
        PhysicsScene s;
        Rigidbody& pivot = Pivot(s, kPivotAt);
        GameObject& upper = s.engine.CreateObject("Upper");
        upper.GetTransform().SetPosition(kPivotAt + glm::vec3(0.5f, 0, 0));
        GameObject& lower = upper.CreateChild("Lower");
        lower.GetTransform().SetPosition(kPivotAt + glm::vec3(1.5f, 0, 0));
        for (GameObject* link : {&upper, &lower}) link->AddComponent<BoxCollider>(glm::vec3(1.0f, 0.1f, 0.1f));
        Rigidbody* lowerBody = childFirst ? &lower.AddComponent<Rigidbody>() : nullptr;
        Rigidbody& upperBody = upper.AddComponent<Rigidbody>();
        if (!lowerBody) lowerBody = &lower.AddComponent<Rigidbody>();
        for (Rigidbody* link : {&upperBody, lowerBody}) link->drag = 1.0f, link->angularDrag = 2.5f;
        for (CharacterJoint* joint :
             {&JointAtNearEnd<CharacterJoint>(upperBody, pivot), &JointAtNearEnd<CharacterJoint>(*lowerBody, upperBody)})
            joint->swing1Limit = joint->swing2Limit = 120.0f;
        s.Run(10.0f);
        EXPECT_NEAR(glm::length(upper.GetTransform().Position() - (kPivotAt + glm::vec3(0, -0.5f, 0))), 0.0f, 0.05f);
        EXPECT_NEAR(glm::length(lower.GetTransform().Position() - (kPivotAt + glm::vec3(0, -1.5f, 0))), 0.0f, 0.05f);
    }
}

TEST(JointChain, FollowsAKinematicPivotThatMoves) {
    PhysicsScene s;
    Chain chain(s);
    s.Run(6.0f);
    for (int i = 0; i < 120; ++i) { // 3 m along X over 2 s
        chain.pivot.GetTransform().Translate(glm::vec3(3.0f / 120.0f, 0, 0), true);
        s.t.Step();
    }
    s.Run(8.0f);
    chain.ExpectHanging(kPivotAt + glm::vec3(3, 0, 0));
}

TEST(JointChain, ConnectedBodiesDoNotCollideUnlessAsked) {
    // The lower link starts overlapping the upper one by half its length, folded back.
    for (bool collide : {false, true}) {
        PhysicsScene s;
        Rigidbody& pivot = Pivot(s, kPivotAt);
        Rigidbody& upper = Rod(s, "Upper", kPivotAt, kAlongX);
        upper.isKinematic = true; // holds still: only the lower link can be pushed
        Rigidbody& lower = Rod(s, "Lower", kPivotAt + glm::vec3(0.5f, 0.0f, 0.0f), kAlongX);
        JointAtNearEnd<HingeJoint>(upper, pivot);
        HingeJoint& joint = JointAtNearEnd<HingeJoint>(lower, upper);
        joint.anchor = glm::vec3(-0.5f, 0, 0);
        joint.axis = glm::vec3(0, 1, 0); // turns in the horizontal plane: gravity plays no part
        joint.enableCollision = collide;
        lower.useGravity = false;
        s.Run(1.0f);
        float turned = glm::degrees(std::acos(std::clamp(lower.GetTransform().Right().x, -1.0f, 1.0f)));
        if (collide) EXPECT_GT(turned, 10.0f) << "the overlap pushes the lower link out";
        else EXPECT_LT(turned, 0.5f) << "they pass through each other";
    }
}

// ---------------------------------------------------------------- taking joints apart

enum class Lower {
    Hangs,     // in line below the pivot
    Held,      // held up somewhere near where it was
    FallsAway, // nothing holds it any more
    Gone,
};

struct TeardownCase {
    const char* name;
    std::function<void(PhysicsScene&, Chain&)> act;
    std::size_t actingAfter; // joints still holding
    Lower lower;
};
void PrintTo(const TeardownCase& c, std::ostream* out) { *out << c.name; }

class JointTeardown : public ::testing::TestWithParam<TeardownCase> {};

// Halfway through the chain's swing, something goes; the rest carries on, cleanly (the test
// build runs under AddressSanitizer).
TEST_P(JointTeardown, LeavesTheRestWorkingAndNothingDangling) {
    const TeardownCase& c = GetParam();
    PhysicsScene s;
    Chain chain(s);
    Ref<GameObject> lower(&chain.lower.GetGameObject());
    s.Run(0.5f);
    c.act(s, chain);
    s.Run(8.0f);
    EXPECT_EQ(s.World().ActingJointCount(), c.actingAfter);
    ASSERT_EQ(!lower, c.lower == Lower::Gone);
    if (c.lower == Lower::Gone) return;
    float y = lower->GetTransform().Position().y;
    switch (c.lower) {
    case Lower::Hangs: chain.ExpectHanging(); break;
    case Lower::Held: EXPECT_GT(y, kPivotAt.y - 3.0f); break;
    case Lower::FallsAway: EXPECT_LT(y, kPivotAt.y - 20.0f); break;
    case Lower::Gone: break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Joints, JointTeardown,
    ::testing::Values(
        TeardownCase{"MiddleLinkDestroyed", [](PhysicsScene& s, Chain& c) { s.engine.Destroy(c.upper.GetGameObject()); },
                     0, Lower::FallsAway},
        TeardownCase{"LowerLinkDestroyed", [](PhysicsScene& s, Chain& c) { s.engine.Destroy(c.lower.GetGameObject()); },
                     1, Lower::Gone},
        TeardownCase{"MiddleBodyAndColliderDestroyed",
                     [](PhysicsScene& s, Chain& c) {
                         s.engine.Destroy(c.upper);
                         s.engine.Destroy(*c.upper.GetComponent<BoxCollider>());
                     },
                     0, Lower::FallsAway},
        TeardownCase{"JointComponentDestroyed", [](PhysicsScene& s, Chain& c) { s.engine.Destroy(c.middle); }, 1,
                     Lower::FallsAway},
        TeardownCase{"PivotDestroyed", [](PhysicsScene& s, Chain& c) { s.engine.Destroy(c.pivot.GetGameObject()); }, 1,
                     Lower::FallsAway},
        TeardownCase{"MiddleLinkDeactivatedAndBack",
                     [](PhysicsScene& s, Chain& c) {
                         c.upper.GetGameObject().SetActive(false);
                         s.t.Step(10);
                         EXPECT_EQ(s.World().ActingJointCount(), 0u);
                         c.upper.GetGameObject().SetActive(true);
                     },
                     2, Lower::Hangs},
        // Enabled anew, the joint takes its rest pose where the links then are.
        TeardownCase{"JointDisabledAndEnabled",
                     [](PhysicsScene& s, Chain& c) {
                         c.middle.SetEnabled(false);
                         s.t.Step(10);
                         EXPECT_EQ(s.World().JointCount(), 1u);
                         c.middle.SetEnabled(true);
                     },
                     2, Lower::Held},
        TeardownCase{"ConnectedBodyPointedElsewhere",
                     [](PhysicsScene&, Chain& c) { c.middle.connectedBody = &c.pivot; }, 2, Lower::Held}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JointTeardown, UnloadingTheSceneWithJointsActingIsClean) {
    PhysicsScene s;
    s.t.AddScene("Chains", [](Scene&) {});
    s.t.AddScene("Empty", [](Scene&) {});
    s.t.LoadNow("Chains");
    Chain chain(s);
    s.Run(0.5f);
    ASSERT_EQ(s.World().ActingJointCount(), 2u);
    s.t.LoadNow("Empty");
    s.Run(0.5f);
    EXPECT_EQ(s.World().JointCount(), 0u);
    EXPECT_EQ(s.World().BodyCount(), 0u);
}

TEST(JointTeardown, AnEngineGoingWithJointsActingIsClean) {
    auto s = std::make_unique<PhysicsScene>();
    Chain chain(*s);
    s->Run(0.5f);
    s.reset(); // scenes, bodies, joints and the world all go at once
    SUCCEED();
}

// ---------------------------------------------------------------- setup faults

struct FaultCase {
    const char* name;
    std::function<void(PhysicsScene&)> build;
    const char* logged;
};
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class JointSetupFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(JointSetupFault, IsLoggedOnceAndTheJointDoesNothing) {
    PhysicsScene s;
    GetParam().build(s);
    s.Run(1.0f);
    EXPECT_EQ(s.World().ActingJointCount(), 0u);
    auto problems = s.t.Problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(GetParam().logged), std::string::npos) << problems[0];
}

INSTANTIATE_TEST_SUITE_P(
    Joints, JointSetupFault,
    ::testing::Values(
        FaultCase{"NoBodyOnItsObject",
                  [](PhysicsScene& s) {
                      Rigidbody& pivot = Pivot(s, kPivotAt);
                      GameObject& loose = s.engine.CreateObject("Loose");
                      loose.AddComponent<HingeJoint>().connectedBody = &pivot;
                  },
                  "has no Rigidbody on its object"},
        FaultCase{"NoConnectedBody",
                  [](PhysicsScene& s) { Rod(s, "Rod", kPivotAt, kAlongX).GetGameObject().AddComponent<HingeJoint>(); },
                  "has no connected body"},
        FaultCase{"ConnectedToItself",
                  [](PhysicsScene& s) {
                      Rigidbody& rod = Rod(s, "Rod", kPivotAt, kAlongX);
                      rod.GetGameObject().AddComponent<CharacterJoint>().connectedBody = &rod;
                  },
                  "is connected to its own body"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JointSetupFault, AZeroAxisFallsBackToXAndSaysSo) {
    PhysicsScene s;
    Rigidbody& pivot = Pivot(s, kPivotAt);
    Rigidbody& rod = Rod(s, "Rod", kPivotAt, kAlongX);
    HingeJoint& hinge = JointAtNearEnd<HingeJoint>(rod, pivot);
    hinge.axis = glm::vec3(0.0f);
    s.Run(2.0f);
    // About X the level rod cannot swing down: it stays level.
    EXPECT_NEAR(rod.GetTransform().Position().y, kPivotAt.y, 0.02f);
    ASSERT_EQ(s.t.Problems().size(), 1u);
    EXPECT_NE(s.t.Problems()[0].find("no usable axis"), std::string::npos);
}

} // namespace
} // namespace vornask::test

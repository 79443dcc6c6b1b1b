// Ragdolls: what the builder makes of a bone hierarchy, how it refuses bad bones, elbows
// and knees bending the human way, ragdolls dropped on the ground settling, and copies
// falling like their originals.
#include <ostream>

#include <gtest/gtest.h>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/HumanoidRig.h"
#include "platform/physics/JointTestRig.h"
#include "platform/physics/RagdollBuilder.h"
#include "platform/physics/SphereCollider.h"

namespace vornask::test {
namespace {

using P = RagdollPart;

std::size_t Index(P part) { return static_cast<std::size_t>(part); }

// Where each joint's anchor sits on its connected body, read at the rest pose.
std::vector<glm::vec3> AnchorsAtRest(const Ragdoll& ragdoll) {
    std::vector<glm::vec3> anchors;
    for (const Joint* joint : ragdoll.joints) anchors.push_back(AnchorInConnected(*joint));
    return anchors;
}

float WidestAnchorGap(const Ragdoll& ragdoll, const std::vector<glm::vec3>& anchors) {
    float widest = 0.0f;
    for (std::size_t i = 0; i < ragdoll.joints.size(); ++i)
        widest = std::max(widest, AnchorGap(*ragdoll.joints[i], anchors[i]));
    return widest;
}

// ---------------------------------------------------------------- what is built

TEST(RagdollBuilder, BuildsElevenKinematicBodiesOfAPersonsWeightEachJointedToThePartAbove) {
    PhysicsScene s;
    Humanoid person = MakeHumanoid(s.engine);
    Ragdoll ragdoll = RagdollBuilder::Build(*person.root, person.bones);
    ASSERT_TRUE(ragdoll) << ragdoll.error;
    ASSERT_EQ(ragdoll.bodies.size(), kRagdollPartCount);
    ASSERT_EQ(ragdoll.joints.size(), kRagdollPartCount - 1);
    float mass = 0.0f;
    for (const Rigidbody* body : ragdoll.bodies) {
        mass += body->mass;
        EXPECT_TRUE(body->isKinematic);
    }
    EXPECT_NEAR(mass, 70.0f, 0.01f);
    // The joint on each part holds it to the part above; elbows and knees are hinges.
    const std::pair<P, P> above[] = {{P::Chest, P::Pelvis},          {P::Head, P::Chest},
                                     {P::LeftUpperArm, P::Chest},    {P::LeftLowerArm, P::LeftUpperArm},
                                     {P::RightUpperArm, P::Chest},   {P::RightLowerArm, P::RightUpperArm},
                                     {P::LeftUpperLeg, P::Pelvis},   {P::LeftLowerLeg, P::LeftUpperLeg},
                                     {P::RightUpperLeg, P::Pelvis},  {P::RightLowerLeg, P::RightUpperLeg}};
    for (auto [part, parent] : above) {
        const Joint& joint = *ragdoll.joints[Index(part) - 1];
        EXPECT_EQ(&joint.GetGameObject(), person.bones.Parts()[Index(part)]) << RagdollPartName(part);
        EXPECT_EQ(joint.connectedBody.Get(), ragdoll.bodies[Index(parent)]) << RagdollPartName(part);
        bool bends = part == P::LeftLowerArm || part == P::RightLowerArm || part == P::LeftLowerLeg ||
                     part == P::RightLowerLeg;
        EXPECT_EQ(joint.Kind(), bends ? JointKind::Hinge : JointKind::Character) << RagdollPartName(part);
    }
    EXPECT_TRUE(s.t.Problems().empty());
}

// With no gravity a ragdoll switched to dynamic must not move at all: no part begins
// inside a part it may collide with, and every joint's rest pose is where it was built.
TEST(RagdollBuilder, PartsBeginApartSoAWeightlessRagdollSwitchedOnStaysPut) {
    PhysicsScene s;
    s.World().SetGravity(glm::vec3(0.0f));
    Humanoid person = MakeHumanoid(s.engine);
    Ragdoll ragdoll = RagdollBuilder::Build(*person.root, person.bones);
    ASSERT_TRUE(ragdoll) << ragdoll.error;
    std::vector<glm::vec3> start;
    for (const Rigidbody* body : ragdoll.bodies) start.push_back(body->GetTransform().Position());
    s.Run(0.5f);
    RagdollBuilder::SetKinematic(*person.root, false);
    s.Run(2.0f);
    EXPECT_EQ(s.World().ActingJointCount(), kRagdollPartCount - 1);
    for (std::size_t i = 0; i < start.size(); ++i)
        EXPECT_LT(glm::length(ragdoll.bodies[i]->GetTransform().Position() - start[i]), 0.005f)
            << RagdollPartName(static_cast<P>(i));
    EXPECT_TRUE(s.t.Problems().empty());
}

TEST(RagdollBuilder, ABoneTurnedAgainstItsLimbGetsItsColliderOnATurnedChild) {
    PhysicsScene s;
    Humanoid person = MakeHumanoid(s.engine);
    // The left upper arm's bone turned 30° about its length's square: its axes no longer run along the arm.
    GameObject& arm = *person.bones.leftUpperArm;
    GameObject& elbow = *person.bones.leftLowerArm;
    glm::vec3 elbowAt = elbow.GetTransform().Position();
    arm.GetTransform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
    elbow.GetTransform().SetPosition(elbowAt); // the bone turns, the arm does not
    elbow.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(RagdollBuilder::Build(*person.root, person.bones));
    GameObject* holder = arm.FindChild("LeftUpperArm Collider");
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->GetComponent<CapsuleCollider>(), nullptr);
    EXPECT_EQ(arm.GetComponent<CapsuleCollider>(), nullptr);
    // The capsule's length still runs from the shoulder to the elbow.
    glm::vec3 along = holder->GetTransform().Up();
    glm::vec3 limb = glm::normalize(elbowAt - arm.GetTransform().Position());
    EXPECT_GT(std::abs(glm::dot(along, limb)), 0.999f);
    EXPECT_NE(person.bones.rightUpperArm->GetComponent<CapsuleCollider>(), nullptr); // lined up: on the bone
    EXPECT_NE(person.bones.head->GetComponent<SphereCollider>(), nullptr);
}

struct BadBonesCase {
    const char* name;
    std::function<void(Humanoid&, Engine&)> spoil;
    const char* reason; // part of the error
};
void PrintTo(const BadBonesCase& c, std::ostream* out) { *out << c.name; }

class RagdollBadBones : public ::testing::TestWithParam<BadBonesCase> {};

TEST_P(RagdollBadBones, AreRefusedWithTheReasonAndNothingIsAdded) {
    PhysicsScene s;
    Humanoid person = MakeHumanoid(s.engine);
    GetParam().spoil(person, s.engine);
    std::function<std::size_t(const GameObject&)> objects = [&](const GameObject& o) {
        std::size_t n = 1;
        for (std::size_t i = 0; i < o.ChildCount(); ++i) n += objects(o.Child(i));
        return n;
    };
    std::size_t objectsBefore = objects(*person.root);
    std::size_t bodiesBefore = person.root->GetComponentsInChildren<Rigidbody>(true).size();
    std::size_t collidersBefore = person.root->GetComponentsInChildren<Collider>(true).size();
    Ragdoll ragdoll = RagdollBuilder::Build(*person.root, person.bones);
    EXPECT_FALSE(ragdoll);
    EXPECT_NE(ragdoll.error.find(GetParam().reason), std::string::npos) << ragdoll.error;
    EXPECT_TRUE(ragdoll.bodies.empty());
    EXPECT_EQ(person.root->GetComponentsInChildren<Rigidbody>(true).size(), bodiesBefore);
    EXPECT_EQ(person.root->GetComponentsInChildren<Collider>(true).size(), collidersBefore);
    EXPECT_TRUE(person.root->GetComponentsInChildren<Joint>(true).empty());
    EXPECT_EQ(objects(*person.root), objectsBefore);
    ASSERT_EQ(s.t.Problems().size(), 1u);
    EXPECT_NE(s.t.Problems()[0].find(GetParam().reason), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Ragdolls, RagdollBadBones,
    ::testing::Values(
        BadBonesCase{"MissingBone", [](Humanoid& h, Engine&) { h.bones.chest = nullptr; }, "the chest bone is missing"},
        BadBonesCase{"BoneOutsideTheRoot",
                     [](Humanoid& h, Engine& e) { h.bones.head = &e.CreateObject("StrayHead"); }, "is not below the root"},
        BadBonesCase{"BoneGivenTwice", [](Humanoid& h, Engine&) { h.bones.rightLowerLeg = h.bones.leftLowerLeg; },
                     "is given as both the left lower leg and the right lower leg bone"},
        BadBonesCase{"BoneAlreadyWithABody",
                     [](Humanoid& h, Engine&) { h.bones.head->AddComponent<Rigidbody>(); }, "already has a Rigidbody"},
        BadBonesCase{"LimbOfNoLength",
                     [](Humanoid& h, Engine&) {
                         h.bones.leftHand->GetTransform().SetPosition(h.bones.leftLowerArm->GetTransform().Position());
                     },
                     "the left lower arm has no length"},
        BadBonesCase{"ShouldersAtOnePlace",
                     [](Humanoid& h, Engine&) {
                         h.bones.rightUpperArm->GetTransform().SetPosition(h.bones.leftUpperArm->GetTransform().Position());
                     },
                     "the chest has no width"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- elbows and knees

struct BendCase {
    const char* name;
    P part;          // a lower limb
    glm::vec3 push;  // N, world, on the lower limb
    bool bends;      // it folds (else it stays straight)
};
void PrintTo(const BendCase& c, std::ostream* out) { *out << c.name; }

class RagdollHinges : public ::testing::TestWithParam<BendCase> {};

// Everything but one lower limb kinematic, no gravity, the lower limb pushed forwards or
// backwards: an elbow folds forwards only, a knee backwards only.
TEST_P(RagdollHinges, BendTheWayAPersonsDo) {
    const BendCase& c = GetParam();
    PhysicsScene s;
    s.World().SetGravity(glm::vec3(0.0f));
    Humanoid person = MakeHumanoid(s.engine);
    Ragdoll ragdoll = RagdollBuilder::Build(*person.root, person.bones);
    ASSERT_TRUE(ragdoll);
    Rigidbody& limb = *ragdoll.bodies[Index(c.part)];
    const Joint& hinge = *ragdoll.joints[Index(c.part) - 1];
    const GameObject& above = hinge.connectedBody->GetGameObject();
    glm::quat rest = Relative(limb.GetGameObject(), above);
    limb.isKinematic = false;
    limb.GetGameObject().AddComponent<Pusher>().force = c.push;
    s.Run(3.0f);
    float bent = TwistDegrees(TurnSince(rest, limb.GetGameObject(), above), glm::normalize(hinge.axis));
    if (c.bends) EXPECT_GT(bent, 60.0f);
    else EXPECT_LT(bent, 1.0f);
    EXPECT_GT(bent, -8.0f); // a little give past straight at most
    float tilt = TiltDegrees(TurnSince(rest, limb.GetGameObject(), above), glm::normalize(hinge.axis));
    EXPECT_LT(tilt, 2.0f); // turns about the hinge only
}

const glm::vec3 kForwards(0, 0, 20.0f), kBackwards(0, 0, -20.0f);

INSTANTIATE_TEST_SUITE_P(Ragdolls, RagdollHinges,
                         ::testing::Values(BendCase{"LeftElbowForwards", P::LeftLowerArm, kForwards, true},
                                           BendCase{"LeftElbowBackwards", P::LeftLowerArm, kBackwards, false},
                                           BendCase{"RightElbowForwards", P::RightLowerArm, kForwards, true},
                                           BendCase{"LeftKneeBackwards", P::LeftLowerLeg, kBackwards, true},
                                           BendCase{"LeftKneeForwards", P::LeftLowerLeg, kForwards, false},
                                           BendCase{"RightKneeBackwards", P::RightLowerLeg, kBackwards, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- falling and settling

struct DropCase {
    const char* name;
    glm::vec3 feetAt;      // metres, the root's position
    glm::vec3 turn;        // degrees, the root's Euler angles
    glm::vec3 velocity;    // m/s given to every body when it goes dynamic
};
void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }

class RagdollDrop : public ::testing::TestWithParam<DropCase> {};

// Dropped on the ground, a ragdoll comes to rest in one piece: every body near the drop,
// above the ground, still, and every joint holding.
TEST_P(RagdollDrop, ComesToRestWithoutExploding) {
    const DropCase& c = GetParam();
    PhysicsScene s;
    s.Floor();
    GameObject& root = s.engine.CreateObject("Person");
    root.GetTransform().SetPosition(c.feetAt);
    root.GetTransform().SetEulerAngles(c.turn);
    Humanoid person = MakeHumanoid(s.engine, &root);
    Ragdoll ragdoll = RagdollBuilder::Build(root, person.bones);
    ASSERT_TRUE(ragdoll) << ragdoll.error;
    std::vector<glm::vec3> anchors = AnchorsAtRest(ragdoll);
    s.t.Step();
    RagdollBuilder::SetKinematic(root, false);
    for (Rigidbody* body : ragdoll.bodies) body->SetVelocity(c.velocity);
    float widestGap = 0.0f, farthest = 0.0f, lowest = 1e9f, lowestAtRest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 8 * 60; ++i) {
        s.t.Step();
        widestGap = std::max(widestGap, WidestAnchorGap(ragdoll, anchors));
        for (const Rigidbody* body : ragdoll.bodies) {
            glm::vec3 p = body->GetTransform().Position();
            farthest = std::max(farthest, glm::length(glm::vec2(p.x - c.feetAt.x, p.z - c.feetAt.z)));
            lowest = std::min(lowest, p.y);
            if (i > 4 * 60) highest = std::max(highest, p.y), lowestAtRest = std::min(lowestAtRest, p.y);
        }
    }
    EXPECT_LT(farthest, 6.0f);      // thrown at most 5 m/s: it lands and slides, no part flies off
    EXPECT_GT(lowest, -0.15f);      // a hard landing dents the ground a little
    EXPECT_GT(lowestAtRest, 0.0f);  // and nothing stays in it (bone origins lie inside their parts)
    EXPECT_LT(highest, 0.6f);       // lying down in the last half
    EXPECT_LT(widestGap, 0.15f);    // joints give a little in a hard landing, never come apart
    EXPECT_LT(WidestAnchorGap(ragdoll, anchors), 0.02f);
    for (const Rigidbody* body : ragdoll.bodies) { // at rest, and Bullet has put it to sleep
        EXPECT_TRUE(body->IsSleeping()) << body->GetGameObject().Name();
        EXPECT_LT(body->Speed(), 0.01f) << body->GetGameObject().Name();
    }
    EXPECT_EQ(s.World().ActingJointCount(), kRagdollPartCount - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ragdolls, RagdollDrop,
    ::testing::Values(DropCase{"StandingAndHitFromBehind", {0, 0.02f, 0}, {0, 0, 0}, {0, 1.0f, 4.0f}},
                      DropCase{"StandingAndHitSideways", {0, 0.02f, 0}, {0, 90, 0}, {-5.0f, 0.5f, 0}},
                      DropCase{"LyingFaceDownFromAMetre", {0, 1.2f, -0.9f}, {90, 0, 0}, {0, 0, 0}},
                      DropCase{"HeadFirstFromTwoMetres", {0, 3.8f, 0}, {180, 0, 0}, {0, 0, 0}},
                      DropCase{"ThrownSpinning", {0, 1.0f, 0}, {0, 30, 60}, {2.0f, 6.0f, -1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- copies

// Everything a copied joint is connected to lies in the copy: the body at the same path.
void ExpectJointsPointIntoTheirOwnCopy(const GameObject& original, const GameObject& copy) {
    std::vector<Joint*> from = original.GetComponentsInChildren<Joint>(true);
    std::vector<Joint*> to = copy.GetComponentsInChildren<Joint>(true);
    ASSERT_EQ(from.size(), to.size());
    ASSERT_EQ(to.size(), kRagdollPartCount - 1);
    auto below = [](const GameObject& o) { return o.Path().substr(o.Path().find('/')); };
    for (std::size_t i = 0; i < to.size(); ++i) {
        ASSERT_TRUE(to[i]->connectedBody);
        const GameObject& target = to[i]->connectedBody->GetGameObject();
        EXPECT_EQ(below(target), below(from[i]->connectedBody->GetGameObject()));
        bool inCopy = false;
        for (const GameObject* o = &target; o; o = o->Parent()) inCopy |= o == &copy;
        EXPECT_TRUE(inCopy) << to[i]->GetGameObject().Name() << " is connected outside its copy";
    }
}

// The bodies of `copy` against those of `original` moved by `offset`: the widest miss, metres.
float WidestMiss(const GameObject& original, const GameObject& copy, const glm::vec3& offset) {
    std::vector<Rigidbody*> a = original.GetComponentsInChildren<Rigidbody>(true);
    std::vector<Rigidbody*> b = copy.GetComponentsInChildren<Rigidbody>(true);
    float widest = a.size() == b.size() ? 0.0f : 1e9f;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        widest = std::max(widest, glm::length(b[i]->GetTransform().Position() - (a[i]->GetTransform().Position() + offset)));
    return widest;
}

float LowestBody(const GameObject& root) {
    float lowest = 1e9f;
    for (const Rigidbody* body : root.GetComponentsInChildren<Rigidbody>(true))
        lowest = std::min(lowest, body->GetTransform().Position().y);
    return lowest;
}

// Both thrown tumbling into the air the same way: while they fly, flailing against their
// joints' limits, the copy follows the original to the millimetre. (Once they land, which
// part touches first is a knife edge that Bullet's contact order decides, so after that
// only the outcome is compared.)
void ThrowBothAndCompare(PhysicsScene& s, GameObject& original, GameObject& copy, const glm::vec3& offset) {
    for (GameObject* root : {&original, &copy}) {
        RagdollBuilder::SetKinematic(*root, false);
        for (Rigidbody* body : root->GetComponentsInChildren<Rigidbody>(true)) {
            body->SetVelocity(glm::vec3(0.5f, 3.0f, 1.0f));
            body->SetAngularVelocity(glm::vec3(4.0f, 0.0f, 2.5f));
        }
    }
    float widest = 0.0f;
    for (int i = 0; i < 40; ++i) { // 0.67 s in the air
        s.t.Step();
        ASSERT_GT(LowestBody(original), 0.3f) << "still flying";
        widest = std::max(widest, WidestMiss(original, copy, offset));
    }
    EXPECT_LT(widest, 0.005f);
    s.Run(8.0f);
    for (GameObject* root : {&original, &copy}) {
        std::vector<Rigidbody*> bodies = root->GetComponentsInChildren<Rigidbody>(true);
        for (const Rigidbody* body : bodies) EXPECT_TRUE(body->IsSleeping()) << root->Name() << " came to rest";
        glm::vec3 pelvis = bodies.front()->GetTransform().Position();
        for (const Rigidbody* body : bodies) // in one piece
            EXPECT_LT(glm::length(body->GetTransform().Position() - pelvis), 1.2f) << body->GetGameObject().Name();
    }
    EXPECT_LT(WidestMiss(original, copy, offset), 1.0f); // and in much the same heap
    EXPECT_EQ(s.World().ActingJointCount(), 2 * (kRagdollPartCount - 1));
}

TEST(RagdollCopy, ACopiedRagdollIsJointedToItselfAndTumblesLikeTheOriginal) {
    PhysicsScene s;
    s.Floor();
    Humanoid person = MakeHumanoid(s.engine);
    person.root->GetTransform().SetPosition(glm::vec3(0, 2.0f, 0));
    ASSERT_TRUE(RagdollBuilder::Build(*person.root, person.bones));
    s.t.Step();
    const glm::vec3 offset(4.0f, 0.0f, 0.0f);
    GameObject& copy = s.engine.Instantiate(*person.root);
    copy.GetTransform().SetPosition(person.root->GetTransform().Position() + offset);
    ExpectJointsPointIntoTheirOwnCopy(*person.root, copy);
    for (Joint* joint : person.root->GetComponentsInChildren<Joint>(true)) // the original's are untouched
        EXPECT_EQ(joint->connectedBody->GetGameObject().Path().rfind("Person/", 0), 0u);
    s.t.Step();
    ThrowBothAndCompare(s, *person.root, copy, offset);
}

TEST(RagdollCopy, InstancesOfATemplateRagdollTumbleAlike) {
    PhysicsScene s;
    s.Floor();
    GameObject& original = s.engine.CreateTemplate("Person");
    Humanoid person = MakeHumanoid(s.engine, &original);
    ASSERT_TRUE(RagdollBuilder::Build(original, person.bones));
    GameObject& a = s.engine.Instantiate(original, glm::vec3(0, 2.0f, 0), Transform::EulerToQuat({0, 0, 20}));
    GameObject& b = s.engine.Instantiate(original, glm::vec3(4, 2.0f, 0), Transform::EulerToQuat({0, 0, 20}));
    ExpectJointsPointIntoTheirOwnCopy(original, a);
    ExpectJointsPointIntoTheirOwnCopy(original, b);
    s.t.Step();
    ThrowBothAndCompare(s, a, b, glm::vec3(4, 0, 0));
}

// As a pedestrian's ragdoll is used: built dynamic on an inactive object, a spare copy made
// while it is inactive, each activated in turn.
TEST(RagdollCopy, CopiesOfAnInactiveRagdollFallWhenActivated) {
    PhysicsScene s;
    s.Floor();
    Humanoid person = MakeHumanoid(s.engine);
    RagdollSettings settings;
    settings.kinematic = false;
    person.root->SetActive(false);
    ASSERT_TRUE(RagdollBuilder::Build(*person.root, person.bones, settings));
    GameObject& spare = s.engine.Instantiate(*person.root);
    spare.GetTransform().SetPosition(glm::vec3(3, 0, 0));
    ExpectJointsPointIntoTheirOwnCopy(*person.root, spare);
    s.Run(0.5f);
    EXPECT_EQ(s.World().BodyCount(), 0u);
    person.root->SetActive(true);
    s.Run(0.5f);
    spare.SetActive(true);
    s.Run(6.0f);
    EXPECT_EQ(s.World().ActingJointCount(), 2 * (kRagdollPartCount - 1));
    for (GameObject* root : {person.root, &spare}) {
        glm::vec3 head = root->GetComponentsInChildren<SphereCollider>(true).at(0)->GetTransform().Position();
        EXPECT_LT(head.y, 0.6f) << root->Name() << " fell";
        EXPECT_LT(glm::length(glm::vec2(head.x - root->GetTransform().Position().x, head.z)), 2.5f)
            << root->Name() << " stayed together near its place";
    }
}

} // namespace
} // namespace vornask::test

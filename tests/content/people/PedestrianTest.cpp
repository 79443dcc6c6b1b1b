// The town's pedestrians: the template's figure (eleven bones, each drawing its part, the
// ragdoll beside it inactive, the trigger the person's size), copies sharing meshes and
// materials, the idle that breathes in place, the stroll from end to end with a pause
// and a turn at each, and a pedestrian that was hit standing still from then on.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "content/people/PedestrianMotion.h"
#include "content/people/PedestrianTemplates.h"
#include "drive/RagdollSwitcher.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

class PedestrianTest : public ::testing::Test {
protected:
    Engine& E() { return run.Get(); }

    GameObject& Ped(std::size_t size = 2, std::size_t look = 0, const glm::vec3& at = {0.0f, 0.15f, 0.0f}) {
        if (!group) group = &E().CreateObject("PedsHolder 1");
        const GameObject& from = PedestrianTemplates::Get(E(), PedestrianMeshes::Get(), size, look);
        GameObject& ped = E().Instantiate(from, at, glm::quat(1, 0, 0, 0), group);
        Motion(ped).strollFrom = Motion(ped).strollTo = at;
        return ped;
    }
    static PedestrianMotion& Motion(GameObject& ped) { return *ped.GetComponentInChildren<PedestrianMotion>(true); }
    static float Pitch(GameObject* bone) { return bone->GetTransform().LocalEulerAngles().x; }
    static float Wrapped(float degrees) { return std::remainder(degrees, 360.0f); }

    TestEngine run;
    GameObject* group = nullptr;
};

TEST_F(PedestrianTest, TheFigureDrawsElevenBonesBesideAnInactiveRagdoll) {
    GameObject& ped = Ped();
    auto* switcher = ped.GetComponent<RagdollSwitcher>();
    ASSERT_NE(switcher, nullptr);
    ASSERT_TRUE(switcher->NoramlPed && switcher->RagdollPed);
    EXPECT_EQ(switcher->NoramlPed->Parent(), &ped); // the copy's own parts, not the template's
    EXPECT_EQ(switcher->RagdollPed->Parent(), &ped);
    EXPECT_FALSE(switcher->RagdollPed->ActiveSelf());
    EXPECT_FALSE(switcher->RagdollClone);
    PedestrianMotion& motion = Motion(ped);
    ASSERT_EQ(motion.bones.size(), static_cast<std::size_t>(PedestrianMotion::kBoneCount));
    for (const Ref<GameObject>& bone : motion.bones) {
        ASSERT_TRUE(bone);
        EXPECT_NE(bone->GetComponent<MeshRenderer>(), nullptr) << bone->Name();
        // The bone of the same name in the ragdoll.
        EXPECT_NE(switcher->RagdollPed->FindChild(bone->Path().substr(bone->Path().find("Figure/") + 7)), nullptr) << bone->Path();
    }
    auto* trigger = ped.GetComponent<BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    EXPECT_NEAR(trigger->size.y, motion.height, 1e-4f);
    // Standing on its feet: the lowest point of the shoes at the object's origin.
    E().Frame(kStep);
    float lowest = 1e9f;
    for (MeshRenderer* part : switcher->NoramlPed->GetComponentsInChildren<MeshRenderer>()) {
        const glm::mat4 world = part->GetTransform().LocalToWorld();
        for (const Vertex& v : part->mesh->Data().vertices) lowest = std::min(lowest, glm::vec3(world * glm::vec4(v.position, 1.0f)).y);
    }
    EXPECT_NEAR(lowest, 0.15f, 0.02f);
    // Every size makes its ragdoll without a part starting inside another.
    for (std::size_t size = 0; size < PedestrianDesign::Heights().size(); ++size) Ped(size, 0, {3.0f * size, 0.15f, -5.0f});
    for (const std::string& problem : run.Problems()) ADD_FAILURE() << problem;
}

// Run into by the player's car, the pedestrian falls as its ragdoll: eleven bodies held
// by ten joints, dynamic, lying on the ground two seconds later; once, however often the
// car comes back; and standing again when its group is switched off and on.
TEST_F(PedestrianTest, RunIntoItFallsAsARagdollOnceAndStandsAgainWithItsGroup) {
    GameObject& ground = E().CreateObject("Ground");
    ground.GetTransform().SetPosition({0.0f, -0.35f, 0.0f});
    ground.AddComponent<BoxCollider>(glm::vec3(60.0f, 1.0f, 60.0f));
    GameObject& ped = Ped(2, 1, {0.0f, 0.15f, 10.0f});
    auto* switcher = ped.GetComponent<RagdollSwitcher>();
    GameObject* ragdoll = switcher->RagdollPed.Get();
    auto bodies = ragdoll->GetComponentsInChildren<Rigidbody>(true);
    ASSERT_EQ(bodies.size(), 11u);
    for (Rigidbody* body : bodies) EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(ragdoll->GetComponentsInChildren<Joint>(true).size(), 10u);
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();

    GameObject& car = E().CreateObject("Car");
    car.SetTag("Player");
    car.AddComponent<BoxCollider>(glm::vec3(1.8f, 1.2f, 4.2f));
    car.AddComponent<Rigidbody>().isKinematic = true;
    auto driveBy = [&] {
        for (float z = -5.0f; z <= 25.0f; z += 0.25f) { // 15 m/s
            car.GetTransform().SetPosition({0.0f, 0.8f, z});
            run.Step();
        }
        car.GetTransform().SetPosition({20.0f, 0.8f, 40.0f});
    };
    driveBy();
    run.StepSeconds(2.0f);
    EXPECT_FALSE(switcher->NoramlPed->ActiveSelf());
    EXPECT_TRUE(ragdoll->ActiveSelf());
    ASSERT_TRUE(switcher->RagdollClone);
    EXPECT_FALSE(switcher->RagdollClone->ActiveSelf());
    // Knocked down: the head near the ground, away from where the person stood.
    const glm::vec3 head = ragdoll->FindChild("Pelvis/Chest/Head")->GetTransform().Position();
    EXPECT_LT(head.y, 0.7f);
    GameObject* spare = switcher->RagdollClone.Get();
    driveBy();
    EXPECT_EQ(switcher->RagdollClone.Get(), spare); // the fallen pedestrian is not switched again
    // Its group off and on: it stands again, the spare ragdoll now its own.
    group->SetActive(false);
    run.Step();
    group->SetActive(true);
    run.Step();
    EXPECT_TRUE(switcher->NoramlPed->ActiveSelf());
    EXPECT_EQ(switcher->RagdollPed.Get(), spare);
    EXPECT_FALSE(spare->ActiveSelf());
    EXPECT_EQ(spare->GetComponentsInChildren<Joint>(true).size(), 10u);
}

TEST_F(PedestrianTest, CopiesShareMeshesAndMaterialsAndSizesDiffer) {
    GameObject& a = Ped(0, 3);
    GameObject& b = Ped(0, 3, {5.0f, 0.15f, 0.0f});
    GameObject& tall = Ped(3, 3, {10.0f, 0.15f, 0.0f});
    auto partsA = a.GetComponentsInChildren<MeshRenderer>(true), partsB = b.GetComponentsInChildren<MeshRenderer>(true);
    ASSERT_EQ(partsA.size(), partsB.size());
    for (std::size_t i = 0; i < partsA.size(); ++i) {
        EXPECT_EQ(partsA[i]->mesh, partsB[i]->mesh);
        EXPECT_EQ(partsA[i]->sharedMaterial, partsB[i]->sharedMaterial);
    }
    EXPECT_GT(Motion(tall).height, Motion(a).height + 0.2f);
    EXPECT_NE(tall.GetComponentInChildren<MeshRenderer>()->mesh, partsA.front()->mesh);
}

TEST_F(PedestrianTest, AStandingPedestrianBreathesAndLooksRoundInPlace) {
    GameObject& ped = Ped();
    PedestrianMotion& motion = Motion(ped);
    run.StepSeconds(0.5f);
    const glm::quat chest = motion.bones[PedestrianMotion::Chest]->GetTransform().LocalRotation();
    const glm::quat head = motion.bones[PedestrianMotion::Head]->GetTransform().LocalRotation();
    run.StepSeconds(2.0f);
    EXPECT_FALSE(motion.walking);
    EXPECT_LT(glm::distance(ped.GetTransform().Position(), glm::vec3(0.0f, 0.15f, 0.0f)), 1e-5f);
    EXPECT_LT(std::abs(glm::dot(chest, motion.bones[PedestrianMotion::Chest]->GetTransform().LocalRotation())), 0.99999f);
    EXPECT_LT(std::abs(glm::dot(head, motion.bones[PedestrianMotion::Head]->GetTransform().LocalRotation())), 0.9999f);
    // The legs stay under it.
    EXPECT_LT(std::abs(Wrapped(Pitch(motion.bones[PedestrianMotion::UpperLegL].Get()))), 3.0f);
}

TEST_F(PedestrianTest, AStrollerWalksToEachEndPausesTurnsAndComesBack) {
    GameObject& ped = Ped();
    PedestrianMotion& motion = Motion(ped);
    motion.strollTo = {6.0f, 0.15f, 0.0f};
    motion.walkSpeed = 1.5f;
    float widestStride = 0.0f;
    bool reachedEnd = false;
    // 6 m at 1.5 m/s, and a quarter turn to face the way at the start.
    for (int frame = 0; frame < 6 * 60 && !reachedEnd; ++frame) {
        run.Step();
        const glm::vec3 at = ped.GetTransform().Position();
        EXPECT_NEAR(at.z, 0.0f, 1e-3f);
        EXPECT_GE(at.x, -1e-3f);
        EXPECT_LE(at.x, 6.0f + 1e-3f);
        widestStride = std::max(widestStride, std::abs(Wrapped(Pitch(motion.bones[PedestrianMotion::UpperLegL].Get()))));
        reachedEnd = glm::distance(at, motion.strollTo) < 0.02f;
    }
    ASSERT_TRUE(reachedEnd);
    EXPECT_GT(widestStride, 15.0f);
    // It faces +X on the way.
    EXPECT_GT(ped.GetTransform().Forward().x, 0.99f);
    // A pause at the end.
    run.StepSeconds(0.5f * PedestrianMotion::kPause);
    EXPECT_FALSE(motion.walking);
    EXPECT_LT(glm::distance(ped.GetTransform().Position(), motion.strollTo), 0.02f);
    // Then round and back toward the start.
    run.StepSeconds(0.5f * PedestrianMotion::kPause + 2.5f);
    EXPECT_TRUE(motion.walking);
    EXPECT_LT(ped.GetTransform().Position().x, 5.0f);
    EXPECT_LT(ped.GetTransform().Forward().x, -0.99f);
}

TEST_F(PedestrianTest, OnceHitItStandsWhereItWasPutBackUp) {
    GameObject& ped = Ped();
    PedestrianMotion& motion = Motion(ped);
    motion.strollTo = {6.0f, 0.15f, 0.0f};
    run.StepSeconds(2.0f);
    ped.GetComponent<RagdollSwitcher>()->Switch();
    group->SetActive(false);
    group->SetActive(true); // its group switched off and on: it stands again
    ASSERT_TRUE(ped.GetComponent<RagdollSwitcher>()->NoramlPed->ActiveSelf());
    const glm::vec3 at = ped.GetTransform().Position();
    run.StepSeconds(3.0f);
    EXPECT_FALSE(motion.walking);
    EXPECT_LT(glm::distance(ped.GetTransform().Position(), at), 1e-5f);
}

} // namespace
} // namespace vornask::test

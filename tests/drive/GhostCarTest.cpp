// The ghost car: made from a car template's look alone (nothing it could hit or be hit
// by), every part see-through, the body in the lap's paint, and driven by the recorder's
// lap clock along the stored poses.
#include <gtest/gtest.h>

#include "DriveFixture.h"
#include "drive/GhostCar.h"
#include "drive/RunRecorder.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace vornask::test {
namespace {

// The template holds one part for each case the ghost has to handle: physics components, a painted
// body, a plain wheel, an inactive wreck and a child that draws nothing.
class GhostCarTest : public DriveFixture {
protected:
    void SetUp() override {
        DriveFixture::SetUp();
        auto mesh = Mesh::Make(MeshBuilder::Box({1.0f, 1.0f, 1.0f}));
        GameObject& car = E().CreateTemplate("Car_2");
        car.AddComponent<Rigidbody>();
        car.AddComponent<BoxCollider>(glm::vec3(1.8f, 1.0f, 4.3f));
        GameObject& body = car.CreateChild("Body");
        body.GetTransform().SetLocalPosition({0.0f, 0.6f, 0.0f});
        // Blue here against the lap's red, so a body that kept the template's colour would be
        // noticed.
        auto paint = Material::Standard({0.1f, 0.2f, 0.9f, 1.0f});
        paint->name = "BodyMaterial";
        body.AddComponent<MeshRenderer>(mesh, paint);
        GameObject& wheel = car.CreateChild("Wheel");
        wheel.GetTransform().SetLocalPosition({0.8f, 0.3f, 1.2f});
        wheel.AddComponent<MeshRenderer>(mesh, Material::Standard({0.05f, 0.05f, 0.05f, 1.0f}));
        // It shares the body's mesh and paint, so only being inactive sets it apart; copied by
        // mistake, it would be a third part.
        GameObject& wreck = car.CreateChild("DamagedBody");
        wreck.AddComponent<MeshRenderer>(mesh, paint);
        wreck.SetActive(false);
        car.CreateChild("Smoke"); // draws nothing
        carTemplate = &car;

        auto lap = std::make_shared<GhostLap>();
        lap->track = "TestTrack";
        lap->paint = {0.9f, 0.1f, 0.1f, 1.0f};
        lap->lapTime = 1.0f;
        lap->sampleStep = 0.5f;
        // The poses stand at 0, 0.5 and 1 s. The first leg runs along z and the second along x, so
        // each axis tells which leg the ghost is on.
        lap->poses = {{{0.0f, 0.0f, 0.0f}, {}}, {{0.0f, 0.0f, 10.0f}, {}}, {{10.0f, 0.0f, 10.0f}, {}}};
        // The lap is filled through a pointer that can write and then kept as one to const;
        // `this->` is needed because the local has the member's name.
        this->lap = lap;
        recorder = &E().CreateObject("RunRecorder").AddComponent<RunRecorder>();
        // Set before the recorder's first frame, so it works in the test's temporary directory
        // from the start.
        recorder->dataDirectory = dataDir;
        Frames(1);
    }
    GhostCar& Build() {
        run->AddScene("Drive", [](Scene&) {});
        // Loaded additively so that the recorder and the template made in SetUp stay alive next to
        // the ghost's scene.
        run->LoadNow("Drive", LoadMode::Additive);
        return GhostCar::Build(*E().Scenes().GetSceneByName("Drive"), *carTemplate, lap);
    }
    GameObject* carTemplate = nullptr;
    std::shared_ptr<const GhostLap> lap;
    RunRecorder* recorder = nullptr;
};

TEST_F(GhostCarTest, IsTheCarsLookAloneAndSeeThrough) {
    GhostCar& ghost = Build();
    GameObject& root = ghost.GetGameObject();
    // Passing true searches inactive objects too, so a physics part that was merely switched off
    // would still fail.
    EXPECT_EQ(root.GetComponentInChildren<Rigidbody>(true), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<BoxCollider>(true), nullptr);
    std::vector<MeshRenderer*> parts = root.GetComponentsInChildren<MeshRenderer>(true);
    ASSERT_EQ(parts.size(), 2u); // the body and the wheel; not the hidden wreck
    for (MeshRenderer* part : parts) {
        EXPECT_NEAR(part->sharedMaterial->Color().a, GhostCar::kOpacity, 1e-6f) << part->GetGameObject().Name();
        EXPECT_FALSE(part->castShadows);
    }
    const MeshRenderer* body = root.FindChild("Body")->GetComponent<MeshRenderer>();
    // Compared as vec3 to leave out alpha, which is the ghost's opacity and not the lap's 1.
    EXPECT_EQ(glm::vec3(body->sharedMaterial->Color()), glm::vec3(0.9f, 0.1f, 0.1f)); // the lap's paint
    const MeshRenderer* wheel = root.FindChild("Wheel")->GetComponent<MeshRenderer>();
    EXPECT_EQ(glm::vec3(wheel->sharedMaterial->Color()), glm::vec3(0.05f));
    EXPECT_EQ(root.FindChild("Wheel")->GetTransform().LocalPosition(), glm::vec3(0.8f, 0.3f, 1.2f));
    // The template's own materials are untouched.
    EXPECT_EQ(carTemplate->FindChild("Body")->GetComponent<MeshRenderer>()->sharedMaterial->Color().a, 1.0f);
}

TEST_F(GhostCarTest, FollowsTheStoredPosesByTheLapClock) {
    GhostCar& ghost = Build();
    Frames(1);
    EXPECT_FALSE(ghost.moved);
    // Half of the first 0.5 s step, so z is halfway from 0 to 10. No run is being recorded, so the
    // clock stays where the test puts it.
    recorder->elapsed = 0.25f;
    Frames(1);
    EXPECT_NEAR(ghost.GetGameObject().GetTransform().Position().z, 5.0f, 1e-4f);
    EXPECT_TRUE(ghost.moved);
    // 0.75 / 0.5 = 1.5: halfway between the second and third poses, where x goes from 0 to 10.
    recorder->elapsed = 0.75f;
    Frames(1);
    EXPECT_NEAR(ghost.GetGameObject().GetTransform().Position().x, 5.0f, 1e-4f);
    recorder->elapsed = 30.0f; // past the lap's end: it waits at its last pose
    Frames(1);
    EXPECT_EQ(ghost.GetGameObject().GetTransform().Position(), glm::vec3(10.0f, 0.0f, 10.0f));
}

} // namespace
} // namespace vornask::test

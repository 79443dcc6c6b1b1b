// The small scene behaviours: the iso camera, spinning and turning props, the sky, the
// HUD's colour, billboards facing the camera, and the wheel's recorded friction.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "DriveFixture.h"
#include "drive/CustomStiffnessModifier.h"
#include "drive/HUDColorApplier.h"
#include "drive/IsoCamera.h"
#include "drive/Rotate.h"
#include "drive/FacingLabel.h"
#include "drive/WheelSpin.h"
#include "drive/skyboxchanger.h"
#include "flow/PlayerInventory.h"
#include "platform/core/Engine.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Image.h"

namespace vornask::test {
namespace {

// Checks small scene components one by one, each on bare objects its test creates, by running
// frames and reading back transforms, colours or settings. The movement tests step frames of this
// fixed length, which turns a speed into an exact amount per frame: 100 degrees a second become 2
// degrees. Setup comes first and at least one frame runs before a component's effect is checked.
constexpr float kFrame = 0.02f; // real seconds: a 0.02 s frame

using SceneBehaviours = DriveFixture;

// Each frame closes a tenth of the gap to the followed point: a gap of 1 along x moves the camera
// from 4 to 4.1, and a gap of 2 along z from 4 to 4.2.
TEST_F(SceneBehaviours, IsoCameraClosesTheHorizontalGapOnly) {
    GameObject& target = E().CreateObject("Target");
    target.GetTransform().SetPosition(glm::vec3(10, 0, 4));
    GameObject& cam = E().CreateObject("IsoCam");
    cam.GetTransform().SetPosition(glm::vec3(5, 7, 4)); // at the followed point (x offset -5)
    cam.AddComponent<IsoCamera>().player = &target;
    run->Step(5, kFrame);
    EXPECT_EQ(cam.GetTransform().Position(), glm::vec3(5, 7, 4));
    cam.GetTransform().SetPosition(glm::vec3(4, 7, 4)); // a gap of 1 unit along x
    run->Step(1, kFrame);
    EXPECT_NEAR(cam.GetTransform().Position().x, 4.1f, 1e-5f);
    // Moving the target to x = 9.1 puts the followed point at 4.1, where the camera already is, so
    // only z has a gap; y = -30 would show up if the height were followed.
    target.GetTransform().SetPosition(glm::vec3(9.1f, -30, 6));
    run->Step(1, kFrame);
    EXPECT_NEAR(cam.GetTransform().Position().z, 4.2f, 1e-5f);
    EXPECT_FLOAT_EQ(cam.GetTransform().Position().y, 7.0f); // the height never changes
}

TEST_F(SceneBehaviours, WheelSpinTurnsAboutTheLocalXAxisAtItsSpeed) {
    GameObject& wheel = E().CreateObject("Rim");
    wheel.GetTransform().SetEulerAngles(glm::vec3(0, 90, 0)); // its X axis is the world's -Z
    WheelSpin& spin = wheel.AddComponent<WheelSpin>();
    run->Step(1, kFrame); // starts
    glm::quat before = wheel.GetTransform().Rotation();
    run->Step(1, kFrame);
    // The new rotation times the inverse of the old one is the frame's turn in world space, so its
    // axis can be compared with Right(). The quarter turn given to the wheel tells its own X axis
    // from the world's.
    glm::quat turn = wheel.GetTransform().Rotation() * glm::inverse(before);
    // 4 degrees in 0.02 s is the default speed of 200 degrees a second.
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 4.0f, 1e-3f);
    EXPECT_GT(glm::dot(glm::axis(turn), wheel.GetTransform().Right()), 0.999f);
    spin.SpinSpeed = -200.0f;
    before = wheel.GetTransform().Rotation();
    run->Step(1, kFrame);
    turn = wheel.GetTransform().Rotation() * glm::inverse(before);
    // The angle of the turn comes out positive either way, so a negative speed shows as a reversed
    // axis.
    EXPECT_LT(glm::dot(glm::axis(turn), wheel.GetTransform().Right()), -0.999f);
}

TEST_F(SceneBehaviours, RotateTurnsAbout100DegreesASecondKeepingItsTilt) {
    GameObject& prop = E().CreateObject("Prop");
    prop.GetTransform().SetEulerAngles(glm::vec3(10, 30, 20));
    prop.AddComponent<Rotate>();
    run->Step(1, kFrame); // starts and turns 2 degrees
    // 25 frames of 2 degrees add 50 to the starting 30, giving 80 about Y, while the tilt of 10
    // and 20 stays.
    run->Step(24, kFrame);
    glm::vec3 angles = prop.GetTransform().EulerAngles();
    EXPECT_NEAR(angles.x, 10.0f, 1e-2f);
    EXPECT_NEAR(angles.y, 80.0f, 1e-2f);
    EXPECT_NEAR(angles.z, 20.0f, 1e-2f);
}

TEST_F(SceneBehaviours, SkyboxChangerSetsTheSkyWhenItStarts) {
    auto sky = Material::ProceduralSky();
    E().CreateObject("Sky").AddComponent<skyboxchanger>().current = sky;
    // Shows that adding the component leaves the sky alone, so the match below is the work of the
    // frame.
    EXPECT_NE(RenderSettings::Of(E()).skybox, sky);
    Frames(1);
    EXPECT_EQ(RenderSettings::Of(E()).skybox, sky);
}

TEST_F(SceneBehaviours, UISpecsLookAtFacesTheMainCamera) {
    GameObject& camera = E().CreateObject("Main Camera");
    camera.SetTag(Camera::kMainCameraTag);
    camera.AddComponent<Camera>();
    camera.GetTransform().SetPosition(glm::vec3(10, 5, -3));
    GameObject& label = E().CreateObject("StatsLabel");
    label.GetTransform().SetPosition(glm::vec3(0, 1, 0));
    label.AddComponent<UISpecsLookAt>();
    Frames(1);
    glm::vec3 toCamera = glm::normalize(glm::vec3(10, 4, -3));
    // The direction is the camera's place minus the label's, (10, 5, -3) - (0, 1, 0). A dot
    // product above 0.9999 allows less than one degree of error.
    EXPECT_GT(glm::dot(label.GetTransform().Forward(), toCamera), 0.9999f);
}

TEST_F(SceneBehaviours, HUDColorApplierPaintsTheHudInTheCarsColour) {
    Color orange = Color::FromBytes(255, 128, 0);
    Profile().CurrentHUDColor = orange;
    Image& a = E().CreateObject("A").AddComponent<Image>();
    Image& b = E().CreateObject("B").AddComponent<Image>();
    Image& other = E().CreateObject("Other").AddComponent<Image>();
    GameObject& holder = E().CreateObject("HUDColor");
    // The holder is inactive until the list is filled, so the applier comes to life with its
    // elements already set.
    holder.SetActive(false);
    holder.AddComponent<HUDColorApplier>().HUDElements = {&a, &b};
    holder.SetActive(true);
    Frames(1);
    EXPECT_EQ(a.color, orange);
    EXPECT_EQ(b.color, orange);
    // An image outside the list keeps its default colour, even though it is in the same scene.
    EXPECT_EQ(other.color, Color{});
}

// An empty list is valid: the applier still registers as the instance, and painting reports no
// problem.
TEST_F(SceneBehaviours, HUDColorApplierWithoutElementsDoesNothing) {
    Profile();
    HUDColorApplier& applier = E().CreateObject("HUDColor").AddComponent<HUDColorApplier>();
    Frames(1);
    applier.ApplyColor(Color{0, 0, 1, 1});
    EXPECT_EQ(HUDColorApplier::Instance(), &applier);
    EXPECT_TRUE(run->Problems().empty());
}

TEST_F(SceneBehaviours, CustomStiffnessModifierRecordsTheWheelsCurvesAndChangesNothing) {
    GameObject& mount = E().CreateObject("Wheel");
    WheelCollider& wheel = mount.AddComponent<WheelCollider>();
    // Set before the modifier is added, so the recorded curve must hold 1.7 and not the collider's
    // default.
    wheel.sidewaysFriction.stiffness = 1.7f;
    CustomStiffnessModifier& modifier = mount.AddComponent<CustomStiffnessModifier>();
    modifier.EndSideStiffness = 0.3f;
    modifier.TransitionsSpeed = 5.0f;
    // A full second with a different end stiffness and a speed set gives the wheel's curve time to
    // drift, if anything were to write to it.
    Run(1.0f);
    EXPECT_TRUE(modifier.HasWheel());
    EXPECT_FLOAT_EQ(modifier.InitialSide().stiffness, 1.7f);
    EXPECT_FLOAT_EQ(wheel.sidewaysFriction.stiffness, 1.7f);
    EXPECT_FLOAT_EQ(wheel.forwardFriction.stiffness, WheelFrictionCurve::Forward().stiffness);

    // On an object without a wheel the modifier still runs its frame and just reports that it has
    // none.
    CustomStiffnessModifier& alone = E().CreateObject("NoWheel").AddComponent<CustomStiffnessModifier>();
    Frames(1);
    EXPECT_FALSE(alone.HasWheel());
}

} // namespace
} // namespace vornask::test

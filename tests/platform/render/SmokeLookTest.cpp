// Tyre smoke as the picture shows it: a puff is see-through (the wall behind shows), it
// fades out toward the ground it sinks into instead of ending in a hard line there, and
// the sun lights its sunny side more than its far side. One still puff in front of a
// blue wall over dark ground, the sun low on the right; rendered offscreen (llvmpipe).
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "support/RenderedPicture.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

constexpr int kWidth = 480, kHeight = 270;
constexpr float kPuffHeight = 0.3f; // metres: the puff's centre above the ground

class SmokeLook : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(renderer.Start(error)) << "cannot render offscreen: " << error;
        Engine& e = engine.Get();
        QualitySettings::Of(e).SetQualityLevel(4);
        GameObject& camera = e.CreateObject("Camera");
        camera.SetTag(Camera::kMainCameraTag);
        camera.GetTransform().SetPosition({0.0f, 1.0f, -6.0f});
        camera.GetTransform().LookAt({0.0f, 0.5f, 0.0f});
        camera.AddComponent<Camera>().fieldOfView = 45.0f;
        GameObject& sun = e.CreateObject("Sun");
        sun.GetTransform().LookAt(glm::normalize(glm::vec3(-1.0f, -0.35f, 0.0f))); // from the right, low
        Light& light = sun.AddComponent<Light>();
        light.intensity = 1.5f;
        light.shadows = LightShadows::None;
        auto box = [&](const char* name, glm::vec3 size, glm::vec3 at, glm::vec4 color) {
            GameObject& object = e.CreateObject(name);
            object.GetTransform().SetPosition(at);
            object.AddComponent<MeshRenderer>(Mesh::Make(MeshBuilder::Box(size)), Material::Standard(color, 0.0f, 0.1f));
        };
        box("Ground", {40.0f, 1.0f, 40.0f}, {0.0f, -0.5f, 0.0f}, {0.08f, 0.08f, 0.08f, 1.0f});
        box("Wall", {30.0f, 12.0f, 0.5f}, {0.0f, 0.0f, 4.0f}, {0.1f, 0.2f, 0.9f, 1.0f});

        GameObject& emitter = e.CreateObject("Smoke");
        emitter.GetTransform().SetPosition({0.0f, kPuffHeight, 0.0f});
        smoke = &emitter.AddComponent<ParticleSystem>();
        smoke->emitting = false;
        smoke->startSpeed = 0.0f;
        smoke->gravity = glm::vec3(0.0f);
        smoke->spread = 0.0f;
        smoke->startLifetime = 4.0f;
        smoke->startSize = smoke->endSize = 2.0f;
        smoke->startColor = smoke->endColor = {0.95f, 0.95f, 0.95f, 0.8f};
        smoke->groundOffset = kPuffHeight;
        smoke->groundFade = 0.5f;
        engine.Step();
    }

    RenderedPicture Picture(const std::string& keepAs) {
        RenderedPicture picture = RenderedPicture::Take(renderer, engine.Get(), kWidth, kHeight);
        picture.Keep(VORNASK_TEST_BINARY_DIR, keepAs);
        return picture;
    }
    glm::vec3 At(const RenderedPicture& picture, glm::vec3 world, int r = 1) {
        return picture.Patch(picture.PixelOf(engine.Get(), world), r);
    }

    TestEngine engine;
    OffscreenRenderer renderer;
    ParticleSystem* smoke = nullptr;
};

TEST_F(SmokeLook, PuffIsSeeThroughFadesAtTheGroundAndTakesTheSun) {
    const RenderedPicture clear = Picture("smoke_none.png");
    smoke->Emit(1);
    engine.StepSeconds(1.0f); // past its fade-in
    ASSERT_EQ(smoke->Particles().size(), 1u);
    const RenderedPicture puff = Picture("smoke_puff.png");

    // Above the ground fade, in the middle: smoke over the wall, and the wall still shows.
    const glm::vec3 middle(0.0f, kPuffHeight + 0.55f, 0.0f);
    const glm::vec3 smoky = At(puff, middle), wall = At(clear, middle);
    EXPECT_GT(smoky.r, wall.r + 0.1f) << "the puff is there";
    EXPECT_GT(smoky.b, smoky.r + 0.04f) << "blended: the blue wall shows through";

    // Just above the line where the puff meets the ground it has faded to almost nothing;
    // half a metre up it is plain to see.
    for (float x : {-0.3f, 0.0f, 0.3f}) {
        const glm::vec3 low(x, 0.05f, 0.0f), high(x, 0.6f, 0.0f);
        EXPECT_LT(glm::length(At(puff, low) - At(clear, low)), 0.08f) << "hard edge at the ground, x " << x;
        EXPECT_GT(glm::length(At(puff, high) - At(clear, high)), 0.12f) << "x " << x;
    }

    // The side toward the sun (right) is brighter than the side away from it.
    const float sunny = Luminance(At(puff, {0.5f, kPuffHeight + 0.5f, 0.0f}));
    const float shaded = Luminance(At(puff, {-0.5f, kPuffHeight + 0.5f, 0.0f}));
    EXPECT_GT(sunny, shaded + 0.05f) << "sunny " << sunny << " shaded " << shaded;
}

} // namespace
} // namespace vornask::test

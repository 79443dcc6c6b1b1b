// Instanced mesh draws: a field of boxes in two materials (turned, scaled, one mirrored,
// a row of see-through ones) looks the same drawn as instanced runs as drawn one call
// per renderer, and more renderers of one mesh and material add no draw calls.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include "support/TestEngine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/QualitySettings.h"

namespace vornask::test {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

class InstancedDraw : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(renderer.Start(error)) << "cannot render offscreen: " << error;
        QualitySettings::Of(engine.Get()).SetQualityLevel(4); // shadows: the caster pass is instanced too
        GameObject& camera = engine.Get().CreateObject("Camera");
        camera.SetTag(Camera::kMainCameraTag);
        camera.GetTransform().SetPosition({0.0f, 14.0f, -10.0f});
        camera.GetTransform().LookAt({0.0f, 0.0f, 5.0f});
        camera.AddComponent<Camera>();
        GameObject& sun = engine.Get().CreateObject("Sun");
        sun.GetTransform().LookAt({0.3f, -0.8f, 0.4f});
        sun.AddComponent<Light>().shadows = LightShadows::Soft;
        GameObject& ground = engine.Get().CreateObject("Ground");
        ground.GetTransform().SetPosition({0.0f, -0.5f, 5.0f});
        ground.AddComponent<MeshRenderer>(Mesh::Make(MeshBuilder::Box({30.0f, 1.0f, 30.0f})),
                                          Material::Standard({0.8f, 0.8f, 0.8f, 1.0f}));
    }

    GameObject& AddBox(const glm::vec3& at, const std::shared_ptr<Material>& material) {
        GameObject& box = engine.Get().CreateObject("Box");
        box.GetTransform().SetPosition(at);
        box.AddComponent<MeshRenderer>(boxMesh, material);
        return box;
    }

    struct Frame {
        std::vector<std::uint8_t> rgba;
        int drawCalls = 0;
        long long triangles = 0;
    };
    Frame Render() {
        engine.Step();
        Frame frame;
        std::string error;
        EXPECT_TRUE(renderer.Capture(engine.Get(), kWidth, kHeight, frame.rgba, error)) << error;
        frame.drawCalls = renderer.GetRenderer().Stats().drawCalls;
        frame.triangles = renderer.GetRenderer().Stats().triangles;
        return frame;
    }

    TestEngine engine;
    OffscreenRenderer renderer;
    std::shared_ptr<Mesh> boxMesh = Mesh::Make(MeshBuilder::Box(glm::vec3(1.0f)));
    std::shared_ptr<Material> red = Material::Standard({0.9f, 0.1f, 0.1f, 1.0f});
    std::shared_ptr<Material> blue = Material::Standard({0.1f, 0.2f, 0.9f, 1.0f}, 1.0f, 0.8f);
};

TEST_F(InstancedDraw, RunsDrawTheSamePictureAsOneCallPerRenderer) {
    // A 6 x 5 grid, materials alternating, each box turned and sized its own way.
    for (int i = 0; i < 30; ++i) {
        GameObject& box = AddBox({static_cast<float>(i % 6) * 2.2f - 5.5f, 0.5f, static_cast<float>(i / 6) * 2.4f},
                                 i % 2 ? blue : red);
        box.GetTransform().SetEulerAngles({0.0f, static_cast<float>(i) * 17.0f, 0.0f});
        box.GetTransform().SetLocalScale(glm::vec3(0.6f + 0.03f * static_cast<float>(i)));
    }
    // A mirrored box (its faces wind the other way) among ones of its mesh and material.
    AddBox({8.0f, 0.5f, 2.0f}, red).GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    AddBox({8.0f, 0.5f, 4.0f}, red);
    // See-through boxes one behind the other: blending order shows in the picture.
    std::shared_ptr<Material> glassA = Material::Standard({0.2f, 0.9f, 0.2f, 0.5f});
    std::shared_ptr<Material> glassB = Material::Standard({0.9f, 0.9f, 0.1f, 0.5f});
    for (int i = 0; i < 4; ++i) AddBox({-8.0f, 0.8f, static_cast<float>(i) * 0.6f}, i == 2 ? glassB : glassA);

    const Frame instanced = Render();
    renderer.GetRenderer().SetInstancing(false);
    const Frame single = Render();
    renderer.GetRenderer().SetInstancing(true);
    const Frame again = Render();

    ASSERT_EQ(instanced.rgba.size(), single.rgba.size());
    int worst = 0;
    long long off = 0;
    for (std::size_t i = 0; i < instanced.rgba.size(); ++i) {
        const int d = std::abs(static_cast<int>(instanced.rgba[i]) - static_cast<int>(single.rgba[i]));
        worst = std::max(worst, d);
        off += d > 2 ? 1 : 0;
    }
    EXPECT_LE(worst, 3) << off << " channels differ by more than 2";
    EXPECT_EQ(instanced.triangles, single.triangles);
    EXPECT_LT(instanced.drawCalls * 3, single.drawCalls) << "the runs share draw calls";
    EXPECT_EQ(again.drawCalls, instanced.drawCalls);

    // Not two equal blanks: each material's boxes show its colour where the camera sees them.
    Camera* camera = Camera::Main(engine.Get());
    const glm::mat4 viewProjection =
        camera->ProjectionMatrix(static_cast<float>(kWidth) / kHeight) * camera->ViewMatrix();
    for (int i = 0; i < 30; ++i) {
        const glm::vec3 top(static_cast<float>(i % 6) * 2.2f - 5.5f, 0.5f + 0.3f, static_cast<float>(i / 6) * 2.4f);
        const glm::vec4 clip = viewProjection * glm::vec4(top, 1.0f);
        const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kWidth);
        const int y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * kHeight);
        ASSERT_TRUE(x >= 0 && y >= 0 && x < kWidth && y < kHeight) << "box " << i << " out of view";
        const std::uint8_t* p = &instanced.rgba[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4];
        if (i % 2)
            EXPECT_GT(p[2], p[0]) << "box " << i << " should read blue";
        else
            EXPECT_GT(p[0], p[2] + 40) << "box " << i << " should read red";
    }
}

// Shadow and main passes: one draw each for a mesh and material, however many renderers.
TEST_F(InstancedDraw, DrawCallsDoNotGrowWithTheRendererCount) {
    auto addRow = [&](int count, float z) {
        for (int i = 0; i < count; ++i) AddBox({static_cast<float>(i % 20) * 0.6f - 6.0f, 0.5f, z + static_cast<float>(i / 20) * 0.6f}, red);
    };
    addRow(10, 0.0f);
    const Frame few = Render();
    addRow(190, 3.0f);
    const Frame many = Render();
    EXPECT_EQ(many.drawCalls, few.drawCalls);
    EXPECT_GT(many.triangles, few.triangles + 190 * 12) << "the new boxes are drawn";
    renderer.GetRenderer().SetInstancing(false);
    const Frame single = Render();
    EXPECT_GE(single.drawCalls, many.drawCalls + 2 * 190) << "one call per box in each pass without instancing";
}

} // namespace
} // namespace vornask::test

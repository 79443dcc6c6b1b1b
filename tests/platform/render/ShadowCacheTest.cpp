// The cached still casters' shadow map in the rendered picture (llvmpipe offscreen): a
// moving crate's shadow shows over the cached ground and leaves no trace where it was,
// a still caster that moves takes its shadow along, the map is made again when the eye
// drives away or a caster changes (and only then), and the picture matches the one of
// the per-frame map. The images are kept in <build>/tests/render/ for people to look at.
#include <filesystem>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "support/TestEngine.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/ShadowCache.h"

namespace vornask::test {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

class ShadowCachePictures : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(renderer.Start(error)) << "cannot render offscreen: " << error;
        RenderTestScene::Register(engine.Scenes());
        engine.LoadNow(RenderTestScene::kName);
        QualitySettings::Of(engine.Get()).SetQualityLevel(4);
    }

    std::vector<std::uint8_t> Render(const std::string& keepAs = {}) {
        std::vector<std::uint8_t> rgba;
        std::string error;
        EXPECT_TRUE(renderer.Capture(engine.Get(), kWidth, kHeight, rgba, error)) << error;
        if (!keepAs.empty()) {
            const std::filesystem::path dir = std::filesystem::path(VORNASK_TEST_BINARY_DIR) / "render";
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(PngWriter::Write((dir / keepAs).string(), kWidth, kHeight, rgba, error)) << error;
        }
        return rgba;
    }
    // Frames enough for the scene to count as still and its map to be drawn and in use.
    void Settle() {
        for (int i = 0; i < ShadowCasters::kStillFrames + ShadowCache::kBuildFrames + 2; ++i) Render();
    }
    const ShadowCache& Cache() { return renderer.GetRenderer().GetShadowCache(); }

    // Mean luminance (0..1) of the 7 x 7 pixels where the camera sees a world point.
    float Luminance(const std::vector<std::uint8_t>& rgba, const glm::vec3& world) {
        Camera* camera = Camera::Main(engine.Get());
        const glm::vec4 clip = camera->ProjectionMatrix(static_cast<float>(kWidth) / kHeight) * camera->ViewMatrix() *
                               glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const int cx = static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth);
        const int cy = static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight);
        float sum = 0.0f;
        int count = 0;
        for (int y = cy - 3; y <= cy + 3; ++y)
            for (int x = cx - 3; x <= cx + 3; ++x) {
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4];
                sum += (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f;
                ++count;
            }
        return count ? sum / static_cast<float>(count) : 0.0f;
    }
    // Where on the ground the sun throws the shadow of a point.
    static glm::vec3 ShadowOf(const glm::vec3& point) {
        const glm::vec3 travel = glm::normalize(RenderTestScene::kSunTravel);
        return point + travel * (point.y / -travel.y);
    }
    GameObject& Crate(const glm::vec3& at) {
        GameObject& crate = engine.Get().CreateObject("Crate");
        crate.GetTransform().SetPosition(at);
        crate.AddComponent<MeshRenderer>(Mesh::Make(MeshBuilder::Box(glm::vec3(0.8f, 1.6f, 0.8f))),
                                         Material::Standard({0.3f, 0.3f, 0.8f, 1.0f}));
        return crate;
    }

    TestEngine engine;
    OffscreenRenderer renderer;
};

TEST_F(ShadowCachePictures, AMovingCratesShadowShowsOverTheCachedGround) {
    Settle();
    const glm::vec3 first(-3.5f, 0.8f, -2.0f), second(-1.0f, 0.8f, -4.5f);
    const glm::vec3 firstShadow = ShadowOf(first + glm::vec3(0.0f, 0.4f, 0.0f));
    const glm::vec3 secondShadow = ShadowOf(second + glm::vec3(0.0f, 0.4f, 0.0f));
    const std::vector<std::uint8_t> before = Render();
    const float litFirst = Luminance(before, firstShadow), litSecond = Luminance(before, secondShadow);
    GameObject& crate = Crate(first);
    const long long builds = Cache().Builds();
    // Moved every frame, the way a car drives: it never joins the cached map.
    std::vector<std::uint8_t> atFirst;
    for (int i = 0; i < 8; ++i) {
        crate.GetTransform().SetPosition(first + glm::vec3(0.0f, 0.0f, 0.001f * static_cast<float>(i % 2)));
        atFirst = Render(i == 7 ? "shadow_cache_crate_first.png" : "");
    }
    EXPECT_LT(Luminance(atFirst, firstShadow), litFirst * 0.75f) << "the crate's shadow shows";
    for (int i = 0; i < 3; ++i) {
        crate.GetTransform().SetPosition(second + glm::vec3(0.001f * static_cast<float>(i), 0.0f, 0.0f));
        Render();
    }
    const std::vector<std::uint8_t> atSecond = Render("shadow_cache_crate_second.png");
    EXPECT_LT(Luminance(atSecond, secondShadow), litSecond * 0.75f) << "the shadow went with the crate";
    EXPECT_NEAR(Luminance(atSecond, firstShadow), litFirst, 0.03f) << "no shadow left where the crate was";
    EXPECT_EQ(Cache().Builds(), builds) << "a moving caster needs no new map";
}

TEST_F(ShadowCachePictures, AStillCasterThatMovesTakesItsShadowAlong) {
    Settle();
    GameObject* pillar = engine.Get().Find("Pillar");
    ASSERT_NE(pillar, nullptr);
    const glm::vec3 top = RenderTestScene::kPillar + glm::vec3(0.0f, 1.2f, 0.0f);
    const std::vector<std::uint8_t> before = Render();
    const glm::vec3 moved = RenderTestScene::kPillar + glm::vec3(-6.0f, 0.0f, -3.0f);
    const float litThere = Luminance(before, ShadowOf(moved + glm::vec3(0.0f, 1.2f, 0.0f)));
    const float shadowHere = Luminance(before, ShadowOf(top));
    const long long builds = Cache().Builds();
    pillar->GetTransform().SetPosition(moved); // knocked over to a new place
    std::vector<std::uint8_t> after;
    for (int i = 0; i < ShadowCache::kBuildFrames + 2; ++i) after = Render(i == 0 ? "shadow_cache_pillar_moved.png" : "");
    EXPECT_GT(Cache().Builds(), builds) << "the cached map showed the pillar where it was";
    EXPECT_GT(Luminance(after, ShadowOf(top)), shadowHere + 0.05f) << "the old shadow went";
    EXPECT_LT(Luminance(after, ShadowOf(moved + glm::vec3(0.0f, 1.2f, 0.0f))), litThere * 0.75f);
}

TEST_F(ShadowCachePictures, TheMapIsMadeAgainOnlyWhenTheEyeDrivesAway) {
    Settle();
    const long long builds = Cache().Builds();
    const long long whole = Cache().WholeBuilds();
    for (int i = 0; i < 10; ++i) Render();
    EXPECT_EQ(Cache().Builds(), builds) << "nothing moved: the map stays";
    Transform& eye = Camera::Main(engine.Get())->GetTransform();
    const glm::vec3 start = eye.Position();
    // Driving along in 1 m steps: a new map now and then, drawn over a few frames.
    for (int i = 1; i <= 40; ++i) {
        eye.SetPosition(start + glm::vec3(0.0f, 0.0f, static_cast<float>(i)));
        Render();
    }
    EXPECT_GT(Cache().Builds(), builds);
    EXPECT_EQ(Cache().WholeBuilds(), whole) << "a steady drive never waits for a whole map";
    // A jump far beyond the margin (a restart elsewhere) takes a whole map at once.
    eye.SetPosition(start + glm::vec3(300.0f, 0.0f, 0.0f));
    Render();
    EXPECT_EQ(Cache().WholeBuilds(), whole + 1);
}

TEST_F(ShadowCachePictures, AnotherSceneInThePlaceOfTheOldTakesAWholeMap) {
    Settle();
    const long long whole = Cache().WholeBuilds();
    engine.LoadNow(RenderTestScene::kName); // its objects are new: none is in the old map
    const std::vector<std::uint8_t> first = Render();
    EXPECT_EQ(Cache().WholeBuilds(), whole + 1) << "the old scene's shadows must not linger";
    const glm::vec3 shadow = ShadowOf(RenderTestScene::kPillar + glm::vec3(0.0f, 1.2f, 0.0f));
    const glm::vec3 lit(1.0f, 0.0f, 1.5f);
    EXPECT_LT(Luminance(first, shadow), Luminance(first, lit) * 0.75f) << "the new pillar casts at once";
}

TEST_F(ShadowCachePictures, LooksLikeThePerFrameMap) {
    Settle();
    const std::vector<std::uint8_t> cached = Render("shadow_cache_on.png");
    renderer.GetRenderer().SetShadowCache(false);
    const std::vector<std::uint8_t> perFrame = Render("shadow_cache_off.png");
    ASSERT_EQ(cached.size(), perFrame.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < cached.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(static_cast<int>(cached[i + c]) - static_cast<int>(perFrame[i + c])) > 6) {
                ++changed;
                break;
            }
    // The two maps' texels lie a little apart, so shadow edges may move by a pixel.
    EXPECT_LT(static_cast<double>(changed) / static_cast<double>(kWidth * kHeight), 0.01) << changed << " pixels";
}

} // namespace
} // namespace vornask::test

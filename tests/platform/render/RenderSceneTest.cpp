// The test scene rendered offscreen (Mesa's llvmpipe through EGL, no display, no GPU)
// and checked on the image: sky, sun shadow, materials, and that material, quality
// and post-processing changes show on the very next frame. The images are kept in
// <build>/tests/render/ for people to look at.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "support/TestEngine.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTestScene.h"

namespace vornask::test {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

struct Image {
    std::vector<std::uint8_t> rgba;
    // Mean colour (0..1) of the (2r+1)² pixels around (x, y).
    glm::vec3 Patch(glm::ivec2 at, int r = 3) const {
        glm::vec3 sum(0.0f);
        int count = 0;
        for (int y = at.y - r; y <= at.y + r; ++y)
            for (int x = at.x - r; x <= at.x + r; ++x) {
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4];
                sum += glm::vec3(p[0], p[1], p[2]) / 255.0f;
                ++count;
            }
        return count ? sum / static_cast<float>(count) : sum;
    }
};

float Luminance(const glm::vec3& c) { return glm::dot(c, glm::vec3(0.2126f, 0.7152f, 0.0722f)); }
float Difference(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b); }

class RenderScene : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // No context here is a broken test machine, not a reason to skip.
        ASSERT_TRUE(renderer.Start(error)) << "cannot render offscreen: " << error;
        RenderTestScene::Register(engine.Scenes());
        engine.LoadNow(RenderTestScene::kName);
        engine.Step(5); // particles and effects under way
        QualitySettings::Of(engine.Get()).SetQualityLevel(4);
    }

    Image Render(const std::string& keepAs = {}) {
        Image image;
        std::string error;
        EXPECT_TRUE(renderer.Capture(engine.Get(), kWidth, kHeight, image.rgba, error)) << error;
        if (!keepAs.empty()) {
            const std::filesystem::path dir = std::filesystem::path(VORNASK_TEST_BINARY_DIR) / "render";
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(PngWriter::Write((dir / keepAs).string(), kWidth, kHeight, image.rgba, error)) << error;
        }
        return image;
    }

    // The pixel where the main camera sees a world point.
    glm::ivec2 PixelOf(const glm::vec3& world) {
        Camera* camera = Camera::Main(engine.Get());
        glm::vec4 clip = camera->ProjectionMatrix(static_cast<float>(kWidth) / kHeight) * camera->ViewMatrix() *
                         glm::vec4(world, 1.0f);
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth), static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight)};
    }

    // Where the pillar's shadow falls on the ground, and a sunlit ground spot near it.
    glm::vec3 ShadowedGround() {
        const glm::vec3 travel = glm::normalize(RenderTestScene::kSunTravel);
        const glm::vec3 pillarPoint = RenderTestScene::kPillar + glm::vec3(0.0f, 0.5f, 0.0f);
        return pillarPoint + travel * (pillarPoint.y / -travel.y);
    }
    static glm::vec3 LitGround() { return {1.0f, 0.0f, 1.5f}; }

    TestEngine engine;
    OffscreenRenderer renderer;
};

TEST_F(RenderScene, ShowsSkyShadowsAndMaterials) {
    Image image = Render("test_scene.png");
    ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(kWidth) * kHeight * 4);

    // Not blank: the picture has light and dark and plenty of different colours.
    float darkest = 1.0f, brightest = 0.0f;
    for (int y = 0; y < kHeight; y += 8)
        for (int x = 0; x < kWidth; x += 8) {
            float l = Luminance(image.Patch({x, y}, 0));
            darkest = std::min(darkest, l);
            brightest = std::max(brightest, l);
        }
    EXPECT_GT(brightest - darkest, 0.4f);

    // The sky changes from the top of the picture down to the horizon.
    const glm::vec3 eye = RenderTestScene::kCameraPosition;
    const glm::vec3 top = image.Patch({kWidth / 2, 4});
    const glm::vec3 horizon = image.Patch(PixelOf(eye + glm::vec3(0.0f, 0.06f, 1.0f) * 300.0f));
    EXPECT_GT(Difference(top, horizon), 0.08f) << "top " << top.b << " horizon " << horizon.b;
    EXPECT_GT(top.b, top.r) << "a clear sky is blue at the top";

    // The pillar's shadow darkens the ground the sun lights next to it.
    const float shadowed = Luminance(image.Patch(PixelOf(ShadowedGround())));
    const float lit = Luminance(image.Patch(PixelOf(LitGround())));
    EXPECT_LT(shadowed, lit * 0.75f) << "shadowed " << shadowed << " lit " << lit;

    // One red, two finishes: the metal reflects the sky instead of scattering red.
    const glm::vec3 faceOffset(0.0f, 0.0f, -RenderTestScene::kBoxSize * 0.5f);
    const glm::vec3 rough = image.Patch(PixelOf(RenderTestScene::kRoughBox + faceOffset));
    const glm::vec3 metal = image.Patch(PixelOf(RenderTestScene::kMetalBox + faceOffset));
    EXPECT_GT(rough.r, rough.g * 2.0f) << "the rough box reads red";
    EXPECT_GT(Difference(rough, metal), 0.15f);
}

TEST_F(RenderScene, SharedMaterialChangeShowsOnTheNextFrame) {
    GameObject* box = engine.Get().Find("Rough Box");
    ASSERT_NE(box, nullptr);
    const glm::ivec2 at = PixelOf(RenderTestScene::kRoughBox + glm::vec3(0.0f, 0.0f, -RenderTestScene::kBoxSize * 0.5f));
    const glm::vec3 before = Render().Patch(at);
    box->GetComponent<MeshRenderer>()->sharedMaterial->SetColor(glm::vec4(0.1f, 0.2f, 0.85f, 1.0f));
    const glm::vec3 after = Render().Patch(at);
    EXPECT_GT(before.r, before.b);
    EXPECT_GT(after.b, after.r) << "the box turned blue";
}

// Each preset changes the frame at once: shadows, MSAA, render scale, effects.
struct PresetCase {
    int level;
    bool shadows;
};

void PrintTo(const PresetCase& c, std::ostream* os) { *os << "preset " << c.level; }

class RenderPresets : public RenderScene, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(RenderPresets, ApplyOnTheNextFrame) {
    QualitySettings::Of(engine.Get()).SetQualityLevel(GetParam().level);
    Image image = Render("preset_" + std::to_string(GetParam().level) + ".png");
    const float shadowed = Luminance(image.Patch(PixelOf(ShadowedGround())));
    const float lit = Luminance(image.Patch(PixelOf(LitGround())));
    if (GetParam().shadows) EXPECT_LT(shadowed, lit * 0.75f);
    else EXPECT_GT(shadowed, lit * 0.85f) << "no shadow without shadows";
    // The figures automation reads match the frame just drawn.
    GameObject* overlayObject = engine.Get().Find(DebugOverlay::kObjectName);
    ASSERT_NE(overlayObject, nullptr);
    const DebugOverlay& overlay = *overlayObject->GetComponent<DebugOverlay>();
    EXPECT_EQ(overlay.qualityLevel, GetParam().level);
    EXPECT_EQ(overlay.drawCalls, renderer.GetRenderer().Stats().drawCalls);
    EXPECT_GT(overlay.triangles, 1000);
}

INSTANTIATE_TEST_SUITE_P(Table, RenderPresets,
                         ::testing::Values(PresetCase{0, false}, PresetCase{1, true}, PresetCase{3, true},
                                           PresetCase{4, true}, PresetCase{5, true}));

TEST_F(RenderScene, ShadowPassDrawsOnlyWhenThePresetHasShadows) {
    QualitySettings& quality = QualitySettings::Of(engine.Get());
    quality.SetQualityLevel(0);
    Render();
    const int without = renderer.GetRenderer().Stats().drawCalls;
    quality.SetQualityLevel(1);
    Render();
    EXPECT_GT(renderer.GetRenderer().Stats().drawCalls, without + 5) << "shadow casters are drawn a second time";
}

TEST_F(RenderScene, PostProcessingAppliesWhileItsObjectIsActive) {
    GameObject* post = engine.Get().Find("PostProcessing");
    ASSERT_NE(post, nullptr);
    const glm::ivec2 corner{6, kHeight - 6};
    const glm::vec3 with = Render().Patch(corner);
    post->SetActive(false);
    const glm::vec3 without = Render("no_post.png").Patch(corner);
    EXPECT_LT(Luminance(with), Luminance(without) - 0.02f) << "the vignette darkens the corners";
}

// Pixels of two pictures more than `levels` apart in some channel.
int PixelsApart(const Image& a, const Image& b, int levels) {
    int count = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c])) > levels) {
                ++count;
                break;
            }
    return count;
}

// At the output's size the final pass reads the scene's pixels unfiltered and finds edges
// from the diagonal pixels: the picture is the filtered pass's but on some edge pixels
// (a pixel's shift would move every edge), and the edges are still smoothed.
TEST_F(RenderScene, UnfilteredFinalPassGivesTheFilteredPicture) {
    const Image unfiltered = Render("final_unfiltered.png");
    renderer.GetRenderer().SetUnfilteredPresent(false);
    const Image filtered = Render("final_filtered.png");
    renderer.GetRenderer().SetUnfilteredPresent(true);
    QualityPreset rough = QualitySettings::Preset(4);
    rough.smoothEdges = false;
    QualitySettings::Of(engine.Get()).Tune(rough);
    const Image unsmoothed = Render();

    const int pixels = kWidth * kHeight;
    const int apart = PixelsApart(unfiltered, filtered, 8);
    EXPECT_LT(apart, pixels / 400) << "pixels more than 8 levels from the filtered pass's";
    EXPECT_GT(PixelsApart(unfiltered, unsmoothed, 8), pixels / 1000) << "edge pixels the smoothing changed";
}

// Each fog formula tints the far ground (here magenta) under its own settings only: the
// linear range means nothing to the exponential formulas, the density nothing to linear.
struct FogCase {
    const char* name;
    bool enabled;
    FogMode mode;
    float density, start, end;
    bool fogged;
};

void PrintTo(const FogCase& c, std::ostream* os) { *os << c.name; }

class RenderFog : public RenderScene, public ::testing::WithParamInterface<FogCase> {};

TEST_P(RenderFog, FarGroundTakesTheFogColourUnderItsFormula) {
    const FogCase& c = GetParam();
    RenderSettings& settings = RenderSettings::Of(engine.Get());
    settings.fog = c.enabled;
    settings.fogMode = c.mode;
    settings.fogColor = {0.85f, 0.10f, 0.75f, 1.0f};
    settings.fogDensity = c.density;
    settings.fogStartDistance = c.start;
    settings.fogEndDistance = c.end;
    const glm::vec3 far = Render().Patch(PixelOf({-12.0f, 0.0f, 25.0f})); // about 35 m away
    if (c.fogged) {
        EXPECT_GT(far.r, far.g * 1.5f);
        EXPECT_GT(far.b, far.g * 1.5f);
    } else {
        EXPECT_LT(std::abs(far.r - far.g), 0.1f) << "plain grey ground";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RenderFog,
    ::testing::Values(FogCase{"Off", false, FogMode::Linear, 0.15f, 0.0f, 20.0f, false},
                      FogCase{"Linear", true, FogMode::Linear, 0.0f, 0.0f, 20.0f, true},
                      FogCase{"LinearRangeIgnoredByExponential", true, FogMode::Exponential, 0.0f, 0.0f, 20.0f, false},
                      FogCase{"Exponential", true, FogMode::Exponential, 0.15f, 1000.0f, 1000.0f, true},
                      FogCase{"ExponentialSquared", true, FogMode::ExponentialSquared, 0.15f, 1000.0f, 1000.0f, true},
                      FogCase{"DensityIgnoredByLinear", true, FogMode::Linear, 0.15f, 1000.0f, 1000.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vornask::test

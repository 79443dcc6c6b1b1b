// Every shader program builds under both GL dialects the game targets: OpenGL 3.3 core
// (desktop) and OpenGL ES 3.0 (Android), each in a context of that kind.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/ShadingVariant.h"

namespace vornask {
namespace {

struct DialectCase {
    const char* name;
    GlApi api;
    GlslDialect dialect;
};

void PrintTo(const DialectCase& c, std::ostream* os) { *os << c.name; }

class ShaderDialects : public ::testing::TestWithParam<DialectCase> {};

TEST_P(ShaderDialects, EveryProgramBuilds) {
    OffscreenContext context;
    std::string error;
    ASSERT_TRUE(context.Create(GetParam().api, error)) << "no " << GetParam().name << " context: " << error;
    ASSERT_FALSE(ShaderLibrary::Programs().empty());
    for (const ProgramRecipe& recipe : ShaderLibrary::Programs()) {
        unsigned program = ShaderLibrary::Build(recipe, GetParam().dialect, error);
        EXPECT_NE(program, 0u) << recipe.name << ": " << error;
    }
}

// The renderer builds mesh programs only when a frame first needs one; all must build.
TEST_P(ShaderDialects, EveryMeshProgramVariantBuilds) {
    OffscreenContext context;
    std::string error;
    ASSERT_TRUE(context.Create(GetParam().api, error)) << error;
    const ProgramRecipe* base = ShaderLibrary::FindProgram("standard");
    ASSERT_NE(base, nullptr);
    for (int i = 0; i < ShadingVariant::kCount; ++i) {
        const ShadingVariant variant = ShadingVariant::FromIndex(i);
        if (variant.Index() != i) continue; // the same program as a normalised one
        const ProgramRecipe recipe = variant.Recipe(*base);
        EXPECT_NE(ShaderLibrary::Build(recipe, GetParam().dialect, error), 0u) << recipe.name << ": " << error;
    }
}

// The whole renderer starts in the dialect and draws the test scene with and without
// multisampling (the final pass's variants differ between them).
TEST_P(ShaderDialects, RendererDrawsTheTestScene) {
    Engine engine;
    RenderTestScene::Register(engine.Scenes());
    engine.Scenes().LoadScene(RenderTestScene::kName);
    engine.Frame(1.0f / 60.0f);
    OffscreenRenderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Start(error, GetParam().api)) << error;
    for (int level : {4, 5}) {
        QualitySettings::Of(engine).SetQualityLevel(level);
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(renderer.Capture(engine, 64, 36, rgba, error)) << error;
        int brightest = 0, darkest = 255;
        for (std::size_t p = 0; p < rgba.size(); p += 4) {
            brightest = std::max<int>(brightest, rgba[p + 1]);
            darkest = std::min<int>(darkest, rgba[p + 1]);
        }
        EXPECT_GT(brightest - darkest, 60) << "preset " << level << " drew a picture";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ShaderDialects,
                         ::testing::Values(DialectCase{"GL33", GlApi::DesktopCore33, GlslDialect::Core330},
                                           DialectCase{"GLES3", GlApi::Gles30, GlslDialect::Es300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShaderLibrary, ReportsACompileErrorInsteadOfFailingQuietly) {
    OffscreenContext context;
    std::string error;
    ASSERT_TRUE(context.Create(GlApi::DesktopCore33, error)) << error;
    // A program that names a file the game does not have, and one whose text is wrong.
    EXPECT_EQ(ShaderLibrary::Build({"missing", {"standard.vert"}, {"nowhere.frag"}}, GlslDialect::Core330, error), 0u);
    EXPECT_NE(error.find("nowhere.frag"), std::string::npos) << error;
    error.clear();
    EXPECT_EQ(ShaderLibrary::Build({"broken", {"standard.vert"}, {"common.glsl"}}, GlslDialect::Core330, error), 0u);
    EXPECT_NE(error.find("broken"), std::string::npos) << error;
}

} // namespace
} // namespace vornask

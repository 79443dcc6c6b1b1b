// Every shader program builds under both GL dialects the game targets: OpenGL 3.3 core
// (desktop) and OpenGL ES 3.0 (Android), each in a context of that kind.
#include <string>

#include <gtest/gtest.h>

#include "platform/render/OffscreenContext.h"
#include "platform/render/ShaderLibrary.h"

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

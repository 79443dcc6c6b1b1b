// The game's fonts are found through fontconfig by family; a family that is not installed
// is one clear log line and the chain goes on with the next font.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/ui/text/FontLibrary.h"
#include "platform/ui/text/FontLocator.h"

namespace vornask {
namespace {

TEST(FontLocator, FindsEachGameFamilyAsAFile) {
    for (const FontLibrary::FontFile& font : FontLibrary::GameFonts()) {
        SCOPED_TRACE(font.name);
        std::optional<std::string> file = FontLocator::FindFamily(font.name);
        ASSERT_TRUE(file);
        EXPECT_TRUE(std::filesystem::is_regular_file(*file)) << *file;
    }
}

TEST(FontLocator, AMissingFamilyIsNotSubstituted) {
    EXPECT_FALSE(FontLocator::FindFamily("Vornask No Such Family"));
}

TEST(FontLocator, AMissingFontIsOneLineAndTheNextFontStillLoads) {
    std::vector<std::string> errors;
    Log::SetStderr(false);
    Log::SetCapture([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    FontLibrary fonts;
    EXPECT_FALSE(fonts.AddFirstFound({"Vornask No Such Family", {"/nonexistent/font.ttf"}, "fonts-vornask"}));
    EXPECT_TRUE(fonts.AddFirstFound(FontLibrary::GameFonts().back()));
    Log::SetCapture(nullptr);
    Log::SetStderr(true);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Vornask No Such Family"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("fonts-vornask"), std::string::npos) << errors[0];
    EXPECT_EQ(fonts.Count(), 1u);
}

} // namespace
} // namespace vornask

// The player's PNG files: what is refused before a pixel is decoded, what a good file
// becomes (the right way up, scaled down to the limit with its proportions), and that a
// path is a path, whatever characters it holds.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/Texture.h"
#include "platform/services/PngFileLoader.h"
#include "support/CaseName.h"
#include "support/FakeZenity.h"
#include "support/ImageBytes.h"
#include "support/TestPictures.h"

namespace vornask::test {
namespace {

Rgba PixelAt(const Texture& texture, int x, int y) {
    const std::uint8_t* p = &texture.Pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.Width()) +
                                                static_cast<std::size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

struct RefusedCase {
    std::string name;
    std::function<std::string(const TempFolder&)> make; // makes the file, gives its path
};

class RefusedPicture : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedPicture, GivesNoTextureAndSaysWhy) {
    TempFolder folder;
    std::string error;
    EXPECT_EQ(PngFileLoader::Load(GetParam().make(folder), 512, error), nullptr);
    EXPECT_FALSE(error.empty());
}

const std::string kGood = QuartersPng(64, 32);

INSTANTIATE_TEST_SUITE_P(
    PngFileLoader, RefusedPicture,
    ::testing::Values(
        RefusedCase{"MissingFile", [](const TempFolder& f) { return f.Path() + "/nothing.png"; }},
        RefusedCase{"EmptyPath", [](const TempFolder&) { return std::string(); }},
        RefusedCase{"Folder", [](const TempFolder& f) { return f.Path(); }},
        RefusedCase{"EmptyFile", [](const TempFolder& f) { return f.Write("empty.png", ""); }},
        RefusedCase{"Jpeg", [](const TempFolder& f) {
                        return f.Write("photo.png", EncodeJpeg(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 200)));
                    }},
        RefusedCase{"TextNamedPng", [](const TempFolder& f) { return f.Write("notes.png", "just some words"); }},
        // Cut after the header: its size reads well, its pixels are gone.
        RefusedCase{"Truncated", [](const TempFolder& f) { return f.Write("cut.png", kGood.substr(0, kGood.size() / 2)); }},
        RefusedCase{"OnlySignature", [](const TempFolder& f) { return f.Write("sig.png", kGood.substr(0, 8)); }},
        RefusedCase{"ClaimsHugeSides", [](const TempFolder& f) { return f.Write("huge.png", ClaimingPng(100000, 100000)); }},
        RefusedCase{"ClaimsTooManyPixels", [](const TempFolder& f) { return f.Write("wide.png", ClaimingPng(8000, 8000)); }},
        RefusedCase{"WiderThanAnyScreen", [](const TempFolder& f) {
                        return f.Write("strip.png", EncodePng(9000, 1, std::vector<std::uint8_t>(9000 * 4, 255)));
                    }},
        RefusedCase{"ControlCharacterInPath", [](const TempFolder& f) { return f.Write("bad\nname.png", kGood); }}),
    CaseName{});

TEST(PngFileLoader, KeepsASmallPictureAsItIsTheRightWayUp) {
    TempFolder folder;
    std::string error;
    auto texture = PngFileLoader::Load(folder.Write("quarters.png", QuartersPng(64, 32)), 512, error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->Width(), 64);
    EXPECT_EQ(texture->Height(), 32);
    EXPECT_EQ(PixelAt(*texture, 0, 0), kTopLeft);
    EXPECT_EQ(PixelAt(*texture, 63, 0), kTopRight);
    EXPECT_EQ(PixelAt(*texture, 0, 31), kBottomLeft);
    EXPECT_EQ(PixelAt(*texture, 63, 31), kBottomRight);
}

struct ScaleCase {
    std::string name;
    int width, height, limit;
    int wantWidth, wantHeight;
};

class ScaledPicture : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaledPicture, FitsTheLimitWithItsProportions) {
    const ScaleCase& c = GetParam();
    TempFolder folder;
    std::string error;
    auto texture = PngFileLoader::Load(folder.Write("big.png", QuartersPng(c.width, c.height)), c.limit, error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->Width(), c.wantWidth);
    EXPECT_EQ(texture->Height(), c.wantHeight);
    // The quarters stay where they were.
    EXPECT_EQ(PixelAt(*texture, 2, 2), kTopLeft);
    EXPECT_EQ(PixelAt(*texture, texture->Width() - 3, texture->Height() - 3), kBottomRight);
}

INSTANTIATE_TEST_SUITE_P(PngFileLoader, ScaledPicture,
                         ::testing::Values(ScaleCase{"Landscape", 2048, 1024, 512, 512, 256},
                                           ScaleCase{"Portrait", 300, 1200, 512, 128, 512},
                                           ScaleCase{"ExactlyTheLimit", 512, 512, 512, 512, 512},
                                           ScaleCase{"Square", 1000, 1000, 512, 512, 512}),
                         CaseName{});

TEST(PngFileLoader, ReadsAPathWithShellCharactersAsItStands) {
    TempFolder folder;
    const std::string path = folder.Write("my photo; $(rm -rf x) 'x' \"y\" `z` & ü.png", QuartersPng(8, 4));
    std::string error;
    EXPECT_NE(PngFileLoader::Load(path, 512, error), nullptr) << error;
}

} // namespace
} // namespace vornask::test

namespace vornask::test {
namespace {

// A file with empty image data chunks (IDAT of length 0) before, between or after its
// real ones, as the fuzzer found: they hold nothing, so the picture is the same, and
// the decoder never copies from a null buffer (the checked build's UBSan would stop).
std::string WithEmptyImageChunks(const std::string& png, bool before, bool after) {
    const std::string empty("\0\0\0\0IDAT\0\0\0\0", 12);
    const std::size_t first = png.find("IDAT") - 4;
    const std::size_t end = png.find("IEND") - 4;
    std::string out = png.substr(0, first);
    if (before) out += empty;
    out += png.substr(first, end - first);
    if (after) out += empty;
    out += png.substr(end);
    return out;
}

struct EmptyChunkCase {
    std::string name;
    bool before, after;
};

class EmptyImageChunks : public ::testing::TestWithParam<EmptyChunkCase> {};

TEST_P(EmptyImageChunks, AreSkippedAndThePictureIsTheSame) {
    const std::string png = WithEmptyImageChunks(QuartersPng(8, 4), GetParam().before, GetParam().after);
    std::string error;
    auto texture = PngFileLoader::Decode(png, 512, error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->Width(), 8);
    EXPECT_EQ(texture->Height(), 4);
    EXPECT_EQ(PixelAt(*texture, 0, 0), kTopLeft);
    EXPECT_EQ(PixelAt(*texture, 7, 3), kBottomRight);
}

// A chunk that claims more bytes than the file holds is refused before the decoder
// reserves them (it would take 2 GiB for this 100-byte file, as the fuzzer found).
TEST(PngFileLoader, RefusesAChunkThatRunsPastTheEndBeforeDecoding) {
    const std::string good = QuartersPng(8, 4);
    const std::size_t end = good.find("IEND") - 4;
    const std::string claim("\x7f\xff\xff\xf0IDAT", 8);
    struct Cut {
        std::string png, says;
    };
    for (const Cut& c : {Cut{good.substr(0, end) + claim + good.substr(end), "past the end of the file"},
                         Cut{good.substr(0, end) + claim, "ends inside a chunk"}}) {
        std::string error;
        EXPECT_EQ(PngFileLoader::Decode(c.png, 512, error), nullptr);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(PngFileLoader, EmptyImageChunks,
                         ::testing::Values(EmptyChunkCase{"First", true, false}, EmptyChunkCase{"Last", false, true},
                                           EmptyChunkCase{"Both", true, true}),
                         CaseName());

} // namespace
} // namespace vornask::test

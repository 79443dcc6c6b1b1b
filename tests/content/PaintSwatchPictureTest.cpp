// A picture of the paint panel, rendered offscreen: each of the four finish swatches,
// tinted with the same colour, shows its own finish (no two look alike), and a
// ready-made colour moves the wheel's markers (the picture round them changes). The
// pictures are kept in the test's build folder to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/SceneCatalog.h"
#include "content/flow/PersistentObjects.h"
#include "flow/FlowFixture.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace vornask::test {
namespace {

constexpr int kWidth = 960, kHeight = 540; // half the reference canvas

struct Picture {
    std::vector<std::uint8_t> rgba; // rows from the top
    glm::ivec3 At(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
};

class PaintSwatchPictureTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        PersistentObjects::Create(E());
        SceneCatalog::RegisterAll(E().Scenes());
        run->LoadNow("Garage");
        run->Step();
        Click("CanvasMainmenu/LanguagePopup/English");
        run->StepSeconds(0.5f);
        if (At("CrossPromotion/Popup").ActiveInHierarchy()) Click("CrossPromotion/Popup/Card/Close"); // out of the picture
        Click("CanvasMainmenu/MainMenu/Column/Play");
        Click("GarageCanvas/BaseUI/CustomiseButtons/Paint");
        run->StepSeconds(0.5f);
        std::string error;
        ASSERT_TRUE(renderer.Start(error)) << error;
    }
    Picture Take(const std::string& keepAs) {
        Picture picture;
        std::string error;
        EXPECT_TRUE(renderer.Capture(E(), kWidth, kHeight, picture.rgba, error)) << error;
        EXPECT_TRUE(PngWriter::Write((std::filesystem::path(VORNASK_TEST_BINARY_DIR) / keepAs).string(), kWidth, kHeight,
                                     picture.rgba, error))
            << error;
        return picture;
    }
    // The mean difference (0..765 a pixel) between two equal squares of the picture,
    // centred on two widgets' rectangles, `half` canvas units each side.
    static float Difference(const Picture& a, const UiRect& ra, const Picture& b, const UiRect& rb, float half) {
        const float scale = static_cast<float>(kWidth) / Canvas::kReferenceWidth;
        const int side = static_cast<int>(half * scale);
        auto origin = [&](const UiRect& r) {
            return glm::ivec2(static_cast<int>(r.Center().x * scale), static_cast<int>(kHeight - r.Center().y * scale));
        };
        const glm::ivec2 oa = origin(ra), ob = origin(rb);
        long total = 0, count = 0;
        for (int dy = -side; dy <= side; ++dy)
            for (int dx = -side; dx <= side; ++dx, ++count) {
                const glm::ivec3 pa = a.At(oa.x + dx, oa.y + dy), pb = b.At(ob.x + dx, ob.y + dy);
                total += std::abs(pa.r - pb.r) + std::abs(pa.g - pb.g) + std::abs(pa.b - pb.b);
            }
        return static_cast<float>(total) / static_cast<float>(count);
    }
    UiRect Rect(const std::string& path) { return At(path).GetComponent<RectTransform>()->WorldRect(); }
    OffscreenRenderer renderer;
};

TEST_F(PaintSwatchPictureTest, EachFinishSwatchShowsItsFinish) {
    const Picture picture = Take("paint-swatches.png");
    const char* finishes[] = {"Matte", "Gloss", "Metallic", "Pearl"};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            const UiRect a = Rect(std::string("GarageCanvas/ColorPicker/Finish") + finishes[i] + "/Swatch");
            const UiRect b = Rect(std::string("GarageCanvas/ColorPicker/Finish") + finishes[j] + "/Swatch");
            EXPECT_GT(Difference(picture, a, picture, b, 30.0f), 12.0f) << finishes[i] << " and " << finishes[j] << " look alike";
        }
}

TEST_F(PaintSwatchPictureTest, AReadyMadeColourMovesTheWheelsMarkers) {
    const UiRect ring = Rect("GarageCanvas/ColorPicker/ColorWheel/Selector_Out");
    const Picture before = Take("paint-before-swatch.png");
    Click("GarageCanvas/ColorPicker/Swatches/Swatch4"); // blue
    const Picture after = Take("paint-after-swatch.png");
    // Where the ring's marker stood (red, at the top) it has gone.
    EXPECT_GT(Difference(before, ring, after, ring, 10.0f), 40.0f);
    const UiRect moved = Rect("GarageCanvas/ColorPicker/ColorWheel/Selector_Out");
    EXPECT_GT(std::abs(moved.Center().x - ring.Center().x) + std::abs(moved.Center().y - ring.Center().y), 50.0f);
}

} // namespace
} // namespace vornask::test

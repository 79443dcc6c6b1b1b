// The main menu as a player first sees it, rendered offscreen (Mesa's llvmpipe through
// EGL, no display): the privacy panel's title, body and buttons carry readable ink, all
// on a dark card over a darker screen. The picture is kept as
// <build>/tests/render/main_menu.png for people to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/vec3.hpp>

#include "content/SceneCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/RenderedPicture.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

// Pixels of a picture, rows from the top: [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

glm::vec3 At(const RenderedPicture& picture, int x, int y) { return picture.Patch({x, y}, 0); }

// The pixels a canvas rectangle (canvas units, y up) covers at `scale` pixels a unit.
PixelBox BoxOf(const RenderedPicture& picture, const UiRect& rect, float scale) {
    return {static_cast<int>(std::floor(rect.min.x * scale)),
            static_cast<int>(std::floor(picture.height - rect.max.y * scale)),
            static_cast<int>(std::ceil(rect.max.x * scale)),
            static_cast<int>(std::ceil(picture.height - rect.min.y * scale))};
}

TEST(MainMenuPicture, ShowsThePrivacyPanelWithReadableText) {
    TestEngine engine;
    OffscreenRenderer renderer;
    std::string error;
    // No context here is a broken test machine, not a reason to skip.
    ASSERT_TRUE(renderer.Start(error)) << "cannot render offscreen: " << error;
    SceneCatalog::RegisterAll(engine.Scenes());
    engine.LoadNow("MainMenu");
    engine.Step(2);
    const RenderedPicture picture = RenderedPicture::Take(renderer, engine.Get(), 1280, 720);
    picture.Keep(VORNASK_TEST_BINARY_DIR, "main_menu.png");
    const float s = Canvas::ScaleFactor(picture.width, picture.height);
    auto box = [&](const char* path) {
        const GameObject* object = engine.Get().FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? BoxOf(picture, object->GetComponent<RectTransform>()->WorldRect(), s) : PixelBox{};
    };
    const PixelBox card = box("Canvas/PrivacyPolicy/Card");
    struct Label {
        const char* path;
        int minInk;
    };
    for (const Label& label :
         {Label{"Canvas/PrivacyPolicy/Title", 300}, Label{"Canvas/PrivacyPolicy/Body", 600},
          Label{"Canvas/PrivacyPolicy/Accept/Text", 60}, Label{"Canvas/PrivacyPolicy/Quit/Text", 60},
          Label{"Canvas/PrivacyPolicy/Policy/Text", 100}}) {
        const PixelBox b = box(label.path);
        int ink = 0;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) ink += Luminance(At(picture, x, y)) > 0.7f;
        EXPECT_GT(ink, label.minInk) << label.path;
        EXPECT_TRUE(card.Contains(b.x0, b.y0) && card.Contains(b.x1 - 1, b.y1 - 1)) << label.path << " is on the card";
    }
    // The card is dark, so the light text reads; the screen around it is darker still.
    const glm::vec3 cardColor = At(picture, card.x0 + 30, card.y1 - 30);
    const glm::vec3 around = At(picture, card.x0 / 2, picture.height / 2);
    EXPECT_LT(Luminance(cardColor), 0.2f);
    EXPECT_GT(Luminance(cardColor), Luminance(around));
}

} // namespace
} // namespace vornask::test

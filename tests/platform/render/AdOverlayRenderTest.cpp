// The ad overlay drawn offscreen over a menu-like screen (Mesa's llvmpipe through EGL,
// no display): the interstitial and the rewarded video card are drawn in their ad's
// colours with ink where their texts are, the countdowns change on the screen as the
// seconds pass, and the Arabic cards are drawn shaped. The images are kept in
// <build>/tests/render/ads/ for people to look at.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/ads/AdSimulation.h"
#include "platform/ads/FirstAdNetwork.h"
#include "platform/ads/HouseAdCatalogue.h"
#include "platform/ads/LocalAdNetworks.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"
#include "support/WidgetKit.h"

namespace vornask::test {
namespace {

// Renders a menu scene with simulated ads over it and judges the result by counting pixels. A test
// loads and shows an ad through the fixture, steps the engine clock, and captures a frame into an
// RGBA buffer that is also written as a PNG. Widget rectangles, looked up by path in the live
// scene, then choose which pixels to sample, count as ink or compare between two captures. A
// widget must therefore be measured while it exists, and both captures share one fixed size so
// that a box fits either.
constexpr int kWidth = 1280; // pixels
constexpr int kHeight = 720;

struct Shot {
    std::vector<std::uint8_t> rgba;

    // Pixels are stored row by row from the top, four bytes each, and alpha is dropped. At(8, 8)
    // starts at byte (8 * 1280 + 8) * 4 = 40992. There is no bounds check, so x must stay within
    // 0..1279 and y within 0..719.
    glm::vec3 At(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

// A widget's rectangle in pixels, rows from the top.
struct Box {
    // The counting loops take x0 and y0 as inside and x1 and y1 as just outside, so a box of four
    // zeros holds no pixels.
    int x0, y0, x1, y1;
};

class AdOverlayRender : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
        // renderer that did not start.
        ASSERT_TRUE(renderer.Start(error)) << "cannot render offscreen: " << error; // a broken test machine
        MakeMenu();
        engine.Step(2);
        // The tests' waits are tuned to these numbers: 0.25 s outlasts the 0.2 s load, 1.0 + 2.1 s
        // passes the 3 s close delay, and 6.0 + 9.1 s passes the 15 s video. Change a setting and
        // its waits must change too.
        AdSimulation settings;
        settings.fillRate = 1.0f;
        settings.loadLatency = 0.2f;
        settings.videoLength = 15.0f;
        settings.interstitialCloseDelay = 3.0f;
        // The callback reads the fixture's flag when it is called, not now, so a test can switch
        // language after the networks are installed.
        LocalAdNetworks::Install(engine.Get(), std::make_shared<AdSimulation>(settings), HouseAdCatalogue::LoadDefault(),
                                 [this] { return arabic; });
    }
    // The screen under the ads: a dark backdrop, a lighter panel with a title and a button.
    void MakeMenu() {
        GameObject& canvas = WidgetKit::MakeCanvas(engine.Scenes().TargetScene(), "Menu");
        WidgetKit::MakeImage(canvas, "Backdrop", "", WidgetPlace::Fill()).color = Color{0.06f, 0.08f, 0.14f, 1.0f};
        Image& panel = WidgetKit::MakeImage(canvas, "Panel", "rounded-panel", WidgetPlace::At({0, 0}, {1100, 700}));
        panel.color = Color{0.18f, 0.22f, 0.32f, 1.0f};
        GameObject& title = panel.GetGameObject().CreateChild("Title");
        WidgetKit::PlaceWidget(title, WidgetPlace::At({0, 250}, {900, 120}));
        title.AddComponent<Text>().text = "Vornask Drift";
        WidgetKit::MakeButton(panel.GetGameObject(), "Play", "Play", WidgetPlace::At({0, -150}, {400, 120}));
    }
    // Usable only once SetUp has installed the ad networks, since the service is dereferenced
    // unchecked.
    FirstAdNetwork& Network() { return *engine.Get().GetServices().Get<FirstAdNetwork>(); }

    // Returns the ad so that the caller decides how long to hold it. The single step after Show
    // gives the overlay a frame before anything is captured or measured.
    template <class Ad> std::shared_ptr<Ad> ShowLoaded(std::shared_ptr<Ad> ad) {
        ad->LoadAd({});
        engine.StepSeconds(0.25f);
        EXPECT_TRUE(ad->IsLoaded());
        ad->Show();
        engine.Step(1);
        return ad;
    }
    Shot Render(const std::string& name) {
        Shot shot;
        std::string error;
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions need a function that
        // returns void.
        EXPECT_TRUE(renderer.Capture(engine.Get(), kWidth, kHeight, shot.rgba, error)) << error;
        const std::filesystem::path dir = std::filesystem::path(VORNASK_TEST_BINARY_DIR) / "render" / "ads";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(PngWriter::Write((dir / name).string(), kWidth, kHeight, shot.rgba, error)) << error;
        return shot;
    }
    Box BoxOf(const std::string& path) {
        GameObject* object = engine.Get().FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        // The missing widget is already recorded as a failure; the empty box lets the counting
        // helpers go on and return 0.
        if (!object) return {0, 0, 0, 0};
        const UiRect rect = object->GetComponent<RectTransform>()->WorldRect();
        const float scale = Canvas::ScaleFactor(kWidth, kHeight);
        // UI y grows upwards while image rows grow downwards, so the top edge comes from max.y.
        // With a scale of 0.5, a rectangle from y 100 to 300 becomes rows 720 - 150 = 570 to 720 -
        // 50 = 670.
        return {static_cast<int>(rect.min.x * scale), static_cast<int>(kHeight - rect.max.y * scale),
                static_cast<int>(rect.max.x * scale), static_cast<int>(kHeight - rect.min.y * scale)};
    }
    // Pixels of a box that stand out from its most common colour: ink on a card.
    static int InkIn(const Shot& shot, const Box& box) {
        // The ground is a single sample, top middle and two rows in. A text or border reaching
        // that pixel would turn the count around.
        const glm::vec3 ground = shot.At((box.x0 + box.x1) / 2, box.y0 + 2);
        int ink = 0;
        // Clamping keeps a widget that hangs over the screen edge from reading outside the image.
        for (int y = std::max(box.y0, 0); y < std::min(box.y1, kHeight); ++y)
            for (int x = std::max(box.x0, 0); x < std::min(box.x1, kWidth); ++x)
                ink += glm::length(shot.At(x, y) - ground) > 0.25f;
        // The limit of 0.25 is a distance across three channels: a grey step of 37 levels out of
        // 255 gives about 0.251 and counts, 36 gives about 0.245 and does not.
        return ink;
    }
    // Pixels of a box that differ between two shots.
    static int Changed(const Shot& a, const Shot& b, const Box& box) {
        // The limit is lower than for ink, so that fainter changes count: 15 levels in all three
        // channels give about 0.102, 14 give about 0.095.
        int changed = 0;
        for (int y = std::max(box.y0, 0); y < std::min(box.y1, kHeight); ++y)
            for (int x = std::max(box.x0, 0); x < std::min(box.x1, kWidth); ++x)
                changed += glm::length(a.At(x, y) - b.At(x, y)) > 0.1f;
        return changed;
    }
    static glm::vec3 Centre(const Shot& shot, const Box& box) {
        return shot.At((box.x0 + box.x1) / 2, box.y1 - 6); // low in the box, clear of its texts
    }

    TestEngine engine;
    // Members are destroyed in reverse order, so the renderer goes before the engine.
    OffscreenRenderer renderer;
    bool arabic = false;
};

TEST_F(AdOverlayRender, TheInterstitialIsACardInItsAdsColoursWithAClosingCountdown) {
    auto ad = ShowLoaded(Network().CreateInterstitial("unit-i"));
    const Shot locked = Render("interstitial_locked.png");
    const Box card = BoxOf("AdOverlay/Interstitial/Card");
    const glm::vec3 cardColour = Centre(locked, card);
    EXPECT_GT(glm::length(cardColour - locked.At(8, 8)), 0.05f) << "the card stands out from the dimmed screen";
    EXPECT_GT(InkIn(locked, BoxOf("AdOverlay/Interstitial/Card/Title")), 300) << "the title is drawn";
    EXPECT_GT(InkIn(locked, BoxOf("AdOverlay/Interstitial/Card/Line")), 300) << "the line is drawn";
    EXPECT_GT(InkIn(locked, BoxOf("AdOverlay/Interstitial/Card/Icon")), 2000) << "the icon is drawn";
    EXPECT_GT(InkIn(locked, BoxOf("AdOverlay/Interstitial/Card/Badge")), 50) << "the Ad badge is drawn";

    // One of the three seconds has passed, so the button is still locked but its number differs.
    engine.StepSeconds(1.0f);
    const Shot twoLeft = Render("interstitial_locked_later.png");
    const Box close = BoxOf("AdOverlay/Interstitial/Close");
    EXPECT_GT(Changed(locked, twoLeft, close), 20) << "the seconds on the close button count down";
    // Not one pixel may change here, which holds only while these parts of the card are not
    // animated.
    for (const char* still : {"Title", "Line", "Icon", "Badge"})
        EXPECT_EQ(Changed(locked, twoLeft, BoxOf(std::string("AdOverlay/Interstitial/Card/") + still)), 0) << still;
    engine.StepSeconds(2.1f);
    const Shot live = Render("interstitial.png");
    EXPECT_GT(Changed(twoLeft, live, close), 100) << "the close button comes alive";
}

TEST_F(AdOverlayRender, TheRewardedVideoMovesCountsDownAndShowsTheRewardEarned) {
    auto ad = ShowLoaded(Network().CreateRewarded("unit-r"));
    const Shot start = Render("rewarded_start.png");
    // Both boxes are measured once and reused below, so the later capture is compared over the
    // same pixels.
    const Box countdown = BoxOf("AdOverlay/Rewarded/Countdown");
    const Box progress = BoxOf("AdOverlay/Rewarded/Progress");
    EXPECT_GT(InkIn(start, countdown), 300) << "the countdown is drawn";
    EXPECT_GT(InkIn(start, BoxOf("AdOverlay/Rewarded/Card/Title")), 300);

    engine.StepSeconds(6.0f);
    const Shot later = Render("rewarded.png");
    EXPECT_GT(Changed(start, later, countdown), 50) << "the countdown changes on the screen";
    EXPECT_GT(Changed(start, later, progress), 500) << "the progress bar fills";
    EXPECT_GT(Changed(start, later, BoxOf("AdOverlay/Rewarded/Card/Pulse")), 0) << "the ring breathes";

    // 15.1 s in total, just past the end of the video.
    engine.StepSeconds(9.1f);
    const Shot earned = Render("rewarded_earned.png");
    const Box badge = BoxOf("AdOverlay/Rewarded/Earned");
    // Sampled off the badge's middle, 100 pixels to the left and 20 down. White or grey has equal
    // green and red, so a hit on such a pixel would fail the check below.
    const glm::vec3 green = earned.At((badge.x0 + badge.x1) / 2 - 100, (badge.y0 + badge.y1) / 2 + 20);
    EXPECT_GT(green.g, green.r + 0.2f) << "a green \"Reward earned\" badge";
    EXPECT_GT(InkIn(earned, badge), 300);
}

TEST_F(AdOverlayRender, TheArabicCardsAreDrawnShaped) {
    arabic = true;
    auto interstitial = ShowLoaded(Network().CreateInterstitial("unit-i"));
    const Shot arabicInterstitial = Render("interstitial_arabic.png");
    EXPECT_GT(InkIn(arabicInterstitial, BoxOf("AdOverlay/Interstitial/Card/Title")), 300);
    EXPECT_GT(InkIn(arabicInterstitial, BoxOf("AdOverlay/Interstitial/Close")), 100);
    // The close delay must run out before the click, so that the interstitial is gone when the
    // video is shown.
    engine.StepSeconds(3.1f);
    GameObject* close = engine.Get().FindByPath("AdOverlay/Interstitial/Close");
    ASSERT_NE(close, nullptr);
    close->GetComponent<Button>()->Click();

    auto rewarded = ShowLoaded(Network().CreateRewarded("unit-r"));
    const Shot arabicVideo = Render("rewarded_arabic.png");
    arabic = false;
    rewarded.reset(); // the card stays up; the next show uses English
    GameObject* skip = engine.Get().FindByPath("AdOverlay/Rewarded/Close");
    ASSERT_NE(skip, nullptr);
    skip->GetComponent<Button>()->Click();
    auto english = ShowLoaded(Network().CreateRewarded("unit-r"));
    const Shot englishVideo = Render("rewarded_english.png");
    // Measured on the English card but used on both captures, so the countdown must sit in the
    // same place in either language. Each capture comes one step after its Show, so the difference
    // is down to the language and not to the seconds left.
    const Box countdown = BoxOf("AdOverlay/Rewarded/Countdown");
    EXPECT_GT(InkIn(arabicVideo, countdown), 300) << "the Arabic countdown is drawn";
    EXPECT_GT(Changed(arabicVideo, englishVideo, countdown), 200) << "in other letters than the English one";
}

TEST_F(AdOverlayRender, BannersAndTheNoticeAreDrawnWhereTheyBelong) {
    auto top = Network().CreateBanner("unit-1", AdSizes::SmartBanner, AdPosition::Top);
    auto corner = Network().CreateBanner("unit-2", AdSizes::Banner, AdPosition::BottomRight);
    top->LoadAd({});
    corner->LoadAd({});
    // One wait serves both banners, as they load side by side.
    engine.StepSeconds(0.25f);
    LocalAdNetworks::ShowNotice(engine.Get(), "No video available right now", "لا يوجد فيديو متاح الآن");
    engine.Step(1);
    const Shot shot = Render("banners_and_notice.png");
    for (const char* strip : {"AdOverlay/Banner1", "AdOverlay/Banner2"}) {
        EXPECT_GT(InkIn(shot, BoxOf(std::string(strip) + "/Title")), 150) << strip;
        EXPECT_GT(InkIn(shot, BoxOf(std::string(strip) + "/Icon")), 300) << strip;
    }
    EXPECT_GT(InkIn(shot, BoxOf("AdOverlay/Notice")), 300) << "the notice's text";
    // A 200 by 100 block, x 540 to 740 and y 310 to 410. An overlay that covered it in the first
    // capture and vanished by the second would show up as changed pixels.
    const Box middle{kWidth / 2 - 100, kHeight / 2 - 50, kWidth / 2 + 100, kHeight / 2 + 50};
    top->Destroy();
    corner->Destroy();
    engine.StepSeconds(3.1f);
    const Shot after = Render("banners_gone.png");
    EXPECT_EQ(Changed(shot, after, middle), 0) << "banners and notice leave the game's screen alone";
    // The strip is the top 40 rows, 51200 pixels, of which more than 1000 must differ.
    EXPECT_GT(Changed(shot, after, {0, 0, kWidth, 40}), 1000) << "the top banner is gone";
}

} // namespace
} // namespace vornask::test

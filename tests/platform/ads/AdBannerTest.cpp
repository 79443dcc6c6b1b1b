// Banners, native ads and the notice on the overlay: strips at their positions and
// sizes, shown once loaded and removed by Destroy, taking presses only on the strip;
// the native ad's icon drawn in code, its headline and impressions; the notice's time.
#include <gtest/gtest.h>

#include "AdTestKit.h"
#include "platform/ads/AdNotice.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/LocalNativeAd.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "support/CaseName.h"
#include "support/WidgetKit.h"

namespace vornask::test {
namespace {

// A size and position with the rectangle the strip must fill. The cases share one canvas, so a
// rectangle can be worked out from the size and the edge alone.
struct BannerCase {
    const char* name;
    AdSizes size;
    AdPosition position;
    UiRect expected; // canvas units on the 1920 x 1080 reference, y up
};

class BannerPlace : public AdFixture, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerPlace, AStripSitsAtItsPositionWithItsSize) {
    auto banner = First().CreateBanner("unit-b", GetParam().size, GetParam().position);
    banner->LoadAd({});
    // Gives the load time to answer; until then the banner is not shown.
    Seconds(1.05f);
    // Must stop the test on failure, since the lookup below is dereferenced and gives null when
    // there is no strip.
    ASSERT_TRUE(banner->IsShown());
    const UiRect rect = At("AdOverlay/Banner1")->GetComponent<RectTransform>()->WorldRect();
    EXPECT_NEAR(rect.min.x, GetParam().expected.min.x, 0.01f);
    EXPECT_NEAR(rect.min.y, GetParam().expected.min.y, 0.01f);
    EXPECT_NEAR(rect.max.x, GetParam().expected.max.x, 0.01f);
    EXPECT_NEAR(rect.max.y, GetParam().expected.max.y, 0.01f);
}

// A Banner is 640 x 100: centred it runs from (1920 - 640) / 2 = 640 to 1280, at the top from 1080
// - 100 = 980 to 1080, and in the middle from (1080 - 100) / 2 = 490 to 590. A SmartBanner spans
// all 1920 units, so the left or right part of its position has no effect and BottomRight starts
// at x 0.
const BannerCase kBannerCases[] = {
    {"Top", AdSizes::Banner, AdPosition::Top, {{640, 980}, {1280, 1080}}},
    {"Bottom", AdSizes::Banner, AdPosition::Bottom, {{640, 0}, {1280, 100}}},
    {"TopLeft", AdSizes::Banner, AdPosition::TopLeft, {{0, 980}, {640, 1080}}},
    {"TopRight", AdSizes::Banner, AdPosition::TopRight, {{1280, 980}, {1920, 1080}}},
    {"BottomLeft", AdSizes::Banner, AdPosition::BottomLeft, {{0, 0}, {640, 100}}},
    {"BottomRight", AdSizes::Banner, AdPosition::BottomRight, {{1280, 0}, {1920, 100}}},
    {"Center", AdSizes::Banner, AdPosition::Center, {{640, 490}, {1280, 590}}},
    {"SmartTop", AdSizes::SmartBanner, AdPosition::Top, {{0, 980}, {1920, 1080}}},
    {"SmartBottomRight", AdSizes::SmartBanner, AdPosition::BottomRight, {{0, 0}, {1920, 100}}},
    {"SmartCenter", AdSizes::SmartBanner, AdPosition::Center, {{0, 490}, {1920, 590}}},
};
INSTANTIATE_TEST_SUITE_P(Ads, BannerPlace, ::testing::ValuesIn(kBannerCases), CaseName{});

class BannerTest : public AdFixture {};

TEST_F(BannerTest, BannersShowOnceLoadedTakeTheLowestFreeNameAndGoWhenDestroyed) {
    auto top = First().CreateBanner("unit-1", AdSizes::SmartBanner, AdPosition::Top);
    auto bottom = First().CreateBanner("unit-2", AdSizes::Banner, AdPosition::Bottom);
    top->LoadAd({});
    bottom->LoadAd({});
    EXPECT_FALSE(top->IsShown());
    Seconds(1.05f);
    EXPECT_TRUE(Shown("AdOverlay/Banner1"));
    EXPECT_TRUE(Shown("AdOverlay/Banner2"));
    top->Destroy();
    // One frame passes before the lookup, so the removal has been carried out by the time the
    // object is expected to be gone.
    Frames(1);
    EXPECT_FALSE(top->IsShown());
    EXPECT_EQ(At("AdOverlay/Banner1"), nullptr);
    top->LoadAd({}); // a destroyed banner stays gone
    Seconds(1.05f);
    EXPECT_FALSE(top->IsShown());
    // Banner2 is still in use here, so the new strip taking Banner1 shows that a freed number is
    // filled before a higher one is tried.
    auto again = First().CreateBanner("unit-3", AdSizes::Banner, AdPosition::Top);
    again->LoadAd({});
    Seconds(1.05f);
    EXPECT_TRUE(Shown("AdOverlay/Banner1")) << "the free name is used again";
    // Letting go of the last reference must clean up as Destroy does, or an owner that forgets the
    // call would leave a strip on the screen.
    bottom.reset(); // dropped without Destroy
    Frames(1);
    EXPECT_EQ(At("AdOverlay/Banner2"), nullptr);
}

TEST_F(BannerTest, AStripTakesPressesOnlyInsideItself) {
    GameObject& game = WidgetKit::MakeCanvas(E().Scenes().TargetScene(), "Game", 5);
    // Both buttons sit at the strip's height. Under is centred on it, while Beside is 700 to the
    // left, more than half the strip plus half the button (320 + 100 = 420), so it lies clear of
    // the strip.
    int under = 0, beside = 0;
    WidgetKit::MakeButton(game, "Under", "Under", WidgetPlace::At({0, -500}, {200, 60})).AddListener([&] { ++under; });
    WidgetKit::MakeButton(game, "Beside", "Beside", WidgetPlace::At({-700, -500}, {200, 60})).AddListener([&] { ++beside; });
    auto banner = First().CreateBanner("unit-b", AdSizes::Banner, AdPosition::Bottom);
    banner->LoadAd({});
    Seconds(1.05f);
    EXPECT_FALSE(Click("Game/Under")) << "under the strip";
    EXPECT_TRUE(Click("Game/Beside"));
    EXPECT_EQ(beside, 1);
    banner->Destroy();
    Frames(1);
    EXPECT_TRUE(Click("Game/Under"));
    // One press in total: the click made while the strip was up did not reach the listener.
    EXPECT_EQ(under, 1);
}

TEST_F(BannerTest, BannersHideUnderAFullScreenAdAndComeBack) {
    auto banner = First().CreateBanner("unit-b", AdSizes::Banner, AdPosition::Bottom);
    banner->LoadAd({});
    auto ad = First().CreateInterstitial("unit-i");
    ad->LoadAd({});
    // One wait serves both loads, as they were started together.
    Seconds(1.05f);
    ad->Show();
    EXPECT_FALSE(Shown("AdOverlay/Banner1"));
    Seconds(2.0f);
    ASSERT_TRUE(Click("AdOverlay/Interstitial/Close"));
    // The banner returns without a second LoadAd, so it was hidden and not destroyed.
    EXPECT_TRUE(Shown("AdOverlay/Banner1"));
}

TEST_F(BannerTest, ANativeAdHasAnIconDrawnInCodeAHeadlineAndCountsImpressions) {
    auto loader = First().CreateNativeLoader("unit-n");
    std::shared_ptr<UnifiedNativeAd> native;
    loader->OnUnifiedNativeAdLoaded.Subscribe([&](std::shared_ptr<UnifiedNativeAd> ad) { native = std::move(ad); });
    loader->LoadAd({});
    Seconds(1.05f);
    ASSERT_NE(native, nullptr);
    const HouseAd& house = static_cast<LocalNativeAd&>(*native).Ad();
    EXPECT_EQ(native->GetHeadlineText(), house.titleEnglish);
    // The headline is looked up at each call, so an ad that is already loaded follows a change of
    // language.
    arabic = true;
    EXPECT_EQ(native->GetHeadlineText(), house.titleArabic);

    std::shared_ptr<Texture> icon = native->GetIconTexture();
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->Width(), icon->Height());
    const int size = icon->Width();
    // Pixels are stored row by row with four bytes each, alpha last at index 3. The cast to size_t
    // keeps the offset from being computed in int.
    auto pixel = [&](int x, int y) { return &icon->Pixels()[(static_cast<std::size_t>(y) * size + x) * 4]; };
    EXPECT_EQ(pixel(0, 0)[3], 0) << "rounded corners are see-through";
    // Colours are floats from 0 to 1 and the pixels are bytes, hence the factor of 255. The margin
    // of 40 per channel allows for shading.
    auto near = [](const std::uint8_t* p, const Color& c) {
        return std::abs(p[0] - c.r * 255) < 40 && std::abs(p[1] - c.g * 255) < 40 && std::abs(p[2] - c.b * 255) < 40;
    };
    int accent = 0, background = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Skips the see-through corners and the blended edges, whose colours are mixtures that
            // could count for either side.
            if (pixel(x, y)[3] < 250) continue;
            accent += near(pixel(x, y), house.accent);
            background += near(pixel(x, y), house.background);
        }
    // The limits are shares of the area, so they hold for any icon size: a 128-pixel icon has
    // 16384 pixels and needs more than 409 in the accent colour and more than 4096 in the
    // background colour.
    EXPECT_GT(accent, size * size / 40) << "the accent shape";
    EXPECT_GT(background, size * size / 4) << "the tile";

    GameObject& slot = E().CreateObject("NativeSlot");
    EXPECT_TRUE(native->RegisterIconImageGameObject(slot));
    // Registering the same object again counts again: impressions follow the calls, not the
    // distinct objects.
    EXPECT_TRUE(native->RegisterIconImageGameObject(slot));
    EXPECT_EQ(static_cast<LocalNativeAd&>(*native).Impressions(), 2);
}

TEST_F(BannerTest, TheNoticeShowsForThreeRealSecondsAndTakesNoPresses) {
    GameObject& game = WidgetKit::MakeCanvas(E().Scenes().TargetScene(), "Game", 5);
    int pressed = 0;
    WidgetKit::MakeButton(game, "Below", "Below", WidgetPlace::At({0, -390}, {300, 80})).AddListener([&] { ++pressed; });
    E().GetTime().SetTimeScale(0.0f); // real time, so also while the game is paused
    ASSERT_TRUE(LocalAdNetworks::ShowNotice(E(), "No video available", "لا يوجد فيديو متاح"));
    EXPECT_TRUE(Shown("AdOverlay/Notice"));
    EXPECT_EQ(TextAt("AdOverlay/Notice/Text"), "No video available");
    EXPECT_TRUE(Click("Game/Below")) << "the notice lets presses through";
    EXPECT_EQ(pressed, 1);
    // The samples at 2.9 s and 3.1 s bracket the three seconds. With the time scale at 0, a notice
    // running on game time would still be up at the second one.
    Seconds(2.9f);
    EXPECT_TRUE(E().GetServices().Get<AdNotice>()->IsShowing());
    Seconds(0.2f);
    EXPECT_FALSE(Shown("AdOverlay/Notice"));
}

TEST(AdNoticeWithoutNetworks, IsRefusedQuietly) {
    TestEngine run;
    // An engine with no ad networks installed has nothing to show the notice on, so the call
    // answers false and callers can go on without a check of their own.
    EXPECT_FALSE(LocalAdNetworks::ShowNotice(run.Get(), "No video", "لا فيديو"));
}

} // namespace
} // namespace vornask::test

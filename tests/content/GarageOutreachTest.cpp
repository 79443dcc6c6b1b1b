// The garage's outward pieces as built: the leaderboard button opening each track's best,
// the share button paying through the real share sheet, the native ad slot, the photo
// button, and the cross-promotion pop-up (shown after the first language choice, its
// house tiles opening their games, a publisher's tile appearing with its image, the
// main menu's button bringing it back), every text of them in both languages.
#include <gtest/gtest.h>

#include "content/SceneCatalog.h"
#include "content/flow/PersistentObjects.h"
#include "content/garage/ArabicCounterpart.h"
#include "flow/FlowFixture.h"
#include "flow/PlayerInventory.h"
#include "garage/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/render/Texture.h"
#include "platform/services/Clipboard.h"
#include "platform/services/LinkOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/text/ArabicText.h"
#include "rewards/AdCalls.h"
#include "rewards/CustomOpenLink.h"
#include "rewards/NativeAd.h"
#include "rewards/ShareManager.h"
#include "rewards/cpManager.h"
#include "settings/LanguageManager.h"

namespace vornask::test {
namespace {

// Gives the tests a loaded Garage scene that has run one frame, with the language question still
// unanswered. The tests act by clicking object paths, then read the outcome from components, the
// player's profile and the engine's services. Those about the garage itself go through ToTheGarage
// first. Those about the pop-up click English themselves, because that click is what raises it,
// and the showing counter starts to matter from there.
class GarageOutreachTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        PersistentObjects::Create(E());
        // The scene is loaded by name just below, so the catalogue has to be registered before
        // LoadNow.
        SceneCatalog::RegisterAll(E().Scenes());
        run->LoadNow("Garage");
        run->Step();
    }
    // The first start's language choice, then into the garage past the pop-up.
    void ToTheGarage() {
        // The order follows the screens: the language choice raises the pop-up, closing it leaves
        // the main menu, and Play leads on into the garage.
        Click("CanvasMainmenu/LanguagePopup/English");
        Click("CrossPromotion/Popup/Card/Close");
        Click("CanvasMainmenu/MainMenu/Column/Play");
    }
    // The object at the path must carry a Text, as the component is used without a check.
    std::string TextAt(const std::string& path) { return At(path).GetComponent<Text>()->text; }
    PlayerInventory& Profile() { return *PlayerInventory::Instance(); }
};

TEST_F(GarageOutreachTest, TheLeaderboardButtonShowsEachTracksBest) {
    ToTheGarage();
    // The best is stored after the garage has loaded but before the leaderboard opens, so a row
    // filled once at load time would fail here.
    Profile().UpdateTrackBest("MainGameScene", 4321);
    EXPECT_FALSE(Active("GarageCanvas/Leaderboard"));
    Click("GarageCanvas/BaseUI/FoldOut/LeaderboardButton");
    ASSERT_TRUE(Active("GarageCanvas/Leaderboard"));
    EXPECT_EQ(TextAt("GarageCanvas/Leaderboard/Card/RowMainGameScene/Best"), "4321");
    // A track with no recorded best shows a dash, not a zero.
    EXPECT_EQ(TextAt("GarageCanvas/Leaderboard/Card/RowMainGameSceneCity/Best"), "—");
    EXPECT_EQ(TextAt("GarageCanvas/Leaderboard/Card/RowMainGameSceneCityBig/Best"), "—");
    EXPECT_EQ(TextAt("GarageCanvas/Leaderboard/Card/RowMainGameScene/Track"), "Drift Park");
    Click("GarageCanvas/Leaderboard/Card/Close");
    EXPECT_FALSE(Active("GarageCanvas/Leaderboard"));
}

TEST_F(GarageOutreachTest, TheShareButtonCopiesTheStoreLinkAndPaysOnce) {
    ToTheGarage();
    // Reading the cash first makes the test about the gain of 500, whatever the profile started
    // with.
    const std::int32_t before = Profile().GetCash();
    Click("GarageCanvas/BaseUI/FoldOut/ShareButton");
    // The expected text comes from ShareText itself, so this checks that the store link reached
    // the clipboard through it, not how the message is worded.
    EXPECT_EQ(E().GetServices().Get<Clipboard>()->GetText(),
              ShareManager::ShareText(false, "https://play.google.com/store/apps/details?id=games.vornask.drift"));
    EXPECT_TRUE(Active("Toast/Pill"));
    // The cash is compared after 5.5 simulated seconds, which leaves time for the payment to land.
    // Since the sum must match exactly, a second payment within that time would fail too.
    run->StepSeconds(5.5f);
    EXPECT_EQ(Profile().GetCash(), before + 500);
    EXPECT_EQ(TextAt("GarageCanvas/BaseUI/TopBar/CashPanel/CurrentCashText"), std::to_string(before + 500));
}

TEST_F(GarageOutreachTest, TheNativeAdSlotIsTheControllersIconObject) {
    ToTheGarage(); // the slot asks for its ad when the garage first shows
    GameObject& slot = At("GarageCanvas/BaseUI/TopBar/NativeAd");
    ASSERT_NE(slot.GetComponent<RawImage>(), nullptr);
    NativeAd* native = slot.GetComponent<NativeAd>();
    ASSERT_NE(native, nullptr);
    // This compares addresses, so the component must point at the very object under the slot and
    // not at another of the same name.
    EXPECT_EQ(native->AdsText.Get(), &At("GarageCanvas/BaseUI/TopBar/NativeAd/AdsText"));
    EXPECT_FALSE(At("GarageCanvas/BaseUI/TopBar/NativeAd/AdsText").ActiveSelf()); // until an ad arrives
    ASSERT_NE(AdCalls::instance->Get(), nullptr);
    // The ad controller's image and the slot with the NativeAd component must be one object, or
    // the two would be working on different places on the screen.
    EXPECT_EQ(AdCalls::instance->Get()->RawImg.Get(), &slot);
}

TEST_F(GarageOutreachTest, ThePopUpFollowsTheFirstChoiceAndIsTheAdControllersWindow) {
    EXPECT_FALSE(Active("CrossPromotion/Popup"));
    Click("CanvasMainmenu/LanguagePopup/English");
    EXPECT_TRUE(Active("CrossPromotion/Popup"));
    // The automatic showing counts as one; the reopening further down must leave this number
    // alone.
    EXPECT_EQ(Profile().GetIncPromoCount(), 1);
    EXPECT_EQ(AdCalls::instance->Get()->CrossAdsParent.Get(), &At("CrossPromotion/Popup"));
    Click("CrossPromotion/Popup/Card/Close");
    EXPECT_FALSE(Active("CrossPromotion/Popup"));
    // The main menu's button brings it back, without counting a showing.
    Click("CanvasMainmenu/MainMenu/Column/OurGames");
    EXPECT_TRUE(Active("CrossPromotion/Popup"));
    EXPECT_EQ(Profile().GetIncPromoCount(), 1);
}

TEST_F(GarageOutreachTest, AHouseTileOpensItsGameAndEndsThePopUps) {
    Click("CanvasMainmenu/LanguagePopup/English");
    GameObject& tile = At("CrossPromotion/Popup/Card/Tiles/House1");
    // The link is copied before the click, so the later comparison does not depend on what the
    // click does to the tile.
    const std::string link = tile.GetComponent<CustomOpenLink>()->AndroidLink;
    EXPECT_TRUE(LinkOpener::IsWebLink(link));
    Click("CrossPromotion/Popup/Card/Tiles/House1");
    EXPECT_EQ(E().GetServices().Get<LinkOpener>()->LastOpened(), link);
    EXPECT_FALSE(Active("CrossPromotion/Popup"));
    // The 1 is the pop-up's own showing after the language choice; opening a game adds
    // kCounterStep on top of it.
    EXPECT_EQ(Profile().GetIncPromoCount(), 1 + CustomOpenLink::kCounterStep);
    EXPECT_TRUE(Active("CrossPromotion/Opening"));
    // Nothing is clicked here: the opening notice has to go away by itself within 1.2 simulated
    // seconds.
    run->StepSeconds(1.2f);
    EXPECT_FALSE(Active("CrossPromotion/Opening"));
}

TEST_F(GarageOutreachTest, APublishersTileShowsOnceItsImageHasArrived) {
    cpManager* switches = cpManager::instance->Get();
    ASSERT_NE(switches, nullptr);
    // Entry 0 is written to below, so an empty list has to stop the test here.
    ASSERT_FALSE(switches->_links.empty());
    Click("CanvasMainmenu/LanguagePopup/English");
    // The card's width is taken while the publisher's tile is still hidden, to compare with the
    // width once it shows.
    const float narrow = At("CrossPromotion/Popup/Card").GetComponent<RectTransform>()->sizeDelta.x;
    EXPECT_FALSE(At("CrossPromotion/Popup/Card/Tiles/Remote1").ActiveSelf());

    auto image = Texture::Solid({0.2f, 0.6f, 0.9f, 1.0f});
    // Setting the texture on the link takes the place of a finished download; the frame that
    // follows lets the pop-up notice it.
    switches->_links[0].CpTexture = image;
    run->Step();
    GameObject& tile = At("CrossPromotion/Popup/Card/Tiles/Remote1");
    ASSERT_TRUE(tile.ActiveSelf());
    EXPECT_EQ(tile.FindChild("Icon")->GetComponent<RawImage>()->texture, image);
    EXPECT_GT(At("CrossPromotion/Popup/Card").GetComponent<RectTransform>()->sizeDelta.x, narrow);
    // The row stays centred: its first and last tiles sit evenly about the middle.
    const float first = At("CrossPromotion/Popup/Card/Tiles/House1").GetComponent<RectTransform>()->anchoredPosition.x;
    const float last = tile.GetComponent<RectTransform>()->anchoredPosition.x;
    // Positions count from the middle of the row, so the two ends must mirror each other: a first
    // tile at -150 needs the last one at 150.
    EXPECT_FLOAT_EQ(first, -last);
}

TEST_F(GarageOutreachTest, EveryNewWordHasItsArabicTwin) {
    const std::vector<std::string> roots = {"CrossPromotion", "GarageCanvas/Leaderboard", "GarageCanvas/BaseUI/TopBar/NativeAd",
                                            "GarageCanvas/BaseUI/TopBar/PhotoButton", "CanvasMainmenu/MainMenu/Column/OurGames"};
    const auto& english = LanguageManager::Instance()->EnglishTexts;
    int pairs = 0;
    // Passing true includes inactive objects, which matters because these panels are hidden when
    // the test runs.
    for (const std::string& root : roots)
        for (Text* text : At(root).GetComponentsInChildren<Text>(true)) {
            GameObject& object = text->GetGameObject();
            if (object.GetComponent<ArabicText>()) continue; // a twin itself
            // Blank texts, dashes and numbers read the same in both languages. The empty check has
            // to come before text[0] is looked at, and the cast is needed because std::isdigit is
            // undefined for negative values, which the bytes of non-ASCII characters can be.
            if (text->text.empty() || text->text == "—" || std::isdigit(static_cast<unsigned char>(text->text[0]))) continue;
            EXPECT_NE(object.GetComponent<ArabicCounterpart>(), nullptr) << object.Path();
            // Having a twin is not enough: the English object must also be in the language
            // manager's list.
            EXPECT_NE(std::find(english.begin(), english.end(), Ref<GameObject>(object)), english.end()) << object.Path();
            ++pairs;
        }
    // The lower bound keeps the test from passing when the loop finds few texts or none.
    EXPECT_GE(pairs, 12);
}

} // namespace
} // namespace vornask::test

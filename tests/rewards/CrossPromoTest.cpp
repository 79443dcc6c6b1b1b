// The cross-promotion pop-up over launches: shown after the first language choice and at
// the next start, not at the third; the limit set in the scene; a promotion link that
// stops it for good; a later change of language that does not count as a first choice.
#include <gtest/gtest.h>

#include "flow/FlowFixture.h"
#include "flow/PlayerInventory.h"
#include "platform/core/Engine.h"
#include "platform/services/LinkOpener.h"
#include "rewards/CrossPromoManager.h"
#include "rewards/CustomOpenLink.h"
#include "settings/LanguageManager.h"

namespace vornask::test {
namespace {

class CrossPromoTest : public FlowFixture {
protected:
    // One start of the menu scene: the profile, the language manager, the pop-up.
    void Launch(std::int32_t limit = 2) {
        profile = &E().CreateObject("PlayerInventory").AddComponent<PlayerInventory>();
        GameObject& menu = E().CreateObject("Menu");
        language = &menu.AddComponent<LanguageManager>();
        language->LanguagePopup = &menu.CreateChild("LanguagePopup");
        language->MainMenuObject = &menu.CreateChild("MainMenu");
        GameObject& promotion = E().CreateObject("CrossPromotion");
        manager = &promotion.AddComponent<CrossPromoManager>();
        manager->PromoDisplayCount = limit;
        popup = &promotion.CreateChild("Popup");
        popup->SetActive(false);
        manager->CrossPromoPopup = popup;
        GameObject& link = promotion.CreateChild("Link");
        button = &link.AddComponent<CustomOpenLink>();
        button->AndroidLink = "https://example.org/vornask/harbour-run";
        run->Step();
    }
    void Relaunch(std::int32_t limit = 2) {
        Restart();
        Launch(limit);
    }
    bool Shown() { return popup->ActiveSelf(); }
    std::int32_t Counter() { return profile->GetIncPromoCount(); }

    PlayerInventory* profile = nullptr;
    LanguageManager* language = nullptr;
    CrossPromoManager* manager = nullptr;
    GameObject* popup = nullptr;
    CustomOpenLink* button = nullptr;
};

TEST_F(CrossPromoTest, ShowsOnTheFirstTwoStartsAfterTheLanguageChoiceNotTheThird) {
    Launch();
    EXPECT_FALSE(Shown()); // the language is asked first
    EXPECT_EQ(Counter(), 0);
    language->PickLanguageButton(1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Counter(), 1);

    Relaunch();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Counter(), 2);

    Relaunch();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Counter(), 2);
}

TEST_F(CrossPromoTest, ChangingTheLanguageLaterIsNoNewCheck) {
    Launch();
    language->PickLanguageButton(1);
    popup->SetActive(false);
    language->PickLanguageButton(0); // from the settings screen
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Counter(), 1);
}

TEST_F(CrossPromoTest, TheLinkButtonOpensThePageAndStopsThePopUpForGood) {
    Launch();
    language->PickLanguageButton(1);
    button->ButtonPress();
    EXPECT_EQ(E().GetServices().Get<LinkOpener>()->LastOpened(), "https://example.org/vornask/harbour-run");
    EXPECT_EQ(Counter(), 1 + CustomOpenLink::kCounterStep);
    for (int start = 0; start < 3; ++start) {
        Relaunch();
        EXPECT_FALSE(Shown()) << "start " << start + 2;
    }
}

TEST_F(CrossPromoTest, TheSceneMaySetAnotherLimit) {
    Launch(3);
    language->PickLanguageButton(1);
    Relaunch(3);
    EXPECT_TRUE(Shown());
    Relaunch(3);
    EXPECT_TRUE(Shown());
    Relaunch(3);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Counter(), 3);
}

TEST_F(CrossPromoTest, ASecondManagerGoesAndTheFirstStaysTheInstance) {
    Launch();
    GameObject& second = E().CreateObject("Second");
    second.AddComponent<CrossPromoManager>();
    run->Step();
    EXPECT_EQ(CrossPromoManager::Instance(), manager);
    EXPECT_EQ(E().Find("Second"), nullptr);
}

} // namespace
} // namespace vornask::test

// The small outward components: the remote promotion button (its entry, its event, what
// it refuses), the promotion panel button, the overlay that hides itself, and the
// platform leaderboard holder that switches itself off.
#include <gtest/gtest.h>

#include "flow/FlowFixture.h"
#include "platform/core/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/services/LinkOpener.h"
#include "rewards/CrossPromotion.h"
#include "rewards/DisableAdUi.h"
#include "rewards/GamecenterManager.h"
#include "rewards/LoadCp.h"
#include "rewards/cpManager.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

// Presses or shows small components and reads the outcome from outside: the last link opened, the
// analytics counts and the active state of objects. SetUp installs an analytics service that the
// test also holds, so events can be counted after the press. Switches supplies the entries that a
// remote button picks from by its CpID, and a test that expects a link calls it before OpenLink.
class PromotionComponentsTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        analytics = std::make_shared<Analytics>(AnalyticsSettings{});
        E().GetServices().Set<Analytics>(analytics);
    }
    // An entry's place in the list is the number a button names in CpID, so the order of the links
    // matters. The list is taken by value because each string is moved into its entry.
    cpManager& Switches(std::vector<std::string> links) {
        cpManager& switches = E().CreateObject("cpManager").AddComponent<cpManager>();
        for (std::string& link : links) switches._links.push_back({"entry", "", "", std::move(link), nullptr});
        return switches;
    }
    LinkOpener& Links() { return *E().GetServices().Get<LinkOpener>(); }

    std::shared_ptr<Analytics> analytics;
};

TEST_F(PromotionComponentsTest, ARemoteButtonOpensItsEntrysLinkAndReportsIt) {
    Switches({"https://example.org/one", "https://example.org/two"});
    LoadCp& button = E().CreateObject("Tile").AddComponent<LoadCp>();
    // CpID counts from zero, so 1 is the second link.
    button.CpID = 1;
    button.OpenLink();
    EXPECT_EQ(Links().LastOpened(), "https://example.org/two");
    // The event is named by the link itself, and one press must count it once.
    EXPECT_EQ(analytics->Count("https://example.org/two"), 1);
}

struct RefusedEntry {
    std::string name;
    // False leaves the scene without a cpManager, so the button has no list to look in.
    bool withSwitches;
    std::int32_t id;
};

class RemoteButtonOpensNothing : public PromotionComponentsTest, public ::testing::WithParamInterface<RefusedEntry> {};

TEST_P(RemoteButtonOpensNothing, ForAnEntryThatIsNotThere) {
    if (GetParam().withSwitches) Switches({"https://example.org/one"});
    LoadCp& button = E().CreateObject("Tile").AddComponent<LoadCp>();
    button.CpID = GetParam().id;
    button.OpenLink();
    EXPECT_EQ(Links().LastOpened(), "");
    EXPECT_EQ(analytics->Count("https://example.org/one"), 0);
}

// With one entry the valid id is 0, so 1 and -1 sit just outside either end. NoSwitches uses 0, an
// id that would be valid, so the refusal there can come only from the absent cpManager.
INSTANTIATE_TEST_SUITE_P(Cases, RemoteButtonOpensNothing,
                         ::testing::Values(RefusedEntry{"PastTheEnd", true, 1}, RefusedEntry{"Negative", true, -1},
                                           RefusedEntry{"NoSwitches", false, 0}),
                         CaseName{});

TEST_F(PromotionComponentsTest, ThePanelButtonShowsTheFirstPanelOnly) {
    GameObject& first = E().CreateObject("First");
    GameObject& second = E().CreateObject("Second");
    first.SetActive(false);
    second.SetActive(false);
    CrossPromotion& button = E().CreateObject("Button").AddComponent<CrossPromotion>();
    button.CallCrossPromoAd(); // no panels yet: nothing happens
    button.AdsArray = {&first, &second};
    button.CallCrossPromoAd();
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_FALSE(second.ActiveSelf());
}

TEST_F(PromotionComponentsTest, TheOverlayHidesItselfAfterEachShowing) {
    GameObject& overlay = E().CreateObject("Overlay");
    overlay.AddComponent<DisableAdUi>();
    // The second round proves that the timer starts afresh with each activation and is not used up
    // by the first.
    for (int showing = 0; showing < 2; ++showing) {
        overlay.SetActive(true);
        // Stops 0.1 s short of the limit, and the next 0.2 s ends 0.1 s past it, which leaves room
        // for whole frames on both sides.
        run->StepSeconds(DisableAdUi::kSeconds - 0.1f);
        EXPECT_TRUE(overlay.ActiveSelf()) << showing;
        run->StepSeconds(0.2f);
        EXPECT_FALSE(overlay.ActiveSelf()) << showing;
    }
}

TEST_F(PromotionComponentsTest, TheLeaderboardHolderSwitchesItselfOffAndStaysTheOne) {
    GameObject& holder = E().CreateObject("GamecenterManager");
    GamecenterManager& first = holder.AddComponent<GamecenterManager>();
    // Checked before any frame has run: adding the component is enough to switch its object off,
    // and Instance must still answer while the object is inactive.
    EXPECT_FALSE(holder.ActiveSelf());
    EXPECT_EQ(GamecenterManager::Instance(), &first);
    GameObject& later = E().CreateObject("Later");
    later.AddComponent<GamecenterManager>();
    run->Step();
    EXPECT_EQ(GamecenterManager::Instance(), &first);
    EXPECT_EQ(E().FindByPath("Later"), nullptr);
}

} // namespace
} // namespace vornask::test

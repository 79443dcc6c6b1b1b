/*
 * Tests the garage screen, where the player browses, buys and test-drives cars. The garage reads
 * the stored profile and preferences as it starts, so a test that needs a certain car, balance or
 * language stores it first, then calls Build and Step. After that it calls the garage's own button
 * handlers and checks the labels, the visible objects and what was written back to the stores. The
 * parameterised groups cover switching, ownership status, purchases and the option label. In the
 * default list the second car costs 500 and the third costs 1000 or three videos.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "GarageFixture.h"
#include "flow/LoadScene.h"
#include "flow/PlayerInventory.h"
#include "flow/SharedObject.h"
#include "garage/CarAttributes.h"
#include "garage/UIManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/VehicleController.h"
#include "rewards/AdCalls.h"
#include "settings/LanguageManager.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

// ExpectOwned and ExpectLocked check the whole set of widgets that depends on ownership, so a test
// cannot pass with only half of the screen updated.
class CarSelectionTest : public GarageFixture {
protected:
    PrefStore& Plain() { return *E().GetServices().Get<PrefStore>(); }
    bool LockShown() { return At("Garage/LockImage").GetComponent<Image>()->IsEnabled(); }
    // The four cash labels, in order.
    std::vector<std::string> CashLabels() {
        return {TextOf("CurrentCashText"), TextOf("MyCash"), TextOf("StoreCash"), TextOf("RewardPanelCashText")};
    }
    // An owned car shows a price of 0, whatever its real price is.
    void ExpectOwned() {
        EXPECT_EQ(TextOf("CoinsPriceText"), "0");
        EXPECT_FALSE(Shown("testbutton"));
        EXPECT_FALSE(Shown("PurchaseOptionsHolder"));
        EXPECT_TRUE(Shown("PlayButton"));
        EXPECT_FALSE(LockShown());
        EXPECT_TRUE(Shown("Owned1"));
        EXPECT_TRUE(Shown("Owned2"));
    }
    // The opposite of ExpectOwned for every widget, with the real price on the label. The video
    // button is left out because it also depends on how the car may be bought.
    void ExpectLocked(int price) {
        EXPECT_EQ(TextOf("CoinsPriceText"), std::to_string(price));
        EXPECT_TRUE(Shown("testbutton"));
        EXPECT_TRUE(Shown("PurchaseOptionsHolder"));
        EXPECT_FALSE(Shown("PlayButton"));
        EXPECT_TRUE(LockShown());
        EXPECT_FALSE(Shown("Owned1"));
        EXPECT_FALSE(Shown("Owned2"));
    }
};

using Cash = std::vector<std::string>;

// Nothing is stored beforehand, so this covers the defaults: the first car, which is unlocked, and
// the starting 20 in cash. It also covers what the first start itself writes to the plain store.
TEST_F(CarSelectionTest, FreshStartShowsTheFirstCarOwnedWithTheStartingCash) {
    Build();
    Step();
    EXPECT_EQ(CarName(), "Car_0(Clone)");
    ExpectOwned();
    EXPECT_EQ(CashLabels(), (Cash{"20", "20", "20", "20"}));
    EXPECT_EQ(Record().CarIndex, 0);
    EXPECT_EQ(Profile().CurrentHealthPoints, 10);
    EXPECT_EQ(Plain().GetInt("firsttime"), 1);
    EXPECT_EQ(Plain().GetInt("sound"), 1);
    // "sound" was read before that first start wrote it: the first start runs silent.
    EXPECT_FLOAT_EQ(*AudioListener::volume, 0.0f);
    // The first car stands on the stand: sounds off, controller on, not kinematic.
    EXPECT_FALSE(Active("Car_0(Clone)/All Audio Sources"));
    // Enabled and controllable are separate states: the controller runs, but canControl is off.
    EXPECT_TRUE(Car().GetComponent<VehicleController>()->IsEnabled());
    EXPECT_FALSE(Car().GetComponent<VehicleController>()->canControl); // menu keys do not drive it
    EXPECT_FALSE(Car().GetComponent<Rigidbody>()->isKinematic);
    // Spawned at the stand's pose, not under it.
    EXPECT_EQ(Car().Parent(), nullptr);
    EXPECT_NEAR(Car().GetTransform().Position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(Car().GetTransform().Position().z, 4.0f, 1e-4f);
    EXPECT_NEAR(Car().GetTransform().EulerAngles().y, 90.0f, 1e-3f);
}

// With both entries present before Build, the stored sound value of 1 is what the start reads, so
// the volume is 1 and not the silent 0 of a first start.
TEST_F(CarSelectionTest, LaterStartsKeepTheVolume) {
    Plain().SetInt("sound", 1);
    Plain().SetInt("firsttime", 1);
    Build();
    Step();
    EXPECT_FLOAT_EQ(*AudioListener::volume, 1.0f);
    EXPECT_TRUE(Shown("CanvasMainmenu"));
}

TEST_F(CarSelectionTest, BackFromADriveOpensStraightOnTheGarage) {
    Plain().SetInt("goTogarage", 1);
    Build();
    Step();
    EXPECT_FALSE(Shown("CanvasMainmenu"));
}

// One switch: the starting index, the direction, and the index expected afterwards in a list of
// three cars.
struct SwitchCase {
    std::string name;
    int from;
    bool right;
    int to;
};
// Gives GoogleTest a readable name for the case in its messages; without it the struct would be
// printed as raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

class SwitchTest : public CarSelectionTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, StepsThroughTheListAndWraps) {
    const SwitchCase& c = GetParam();
    // Stored before Build because the garage picks its opening car from this value.
    Profile().SetLastSelectedCar(c.from);
    Build();
    Step();
    ASSERT_EQ(CarName(), "Car_" + std::to_string(c.from) + "(Clone)");
    if (c.right) Garage().SwitchRightSelection();
    else Garage().SwitchLeftSelection();
    EXPECT_EQ(CarName(), "Car_" + std::to_string(c.to) + "(Clone)");
    // The new index has to reach four places together: the car on the stand, the garage's own
    // index, the stored profile and the shared record.
    EXPECT_EQ(Garage().CurrentIndex, c.to);
    EXPECT_EQ(Profile().GetLastSelectedCar(), c.to);
    EXPECT_EQ(Record().CarIndex, c.to);
    // The replaced car is counted only after a step, when its removal has taken effect.
    Step();
    EXPECT_EQ(E().FindObjectsOfType<CarAttributes>().size(), 1u); // the old car is gone
}

// The two wrapping cases are right from index 2, which gives 0, and left from index 0, which gives
// 2.
INSTANTIATE_TEST_SUITE_P(Cars, SwitchTest,
                         ::testing::Values(SwitchCase{"RightFromFirst", 0, true, 1},
                                           SwitchCase{"RightFromLast", 2, true, 0},
                                           SwitchCase{"LeftFromFirst", 0, false, 2},
                                           SwitchCase{"LeftFromMiddle", 1, false, 0}),
                         CaseName{});

// Unlike the first car, a car brought in by switching has its controller off and its audio object
// left active. Two delayed calls follow: one hides the flasher and one makes the body kinematic.
// Neither has run after 0.2 seconds and both have by 0.35, which leaves the car a short time to
// settle on the stand.
TEST_F(CarSelectionTest, ASwitchedInCarFlashesAndIsParked) {
    Build();
    Step();
    Garage().SwitchRightSelection();
    EXPECT_TRUE(Shown("SwitchFlasher"));
    EXPECT_FALSE(Car().GetComponent<VehicleController>()->IsEnabled());
    EXPECT_TRUE(Active("Car_1(Clone)/All Audio Sources"));
    EXPECT_TRUE(E().Invokes().IsPending(Garage(), "stopcar"));
    EXPECT_TRUE(E().Invokes().IsPending(Garage(), "SwitchFlasherReturn"));
    StepSeconds(0.2f);
    EXPECT_TRUE(Shown("SwitchFlasher"));
    EXPECT_FALSE(Car().GetComponent<Rigidbody>()->isKinematic);
    StepSeconds(0.15f);
    EXPECT_FALSE(Shown("SwitchFlasher"));
    EXPECT_TRUE(Car().GetComponent<Rigidbody>()->isKinematic);
}

// A car's setup and stored ownership, with the state the garage must derive from them.
struct StatusCase {
    std::string name;
    CarSetup setup;
    bool bought;      // an ownership entry exists for the copy name
    bool owned;
    bool videoButton; // shown (checked for locked cars only)
};
void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class StatusTest : public CarSelectionTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusTest, DecidesWhatTheGarageShows) {
    const StatusCase& c = GetParam();
    // Replaces the default list with this single car, which has to happen before Build creates the
    // garage from it.
    cars = {c.setup};
    // This call stores the name as given, so the copy name is passed to match what the garage
    // looks up.
    if (c.bought) Profile().BuyCarwith_coin("Car_0(Clone)");
    Build();
    Step();
    if (c.owned) {
        ExpectOwned();
    } else {
        ExpectLocked(c.setup.price);
        EXPECT_EQ(Shown("VideoButton"), c.videoButton);
    }
}

// A car is owned if it is unlocked by default or has an ownership entry; the first two rows cover
// one reason each. A locked car normally offers videos, but one marked for share purchase does
// not.
INSTANTIATE_TEST_SUITE_P(
    Cars, StatusTest,
    ::testing::Values(StatusCase{"UnlockedByDefault", CarSetup{700, 10, 200.0f, true}, false, true, true},
                      StatusCase{"Bought", CarSetup{700}, true, true, true},
                      StatusCase{"LockedWithVideos", CarSetup{700}, false, false, true},
                      StatusCase{"LockedSharePurchase", CarSetup{700, 10, 200.0f, false, true}, false, false, false}),
    CaseName{});

// The second car is locked, so the purchase options and their label are showing. Language 1
// selects the English label as the garage starts, without a separate call to CheckOrText.
TEST_F(CarSelectionTest, ALockedCarShowsTheOptionLabelOfTheLanguage) {
    Profile().SetLanguage(1);
    Profile().SetLastSelectedCar(1);
    Build();
    Step();
    EXPECT_TRUE(Shown("OrTextEnglish"));
    EXPECT_FALSE(Shown("OrTextArabic"));
}

// The balance before the attempt, whether the car of price 500 is bought, and the balance left.
struct PurchaseCase {
    std::string name;
    int cash;
    bool bought;
    int cashAfter;
};
void PrintTo(const PurchaseCase& c, std::ostream* out) { *out << c.name; }

class PurchaseTest : public CarSelectionTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseTest, BuysWithCashOnlyWhenItSuffices) {
    const PurchaseCase& c = GetParam();
    // AddFreeCoin sets the balance to exactly 20000, so the next line can reach any target: for
    // 500 it adds -19500. Starting from a fixed amount keeps the test independent of the starting
    // cash.
    Profile().AddFreeCoin();
    Profile().UpdateCash(c.cash - 20000);
    Profile().SetLastSelectedCar(1); // price 500
    Build();
    Step();
    // A purchase must update the stored balance, the ownership entry and the labels in one call,
    // as no step is taken before the checks.
    Garage().PurchaseWithCoins();
    EXPECT_EQ(Profile().GetCash(), c.cashAfter);
    EXPECT_EQ(Profile().IsCarBought("Car_1(Clone)"), c.bought);
    const std::string shown = std::to_string(c.cashAfter);
    EXPECT_EQ(CashLabels(), (Cash{shown, shown, shown, shown}));
    if (c.bought) {
        ExpectOwned();
        EXPECT_FALSE(Shown("NotEnoughCashPopup"));
    } else {
        // A refused purchase takes nothing: the 499 stays and the car remains locked.
        ExpectLocked(500);
        EXPECT_TRUE(Shown("NotEnoughCashPopup"));
        StepSeconds(1.9f);
        EXPECT_TRUE(Shown("NotEnoughCashPopup"));
        StepSeconds(0.2f);
        EXPECT_FALSE(Shown("NotEnoughCashPopup")); // 2 s after it showed
    }
}

// The cases sit around the price: 500 is just enough and leaves 0, while 499 is one short.
INSTANTIATE_TEST_SUITE_P(Cash, PurchaseTest,
                         ::testing::Values(PurchaseCase{"ExactPriceLeavesZero", 500, true, 0},
                                           PurchaseCase{"MoreThanThePrice", 800, true, 300},
                                           PurchaseCase{"OneShort", 499, false, 499}),
                         CaseName{});

// The starting 20 cannot pay for the car of price 1000, so each attempt shows the popup. The
// second showing comes about 3.1 seconds after the first and must get a full two seconds of its
// own, which fails if the delay is started just once or counted from the first showing.
TEST_F(CarSelectionTest, TheTooLittleCashPopupHidesTwoSecondsAfterEachShowing) {
    Profile().SetLastSelectedCar(2);
    Build();
    Step();
    Garage().PurchaseWithCoins();
    StepSeconds(2.1f);
    ASSERT_FALSE(Shown("NotEnoughCashPopup"));
    StepSeconds(1.0f);
    Garage().PurchaseWithCoins();
    EXPECT_TRUE(Shown("NotEnoughCashPopup"));
    StepSeconds(1.9f);
    EXPECT_TRUE(Shown("NotEnoughCashPopup"));
    StepSeconds(0.2f);
    EXPECT_FALSE(Shown("NotEnoughCashPopup"));
}

// PurchaseWithVideos only requests the video and leaves the count alone; PurchaseWithVideosSuccess
// is the step that takes one off. The count goes 3, 2, 1, 0, and the car is bought when it reaches
// 0, with no cash involved.
TEST_F(CarSelectionTest, VideoStepsCountDownFromTheCarsVideoPrice) {
    Profile().SetLastSelectedCar(2);
    Build();
    Step();
    EXPECT_EQ(TextOf("VideosPriceText"), "3"); // the status check shows the car's price in videos
    Garage().PurchaseWithVideos();
    EXPECT_EQ(ads->_reward, "Car_Video"); // the step waits for the watched video
    EXPECT_EQ(TextOf("VideosPriceText"), "3");
    Garage().PurchaseWithVideosSuccess();
    EXPECT_EQ(TextOf("VideosPriceText"), "2");
    ExpectLocked(1000);
    Garage().PurchaseWithVideosSuccess();
    Garage().PurchaseWithVideosSuccess();
    EXPECT_EQ(TextOf("VideosPriceText"), "0");
    EXPECT_TRUE(Profile().IsCarBought("Car_2(Clone)"));
    ExpectOwned();
}

TEST_F(CarSelectionTest, VideoStepsCountDownAStoredCount) {
    Profile().SetLastSelectedCar(2);
    // Called for its side effect: with no count stored yet, it stores 2. The garage must then
    // continue from 2 instead of starting again at the car's own 3, so two videos are enough.
    Profile().GetRemainCarVideos("Car_2(Clone)", 2);
    Build();
    Step();
    Garage().PurchaseWithVideosSuccess();
    EXPECT_EQ(TextOf("VideosPriceText"), "1");
    ExpectLocked(1000);
    Garage().PurchaseWithVideosSuccess();
    EXPECT_EQ(TextOf("VideosPriceText"), "0");
    ExpectOwned();
}

// BuyCar stores the entry under the copy name, which is the name the garage looks up for the car
// on the stand. The reward arrives while another car is showing, so it becomes visible when the
// switch checks the new car's status.
TEST_F(CarSelectionTest, ACarRewardedByTemplateNameShowsAsOwned) {
    Build();
    Step();
    Profile().BuyCar("Car_1");
    Garage().SwitchRightSelection();
    ExpectOwned();
}

// Going left from the first car wraps to index 2. The index is stored on every switch, not on
// purchase, so a car the player does not own is still the one shown after a relaunch.
TEST_F(CarSelectionTest, TheGarageReopensOnTheLastCarShownEvenLocked) {
    Build();
    Step();
    Garage().SwitchLeftSelection();
    Relaunch();
    Step();
    EXPECT_EQ(CarName(), "Car_2(Clone)");
    ExpectLocked(1000);
    EXPECT_EQ(Record().CarIndex, 2);
}

// Index 7 does not exist in a list of three. The garage falls back to 0 and also stores it, so the
// bad value does not return at the next start.
TEST_F(CarSelectionTest, AStoredIndexOutsideTheListShowsTheFirstCar) {
    Profile().SetLastSelectedCar(7);
    Build();
    Step();
    EXPECT_EQ(CarName(), "Car_0(Clone)");
    EXPECT_EQ(Profile().GetLastSelectedCar(), 0);
}

// The argument is a change, not a new balance: 20 + 480 = 500, then 500 - 100 = 400.
TEST_F(CarSelectionTest, CashUpdatesReachEveryLabel) {
    Build();
    Step();
    Garage().UpdateCash(480);
    EXPECT_EQ(CashLabels(), (Cash{"500", "500", "500", "500"}));
    Garage().UpdateCash(-100);
    EXPECT_EQ(Profile().GetCash(), 400);
    EXPECT_EQ(TextOf("MyCash"), "400");
}

// testdrive only asks for the rewarded video, so no loading screen may appear yet. testdrive1 does
// the actual work: it marks the run as a test, names the track to load and opens the loading
// screen.
TEST_F(CarSelectionTest, TestDriveAsksForAVideoThenDrivesTheCityTrack) {
    Profile().SetLastSelectedCar(1);
    Build();
    Step();
    Garage().testdrive();
    EXPECT_EQ(ads->_reward, "Test_Drive");
    EXPECT_FALSE(Shown("LoadingScreen"));
    Garage().testdrive1();
    EXPECT_EQ(Plain().GetInt("istest"), 1);
    EXPECT_TRUE(Shown("LoadingScreen"));
    EXPECT_EQ(*LoadScene::SceneName, "MainGameSceneCityBig");
    EXPECT_EQ(Record().CarIndex, 1); // the locked car on the stand is the one driven
}

TEST_F(CarSelectionTest, TopScoreAndSettingsTogglesAreRestored) {
    Profile().UpdateScore(4321);
    // Both choices are the opposite of their defaults (0 for HD mode, 1 for slow motion), so the
    // toggles can match only if the stored values were really read.
    Profile().SetHDMode(1);
    Profile().SetSlowMo(0);
    Build();
    Step();
    EXPECT_EQ(TextOf("TopScore1"), "4321");
    EXPECT_EQ(TextOf("TopScore2"), "4321");
    EXPECT_TRUE(Garage().SettingsToggleEffects->isOn);
    EXPECT_FALSE(Garage().SlowMoToggleEffect->isOn);
    // Restoring ran no handler: the stored choices are unchanged.
    EXPECT_EQ(Profile().GetHDMode(), 1);
    EXPECT_EQ(Profile().GetSlowMo(), 0);
    EXPECT_TRUE(Active("PostProcessing"));
}

// ---------------------------------------------------------------- stat bars

TEST_F(CarSelectionTest, StatBarsFillToTheCarsShare) {
    // The expected fills are shares of a maximum: 10 / 25 = 0.4 for health and 200 / 250 = 0.8 for
    // speed.
    cars = {CarSetup{0, 10, 200.0f, true}}; // health 10 of 25, speed 200 of 250
    Build();
    Step();
    auto fill = [&](const char* name) { return At(std::string("Garage/") + name).GetComponent<Image>()->fillAmount; };
    // Just after the start the bar must still be near empty, which shows that it is animated and
    // not set at once.
    EXPECT_LT(fill("StoreSpeedFiller"), 0.1f);
    StepSeconds(1.5f);
    // Each stops on the first frame at or past its target (fills of 2 a second).
    EXPECT_GE(fill("StoreHealthFiller"), 0.4f);
    // At 2 a second and 60 frames a second a fill grows by about 0.033 per frame, so it may end
    // that far past its target but no further.
    EXPECT_LE(fill("StoreHealthFiller"), 0.4f + 2.0f / 60.0f + 1e-4f);
    EXPECT_GE(fill("StoreSpeedFiller"), 0.8f);
    EXPECT_LE(fill("StoreSpeedFiller"), 0.8f + 2.0f / 60.0f + 1e-4f);
    for (const char* frame : {"SpeedLineFiller", "HealthLineFiller", "SpeedBoxFiller", "HealthBoxFiller"})
        EXPECT_FLOAT_EQ(fill(frame), 1.0f) << frame;
}

// The boxes wait until the lines are full. At 0.25 seconds the lines are about half way and the
// boxes still at 0; at 0.75 seconds the lines are full and the boxes have started.
TEST_F(CarSelectionTest, LinesFillBeforeBoxes) {
    Build();
    Step();
    StepSeconds(0.25f); // half of the lines' 0.5 s
    auto fill = [&](const char* name) { return At(std::string("Garage/") + name).GetComponent<Image>()->fillAmount; };
    EXPECT_GT(fill("HealthLineFiller"), 0.3f);
    EXPECT_LT(fill("HealthLineFiller"), 1.0f);
    EXPECT_FLOAT_EQ(fill("HealthBoxFiller"), 0.0f);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(fill("HealthLineFiller"), 1.0f);
    EXPECT_GT(fill("HealthBoxFiller"), 0.0f);
}

// ---------------------------------------------------------------- option label

struct OrTextCase {
    std::string name;
    int language;
    bool english, arabic;
};
void PrintTo(const OrTextCase& c, std::ostream* out) { *out << c.name; }

// Runs each language through the same check, starting with both labels visible.
class OrTextTest : public CarSelectionTest, public ::testing::WithParamInterface<OrTextCase> {};

TEST_P(OrTextTest, FollowsOnlyArabicAndEnglish) {
    const OrTextCase& c = GetParam();
    Build();
    Step();
    // Both labels are switched on first so that a language that changes nothing can be told from
    // one that hides a label: language 2 must leave both visible.
    At("Garage/OrTextEnglish").SetActive(true);
    At("Garage/OrTextArabic").SetActive(true);
    // Changed after the garage has started, so CheckOrText has to read the language afresh and not
    // rely on an earlier value.
    Profile().SetLanguage(c.language);
    Garage().CheckOrText();
    EXPECT_EQ(Shown("OrTextEnglish"), c.english);
    EXPECT_EQ(Shown("OrTextArabic"), c.arabic);
}

INSTANTIATE_TEST_SUITE_P(Languages, OrTextTest,
                         ::testing::Values(OrTextCase{"Arabic", 0, false, true}, OrTextCase{"English", 1, true, false},
                                           OrTextCase{"OtherLeavesBoth", 2, true, true}),
                         CaseName{});

// The language manager reaches the garage through UIManagerObject, which must be set before a
// language is picked. Picking language 0 has to refresh the label at once, without a step or a
// switch of cars.
TEST_F(CarSelectionTest, TheLanguageManagerSwitchesTheOptionLabel) {
    Profile().SetLanguage(1);
    Profile().SetLastSelectedCar(1);
    Build();
    GameObject& menu = E().CreateObject("Menu");
    auto& languages = menu.AddComponent<LanguageManager>();
    languages.UIManagerObject = &At("Garage");
    Step();
    ASSERT_TRUE(Shown("OrTextEnglish"));
    languages.PickLanguageButton(0);
    EXPECT_TRUE(Shown("OrTextArabic"));
    EXPECT_FALSE(Shown("OrTextEnglish"));
}

// The garage built first stays the instance. The later one removes its whole game object and not
// just its component, so after a step the name can no longer be found.
TEST_F(CarSelectionTest, ALaterControllerDestroysItsOwnObject) {
    Build();
    GameObject& second = E().CreateObject("SecondGarage");
    second.AddComponent<UIManager>();
    Step();
    EXPECT_EQ(UIManager::Instance(), garage);
    EXPECT_EQ(E().Find("SecondGarage"), nullptr);
}

} // namespace
} // namespace vornask::test

/*
 * Builds the garage scene, puts a hand-made TV into it where a test needs one, and checks buying,
 * selecting and starting tracks by what is left behind: cash, active objects, stored strings and
 * the name of the scene to load. Order matters throughout: cash is set before Build, the TV is
 * added after it, and one Step runs before the TV is used. A table covers the purchase outcomes at
 * and around the prices, and single tests cover selection, timing and restarts. The last test
 * needs no hand-made TV, as it follows the garage's own camera move to the TV view and back.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <glm/geometric.hpp>

#include "GarageFixture.h"
#include "flow/LoadScene.h"
#include "flow/PlayerInventory.h"
#include "garage/NOTENOUGH.h"
#include "garage/OrbitListener.h"
#include "garage/TVSwitch.h"
#include "garage/UIManager.h"
#include "platform/prefs/PrefStore.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

class TrackSelectionTest : public GarageFixture {
protected:
    PrefStore& Plain() { return *E().GetServices().Get<PrefStore>(); }
    // UpdateCash takes a change, not a new balance, so the wanted amount is given relative to the
    // 20000 that AddFreeCoin is counted on to bring: SetCash(600) passes -19400 and leaves 600.
    void SetCash(int cash) {
        Profile().AddFreeCoin();
        Profile().UpdateCash(cash - 20000);
    }

    // The TV with its overlays, popup, channel feedback and loading canvas (after Build).
    TVSwitch& MakeTV() {
        // The root must be called "TV" and its children must keep these spellings, since TVShown
        // looks them up by path. The two lock overlays stay active, while the popup, the loading
        // canvas and the channel texts start hidden, so a later "shown" result comes from the TV's
        // own work.
        GameObject& root = E().CreateObject("TV");
        tv = &root.AddComponent<TVSwitch>();
        tv->trackblock = &root.CreateChild("TrackBLock");
        tv->trackclock = &root.CreateChild("TrackCLock");
        tv->notenough = &root.CreateChild("NotEnough");
        tv->notenough->AddComponent<NOTENOUGH>();
        tv->notenough->SetActive(false);
        tv->LoadingCanvas = &root.CreateChild("Loading");
        tv->LoadingCanvas->SetActive(false);
        for (const char* name : {"Static", "ChannelName"}) {
            GameObject& text = root.CreateChild(name);
            text.SetActive(false);
            tv->ChannelsTexts.emplace_back(text);
        }
        return *tv;
    }
    bool TVShown(const std::string& child) { return Active("TV/" + child); }
    bool CanRotate() { return camera->GetComponent<OrbitListener>()->CanRotate; }

    // Not owned; it points into the scene of the current run and is null until MakeTV. After a
    // Relaunch it must be set again by another MakeTV.
    TVSwitch* tv = nullptr;
};

struct BuyCase {
    std::string name;
    std::string track; // what the buy button refers to
    int cash;
    bool bLocked, cLocked; // overlays after the purchase
    bool popup;
    int cashAfter;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const BuyCase& c, std::ostream* out) { *out << c.name; }

class BuyTrackTest : public TrackSelectionTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyTrackTest, BuysALockedTrackWithCash) {
    const BuyCase& c = GetParam();
    SetCash(c.cash);
    Build();
    MakeTV();
    Step();
    // Sets the track directly instead of through trackb() or trackc(), so the table can also try
    // "a", which has no lock and must cost nothing.
    tv->track = c.track;
    tv->buytrack();
    EXPECT_EQ(Profile().GetCash(), c.cashAfter);
    EXPECT_EQ(TVShown("TrackBLock"), c.bLocked);
    EXPECT_EQ(TVShown("TrackCLock"), c.cLocked);
    // The saved state has to agree with the overlay: a track counts as bought when its key holds
    // exactly "unlocked", and a refused purchase must not write that.
    EXPECT_EQ(Plain().GetString("trackb") == "unlocked", !c.bLocked);
    EXPECT_EQ(Plain().GetString("trackc") == "unlocked", !c.cLocked);
    EXPECT_EQ(TVShown("NotEnough"), c.popup);
    EXPECT_EQ(TextOf("CurrentCashText"), std::to_string(c.cashAfter));
    EXPECT_EQ(TextOf("StoreCash"), std::to_string(c.cashAfter));
}

// The prices follow from the rows: B costs 600 (600 leaves 0, 599 is refused) and C costs 1200
// (1500 leaves 300, 1000 is refused). A refusal shows the popup and leaves the cash as it was.
INSTANTIATE_TEST_SUITE_P(Tracks, BuyTrackTest,
                         ::testing::Values(BuyCase{"ExactlyEnoughForB", "b", 600, false, true, false, 0},
                                           BuyCase{"NotEnoughForC", "c", 1000, true, true, true, 1000},
                                           BuyCase{"EnoughForC", "c", 1500, true, false, false, 300},
                                           BuyCase{"NotEnoughForB", "b", 599, true, true, true, 599},
                                           BuyCase{"NoLockableTrack", "a", 5000, true, true, false, 5000}),
                         CaseName{});

TEST_F(TrackSelectionTest, TheButtonsChooseWhichTrackIsBought) {
    SetCash(2000);
    Build();
    MakeTV();
    Step();
    tv->trackc();
    tv->buytrack();
    EXPECT_FALSE(TVShown("TrackCLock"));
    EXPECT_TRUE(TVShown("TrackBLock"));
    tv->trackb();
    tv->buytrack();
    EXPECT_FALSE(TVShown("TrackBLock"));
    // 2000 - 1200 for C - 600 for B leaves 200.
    EXPECT_EQ(Profile().GetCash(), 200);
}

TEST_F(TrackSelectionTest, ABoughtTrackIsNotChargedAgain) {
    SetCash(1300);
    Build();
    MakeTV();
    Step();
    tv->trackb();
    tv->buytrack();
    // The 700 left would pay for B a second time, so an unchanged balance shows that ownership
    // stopped the charge and not a lack of cash.
    tv->buytrack();
    EXPECT_EQ(Profile().GetCash(), 700);
    EXPECT_FALSE(TVShown("NotEnough"));
}

TEST_F(TrackSelectionTest, TheNotEnoughPopupHidesAfterTwoSeconds) {
    // No SetCash here: the test relies on a new profile holding less than C's 1200.
    Build();
    MakeTV();
    Step();
    tv->trackc();
    tv->buytrack();
    EXPECT_TRUE(TVShown("NotEnough"));
    StepSeconds(2.1f);
    EXPECT_FALSE(TVShown("NotEnough"));
}

TEST_F(TrackSelectionTest, ABoughtTrackStaysUnlockedAfterARestart) {
    SetCash(600);
    Build();
    MakeTV();
    Step();
    tv->trackb();
    tv->buytrack();
    Relaunch();
    MakeTV();
    Step();
    EXPECT_FALSE(TVShown("TrackBLock"));
    EXPECT_TRUE(TVShown("TrackCLock"));
}

TEST_F(TrackSelectionTest, PlayLoadsTheSelectedTrackOrTheFreeOne) {
    Build();
    MakeTV();
    Step();
    tv->Play();
    EXPECT_TRUE(TVShown("Loading"));
    EXPECT_EQ(*LoadScene::SceneName, "MainGameSceneCityBig");
    tv->SelectChannel("MainGameScene");
    tv->Play();
    EXPECT_EQ(*LoadScene::SceneName, "MainGameScene");
}

TEST_F(TrackSelectionTest, ShowingTheTVAgainResetsTheSelection) {
    Build();
    MakeTV();
    Step();
    tv->SelectChannel("MainGameSceneCity");
    At("TV").SetActive(false);
    Step();
    At("TV").SetActive(true);
    // No Step comes between showing the TV and Play, so the reset cannot wait for the next frame.
    tv->Play();
    EXPECT_EQ(*LoadScene::SceneName, "MainGameSceneCityBig");
}

TEST_F(TrackSelectionTest, AChannelChangeShowsItsFeedbackForHalfASecond) {
    Build();
    MakeTV();
    Step();
    tv->NextChannel();
    EXPECT_TRUE(TVShown("Static"));
    EXPECT_TRUE(TVShown("ChannelName"));
    // Samples at 0.4 s and 0.55 s, either side of the half second.
    StepSeconds(0.4f);
    EXPECT_TRUE(TVShown("Static"));
    StepSeconds(0.15f);
    EXPECT_FALSE(TVShown("Static"));
    EXPECT_FALSE(TVShown("ChannelName"));
    tv->PreviousChannel();
    EXPECT_TRUE(TVShown("Static"));
}

TEST_F(TrackSelectionTest, PlayOpensTheTVViewAndBackReturnsToTheCars) {
    Build();
    Step();
    auto distanceTo = [&](const char* pose) {
        return glm::distance(camera->GetTransform().Position(), At(std::string("Garage/") + pose).GetTransform().Position());
    };
    Garage().PlaySelectButton();
    EXPECT_TRUE(Shown("TVBack"));
    EXPECT_TRUE(Shown("TVPlay"));
    EXPECT_FALSE(Shown("BaseUI"));
    EXPECT_FALSE(CanRotate());
    EXPECT_TRUE(Garage().isStartLerping);
    StepSeconds(4.0f);
    EXPECT_LT(distanceTo("TVCameraPos"), 1e-3f);

    Garage().ReturnFromTVToSelection();
    EXPECT_FALSE(Shown("TVBack"));
    EXPECT_FALSE(Shown("TVPlay"));
    EXPECT_FALSE(Garage().isStartLerping);
    EXPECT_TRUE(Garage().isStartLerpingReverse);
    // The return has two stages: the base UI and camera rotation come back between 0.95 s and 1.05
    // s, while the reverse move is still running and ends later.
    StepSeconds(0.95f);
    EXPECT_FALSE(Shown("BaseUI"));
    StepSeconds(0.1f);
    EXPECT_TRUE(Shown("BaseUI"));
    EXPECT_TRUE(CanRotate());
    EXPECT_TRUE(Garage().isStartLerpingReverse);
    StepSeconds(1.1f); // 2.1 s in all
    EXPECT_FALSE(Garage().isStartLerpingReverse);
    // Compares distances instead of asking for an exact arrival, so the camera may stop short of
    // CameraOriginal as long as it is the nearer pose.
    EXPECT_LT(distanceTo("CameraOriginal"), distanceTo("TVCameraPos"));
}

} // namespace
} // namespace vornask::test

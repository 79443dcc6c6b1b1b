// The drive controller: results and cash, doubled cash, pause, leaving, the test drive,
// the nitro bar and lighting, and the music's pitch bend.
#include <gtest/gtest.h>

#include "DriveFixture.h"
#include "drive/HealthManager.h"
#include "drive/MiniGameController.h"
#include "drive/PauseMenu.h"
#include "drive/ScoreManager.h"
#include "flow/LoadScene.h"
#include "flow/PlayerInventory.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/SecurePrefStore.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleButton.h"
#include "platform/vehicle/VehicleController.h"
#include "rewards/AdCalls.h"
#include "rewards/cpManager.h"
#include "settings/MusicPlayers.h"
#include "support/CaseName.h"
#include "support/FakeAdNetworks.h"

namespace vornask::test {
namespace {

// The rig is built by Start() and not in SetUp, so a test can first store a pref such as "istest",
// load a scene or install ad networks, and the controller then meets them as it starts.
class ControllerTest : public DriveFixture {
protected:
    void Start() {
        // Five health points make each hit worth a fifth of the health bar. The frame that follows
        // lets the new components start before a test touches them.
        rig = Rig(5);
        Frames(1);
    }
    PrefStore& Plain() { return *E().GetServices().Get<PrefStore>(); }
    // A fresh profile holds 20 cash, which is why the balances expected below are written as 20
    // plus the pay.
    std::int32_t Cash() { return PlayerInventory::Instance()->GetCash(); }

    DriveRig rig;
};

// `total` and `storedBest` go in; `cash` and `best` are what must come out. Cash is a hundredth of
// the total with the fraction dropped, and the best is the larger of the two scores.
struct ResultCase {
    const char* name;
    std::int32_t total;
    std::int32_t storedBest;
    std::int32_t cash;
    std::int32_t best;
};

class ControllerResults : public ControllerTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ControllerResults, PayTotalTimesOneHundredthAndKeepTheBestScore) {
    const ResultCase& c = GetParam();
    Start();
    // The earlier best is stored after Start(), so it can only show up in the results if the
    // profile is consulted when the drive ends.
    PlayerInventory::Instance()->UpdateScore(c.storedBest);
    rig.scorer->TotalScoreCounter = c.total;
    rig.controller->FinalGameOver();
    EXPECT_EQ(rig.controller->EndingScore, c.total);
    EXPECT_EQ(rig.controller->EndingCash, c.cash);
    EXPECT_EQ(rig.endingScore->text, std::to_string(c.total));
    EXPECT_EQ(rig.endingCash->text, std::to_string(c.cash));
    EXPECT_EQ(rig.best->text, std::to_string(c.best));
    EXPECT_EQ(PlayerInventory::Instance()->GetHeighestScore(), c.best);
    EXPECT_EQ(Cash(), 20 + c.cash);
}

// The totals sit on the edges of the division: 99 pays 0 and 100 pays 1. 1999999 is worth
// 19999.99, so it pays 19999, where rounding to nearest would pay 20000.
INSTANTIATE_TEST_SUITE_P(Cases, ControllerResults,
                         ::testing::Values(ResultCase{"NewBest", 12345, 10000, 123, 12345},
                                           ResultCase{"BelowTheBest", 12345, 20000, 123, 20000},
                                           ResultCase{"UnderOneCash", 99, 0, 0, 99},
                                           ResultCase{"ExactHundreds", 100, 0, 1, 100},
                                           ResultCase{"TwoMillionLess1", 1999999, 0, 19999, 1999999}),
                         CaseName{});

TEST_F(ControllerTest, TheResultsBankTheDriftAndResetTheDrive) {
    Start();
    // A drift still open at the end is paid with its multiplier: 1000 + 500 * 3 = 2500.
    rig.scorer->TotalScoreCounter = 1000;
    rig.scorer->ScoreCounter = 500;
    rig.scorer->ScoreMultiplier = 3;
    // The bar is partly empty and the popup is open beforehand, so refilling the one and closing
    // the other are visible changes.
    rig.bar->SetFillAmount(0.4f);
    rig.saveMe->SetActive(true);
    rig.controller->FinalGameOver();
    EXPECT_EQ(rig.controller->EndingScore, 2500);
    EXPECT_FALSE(rig.saveMe->ActiveSelf());
    EXPECT_EQ(rig.scorer->TotalScoreCounter, 0);
    EXPECT_EQ(rig.scorer->ScoreCounter, 0);
    EXPECT_EQ(rig.scorer->ScoreMultiplier, 1);
    EXPECT_EQ(rig.scorer->TotalScoreText->text, "2500"); // the HUD under the results shows the drive's total
    EXPECT_EQ(rig.scorer->ScoreText->text, "");
    EXPECT_FLOAT_EQ(rig.bar->fillAmount, 1.0f);
    // The result screen opens about a second after the call, so it is still hidden here and is
    // looked for again after 1.1 s.
    EXPECT_FALSE(rig.results->ActiveSelf());
    Run(1.1f);
    EXPECT_TRUE(rig.results->ActiveSelf());
}

// 12345 points pay 123. The reward adds another 123, so the label reads 246 and the balance is 20
// + 246 = 266.
TEST_F(ControllerTest, DoubleCashPaysTheDrivesCashAgain) {
    Start();
    rig.scorer->TotalScoreCounter = 12345;
    rig.controller->FinalGameOver();
    rig.controller->DoubleCoinsSuccess();
    EXPECT_EQ(rig.endingCash->text, "246");
    EXPECT_EQ(Cash(), 20 + 246);
    EXPECT_FALSE(rig.doubleCoins->ActiveSelf());
}

TEST_F(ControllerTest, VideosAndTheInterstitialGoThroughTheAdControllerOnlyWhenItExists) {
    FakeAdNetworks fakes;
    fakes.Install(E());
    Start();
    // The same three calls are made twice. This first round runs with no AdCalls in the scene and
    // must simply come back.
    rig.controller->SecondChance();
    rig.controller->DoubleCoins();
    rig.controller->FinalGameOver(); // no ad controller: nothing is asked, nothing fails
    E().CreateObject("Switches").AddComponent<cpManager>();
    AdCalls& ads = E().CreateObject("Ads").AddComponent<AdCalls>();
    Frames(1);
    // The fake network finishes starting only when told to, and its rewarded video is looked up
    // after that. Marking the video loaded by hand then lets it be shown.
    fakes.first->CompleteStartUp();
    FakeRewarded* video = fakes.first->LastRewarded();
    ASSERT_NE(video, nullptr);
    video->loaded = true;
    rig.controller->SecondChance();
    EXPECT_EQ(ads._reward, "SaveMe");
    EXPECT_EQ(video->shows, 1);
    rig.controller->DoubleCoins();
    EXPECT_EQ(ads._reward, "DOUBLE CASH");
    FakeInterstitial* interstitial = fakes.first->LastInterstitial();
    ASSERT_NE(interstitial, nullptr);
    interstitial->loaded = true;
    rig.controller->FinalGameOver();
    // FinalGameOver has run twice by now, but the first call came before there was an ad
    // controller, so exactly one show is counted.
    EXPECT_EQ(interstitial->shows, 1);
}

TEST_F(ControllerTest, TheDoubledCashIsPaidOnceWhateverArrives) {
    Start();
    rig.scorer->TotalScoreCounter = 12345;
    rig.controller->FinalGameOver();
    rig.controller->DoubleCoinsSuccess();
    // A repeated success must change nothing. Paying again would bring the label to 369 and the
    // balance to 389.
    rig.controller->DoubleCoinsSuccess();
    EXPECT_EQ(rig.endingCash->text, "246");
    EXPECT_EQ(Cash(), 20 + 246);
}

TEST_F(ControllerTest, PauseStopsTheCountdownTheCooldownAndScoring) {
    // The test drive is used because it has a countdown, which gives the pause a clock to stop.
    Plain().SetInt("istest", 1);
    Start();
    Text& countdown = *rig.timeText->GetComponent<Text>();
    rig.car.Slide(45.0f, 100.0f);
    rig.health->GotHit(); // the drift penalty lasts 1 s, the cooldown 2 s
    // 1.5 s lies between the two limits: the penalty is over, so points are counted again, but 0.5
    // s of the cooldown is left.
    Run(1.5f);
    std::string shown = countdown.text;
    std::int32_t points = rig.scorer->ScoreCounter;
    ASSERT_GT(points, 0);

    rig.controller->DisplayPauseMenu();
    rig.controller->OnPause();
    EXPECT_TRUE(rig.pauseMenu->ActiveSelf());
    Run(5.0f);
    EXPECT_EQ(countdown.text, shown);
    EXPECT_EQ(rig.scorer->ScoreCounter, points);
    // Five seconds have passed in real time, more than the whole cooldown. The bar still at 0.8,
    // the level after the first hit, shows that the cooldown stood still during the pause.
    rig.health->GotHit(); // still within the cooldown
    EXPECT_NEAR(rig.bar->fillAmount, 0.8f, 1e-5f);

    E().CreateObject("PauseButtons").AddComponent<PauseMenu>().ResumeButton();
    EXPECT_FALSE(rig.pauseMenu->ActiveSelf());
    EXPECT_FLOAT_EQ(E().GetTime().TimeScale(), 1.0f);
    // With the 1.5 s before the pause this makes 3 s of game time since the first hit, so the next
    // hit counts and takes the bar from 0.8 to 0.6.
    Run(1.5f);
    EXPECT_NE(countdown.text, shown);
    EXPECT_GT(rig.scorer->ScoreCounter, points);
    rig.health->GotHit();
    EXPECT_NEAR(rig.bar->fillAmount, 0.6f, 1e-5f);
}

TEST_F(ControllerTest, ATestDriveCountsDownFrom59AndReturnsToTheGarage59SecondsLater) {
    Plain().SetInt("istest", 1);
    Start();
    // The flag is used up as the drive starts, so it has to be set again for each test drive.
    EXPECT_EQ(Plain().GetInt("istest"), 0); // the next drive is a normal one
    EXPECT_FALSE(rig.pauseButton->ActiveSelf());
    EXPECT_TRUE(rig.timeText->ActiveSelf());
    EXPECT_FALSE(rig.driftScript->ActiveSelf());
    Frames(1);
    Text& countdown = *rig.timeText->GetComponent<Text>();
    EXPECT_EQ(countdown.text, "59");
    // The text drops by one each second from 59. After 58.9 s it has dropped 58 times and reads 1,
    // and the next 0.2 s crosses the 59 s mark.
    Run(58.9f);
    EXPECT_EQ(countdown.text, "1");
    EXPECT_FALSE(rig.loading->ActiveSelf());
    Run(0.2f);
    EXPECT_EQ(countdown.text, "0");
    EXPECT_TRUE(rig.loading->ActiveSelf());
    EXPECT_EQ(*LoadScene::SceneName, "Garage");
    // Nothing may stay scheduled once the countdown ends, or the text would run on below 0 in the
    // three seconds that follow.
    EXPECT_FALSE(rig.controller->IsInvoking());
    Run(3.0f);
    EXPECT_EQ(countdown.text, "0");
}

TEST_F(ControllerTest, ANormalDriveHasNoCountdown) {
    Start();
    Run(2.0f);
    EXPECT_TRUE(rig.pauseButton->ActiveSelf());
    EXPECT_FALSE(rig.timeText->ActiveSelf());
    EXPECT_FALSE(rig.controller->IsInvoking("second11"));
}

TEST_F(ControllerTest, LeavingForTheGarageOrTheMenu) {
    Start();
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Plain().GetInt("goTogarage", -1), 0);
    rig.scorer->TotalScoreCounter = 5000;
    // Time is stopped here as it is under the pause menu. HomeButton has to set it running again
    // before the garage loads.
    E().GetTime().SetTimeScale(0.0f);
    E().CreateObject("PauseButtons").AddComponent<PauseMenu>().HomeButton();
    EXPECT_TRUE(rig.loading->ActiveSelf());
    EXPECT_EQ(*LoadScene::SceneName, "Garage");
    EXPECT_FLOAT_EQ(E().GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(Plain().GetInt("goTogarage"), 0);
    // The 5000 points would have been worth 50 cash had the drive been paid out.
    EXPECT_EQ(Cash(), 20); // leaving stores nothing of the drive
    rig.controller->ReturnToGarage();
    EXPECT_EQ(Plain().GetInt("goTogarage"), 1);
}

TEST_F(ControllerTest, RestartReloadsTheSameDriveSceneByName) {
    // The scene is loaded before the rig is made, so the controller wakes inside it and can take
    // its name for the restart.
    run->AddScene("MainGameSceneCity", [](Scene&) {});
    run->LoadNow("MainGameSceneCity");
    Start();
    rig.controller->RestartGame();
    EXPECT_EQ(rig.controller->Scene, "MainGameSceneCity");
    EXPECT_EQ(*LoadScene::SceneName, "MainGameSceneCity");
    EXPECT_TRUE(rig.loading->ActiveSelf());
}

TEST_F(ControllerTest, TheBigCityHasNoSkyReflectionsAndTheMenuCanvasIsCaughtAfterASecond) {
    // The object's name differs from its tag, so the name check at the end tells which object was
    // caught.
    run->AddScene("MainGameSceneCityBig", [](Scene& s) { s.CreateObject("MainMenu").SetTag("MainMenuCanvas"); });
    run->LoadNow("MainGameSceneCityBig");
    Start();
    EXPECT_FLOAT_EQ(RenderSettings::Of(E()).reflectionIntensity, 0.0f);
    EXPECT_FALSE(rig.controller->MainMenuCanvas);
    Run(1.1f);
    ASSERT_TRUE(rig.controller->MainMenuCanvas);
    EXPECT_EQ(rig.controller->MainMenuCanvas->Name(), "MainMenu");
}

class NitroTest : public ControllerTest {
protected:
    // Start() is not used because the trail, the bar and the button must be in place before the
    // first frame. The controller has the tagged trail in its `trials` list after that frame.
    void SetUp() override {
        ControllerTest::SetUp();
        rig = Rig(5);
        trail = &rig.car.object->CreateChild("Trail");
        trail->SetTag("trials");
        trailRenderer = &trail->AddComponent<TrailRenderer>();
        trailRenderer->emitting = false;
        GameObject& hud = E().CreateObject("NitroHud");
        bar = &hud.CreateChild("Bar").AddComponent<Image>();
        button = &hud.CreateChild("NitroButton").AddComponent<VehicleButton>();
        button->Nos = true;
        rig.controller->FillableNitro = bar;
        rig.controller->vhc_cntrler = button;
        Frames(1);
    }
    glm::vec4 Ambient() { return RenderSettings::Of(E()).ambientLight; }

    GameObject* trail = nullptr;
    TrailRenderer* trailRenderer = nullptr;
    Image* bar = nullptr;
    VehicleButton* button = nullptr;
};

// Ambient light is compared exactly and in all four components, so the zero alpha matters as much
// as the colour.
const glm::vec4 kBlue{64.0f / 255.0f, 148.0f / 255.0f, 1.0f, 0.0f};
const glm::vec4 kGrey{197.0f / 255.0f, 197.0f / 255.0f, 197.0f / 255.0f, 0.0f};

TEST_F(NitroTest, HeldNitroLightsBlueWithTrailsUntilTheBarDropsBelowAFifth) {
    ASSERT_EQ(rig.controller->trials.size(), 1u);
    rig.car.controller->NoS = 25.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
    EXPECT_FALSE(trailRenderer->emitting); // not held: nothing changes
    button->OnPointerDown();
    Frames(1);
    EXPECT_TRUE(trailRenderer->emitting);
    EXPECT_EQ(Ambient(), kBlue);
    // The button is still held, so only the level can end the effect: 19 of 100 is 0.19 of the
    // bar, just under the 0.2 limit.
    rig.car.controller->NoS = 19.0f;
    Frames(2);
    EXPECT_FALSE(trailRenderer->emitting);
    EXPECT_EQ(Ambient(), kGrey);
}

TEST_F(NitroTest, ReleasingTheNitroButtonRestoresTheGreyLightAndStopsTheTrails) {
    // 80 is far above the limit, so only the release can switch the effect off.
    rig.car.controller->NoS = 80.0f;
    button->OnPointerDown();
    Frames(2);
    ASSERT_TRUE(trailRenderer->emitting);
    button->OnPointerUp();
    Frames(1);
    EXPECT_FALSE(trailRenderer->emitting);
    EXPECT_EQ(Ambient(), kGrey);
}

class MusicTest : public ControllerTest {
protected:
    // The music holder is made before Start(), so it already exists when the controller wakes.
    void SetUp() override {
        ControllerTest::SetUp();
        GameObject& player = E().CreateObject("Music");
        music = &player.AddComponent<AudioSource>();
        player.AddComponent<MusicPlayers>();
        Start();
    }
    AudioSource* music = nullptr;
};

TEST_F(MusicTest, SlowMotionBendsThePitchDownAndBackInRealTime) {
    // At a tenth of normal speed, 0.6 s of real time is only 0.06 s of game time, and a bend timed
    // by the game clock would barely have begun.
    E().GetTime().SetTimeScale(0.1f);
    rig.controller->PlaySlowMoSoundEffect();
    Run(0.6f);
    // The pitch moves by 0.5 a second: 1 - 0.5 * 0.6 = 0.7. It bottoms out at 0.4 after 1.2 s, is
    // back up to 0.45 at 1.3 s and reaches 1 at 2.4 s.
    EXPECT_NEAR(music->pitch, 0.7f, 0.02f);
    Run(0.7f); // past the bottom at 1.2 s: on the way back
    EXPECT_NEAR(music->pitch, 0.45f, 0.02f);
    Run(1.2f);
    EXPECT_NEAR(music->pitch, 1.0f, 0.02f);
    float settled = music->pitch;
    Run(1.0f);
    EXPECT_FLOAT_EQ(music->pitch, settled); // the bend is over
}

TEST_F(MusicTest, ReturnMusicSetsThePitchTo1After2SecondsOfGameTime) {
    rig.controller->PlaySlowMoSoundEffect();
    // At normal speed the bend alone would stand near 0.78 here and 0.83 a moment later, so a
    // pitch of 1 after 2 s comes from the timed return and not from the bend.
    Run(1.95f);
    EXPECT_LT(music->pitch, 0.9f);
    Run(0.1f);
    EXPECT_NEAR(music->pitch, 1.0f, 0.01f);
    // A further second shows that the rest of the bend does not pull the pitch away from 1 again.
    Run(1.0f);
    EXPECT_NEAR(music->pitch, 1.0f, 0.01f);
}

TEST_F(MusicTest, TheFirstMusicHolderStays) {
    MusicPlayers* first = MusicPlayers::Instance();
    GameObject& second = E().CreateObject("MoreMusic");
    second.AddComponent<MusicPlayers>();
    // The later holder's object is gone after one frame, while the instance stays the first one.
    Frames(1);
    EXPECT_EQ(MusicPlayers::Instance(), first);
    EXPECT_FALSE(E().Find("MoreMusic"));
}

} // namespace
} // namespace vornask::test

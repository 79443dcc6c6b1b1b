#include <gtest/gtest.h>

#include <atomic>

#include "FlowFixture.h"
#include "content/flow/FlowScenes.h"
#include "content/flow/PersistentObjects.h"
#include "flow/LoadScene.h"
#include "flow/MyLoading.h"
#include "flow/PlayerInventory.h"
#include "flow/PostProcessorShared.h"
#include "flow/SharedObject.h"
#include "platform/ads/AdMetadata.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/RenderWorld.h"
#include "platform/services/Application.h"
#include "platform/services/LinkOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/AdCalls.h"
#include "support/CaseName.h"
#include "support/FakeAdNetworks.h"

namespace vornask::test {
namespace {

class BootFlowTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        fakes.Install(E());
        FlowScenes::Register(E().Scenes());
    }
    void Boot() {
        E().Scenes().LoadScene(0);
        run->Step();
    }
    std::string ActiveScene() { return E().Scenes().ActiveScene() ? E().Scenes().ActiveScene()->Name() : ""; }
    bool Loaded(const std::string& name) { return E().Scenes().GetSceneByName(name) != nullptr; }
    void Click(const std::string& path) { At(path).GetComponent<Button>()->OnPointerClick(); }
    // Interstitials made so far; the ad networks' start-up completes as soon as the
    // controller has asked for it, so every policy call that finds none loaded makes one.
    int Interstitials() {
        if (fakes.first->initializations > 0 && !fakes.first->initialized) fakes.first->CompleteStartUp();
        return static_cast<int>(fakes.first->interstitials.size());
    }
    FakeAdNetworks fakes;
};

TEST_F(BootFlowTest, FromSplashToTheGarage) {
    Boot();
    EXPECT_EQ(ActiveScene(), "Splash");
    run->StepSeconds(2.9f);
    EXPECT_EQ(ActiveScene(), "Splash");
    run->StepSeconds(0.2f);
    EXPECT_EQ(ActiveScene(), "Preload"); // the splash loads build position 1 after 3 s
    ASSERT_NE(PlayerInventory::Instance(), nullptr);

    run->StepSeconds(0.9f);
    EXPECT_FALSE(Loaded("MainMenu"));
    run->StepSeconds(0.2f);
    EXPECT_TRUE(Loaded("MainMenu")); // added 1 s after the boot scene started
    EXPECT_TRUE(Loaded("Preload"));
    EXPECT_EQ(ActiveScene(), "MainMenu");
    run->StepSeconds(1.7f); // MainMenu arrived just after 4 s
    EXPECT_TRUE(Loaded("Preload"));
    run->StepSeconds(0.3f);
    EXPECT_FALSE(Loaded("Preload")); // unloaded 2 s after MainMenu loaded
    for (const char* survivor : {"PlayerInventory", "SharedObject", "PostProcessing", "AdCalls"})
        EXPECT_NE(E().FindByPath(survivor), nullptr) << survivor;
    EXPECT_NE(SharedObject::Instance(), nullptr);
    ASSERT_NE(PostProcessorShared::Instance(), nullptr);
    // The shared effects object is the one post-processing look the renderer applies,
    // and only while the object is active (the garage's HD switch).
    GameObject& effects = PostProcessorShared::Instance()->GetGameObject();
    const auto& looks = RenderWorld::Of(E()).postProcessing.Items();
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(&looks[0]->GetGameObject(), &effects);
    effects.SetActive(false);
    EXPECT_TRUE(RenderWorld::Of(E()).postProcessing.Empty());
    effects.SetActive(true);

    // The consent panel waits for the player.
    run->StepSeconds(1.0f);
    EXPECT_TRUE(Active("Canvas/PrivacyPolicy"));
    EXPECT_FALSE(Active("Canvas/Game"));
    Click("Canvas/PrivacyPolicy/Accept");
    EXPECT_FALSE(Active("Canvas/PrivacyPolicy"));
    EXPECT_TRUE(Active("Canvas/Game"));
    EXPECT_EQ(E().GetServices().Get<AdMetadata>()->Get("gdpr", "consent"), "true");
    EXPECT_EQ(E().GetServices().Get<PrefStore>()->GetInt("PolicyAgreed"), 1);

    run->Step(2);
    EXPECT_TRUE(Active("Canvas/Game/LoadingScreen"));
    EXPECT_EQ(*LoadScene::SceneName, "Garage");
    ASSERT_TRUE(run->StepUntil([&] { return Active("Canvas/Game/LoadingScreen/ContinueButton"); }));
    EXPECT_FALSE(Active("Canvas/Game/LoadingScreen/LoadingText"));
    EXPECT_FLOAT_EQ(At("Canvas/Game/LoadingScreen/LoadingBar").GetComponent<Image>()->fillAmount, 1.0f);
    EXPECT_FALSE(Loaded("Garage")); // held until the player continues
    run->StepSeconds(4.0f);           // the opening screen's own request does not bypass the button
    EXPECT_TRUE(Active("Canvas/Game/Ads"));
    EXPECT_FALSE(Loaded("Garage"));

    int before = Interstitials();
    E().GetTime().SetTimeScale(0.0f);
    Click("Canvas/Game/LoadingScreen/ContinueButton");
    EXPECT_FLOAT_EQ(E().GetTime().TimeScale(), 1.0f);
    run->Step(2);
    EXPECT_EQ(ActiveScene(), "Garage");
    EXPECT_EQ(E().Scenes().LoadedScenes().size(), 1u);
    EXPECT_EQ(Interstitials(), before + 1); // arriving in a menu scene asks for an interstitial
}

TEST_F(BootFlowTest, AcceptedConsentIsGoneInTheFirstFrame) {
    E().GetServices().Get<PrefStore>()->SetInt("PolicyAgreed", 1);
    E().Scenes().LoadScene("MainMenu");
    run->Step(2); // the frame that loads the scene, then the panel's first frame
    EXPECT_FALSE(Active("Canvas/PrivacyPolicy"));
    EXPECT_TRUE(Active("Canvas/Game"));
    EXPECT_EQ(E().GetServices().Get<AdMetadata>()->Get("gdpr", "consent"), "true"); // passed again
}

TEST_F(BootFlowTest, QuitAndPolicyButtons) {
    E().Scenes().LoadScene("MainMenu");
    run->Step();
    Click("Canvas/PrivacyPolicy/Policy");
    EXPECT_EQ(E().GetServices().Get<LinkOpener>()->LastOpened().rfind("https://", 0), 0u);
    Click("Canvas/PrivacyPolicy/Quit");
    EXPECT_TRUE(E().GetServices().Get<Application>()->QuitRequested());
    EXPECT_EQ(E().GetServices().Get<PrefStore>()->GetInt("PolicyAgreed"), 0); // asked again next start
}

TEST_F(BootFlowTest, AnySceneNamedLikeTheMenuTakesOver) {
    run->AddScene("MainMenuExtra", [](Scene& s) { s.CreateObject("Marker"); });
    E().Scenes().LoadScene("Preload");
    run->Step();
    E().Scenes().LoadScene("MainMenuExtra", LoadMode::Additive);
    run->Step();
    EXPECT_EQ(ActiveScene(), "MainMenuExtra");
    run->StepSeconds(2.1f);
    EXPECT_FALSE(Loaded("Preload"));
    EXPECT_TRUE(Loaded("MainMenuExtra"));
}

struct Route {
    const char* name;
    const char* from;
    const char* to;
    int interstitials;
};

class LoadingRoutes : public BootFlowTest, public ::testing::WithParamInterface<Route> {};

TEST_P(LoadingRoutes, InterstitialOnlyOutsideDrives) {
    PersistentObjects::Create(E());
    E().Scenes().LoadScene(GetParam().from);
    run->Step();
    LoadScene::SceneName = GetParam().to;
    At("Canvas/LoadingScreen").SetActive(true);
    ASSERT_TRUE(run->StepUntil([&] { return Active("Canvas/LoadingScreen/ContinueButton"); }, 20000));
    int before = Interstitials();
    Click("Canvas/LoadingScreen/ContinueButton");
    run->Step();
    EXPECT_EQ(ActiveScene(), GetParam().to);
    EXPECT_EQ(Interstitials() - before, GetParam().interstitials);
}

INSTANTIATE_TEST_SUITE_P(Table, LoadingRoutes,
                         ::testing::Values(Route{"GarageToPark", "Garage", "MainGameScene", 0},
                                           Route{"GarageToCity", "Garage", "MainGameSceneCity", 0},
                                           Route{"GarageToCityBig", "Garage", "MainGameSceneCityBig", 0},
                                           Route{"DriveToGarage", "MainGameScene", "Garage", 1},
                                           Route{"GarageToMenu", "Garage", "MainMenu", 1}),
                         CaseName());

TEST_F(BootFlowTest, WithoutTheAdControllerTheSceneChangeGoesAhead) {
    E().Scenes().LoadScene("Garage");
    run->Step();
    ASSERT_EQ(AdCalls::instance->Get(), nullptr);
    LoadScene::SceneName = "MainMenu";
    At("Canvas/LoadingScreen").SetActive(true);
    ASSERT_TRUE(run->StepUntil([&] { return Active("Canvas/LoadingScreen/ContinueButton"); }));
    Click("Canvas/LoadingScreen/ContinueButton");
    run->Step();
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

// The boot scene shows the game's name and a bar that fills while the menu loads, and
// gives way to the menu as soon as it is up.
TEST_F(BootFlowTest, ThePreloadScreenShowsTheNameAndItsProgress) {
    Boot();
    run->StepSeconds(3.1f);
    ASSERT_EQ(ActiveScene(), "Preload");
    EXPECT_TRUE(Active("Canvas/PreloadScreen/Title"));
    EXPECT_EQ(At("Canvas/PreloadScreen/Title").GetComponent<Text>()->text, "Vornask Drift");
    const Image& bar = *At("Canvas/PreloadScreen/ProgressBar").GetComponent<Image>();
    const float early = bar.fillAmount;
    run->StepSeconds(0.5f);
    const float later = bar.fillAmount;
    EXPECT_GT(later, early + 0.2f);
    EXPECT_LT(later, 1.0f);
    run->StepSeconds(1.0f);
    ASSERT_EQ(ActiveScene(), "MainMenu");
    EXPECT_FLOAT_EQ(bar.fillAmount, 1.0f);
    EXPECT_FALSE(At("Canvas/PreloadScreen").ActiveSelf()); // the menu is not covered
}

} // namespace
} // namespace vornask::test

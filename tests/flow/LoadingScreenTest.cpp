/*
 * Tests two loading bars: one that mirrors a real scene load and one that fills on its own timer.
 * The fixture loads a menu scene holding the loading screen and registers a target scene whose
 * preparation reports half progress, raises a flag and then spins until the test releases it. That
 * pause lets a test inspect the screen in mid-load without depending on timing. Activating the
 * screen starts the load of the scene named in LoadScene::SceneName, so that name has to be set
 * first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "FlowFixture.h"
#include "content/flow/LoadingScreenBuilder.h"
#include "flow/LoadScene.h"
#include "flow/MyLoading.h"
#include "platform/ui/Image.h"

namespace vornask::test {
namespace {

class LoadingScreenTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        SceneRecipe slow;
        slow.name = "Slow";
        slow.prepare = [this](AsyncOperation& op) -> std::shared_ptr<void> {
            op.ReportPrepareProgress(0.5f);
            // Raised after the progress report, so a test that sees the flag knows the 0.5 has
            // already been reported.
            halfway = true;
            while (!release) std::this_thread::yield();
            return nullptr;
        };
        slow.build = [](Scene& s, const std::shared_ptr<void>&) { s.CreateObject("Arrived"); };
        E().Scenes().Register(std::move(slow));
        run->AddScene("Menu", [this](Scene& s) { screen = &LoadingScreenBuilder::Build(s.CreateObject("Canvas")); });
        run->LoadNow("Menu");
    }
    // A failed ASSERT can leave a test before it sets release, so the flag is raised here, ahead
    // of the base teardown.
    void TearDown() override {
        release = true; // never leave a worker waiting
        FlowFixture::TearDown();
    }
    float Fill() { return At("Canvas/LoadingScreen/LoadingBar").GetComponent<Image>()->fillAmount; }

    // Atomic because the scene's prepare callback and the test body use them from different
    // threads.
    std::atomic<bool> halfway{false}, release{false};
    LoadScene* screen = nullptr;
};

TEST_F(LoadingScreenTest, TheBarFollowsTheLoadAndContinueWaitsForIt) {
    LoadScene::SceneName = "Slow";
    At("Canvas/LoadingScreen").SetActive(true);
    ASSERT_TRUE(run->StepUntil([&] { return halfway.load(); }));
    // The reported 0.5 counts as 0.45 of overall progress, and the bar divides by 0.9, giving 0.5
    // again.
    run->Step(2);
    EXPECT_NEAR(Fill(), 0.5f, 1e-5f); // progress 0.45 of 0.9
    EXPECT_FALSE(Active("Canvas/LoadingScreen/ContinueButton"));
    EXPECT_TRUE(Active("Canvas/LoadingScreen/LoadingText"));

    release = true;
    ASSERT_TRUE(run->StepUntil([&] { return Active("Canvas/LoadingScreen/ContinueButton"); }));
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_FALSE(Active("Canvas/LoadingScreen/LoadingText"));
    run->Step(10);
    EXPECT_EQ(E().FindByPath("Arrived"), nullptr); // held until continue

    screen->ContinueLoadScene();
    run->Step();
    EXPECT_NE(E().FindByPath("Arrived"), nullptr);
    EXPECT_EQ(E().FindByPath("Canvas"), nullptr); // the new scene replaced the old
}

TEST_F(LoadingScreenTest, AMissingBarIsSkipped) {
    // Without a bar to write to, the load must still reach the continue button; the untouched
    // image keeps its fill of 0.
    screen->loadingslider = nullptr;
    release = true;
    LoadScene::SceneName = "Slow";
    At("Canvas/LoadingScreen").SetActive(true);
    ASSERT_TRUE(run->StepUntil([&] { return Active("Canvas/LoadingScreen/ContinueButton"); }));
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    screen->ContinueLoadScene();
    run->Step();
    EXPECT_NE(E().FindByPath("Arrived"), nullptr);
}

TEST_F(LoadingScreenTest, SelfTimedBarShowsContinueOnceAfterTwoSeconds) {
    GameObject& object = E().CreateObject("MyLoading");
    Image& bar = object.CreateChild("Bar").AddComponent<Image>();
    bar.fillAmount = 0.0f;
    GameObject& proceed = object.CreateChild("Continue");
    proceed.SetActive(false);
    MyLoading& loading = object.AddComponent<MyLoading>();
    loading.loadingslider = &bar;
    loading.ContinueButton = &proceed;

    run->StepSeconds(1.9f);
    EXPECT_FALSE(proceed.ActiveSelf());
    // 1.9 of 2 seconds is 0.95; the tolerance of 0.02 allows for 0.04 seconds of frame rounding.
    EXPECT_NEAR(bar.fillAmount, 0.95f, 0.02f);
    run->StepSeconds(0.2f);
    EXPECT_TRUE(proceed.ActiveSelf());
    EXPECT_EQ(loading.oneTime, 1);
    EXPECT_FLOAT_EQ(bar.fillAmount, 1.0f);
    proceed.SetActive(false); // the button's own press hides it; it does not come back
    run->StepSeconds(1.0f);
    EXPECT_FALSE(proceed.ActiveSelf());
}

} // namespace
} // namespace vornask::test

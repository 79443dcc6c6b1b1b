// The share button: the share text reaches the clipboard, the one-time reward follows
// 5 s later on the first share of a profile only, and a share that never reached the
// clipboard earns nothing (while a later one that does still earns it).
#include <gtest/gtest.h>

#include "GarageFixture.h"
#include "flow/PlayerInventory.h"
#include "garage/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/services/MemoryClipboard.h"
#include "platform/services/ShareSheet.h"
#include "rewards/ShareManager.h"

namespace vornask::test {
namespace {

constexpr const char* kLink = "https://play.google.com/store/apps/details?id=games.vornask.drift";

// The garage with a ShareManager and an in-memory clipboard whose text and number of copies can be
// read back. The clipboard belongs to the fixture, not to the run, so it outlives a relaunch.
class ShareRewardTest : public GarageFixture {
protected:
    void SetUp() override {
        GarageFixture::SetUp();
        UseClipboard(clipboard);
        Build();
        share = &E().CreateObject("ShareManager").AddComponent<ShareManager>();
        share->GameSmartLink = kLink;
        Step();
    }
    // Replaces the whole ShareSheet service, so a test can change clipboards in the middle of a
    // run and the next share uses the new one.
    void UseClipboard(const std::shared_ptr<MemoryClipboard>& board) {
        E().GetServices().Set<ShareSheet>(std::make_shared<ShareSheet>(board, nullptr, nullptr));
    }
    std::int32_t Cash() { return Profile().GetCash(); }

    std::shared_ptr<MemoryClipboard> clipboard = std::make_shared<MemoryClipboard>();
    ShareManager* share = nullptr;
};

TEST_F(ShareRewardTest, TheFirstSharePaysFiveSecondsLater) {
    const std::int32_t before = Cash();
    Garage().ShareButtonForCash();
    EXPECT_EQ(clipboard->GetText(), ShareManager::ShareText(false, kLink));
    // Checks 0.2 s before the delay ends and, after the next 0.4 s, 0.2 s past it, so a reward
    // that comes early or late fails.
    StepSeconds(UIManager::kShareRewardDelay - 0.2f);
    EXPECT_EQ(Cash(), before);
    EXPECT_FALSE(Profile().IsShareClaimed());
    StepSeconds(0.4f);
    EXPECT_EQ(Cash(), before + share->FirstTimeShareReward);
    EXPECT_EQ(TextOf("CurrentCashText"), std::to_string(before + 500));
    EXPECT_TRUE(Profile().IsShareClaimed());
}

TEST_F(ShareRewardTest, LaterSharesCopyButPayNothing) {
    const std::int32_t before = Cash();
    Garage().ShareButtonForCash();
    Garage().ShareButtonForCash(); // twice before the first reward: still one reward
    StepSeconds(6.0f);
    Garage().ShareButtonForCash();
    StepSeconds(6.0f);
    EXPECT_EQ(Cash(), before + 500);
    EXPECT_EQ(clipboard->Copies(), 3);
}

TEST_F(ShareRewardTest, TheRewardIsOncePerProfileAcrossLaunches) {
    Garage().ShareButtonForCash();
    StepSeconds(6.0f);
    const std::int32_t after = Cash();
    // The new run has neither the share sheet nor the ShareManager that SetUp() added, so both are
    // made again; without them the second share would pay nothing for the wrong reason. The share
    // member still points into the old run and must not be used from here on.
    Relaunch();
    UseClipboard(clipboard);
    E().CreateObject("ShareManager").AddComponent<ShareManager>();
    Step();
    Garage().ShareButtonForCash();
    StepSeconds(6.0f);
    EXPECT_EQ(Cash(), after);
}

TEST_F(ShareRewardTest, AShareTheClipboardRefusedEarnsNothing) {
    const std::int32_t before = Cash();
    auto refusing = std::make_shared<MemoryClipboard>();
    refusing->refuse = true;
    UseClipboard(refusing);
    Garage().ShareButtonForCash();
    // Twice the reward delay, so a reward that was wrongly scheduled would have been paid by now.
    StepSeconds(10.0f);
    EXPECT_EQ(Cash(), before);
    EXPECT_FALSE(Profile().IsShareClaimed());
    EXPECT_FALSE(Garage().IsInvoking("RewardShareCheckWithDelay"));

    UseClipboard(clipboard); // the clipboard works again: the first real share pays
    Garage().ShareButtonForCash();
    StepSeconds(6.0f);
    EXPECT_EQ(Cash(), before + 500);
}

TEST_F(ShareRewardTest, WithoutAShareManagerNothingIsSharedOrPaid) {
    E().Destroy(share->GetGameObject());
    // Gives the destroyed object a frame to go before the button looks for a manager.
    Step();
    const std::int32_t before = Cash();
    Garage().ShareButtonForCash();
    StepSeconds(6.0f);
    EXPECT_EQ(Cash(), before);
    EXPECT_EQ(clipboard->Copies(), 0);
}

} // namespace
} // namespace vornask::test

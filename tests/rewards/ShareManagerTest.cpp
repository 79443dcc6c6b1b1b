// The share text: its two forms to the byte, the store link at its end, what reaches the
// run's clipboard, and a share that the clipboard refused.
#include <gtest/gtest.h>

#include "flow/FlowFixture.h"
#include "platform/core/Engine.h"
#include "platform/services/Clipboard.h"
#include "platform/services/MemoryClipboard.h"
#include "platform/services/ShareSheet.h"
#include "rewards/ShareManager.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

constexpr const char* kLink = "https://play.google.com/store/apps/details?id=games.vornask.drift";

struct TextCase {
    std::string name;
    bool withScreenshot;
    std::string text;
};

class ShareTextCase : public ::testing::TestWithParam<TextCase> {};

TEST_P(ShareTextCase, IsTheGamesTextThenALineBreakThenTheLink) {
    EXPECT_EQ(ShareManager::ShareText(GetParam().withScreenshot, kLink), GetParam().text);
}

// Spelled out in UTF-8 bytes so no editor can change them: the Arabic line, a line break,
// a space, "#Vornask", (a space with a screenshot), the Arabic hashtag, a line break.
const std::string kArabicLine = "\xd8\xac\xd8\xb1\xd8\xa8 \xd9\x87\xd8\xb0\xd9\x8a \xd8\xa7\xd9\x84\xd9\x84\xd8\xb9"
                                "\xd8\xa8\xd8\xa9 \xd9\x85\xd8\xb1\xd8\xa9 \xd8\xad\xd9\x84\xd9\x88\xd8\xa9";
const std::string kArabicTag = "#\xd9\x85\xd9\x87\xd8\xac\xd9\x88\xd9\x84";

INSTANTIATE_TEST_SUITE_P(
    ShareManager, ShareTextCase,
    ::testing::Values(TextCase{"WithoutScreenshot", false, kArabicLine + "\n #Vornask" + kArabicTag + "\n" + kLink},
                      TextCase{"WithScreenshot", true, kArabicLine + "\n #Vornask " + kArabicTag + "\n" + kLink}),
    CaseName{});

class ShareManagerTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        share = &E().CreateObject("ShareManager").AddComponent<ShareManager>();
        share->GameSmartLink = kLink;
    }
    ShareManager* share = nullptr;
};

TEST_F(ShareManagerTest, TheTextAloneGoesToTheRunsClipboard) {
    share->ShareNow(false);
    EXPECT_TRUE(share->LastShareCopied());
    EXPECT_EQ(E().GetServices().Get<Clipboard>()->GetText(), ShareManager::ShareText(false, kLink));
    EXPECT_EQ(share->FirstTimeShareReward, 500);
}

TEST_F(ShareManagerTest, AShareTheClipboardRefusedIsNotCopied) {
    auto refusing = std::make_shared<MemoryClipboard>();
    refusing->refuse = true;
    E().GetServices().Set<ShareSheet>(std::make_shared<ShareSheet>(refusing, nullptr, nullptr));
    share->ShareNow(false);
    EXPECT_FALSE(share->LastShareCopied());
    E().GetServices().Set<ShareSheet>(std::make_shared<ShareSheet>(std::make_shared<MemoryClipboard>(), nullptr, nullptr));
    share->ShareNow(false);
    EXPECT_TRUE(share->LastShareCopied());
}

TEST_F(ShareManagerTest, ASecondShareManagerGoes) {
    GameObject& second = E().CreateObject("ShareManager2");
    second.AddComponent<ShareManager>();
    run->Step();
    EXPECT_EQ(ShareManager::Instance(), share);
    EXPECT_EQ(E().Find("ShareManager2"), nullptr);
}

} // namespace
} // namespace vornask::test

// The desktop share sheet: the text on the clipboard and the toast that says so, a
// clipboard that refuses, and the toast's life; and the run's clipboard when SDL's video
// has not started (headless).
#include <gtest/gtest.h>

#include "platform/input/SdlClipboard.h"
#include "platform/services/MemoryClipboard.h"
#include "platform/services/ScreenToast.h"
#include "platform/services/ServicePollSystem.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/text/ArabicShaper.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

class ShareSheetTest : public ::testing::Test {
protected:
    // The engine and the sheet work on the same toast object, so stepping run moves on the toast
    // that ShareText has shown.
    ShareSheetTest() { run.Get().AddSystem(std::make_unique<ServicePollSystem>(toast, nullptr)); }

    TestEngine run;
    std::shared_ptr<MemoryClipboard> clipboard = std::make_shared<MemoryClipboard>();
    std::shared_ptr<ScreenToast> toast = std::make_shared<ScreenToast>(run.Get());
    bool arabic = false;
    // The language is asked through a callback that reads arabic on each call, so a test can
    // switch it after the sheet is built. The sheet takes clipboard and toast, so they must be
    // declared before it.
    ShareSheet sheet{clipboard, toast, [this] { return arabic; }};
};

TEST_F(ShareSheetTest, TheTextGoesToTheClipboardAndTheToastSaysSo) {
    EXPECT_TRUE(sheet.ShareText("try this\nhttps://example.org/game"));
    EXPECT_EQ(clipboard->GetText(), "try this\nhttps://example.org/game");
    EXPECT_TRUE(toast->Showing());
    EXPECT_EQ(toast->ShownText(), "Copied to the clipboard: paste it wherever you share");
}

TEST_F(ShareSheetTest, AnArabicReaderReadsTheToastInArabic) {
    arabic = true;
    sheet.ShareText("x");
    ArabicShaperOptions options;
    options.keepDiacritics = true;
    options.easternDigits = true;
    // ShownText gives the shaped string, so the expected text goes through the shaper with the
    // same options.
    EXPECT_EQ(toast->ShownText(), ArabicShaper::Shape("نُسخ إلى الحافظة: الصقه حيث تشارك", options));
}

TEST_F(ShareSheetTest, ARefusingClipboardIsNoShare) {
    clipboard->refuse = true;
    EXPECT_FALSE(sheet.ShareText("lost"));
    EXPECT_EQ(clipboard->GetText(), "");
    EXPECT_EQ(toast->ShownText(), "Could not copy to the clipboard");
    EXPECT_EQ(run.Problems(), (std::vector<std::string>{"Share: the text could not be put on the clipboard"}));
}

TEST_F(ShareSheetTest, TheToastGoesAfterItsTimeAndANewOneReplacesIt) {
    sheet.ShareText("a");
    run.StepSeconds(ScreenToast::kSeconds - 0.5f);
    EXPECT_TRUE(toast->Showing());
    sheet.ShareText("b"); // the time starts again
    // The two waits add up to 2 * kSeconds - 1 since the first share. If kSeconds is above 1, a
    // toast that kept its first start time would be gone by now. The last step then ends half a
    // second past the second toast's time.
    run.StepSeconds(ScreenToast::kSeconds - 0.5f);
    EXPECT_TRUE(toast->Showing());
    run.StepSeconds(1.0f);
    EXPECT_FALSE(toast->Showing());
    EXPECT_EQ(toast->ShownText(), "");
}

TEST_F(ShareSheetTest, TheToastIsBuiltAgainWhenSomethingDestroyedIt) {
    sheet.ShareText("a");
    // Only the toast's game object is destroyed; the ScreenToast itself lives on and must build
    // the whole tree again, down to its text, at the next share.
    run.Get().Destroy(*run.Get().FindByPath(ScreenToast::kName));
    run.Step();
    sheet.ShareText("b");
    EXPECT_TRUE(toast->Showing());
    EXPECT_NE(run.Get().FindByPath("Toast/Pill/Text"), nullptr);
}

TEST(SdlClipboard, WithoutSdlVideoTheRunKeepsTheTextItself) {
    SdlClipboard clipboard;
    EXPECT_TRUE(clipboard.SetText("kept"));
    EXPECT_EQ(clipboard.GetText(), "kept");
}

} // namespace
} // namespace vornask::test

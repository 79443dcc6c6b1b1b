// A run whose profile cannot be saved (the kernel refuses every write, as on a full
// disk) tells the player so once, in their language, when the garage starts; a run that
// can save says nothing. Each case runs in a child process, so the file size limit never
// outlives it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "flow/PlayerInventory.h"
#include "garage/SaveBlockedNotice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefDatabase.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/SecurePrefStore.h"
#include "platform/services/ScreenToast.h"
#include "platform/services/ServicePollSystem.h"
#include "platform/ui/text/ArabicShaper.h"
#include "support/CaseName.h"
#include "support/RefusingDisk.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

struct NoticeCase {
    std::string name;
    bool writesRefused;
    bool arabic;
    std::string shown; // logical order; empty: no toast
};

class SaveBlockedNoticeTest : public ::testing::TestWithParam<NoticeCase> {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vornask-notice-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
};

// In the child: a profile made, closed and opened again as the case says; the garage's
// notice starts; returns what went wrong.
std::string RunGarageStart(const std::string& dataDir, const NoticeCase& c) {
    {
        auto database = std::make_shared<PrefDatabase>(dataDir);
        SecurePrefStore secure(database);
        if (!secure.SetInt(PlayerInventory::LANG_KEY, c.arabic ? 0 : 1)) return "cannot make the profile";
    }
    std::unique_ptr<FileSizeLimit> noWrites;
    if (c.writesRefused) noWrites = std::make_unique<FileSizeLimit>(0);
    TestEngine run;
    Services& services = run.Get().GetServices();
    auto database = std::make_shared<PrefDatabase>(dataDir);
    services.Set<PrefDatabase>(database);
    services.Set<PrefStore>(std::make_shared<PrefStore>(database));
    services.Set<SecurePrefStore>(std::make_shared<SecurePrefStore>(database));
    auto toast = std::make_shared<ScreenToast>(run.Get());
    services.Set<ScreenToast>(toast);
    run.Get().AddSystem(std::make_unique<ServicePollSystem>(toast, nullptr));
    run.Get().CreateObject("PlayerInventory").AddComponent<PlayerInventory>();
    run.Get().CreateObject("SaveBlockedNotice").AddComponent<SaveBlockedNotice>();
    run.Step(2);

    std::ostringstream failures;
    if (c.shown.empty()) {
        if (toast->Showing()) failures << "a toast: " << toast->ShownText() << "; ";
    } else {
        std::string expected = c.shown;
        if (c.arabic) {
            ArabicShaperOptions options;
            options.keepDiacritics = true;
            options.easternDigits = true;
            expected = ArabicShaper::Shape(c.shown, options);
        }
        if (toast->ShownText() != expected) failures << "the toast reads '" << toast->ShownText() << "'; ";
        if (database->TakePlayerNotice()) failures << "the notice was not taken; ";
    }
    // A second garage start in the same run says nothing more.
    run.StepSeconds(ScreenToast::kSeconds + 1.0f);
    run.Get().CreateObject("SaveBlockedNotice2").AddComponent<SaveBlockedNotice>();
    run.Step(2);
    if (toast->Showing()) failures << "a second toast; ";
    return failures.str();
}

TEST_P(SaveBlockedNoticeTest, TellsThePlayerOnceWhenProgressCannotBeSaved) {
    EXPECT_EXIT(
        {
            Log::SetStderr(false);
            std::fprintf(stderr, "failures: %s\n", RunGarageStart(dir + "/data", GetParam()).c_str());
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "failures: \n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveBlockedNoticeTest,
    ::testing::Values(NoticeCase{"RefusedInEnglish", true, false, "Progress cannot be saved: the profile folder cannot be written"},
                      NoticeCase{"RefusedInArabic", true, true, "لا يمكن حفظ تقدّمك: مجلد الملف الشخصي لا يقبل الكتابة"},
                      NoticeCase{"WritableSaysNothing", false, false, ""}),
    CaseName());

TEST(SaveBlockedNoticeText, EveryBlockHasBothLanguagesAndNoneHasNone) {
    using Block = PrefDatabase::SaveBlock;
    for (Block block : {Block::NoSpace, Block::CannotWrite}) {
        SaveBlockedNotice::Message message = SaveBlockedNotice::For(block);
        EXPECT_NE(message.english.find("cannot be saved"), std::string::npos) << message.english;
        EXPECT_FALSE(message.arabic.empty());
    }
    EXPECT_NE(SaveBlockedNotice::For(Block::NoSpace).english.find("space"), std::string::npos);
    EXPECT_TRUE(SaveBlockedNotice::For(Block::None).english.empty());
}

} // namespace
} // namespace vornask::test

// The drive's panels (pause, second chance, the wreck's results, the finish) in the
// player's language: every word shown is English or every word Arabic, and in Arabic each
// panel's rows and buttons read right to left, worked out on the 1920x1080 canvas.
#include <gtest/gtest.h>

#include <cctype>

#include "content/SceneCatalog.h"
#include "content/flow/PersistentObjects.h"
#include "flow/FlowFixture.h"
#include "flow/PlayerInventory.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/text/ArabicText.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

constexpr const char* kPanels[] = {"PauseMenu", "SaveMePopup", "ResultScreen", "LevelComplete"};

class DriveMenusTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        PersistentObjects::Create(E());
        SceneCatalog::RegisterAll(E().Scenes());
    }
    // The drift park in the player's language (0 Arabic, 1 English), one panel shown.
    void Show(int language, const std::string& panel) {
        PlayerInventory::Instance()->SetLanguage(language);
        run->LoadNow("MainGameScene");
        run->Step();
        At("MenusCanvas/" + panel).SetActive(true);
        run->Step();
    }
    float CentreX(const std::string& path) { return At(path).GetComponent<RectTransform>()->WorldRect().Center().x; }
};

// Each shown text of each panel is in the profile's language (numbers and empty texts
// aside; the run report beside the finish has its own test).
TEST_F(DriveMenusTest, EveryWordShownIsInThePlayersLanguage) {
    for (int language : {1, 0})
        for (const char* name : kPanels) {
            Show(language, name);
            int words = 0;
            for (Text* text : At(std::string("MenusCanvas/") + name).GetComponentsInChildren<Text>()) {
                GameObject& object = text->GetGameObject();
                if (object.Path().find("RunReport") != std::string::npos) continue;
                if (text->text.empty() || std::isdigit(static_cast<unsigned char>(text->text[0]))) continue;
                const bool arabic = object.GetComponent<ArabicText>() != nullptr;
                EXPECT_EQ(arabic, language == 0) << object.Path() << " \"" << text->text << "\"";
                ++words;
            }
            EXPECT_GE(words, 3) << name;
        }
}

// In English `first` stands left of `second`; in Arabic right of it.
struct OrderCase {
    const char* name;
    const char* panel;
    const char* first;
    const char* second;
};

class DriveMenusOrderTest : public DriveMenusTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DriveMenusOrderTest, ReadsRightToLeftInArabic) {
    const OrderCase& c = GetParam();
    const std::string panel = std::string("MenusCanvas/") + c.panel + "/";
    Show(1, c.panel);
    EXPECT_LT(CentreX(panel + c.first), CentreX(panel + c.second)) << "English";
    Show(0, c.panel);
    EXPECT_GT(CentreX(panel + c.first), CentreX(panel + c.second)) << "Arabic";
}

INSTANTIATE_TEST_SUITE_P(
    Panels, DriveMenusOrderTest,
    ::testing::Values(
        // The pause menu: what to do, then how to drive; the assist from Off to High.
        OrderCase{"PauseActionsBeforeSettings", "PauseMenu", "Resume", "AssistLow"},
        OrderCase{"AssistOffBeforeHigh", "PauseMenu", "AssistOff", "AssistHigh"},
        OrderCase{"WheelBeforeMute", "PauseMenu", "WheelSteering", "Mute"},
        OrderCase{"SecondChanceBeforeNoThanks", "SaveMePopup", "SaveMe", "NoThanks"},
        // A row's caption before its value, in the caption's language.
        OrderCase{"ScoreCaptionBeforeValue", "ResultScreen", "EndingScoreLabelAr", "EndingScore"},
        OrderCase{"RestartBeforeMenu", "ResultScreen", "Restart", "MainMenu"},
        OrderCase{"TotalCaptionBeforeValue", "LevelComplete", "TotalScoreLabelAr", "TotalScore"},
        OrderCase{"RestartBeforeGarage", "LevelComplete", "Restart", "Continue"}),
    CaseName());

} // namespace
} // namespace vornask::test

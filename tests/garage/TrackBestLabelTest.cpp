// A TV channel's line of personal bests, in both languages, read afresh each time the
// channel shows.
#include <gtest/gtest.h>

#include "flow/FlowFixture.h"
#include "flow/PlayerInventory.h"
#include "garage/TrackBestLabel.h"
#include "platform/core/Engine.h"
#include "platform/ui/text/ArabicShaper.h"
#include "platform/ui/text/Utf8.h"

namespace vornask::test {
namespace {

class TrackBestLabelTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        profile = &E().CreateObject("PlayerInventory").AddComponent<PlayerInventory>();
        GameObject& channel = E().CreateObject("Channel");
        channel.SetActive(false);
        english = &channel.CreateChild("PersonalBest").AddComponent<Text>();
        GameObject& twin = channel.CreateChild("PersonalBestAr");
        arabicText = &twin.AddComponent<Text>();
        arabic = &twin.AddComponent<ArabicText>();
        arabic->keepDiacritics = arabic->easternDigits = true; // as the garage makes its Arabic labels
        label = &channel.AddComponent<TrackBestLabel>();
        label->track = "MainGameScene";
        label->english = english;
        label->arabic = arabic;
    }
    void Show() {
        label->GetGameObject().SetActive(false);
        label->GetGameObject().SetActive(true);
        run->Step();
    }
    PlayerInventory* profile = nullptr;
    TrackBestLabel* label = nullptr;
    Text* english = nullptr;
    Text* arabicText = nullptr;
    ArabicText* arabic = nullptr;
};

TEST_F(TrackBestLabelTest, SaysSoBeforeTheFirstFinishedLap) {
    profile->UpdateTrackBest("MainGameScene", 900); // a wreck keeps a total, but no lap
    Show();
    EXPECT_EQ(english->text, "No best yet");
    EXPECT_EQ(arabic->rawText, "لا يوجد رقم قياسي بعد");
}

TEST_F(TrackBestLabelTest, ShowsTheLapTheTotalAndTheDayInBothLanguages) {
    profile->UpdateTrackLap("MainGameScene", 75250, "2026-12-25");
    profile->UpdateTrackBest("MainGameScene", 12340);
    profile->UpdateTrackLap("MainGameSceneCity", 5000, "2026-12-24"); // another track's
    Show();
    EXPECT_EQ(english->text, "Best lap 1:15.2  \u00B7  12340 pts  \u00B7  2026-12-25");
    EXPECT_EQ(arabic->rawText.rfind("أفضل لفة ", 0), 0u);
    EXPECT_NE(arabic->rawText.find("  \u00B7  12340 نقطة  \u00B7  "), std::string::npos);
    // Shown, the lap and the day each read left to right in Eastern digits, the lap with
    // the Arabic decimal point.
    EXPECT_EQ(arabicText->text, ArabicShaper::Shape(arabic->rawText, {true, true})); // shaped into its widget
    const std::u32string shown = Utf8::Decode(arabicText->text).codePoints;
    EXPECT_NE(shown.find(U"\u0661:\u0661\u0665\u066B\u0662"), std::u32string::npos) << "the lap, left to right";
    EXPECT_NE(shown.find(U"\u0662\u0660\u0662\u0666-\u0661\u0662-\u0662\u0665"), std::u32string::npos) << "the day, left to right";
}

TEST_F(TrackBestLabelTest, ReadsTheProfileAgainWhenTheChannelShowsAgain) {
    Show();
    EXPECT_EQ(english->text, "No best yet");
    profile->UpdateTrackLap("MainGameScene", 61000, "2026-12-25");
    Show();
    EXPECT_EQ(english->text.rfind("Best lap 1:01.0", 0), 0u);
}

} // namespace
} // namespace vornask::test

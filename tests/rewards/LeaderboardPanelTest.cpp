// The local leaderboard panel: each track's best total and lap as the profile keeps them, a dash for a
// track not yet driven, bests kept apart per track, and the panel reading the profile
// afresh each time it opens.
#include <gtest/gtest.h>

#include "flow/FlowFixture.h"
#include "flow/PlayerInventory.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "rewards/LeaderboardPanel.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

// Writes bests to the profile and checks the text that the rows then show. SetUp makes the profile
// before the panel and leaves the panel closed, so a test stores its bests, calls Show and reads
// the labels. TrackBest goes past the panel and asks the profile itself, and the last test records
// a drive through the panel class and reads it back from the profile.
class LeaderboardPanelTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        profile = &E().CreateObject("PlayerInventory").AddComponent<PlayerInventory>();
        GameObject& object = E().CreateObject("Leaderboard");
        panel = &object.AddComponent<LeaderboardPanel>();
        // Row 0 is MainGameScene and row 1 MainGameSceneCity, and the tests index by this order. A
        // row holds plain pointers to its two labels, which live on child objects of the panel.
        for (const char* track : {"MainGameScene", "MainGameSceneCity"}) {
            Text& label = object.CreateChild(track).AddComponent<Text>();
            Text& lap = object.CreateChild(std::string(track) + "Lap").AddComponent<Text>();
            panel->rows.push_back({track, &label, &lap});
        }
        object.SetActive(false);
        run->Step();
    }
    std::string Shown(std::size_t row) { return panel->rows[row].score->text; }
    PlayerInventory* profile = nullptr;
    LeaderboardPanel* panel = nullptr;
};

TEST_F(LeaderboardPanelTest, ShowsEachTracksBestAndADashForTheRest) {
    profile->UpdateTrackBest("MainGameSceneCity", 8800);
    panel->Show();
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
    EXPECT_EQ(Shown(0), "—");
    EXPECT_EQ(Shown(1), "8800");
}

TEST_F(LeaderboardPanelTest, ShowsEachTracksBestLapBesideItsTotal) {
    // 83456 ms is 1 min 23.456 s and shows as 1:23.4: the tenths are cut, since rounding would
    // give 1:23.5.
    profile->UpdateTrackLap("MainGameScene", 83456, "2026-12-25");
    profile->UpdateTrackBest("MainGameScene", 4100);
    panel->Show();
    EXPECT_EQ(panel->rows[0].lap->text, "1:23.4");
    EXPECT_EQ(Shown(0), "4100");
    EXPECT_EQ(panel->rows[1].lap->text, "—");
}

TEST_F(LeaderboardPanelTest, ReadsTheProfileAgainEachTimeItOpens) {
    panel->Show();
    EXPECT_EQ(Shown(0), "—");
    panel->Hide();
    profile->UpdateTrackBest("MainGameScene", 120);
    panel->Show();
    EXPECT_EQ(Shown(0), "120");
}

TEST_F(LeaderboardPanelTest, ADriveOfZeroIsStillADrive) {
    // Zero counts as a stored best, so the dash must depend on whether a best exists and not on
    // its value.
    profile->UpdateTrackBest("MainGameScene", 0);
    panel->Show();
    EXPECT_EQ(Shown(0), "0");
}

struct BestCase {
    std::string name;
    std::vector<std::int32_t> totals; // one drive each, in order
    std::int32_t best;
};

class TrackBest : public LeaderboardPanelTest, public ::testing::WithParamInterface<BestCase> {};

TEST_P(TrackBest, KeepsTheHighestTotal) {
    for (std::int32_t total : GetParam().totals) profile->UpdateTrackBest("MainGameScene", total);
    EXPECT_EQ(profile->GetTrackBest("MainGameScene"), GetParam().best);
    EXPECT_FALSE(profile->HasTrackBest("MainGameSceneCity"));
}

// Falling is the case that tells the highest total from the latest: 900 and then 500 stays 900.
INSTANTIATE_TEST_SUITE_P(Cases, TrackBest,
                         ::testing::Values(BestCase{"One", {500}, 500}, BestCase{"Rising", {500, 900}, 900},
                                           BestCase{"Falling", {900, 500}, 900}, BestCase{"Equal", {700, 700}, 700},
                                           BestCase{"BelowZeroFirst", {-5, 3}, 3}),
                         CaseName{});

TEST_F(LeaderboardPanelTest, ADriveIsRecordedUnderItsOwnScene) {
    run->AddScene("MainGameSceneCity", [](Scene& scene) { scene.CreateObject("Scorer"); });
    // Loaded beside what is already there, so the profile made in SetUp lives on to take the
    // record.
    run->LoadNow("MainGameSceneCity", LoadMode::Additive);
    GameObject& drive = E().Scenes().GetSceneByName("MainGameSceneCity")->Root(0);
    // Record is handed no track name; it has to come from the scene that holds the component.
    LeaderboardPanel::Record(drive.AddComponent<Text>(), 2500); // any component of the drive scene
    EXPECT_EQ(profile->GetTrackBest("MainGameSceneCity"), 2500);
    EXPECT_FALSE(profile->HasTrackBest("MainGameScene"));
}

} // namespace
} // namespace vornask::test

// What the free track pays: a lap driven as a player who drifts well (every corner drifted
// and held to its end) buys the line-up's first car for sale within about ten laps from
// a new profile's cash, and the bot's plainer lap takes longer but pays more than its
// divider.
#include <gtest/gtest.h>

#include <cmath>

#include "content/SceneCatalog.h"
#include "content/cars/CarLineup.h"
#include "content/flow/PersistentObjects.h"
#include "drive/ScoreManager.h"
#include "flow/FlowFixture.h"
#include "flow/PlayerInventory.h"
#include "drive/DriveUtil.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/AutoDriver.h"
#include "platform/vehicle/BotControl.h"
#include "platform/vehicle/VehicleController.h"
#include "support/CaseName.h"
#include "support/GoodDrifter.h"

namespace vornask::test {
namespace {

constexpr const char* kFreeTrack = "MainGameSceneCityBig";

struct EconomyCase {
    const char* name;
    bool goodDrifter;
    int fewestLaps; // to buy the car
    int mostLaps;
};

class Economy : public FlowFixture, public ::testing::WithParamInterface<EconomyCase> {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        PersistentObjects::Create(E());
        SceneCatalog::RegisterAll(E().Scenes());
    }
};

TEST_P(Economy, LapsOfTheFreeTrackToBuyTheFirstCarForSale) {
    const EconomyCase& c = GetParam();
    const std::int32_t price = CarLineup::Designs()[1].garage.price;
    ASSERT_GT(price, 0);
    run->LoadNow(kFreeTrack);
    run->Step();
    PlayerInventory* profile = PlayerInventory::Instance();
    ASSERT_NE(profile, nullptr);
    const std::int32_t start = profile->GetCash();
    std::string error;
    ASSERT_TRUE(BotControl::Set(E(), kPlayerTag, true, error)) << error;
    GameObject* player = E().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    AutoDriver* bot = player->GetComponent<AutoDriver>();
    ASSERT_NE(bot, nullptr);
    if (c.goodDrifter) DriftEveryCorner(bot->tuning);
    ScoreManager* scorer = ScoreManager::instance->Get();
    for (int frame = 0; frame < 200 * 60 && !scorer->levelcomplete->ActiveSelf(); ++frame) run->Step();
    ASSERT_TRUE(scorer->levelcomplete->ActiveSelf());
    const std::int32_t paid = profile->GetCash() - start;
    ASSERT_GT(paid, 0);
    const int laps = static_cast<int>(std::ceil(static_cast<float>(price - start) / static_cast<float>(paid)));
    EXPECT_GE(laps, c.fewestLaps) << scorer->TotalScoreCounter << " points paid " << paid;
    EXPECT_LE(laps, c.mostLaps) << scorer->TotalScoreCounter << " points paid " << paid;
}

INSTANTIATE_TEST_SUITE_P(Cases, Economy,
                         ::testing::Values(EconomyCase{"DriftingWell", true, 8, 12},
                                           EconomyCase{"TheBotsOwnLap", false, 11, 25}),
                         CaseName{});

} // namespace
} // namespace vornask::test

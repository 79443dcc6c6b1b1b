// The log of a drive: half a minute of the bot on each track (drifts, gates, traffic)
// writes a few lines at any level, none of them every frame, and nothing at error level.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "content/SceneCatalog.h"
#include "content/flow/PersistentObjects.h"
#include "flow/FlowFixture.h"
#include "drive/DriveUtil.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/vehicle/BotControl.h"

namespace vornask::test {
namespace {

class DriveLog : public FlowFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        PersistentObjects::Create(E());
        SceneCatalog::RegisterAll(E().Scenes());
    }
};

TEST_P(DriveLog, HalfAMinuteOfDrivingWritesNoLineEveryFrame) {
    run->LoadNow(GetParam());
    run->Step();
    std::string error;
    ASSERT_TRUE(BotControl::Set(E(), kPlayerTag, true, error)) << error;
    const auto before = run->LinesAt(LogLevel::Debug).size() + run->LinesAt(LogLevel::Info).size();
    run->StepSeconds(30.0f); // 1800 frames
    std::vector<std::string> lines = run->LinesAt(LogLevel::Debug);
    for (const std::string& line : run->LinesAt(LogLevel::Info)) lines.push_back(line);
    EXPECT_LT(lines.size() - before, 120u);
    std::map<std::string, int> repeats;
    for (const std::string& line : lines) ++repeats[line];
    for (const auto& [line, count] : repeats) EXPECT_LE(count, 30) << line;
    EXPECT_TRUE(run->LinesAt(LogLevel::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(Tracks, DriveLog, ::testing::Values("MainGameScene", "MainGameSceneCity", "MainGameSceneCityBig"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace vornask::test

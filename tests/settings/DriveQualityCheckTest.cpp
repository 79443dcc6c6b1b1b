#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "flow/FlowFixture.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/QualitySettings.h"
#include "settings/DriveQualityCheck.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

class DriveQualityCheckTest : public FlowFixture {
protected:
    PrefStore& Plain() { return *E().GetServices().Get<PrefStore>(); }
    int Preset() { return QualitySettings::Of(E()).GetQualityLevel(); }

    // The drive's check, started at `preset` (what the garage applied).
    DriveQualityCheck& StartDrive(int preset) {
        QualitySettings::Of(E()).SetQualityLevel(preset);
        check = &E().CreateObject("GameController").AddComponent<DriveQualityCheck>();
        run->Step();
        return *check;
    }

    // Frames whose real length depends on the preset drawn: a machine where the drive is
    // slower the higher the quality.
    void Drive(float seconds, float high, float medium, float low) {
        for (float t = 0.0f; t < seconds;) {
            const int preset = Preset();
            const float step = preset >= 4 ? high : preset >= 3 ? medium : low;
            run->Step(1, step);
            t += step;
        }
    }

    DriveQualityCheck* check = nullptr;
};

// The drive measures from the garage's pick down and keeps the highest that holds 60.
struct DriveCase {
    std::string name;
    std::string garagePick; // "" when the garage's measurement never finished
    int startPreset;
    float high, medium, low; // seconds a drive frame takes at each
    int preset;
    std::string pick;
};
void PrintTo(const DriveCase& c, std::ostream* out) { *out << c.name; }

class DriveQualityPick : public DriveQualityCheckTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(DriveQualityPick, MeasuresTheDriveAndRemembers) {
    const DriveCase& c = GetParam();
    Plain().SetString("QualityLevel", "Auto");
    if (!c.garagePick.empty()) Plain().SetString("QualityAutoPick", c.garagePick);
    StartDrive(c.startPreset);
    EXPECT_TRUE(check->Measuring());
    Drive(12.0f, c.high, c.medium, c.low);
    EXPECT_FALSE(check->Measuring());
    EXPECT_EQ(Preset(), c.preset);
    EXPECT_EQ(Plain().GetString("QualityAutoPick"), c.pick);
    EXPECT_EQ(Plain().GetInt("QualityAutoDrive"), 1);
    EXPECT_EQ(Plain().GetString("QualityLevel"), "Auto");

    // The next drive keeps the pick without measuring again.
    StartDrive(c.preset);
    EXPECT_FALSE(check->Measuring());
}

INSTANTIATE_TEST_SUITE_P(
    Machines, DriveQualityPick,
    ::testing::Values(DriveCase{"FastDriveKeepsHigh", "High", 4, 1 / 60.f, 1 / 60.f, 1 / 60.f, 4, "High"},
                      DriveCase{"SlowHighFallsToMedium", "High", 4, 1 / 30.f, 1 / 60.f, 1 / 60.f, 3, "Medium"},
                      DriveCase{"OnlyLowHolds", "High", 4, 1 / 25.f, 1 / 40.f, 1 / 60.f, 1, "Low"},
                      DriveCase{"NothingHoldsTheFloorEndsLow", "High", 4, 1 / 20.f, 1 / 25.f, 1 / 30.f, 1, "Low"},
                      DriveCase{"FromTheGaragesMedium", "Medium", 3, 1 / 60.f, 1 / 30.f, 1 / 60.f, 1, "Low"},
                      DriveCase{"UnfinishedGarageStartsAtHigh", "", 3, 1 / 60.f, 1 / 30.f, 1 / 30.f, 4, "High"}),
    CaseName{});

// No measurement unless the quality is Auto, a drive has not measured yet and there is a
// lower preset to fall to.
struct IdleCase {
    std::string name;
    std::string quality, garagePick;
    int checked; // "QualityAutoDrive"
};
void PrintTo(const IdleCase& c, std::ostream* out) { *out << c.name; }

class DriveQualityIdle : public DriveQualityCheckTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(DriveQualityIdle, LeavesTheQualityAlone) {
    const IdleCase& c = GetParam();
    Plain().SetString("QualityLevel", c.quality);
    Plain().SetString("QualityAutoPick", c.garagePick);
    if (c.checked) Plain().SetInt("QualityAutoDrive", 1);
    const int preset = c.garagePick == "Low" ? 1 : 4;
    StartDrive(preset);
    EXPECT_FALSE(check->Measuring());
    Drive(8.0f, 1 / 20.f, 1 / 20.f, 1 / 20.f);
    EXPECT_EQ(Preset(), preset);
}

INSTANTIATE_TEST_SUITE_P(Cases, DriveQualityIdle,
                         ::testing::Values(IdleCase{"ChosenHigh", "High", "", 0},
                                           IdleCase{"AlreadyMeasuredInADrive", "Auto", "High", 1},
                                           IdleCase{"GaragePickedLow", "Auto", "Low", 0}),
                         CaseName{});

TEST_F(DriveQualityCheckTest, PausedFramesAreNotCounted) {
    Plain().SetString("QualityLevel", "Auto");
    Plain().SetString("QualityAutoPick", "High");
    StartDrive(4);
    E().GetTime().SetTimeScale(0.0f); // the pause menu: slow frames of a menu
    Drive(10.0f, 1 / 20.f, 1 / 20.f, 1 / 20.f);
    EXPECT_TRUE(check->Measuring());
    EXPECT_EQ(Preset(), 4);
    E().GetTime().SetTimeScale(1.0f);
    Drive(12.0f, 1 / 60.f, 1 / 60.f, 1 / 60.f);
    EXPECT_FALSE(check->Measuring());
    EXPECT_EQ(Preset(), 4);
}

} // namespace
} // namespace vornask::test

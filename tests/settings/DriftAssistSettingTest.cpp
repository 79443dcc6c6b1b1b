// The drift assist setting: the stored choice applies to the player's car at start and is
// drawn; with none stored the device's default is drawn (and follows a gamepad plugged
// in); a choice is stored for the next launch; bad stored values and bad levels are
// reported and change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "flow/FlowFixture.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/vehicle/VehicleSettings.h"
#include "settings/DriftAssistSetting.h"

namespace vornask::test {
namespace {

class DriftAssistSettingTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        InstallInput();
    }
    void InstallInput() {
        input = std::make_shared<Input>();
        E().GetServices().Set<Input>(input);
    }

    PrefStore& Plain() { return *E().GetServices().Get<PrefStore>(); }

    // The setting with its three pairs of looks; it starts in the next frame.
    DriftAssistSetting& Make() {
        GameObject& root = E().CreateObject("Assist");
        DriftAssistSetting& setting = root.AddComponent<DriftAssistSetting>();
        DriftAssistSetting::Looks* groups[] = {&setting.off, &setting.low, &setting.high};
        const char* names[] = {"off", "low", "high"};
        for (int i = 0; i < 3; ++i)
            *groups[i] = {Ref<GameObject>(root.CreateChild(std::string(names[i]) + "Selected")),
                          Ref<GameObject>(root.CreateChild(std::string(names[i]) + "Unselected"))};
        return setting;
    }
    // The choices drawn selected.
    std::vector<std::string> Drawn() {
        std::vector<std::string> on;
        for (const char* name : {"off", "low", "high"}) {
            bool selected = Active("Assist/" + std::string(name) + "Selected");
            EXPECT_NE(selected, Active("Assist/" + std::string(name) + "Unselected")) << name;
            if (selected) on.push_back(name);
        }
        return on;
    }
    bool Warned(const std::string& part) {
        auto lines = run->Problems();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    std::shared_ptr<Input> input;
};

TEST_F(DriftAssistSettingTest, WithNothingStoredTheDevicesDefaultIsDrawnAndFollowsAGamepad) {
    Make();
    run->Step();
    EXPECT_EQ(Drawn(), std::vector<std::string>{"high"});
    EXPECT_FALSE(VehicleSettings::driftAssist->has_value());
    input->SetGamepadConnected(true);
    run->Step();
    EXPECT_EQ(Drawn(), std::vector<std::string>{"low"});
    EXPECT_FALSE(VehicleSettings::driftAssist->has_value()); // still the device's, not a choice
    EXPECT_FALSE(Plain().HasKey(DriftAssistSetting::kKey));
}

TEST_F(DriftAssistSettingTest, AChoiceIsStoredAppliedAndBackAtTheNextLaunch) {
    DriftAssistSetting& setting = Make();
    run->Step();
    setting.SetAssist(0);
    EXPECT_EQ(Drawn(), std::vector<std::string>{"off"});
    EXPECT_EQ(*VehicleSettings::driftAssist, DriftAssist::Off);
    EXPECT_EQ(Plain().GetString(DriftAssistSetting::kKey), "Off");
    input->SetGamepadConnected(true); // a chosen level does not follow the device
    run->Step();
    EXPECT_EQ(Drawn(), std::vector<std::string>{"off"});

    Restart(); // the next launch: the run's settings start afresh, the store remains
    InstallInput();
    EXPECT_FALSE(VehicleSettings::driftAssist->has_value());
    Make();
    run->Step();
    EXPECT_EQ(*VehicleSettings::driftAssist, DriftAssist::Off);
    EXPECT_EQ(Drawn(), std::vector<std::string>{"off"});
}

TEST_F(DriftAssistSettingTest, BadStoredValuesAndLevelsAreReportedAndChangeNothing) {
    Plain().SetString(DriftAssistSetting::kKey, "Turbo");
    DriftAssistSetting& setting = Make();
    run->Step();
    EXPECT_TRUE(Warned("Turbo"));
    EXPECT_FALSE(VehicleSettings::driftAssist->has_value());
    EXPECT_EQ(Drawn(), std::vector<std::string>{"high"});
    setting.SetAssist(1);
    setting.SetAssist(3);
    setting.SetAssist(-1);
    EXPECT_TRUE(Warned("no assist level 3"));
    EXPECT_EQ(*VehicleSettings::driftAssist, DriftAssist::Low);
    EXPECT_EQ(Plain().GetString(DriftAssistSetting::kKey), "Low");
    EXPECT_EQ(Drawn(), std::vector<std::string>{"low"});
}

} // namespace
} // namespace vornask::test

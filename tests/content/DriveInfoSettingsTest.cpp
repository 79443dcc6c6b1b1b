// The ghost car and the minimap choices as the player makes them: in the garage's
// settings screen (stored for the drives, drawn as chosen) and in the drive's pause menu
// (applied at once: the stored best lap's ghost goes and comes back, the map turns so the
// car heads up). The turning map's picture is kept in the test's build folder.
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "content/SceneCatalog.h"
#include "content/flow/PersistentObjects.h"
#include "drive/DriveInfoHud.h"
#include "drive/GhostCar.h"
#include "drive/GhostFile.h"
#include "drive/HeadingArrows.h"
#include "drive/MiniGameController.h"
#include "drive/RunRecorder.h"
#include "drive/TurningMap.h"
#include "flow/FlowFixture.h"
#include "flow/PlayerInventory.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefDatabase.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

constexpr const char* kTrack = "MainGameScene";

class DriveInfoSettingsTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        PersistentObjects::Create(E());
        SceneCatalog::RegisterAll(E().Scenes());
        PlayerInventory::Instance()->SetLanguage(1);
    }
    PrefStore& Prefs() { return *E().GetServices().Get<PrefStore>(); }
    void Drive() {
        run->LoadNow(kTrack);
        run->Step();
        run->StepSeconds(0.5f);
    }
    void Pause() {
        MiniGameController::Instance()->DisplayPauseMenu();
        run->Step();
    }
    // A best lap of the drift park, stored as its ghost: the car standing at the start.
    void StoreGhost() {
        GhostLap lap;
        lap.track = kTrack;
        lap.lapTime = 30.0f;
        lap.sampleStep = RunRecorder::kGhostStep;
        lap.paint = {0.9f, 0.1f, 0.1f, 1.0f};
        lap.poses = {{{0.0f, 0.5f, 0.0f}, {}}, {{0.0f, 0.5f, 1.0f}, {}}};
        for (int gate = 1; gate <= 18; ++gate) lap.gateTimes.push_back(gate * 1.5f);
        ASSERT_TRUE(GhostFile::Save(E().GetServices().Get<PrefDatabase>()->DataDirectory(), lap));
    }
    bool GhostShown() {
        const GhostCar* ghost = E().FindObjectOfType<GhostCar>(true);
        return ghost && ghost->GetGameObject().ActiveInHierarchy() && RunRecorder::instance->Get()->ghostShown;
    }
};

// ---------------------------------------------------------------- the settings screen

struct StoredCase {
    std::string name;
    const char* button;
    const char* key;
    int stored;
    const char* selected;   // the choice drawn selected
    const char* unselected; // the other one
};

class SettingsChoiceTest : public DriveInfoSettingsTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(SettingsChoiceTest, IsStoredForTheDrivesAndDrawnAsChosen) {
    run->LoadNow("Garage");
    run->Step();
    Click("CanvasMainmenu/LanguagePopup/English");
    Click("CanvasMainmenu/MainMenu/Column/Settings");
    const StoredCase& c = GetParam();
    Click(std::string("CanvasMainmenu/SettingsPanel/") + c.button);
    EXPECT_TRUE(Prefs().HasKey(c.key));
    EXPECT_EQ(Prefs().GetInt(c.key, -1), c.stored);
    EXPECT_TRUE(Active(std::string("CanvasMainmenu/SettingsPanel/") + c.selected + "/Selected"));
    EXPECT_FALSE(Active(std::string("CanvasMainmenu/SettingsPanel/") + c.unselected + "/Selected"));
}

INSTANTIATE_TEST_SUITE_P(
    Garage, SettingsChoiceTest,
    ::testing::Values(StoredCase{"GhostOff", "GhostOff", RunRecorder::kGhostSettingKey, 0, "GhostOff", "GhostOn"},
                      StoredCase{"GhostOn", "GhostOn", RunRecorder::kGhostSettingKey, 1, "GhostOn", "GhostOff"},
                      StoredCase{"MapTurns", "MapTurns", DriveInfoHud::kMapSettingKey, 1, "MapTurns", "MapNorthUp"},
                      StoredCase{"MapNorthUp", "MapNorthUp", DriveInfoHud::kMapSettingKey, 0, "MapNorthUp", "MapTurns"}),
    CaseName());

// Before any choice the ghost is on and the map north up, and so they are drawn.
TEST_F(DriveInfoSettingsTest, TheSettingsScreenDrawsTheDefaults) {
    run->LoadNow("Garage");
    run->Step();
    Click("CanvasMainmenu/LanguagePopup/English");
    Click("CanvasMainmenu/MainMenu/Column/Settings");
    EXPECT_TRUE(Active("CanvasMainmenu/SettingsPanel/GhostOn/Selected"));
    EXPECT_TRUE(Active("CanvasMainmenu/SettingsPanel/MapNorthUp/Selected"));
    EXPECT_FALSE(Active("CanvasMainmenu/SettingsPanel/MapTurns/Selected"));
}

// ---------------------------------------------------------------- the pause menu

TEST_F(DriveInfoSettingsTest, ThePauseMenuTakesTheGhostAwayAndBringsItBack) {
    StoreGhost();
    Drive();
    ASSERT_TRUE(GhostShown()) << "the stored best lap has no ghost";
    Pause();
    EXPECT_TRUE(Active("MenusCanvas/PauseMenu/GhostOn/Selected"));
    Click("MenusCanvas/PauseMenu/GhostOff");
    EXPECT_FALSE(GhostShown());
    EXPECT_EQ(Prefs().GetInt(RunRecorder::kGhostSettingKey, -1), 0);
    Click("MenusCanvas/PauseMenu/GhostOn");
    EXPECT_TRUE(GhostShown());
    EXPECT_EQ(Prefs().GetInt(RunRecorder::kGhostSettingKey, -1), 1);
}

// Off in the settings, the drive starts without the ghost; On in the pause menu makes it.
TEST_F(DriveInfoSettingsTest, AGhostTurnedOffIsMadeWhenTurnedOnInTheDrive) {
    StoreGhost();
    Prefs().SetInt(RunRecorder::kGhostSettingKey, 0);
    Drive();
    EXPECT_EQ(E().FindObjectOfType<GhostCar>(true), nullptr);
    Pause();
    EXPECT_TRUE(Active("MenusCanvas/PauseMenu/GhostOff/Selected"));
    Click("MenusCanvas/PauseMenu/GhostOn");
    EXPECT_TRUE(GhostShown());
}

// The next gate seen from the car, clockwise from its heading (degrees), on the map
// (up the map is 0) and in the world.
float Clockwise(glm::vec2 v) { return std::atan2(v.x, v.y) * 57.2957795f; }

TEST_F(DriveInfoSettingsTest, TheTurningMapPutsTheCarsHeadingUp) {
    Prefs().SetInt(DriveInfoHud::kMapSettingKey, 1);
    Drive();
    DriveInfoHud& hud = *At("GameplayCanvas/DriveInfo").GetComponent<DriveInfoHud>();
    ASSERT_TRUE(hud.turning);
    GameObject& car = *E().FindWithTag("Player");
    // Turn the car well away from north, so a map that does not turn shows.
    car.GetTransform().SetRotation(glm::angleAxis(glm::radians(-120.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    run->Step();
    const glm::vec3 forward = car.GetTransform().Forward();
    const float heading = Clockwise({forward.x, forward.z});
    ASSERT_GE(hud.shownTurn, 0);
    EXPECT_EQ(hud.shownTurn, TurningMap::Index(heading));
    EXPECT_NE(hud.shownTurn, 0);
    // The car's arrow points up, give or take what the map's steps leave.
    const RawImage& arrow = *At("GameplayCanvas/DriveInfo/Minimap/Map/Car").GetComponent<RawImage>();
    EXPECT_EQ(arrow.texture, hud.carArrows->Pointing(heading - TurningMap::Degrees(hud.shownTurn)));
    EXPECT_LE(std::abs(std::remainder(heading - TurningMap::Degrees(hud.shownTurn), 360.0f)), 7.6f);
    // The next gate lies the same way from the car on the map as in the world, seen from its heading.
    const glm::vec2 carOnMap = At("GameplayCanvas/DriveInfo/Minimap/Map/Car").GetComponent<RectTransform>()->anchoredPosition;
    const glm::vec2 gateOnMap = At("GameplayCanvas/DriveInfo/Minimap/Map/NextGate").GetComponent<RectTransform>()->anchoredPosition;
    const glm::vec3 toGate = hud.gates.front() - car.GetTransform().Position();
    const float onMap = Clockwise(gateOnMap - carOnMap);
    const float inWorld = Clockwise({toGate.x, toGate.z}) - heading;
    EXPECT_LE(std::abs(std::remainder(onMap - inWorld, 360.0f)), 9.0f) << "map " << onMap << ", world " << inWorld;

    // North up again from the pause menu: the drive's own picture comes back.
    Pause();
    EXPECT_TRUE(Active("MenusCanvas/PauseMenu/MapTurns/Selected"));
    Click("MenusCanvas/PauseMenu/MapNorthUp");
    EXPECT_FALSE(hud.turning);
    run->Step();
    EXPECT_EQ(hud.shownTurn, -1);
    EXPECT_EQ(arrow.texture, hud.carArrows->Pointing(heading));
}

// The turning map as the player sees it: the road drawn in the map's box, turned.
TEST_F(DriveInfoSettingsTest, TheTurningMapIsDrawn) {
    OffscreenRenderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Start(error)) << error;
    constexpr int kWidth = 1280, kHeight = 720;
    auto take = [&](const char* keepAs) {
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(renderer.Capture(E(), kWidth, kHeight, rgba, error)) << error;
        EXPECT_TRUE(PngWriter::Write((std::filesystem::path(VORNASK_TEST_BINARY_DIR) / keepAs).string(), kWidth, kHeight, rgba, error));
        return rgba;
    };
    const UiRect rect = [&] {
        Drive();
        return At("GameplayCanvas/DriveInfo/Minimap/Map").GetComponent<RectTransform>()->WorldRect();
    }();
    const float scale = kWidth / 1920.0f;
    // Pixels of the map's box for which `is` holds (given the pixel and its offset).
    auto count = [&](const std::vector<std::uint8_t>& rgba, auto is) {
        int found = 0;
        for (int y = static_cast<int>(kHeight - rect.max.y * scale); y < static_cast<int>(kHeight - rect.min.y * scale); ++y)
            for (int x = static_cast<int>(rect.min.x * scale); x < static_cast<int>(rect.max.x * scale); ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
                found += is(&rgba[i], i) ? 1 : 0;
            }
        return found;
    };
    auto road = [&](const std::vector<std::uint8_t>& rgba) {
        return count(rgba, [](const std::uint8_t* p, std::size_t) { return p[2] > 140 && p[2] > p[0] + 35; });
    };
    const auto north = take("hud-map-north-up.png");
    Prefs().SetInt(DriveInfoHud::kMapSettingKey, 1);
    Drive();
    GameObject& car = *E().FindWithTag("Player");
    car.GetTransform().SetRotation(glm::angleAxis(glm::radians(-120.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    run->Step();
    const auto turned = take("hud-map-turning.png");
    EXPECT_GT(road(north), 400);
    EXPECT_GT(road(turned), 200) << "no road on the turning map";
    const int differing = count(turned, [&](const std::uint8_t* p, std::size_t i) { return std::abs(p[2] - north[i + 2]) > 60; });
    EXPECT_GT(differing, 300) << "the map did not turn";
}

} // namespace
} // namespace vornask::test

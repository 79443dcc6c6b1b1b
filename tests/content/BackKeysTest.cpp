// Back and pause from the keyboard and the gamepad in the built scenes, through the same
// services a run installs: Esc (or the pad's B) closes the garage's open screen or goes
// back one, on the main menu asks before quitting; in a drive Esc, the pad's Start and
// the window's focus loss pause, the pad's A and B stay the car's, and a result panel
// keeps its buttons.
#include <gtest/gtest.h>

#include "app/GameServices.h"
#include "content/SceneCatalog.h"
#include "content/flow/PersistentObjects.h"
#include "content/garage/GarageBackButtons.h"
#include "drive/MiniGameController.h"
#include "flow/FlowFixture.h"
#include "garage/UIManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputFrameSystem.h"
#include "platform/services/Application.h"
#include "platform/ui/BackButton.h"
#include "platform/ads/AdBannerStrip.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/ControlHints.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

// A run as GameApp makes it: an Input with its frame system, then the game's services.
class BackKeysFixture : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        run = std::make_unique<TestEngine>();
        E().GetServices().Set<Input>(input);
        E().AddSystem(std::make_unique<InputFrameSystem>(input));
        GameServices::Install(E(), dataDir);
        PersistentObjects::Create(E());
        SceneCatalog::RegisterAll(E().Scenes());
    }

    // A key's press and release, a frame each.
    void Key(const char* name) {
        input->SetKey(name, true);
        run->Step();
        input->SetKey(name, false);
        run->Step();
    }
    void Pad(const char* button) {
        input->SetGamepadConnected(true);
        input->SetGamepadButton(button, true);
        run->Step();
        input->SetGamepadButton(button, false);
        run->Step();
    }

    std::shared_ptr<Input> input = std::make_shared<Input>();
};

// ---------------------------------------------------------------- the garage

class GarageBackTest : public BackKeysFixture {
protected:
    void SetUp() override {
        BackKeysFixture::SetUp();
        run->LoadNow("Garage");
        run->Step();
        Click("CanvasMainmenu/LanguagePopup/English");
        if (Active("CrossPromotion/Popup")) Click("CrossPromotion/Popup/Card/Close");
    }
    bool QuitAsked() { return E().GetServices().Get<Application>()->QuitRequested(); }
};

TEST_F(GarageBackTest, EveryScreensBackButtonIsThere) {
    for (const GarageBackButtons::Entry& entry : GarageBackButtons::Entries()) {
        GameObject* object = E().FindByPath(entry.path);
        ASSERT_NE(object, nullptr) << entry.path;
        EXPECT_NE(object->GetComponent<BackButton>(), nullptr) << entry.path;
        EXPECT_NE(object->GetComponent<Button>(), nullptr) << entry.path;
    }
}

TEST_F(GarageBackTest, EscOnTheMainMenuAsksBeforeQuitting) {
    ASSERT_TRUE(Active("CanvasMainmenu/MainMenu"));
    Key("Escape");
    EXPECT_TRUE(Active("CanvasMainmenu/QuitConfirm"));
    EXPECT_FALSE(QuitAsked());
    Key("Escape"); // back on the question is No
    EXPECT_FALSE(Active("CanvasMainmenu/QuitConfirm"));
    EXPECT_TRUE(Active("CanvasMainmenu/MainMenu"));
    EXPECT_FALSE(QuitAsked());
    Pad("B");
    ASSERT_TRUE(Active("CanvasMainmenu/QuitConfirm"));
    Click("CanvasMainmenu/QuitConfirm/Card/Yes");
    EXPECT_TRUE(QuitAsked());
}

TEST_F(GarageBackTest, TheMenusExitButtonAsksToo) {
    Click("CanvasMainmenu/MainMenu/Column/Exit");
    EXPECT_TRUE(Active("CanvasMainmenu/QuitConfirm"));
    EXPECT_FALSE(QuitAsked());
    Click("CanvasMainmenu/QuitConfirm/Card/No");
    EXPECT_FALSE(Active("CanvasMainmenu/QuitConfirm"));
    EXPECT_FALSE(QuitAsked());
}

TEST_F(GarageBackTest, EscClosesTheSettingsOverTheMenu) {
    Click("CanvasMainmenu/MainMenu/Column/Settings");
    ASSERT_TRUE(Active("CanvasMainmenu/SettingsPanel"));
    Key("Escape");
    EXPECT_FALSE(Active("CanvasMainmenu/SettingsPanel"));
    EXPECT_FALSE(Active("CanvasMainmenu/QuitConfirm")); // one screen back, not two
    Key("Escape");
    EXPECT_TRUE(Active("CanvasMainmenu/QuitConfirm"));
}

TEST_F(GarageBackTest, EscClosesTheOtherGamesOverTheMenu) {
    Click("CanvasMainmenu/MainMenu/Column/OurGames");
    ASSERT_TRUE(Active("CrossPromotion/Popup"));
    Key("Escape");
    EXPECT_FALSE(Active("CrossPromotion/Popup"));
    EXPECT_TRUE(Active("CanvasMainmenu/MainMenu"));
    EXPECT_FALSE(Active("CanvasMainmenu/QuitConfirm"));
}

// A screen opened from the garage's car view; Esc closes it and leaves the garage showing.
struct GarageScreenCase {
    const char* name;
    const char* open;   // the button that opens it
    float settle;       // seconds for the panel to come (the camera moves first)
    const char* screen; // what Esc must close
};

class GarageScreenBackTest : public GarageBackTest, public ::testing::WithParamInterface<GarageScreenCase> {};

TEST_P(GarageScreenBackTest, EscClosesTheOpenScreen) {
    const GarageScreenCase& c = GetParam();
    Click("CanvasMainmenu/MainMenu/Column/Play");
    ASSERT_TRUE(Active("GarageCanvas/BaseUI"));
    Click(c.open);
    run->StepSeconds(c.settle);
    ASSERT_TRUE(Active(c.screen));
    Key("Escape");
    run->StepSeconds(2.5f); // the camera's way back
    EXPECT_FALSE(Active(c.screen));
    EXPECT_TRUE(Active("GarageCanvas/BaseUI"));
    EXPECT_FALSE(Active("CanvasMainmenu/MainMenu")); // only one screen back
    // Then back from the garage to the main menu.
    Key("Escape");
    EXPECT_TRUE(Active("CanvasMainmenu/MainMenu"));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GarageScreenBackTest,
    ::testing::Values(GarageScreenCase{"Paint", "GarageCanvas/BaseUI/CustomiseButtons/Paint", 1.1f, "GarageCanvas/ColorPicker"},
                      GarageScreenCase{"Rims", "GarageCanvas/BaseUI/CustomiseButtons/Rims", 1.1f, "GarageCanvas/RimsSettingsMenu"},
                      GarageScreenCase{"Tuning", "GarageCanvas/BaseUI/CustomiseButtons/Tuning", 1.1f,
                                       "GarageCanvas/CarSettingsMenu"},
                      GarageScreenCase{"CashStore", "GarageCanvas/BaseUI/TopBar/GetCash", 0.0f, "GarageCanvas/CashStore"},
                      GarageScreenCase{"Daily", "GarageCanvas/BaseUI/TopBar/DailyButton", 0.0f, "GarageCanvas/DailyRewards"},
                      GarageScreenCase{"FreeCash", "GarageCanvas/BaseUI/TopBar/FreeCashButton", 0.0f, "GarageCanvas/FreeCash"},
                      GarageScreenCase{"Leaderboard", "GarageCanvas/BaseUI/FoldOut/LeaderboardButton", 0.0f,
                                       "GarageCanvas/Leaderboard"},
                      GarageScreenCase{"Tv", "GarageCanvas/BaseUI/PlayButton", 1.1f, "TvCanvas/TvView"}),
    CaseName{});

// ---------------------------------------------------------------- the drive

class DriveBackTest : public BackKeysFixture {
protected:
    void SetUp() override {
        BackKeysFixture::SetUp();
        run->LoadNow("MainGameScene");
        run->Step();
    }
    bool Paused() { return Active("MenusCanvas/PauseMenu") && E().GetTime().TimeScale() == 0.0f; }
    bool Driving() { return !Active("MenusCanvas/PauseMenu") && E().GetTime().TimeScale() == 1.0f; }
};

TEST_F(DriveBackTest, EscPausesAndEscAgainResumes) {
    ASSERT_TRUE(Driving());
    Key("Escape");
    EXPECT_TRUE(Paused());
    Key("Escape");
    EXPECT_TRUE(Driving());
}

TEST_F(DriveBackTest, ThePadsStartPausesAndBResumes) {
    Pad("Start");
    EXPECT_TRUE(Paused());
    Pad("B");
    EXPECT_TRUE(Driving());
    Pad("Start");
    Pad("Start"); // Start again resumes too
    EXPECT_TRUE(Driving());
}

// The pause the key hints name, on the keyboard and on the pad, pauses the drive.
TEST_F(DriveBackTest, ThePauseTheHintsNamePauses) {
    int pauses = 0;
    for (const auto* hints : {&ControlHints::Keyboard(), &ControlHints::Gamepad()})
        for (const ControlHint& hint : *hints)
            for (const ControlBinding& binding : hint.bindings) {
                if (binding.action != DriveAction::Pause) continue;
                ++pauses;
                if (binding.kind == ControlBinding::Kind::Key) Key(binding.name.c_str());
                else Pad(binding.name.c_str());
                EXPECT_TRUE(Paused()) << binding.name;
                Click("MenusCanvas/PauseMenu/Resume");
                ASSERT_TRUE(Driving());
            }
    EXPECT_EQ(pauses, 2);
}

// The pad's driving buttons and the arrow keys stay the car's: menu focus passes over the HUD.
TEST_F(DriveBackTest, DrivingButtonsNeverReachTheHud) {
    for (const char* button : {"A", "B", "X", "DPadUp", "DPadLeft"}) {
        Pad(button);
        EXPECT_TRUE(Driving()) << button;
    }
    for (const char* key : {"Up", "Left", "Return", "Down", "Return"}) {
        Key(key);
        EXPECT_TRUE(Driving()) << key;
    }
}

// A banner ad runs along the bottom of the screen: what the pause menu offers and the
// key hints stay above it.
TEST_F(DriveBackTest, ThePauseMenuAndTheHintsClearABannerAd) {
    Key("Escape");
    ASSERT_TRUE(Paused());
    const float bannerTop = At("MenusCanvas").GetComponent<Canvas>()->CanvasRect().min.y + AdBannerStrip::kSmartHeight;
    int widgets = 0;
    for (Button* button : At("MenusCanvas/PauseMenu").GetComponentsInChildren<Button>()) {
        EXPECT_GE(button->GetComponent<RectTransform>()->WorldRect().min.y, bannerTop) << button->GetGameObject().Path();
        ++widgets;
    }
    EXPECT_GE(widgets, 9);
    EXPECT_GE(At("MenusCanvas/PauseMenu/Mute").GetComponent<RectTransform>()->WorldRect().min.y, bannerTop);
    EXPECT_GE(At("GameplayCanvas/Steering/KeyHints").GetComponent<RectTransform>()->WorldRect().min.y, bannerTop);
}

TEST_F(DriveBackTest, LosingTheWindowsFocusPausesOnce) {
    input->SetKey("W", true);
    run->Step();
    input->SetWindowFocused(false);
    run->Step();
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(input->IsKeyDown("W")); // its release went to the other window
    input->SetWindowFocused(true);
    run->Step(3);
    EXPECT_TRUE(Paused()); // coming back does not resume by itself
    input->SetWindowFocused(false);
    run->Step();
    EXPECT_TRUE(Paused()); // nor does a second loss toggle it
}

TEST_F(DriveBackTest, AResultPanelKeepsItsButtons) {
    MiniGameController* controller = MiniGameController::Instance();
    ASSERT_NE(controller, nullptr);
    controller->FinalGameOver();
    run->StepSeconds(1.2f);
    ASSERT_TRUE(Active("MenusCanvas/ResultScreen"));
    Key("Escape");
    Pad("Start");
    input->SetWindowFocused(false);
    run->Step();
    EXPECT_TRUE(Active("MenusCanvas/ResultScreen"));
    EXPECT_FALSE(Active("MenusCanvas/PauseMenu"));
    EXPECT_EQ(E().GetTime().TimeScale(), 1.0f);
}

} // namespace
} // namespace vornask::test

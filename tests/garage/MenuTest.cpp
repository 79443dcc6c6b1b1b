/*
 * Presses the garage menu's buttons and toggles and checks what each press leaves behind: the
 * stored preference, the icon, the mute or pause, the animator flags, the cash, the opened link.
 * Tests that need a stored value write it to the profile before Build(), because the garage
 * controller starts, and takes up the stored settings, in the Step() that follows. After that they
 * call the controller's handlers directly, or set a Toggle as a click would, and read the result
 * back from the profile and from the objects under "Garage/".
 */
#include <gtest/gtest.h>

#include <ostream>

#include "GarageFixture.h"
#include "flow/LoadScene.h"
#include "flow/PlayerInventory.h"
#include "garage/ToggleSetter.h"
#include "garage/UIManager.h"
#include "garage/buttonsanim.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/Application.h"
#include "platform/services/LinkOpener.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "settings/MusicPlayers.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

class MenuTest : public GarageFixture {
protected:
    // Reads the mute flag on the music source itself, so a test sees the effect on playback and
    // not only the stored preference.
    bool Muted() { return MusicPlayers::Instance()->Music()->mute; }
    std::string Sprite(const char* image) { return At(std::string("Garage/") + image).GetComponent<Image>()->sprite; }
    Animator& Anim(const char* object) { return *At(std::string("Garage/") + object).GetComponent<Animator>(); }
    // "Normal"/"Reverese" of the leaderboard button and both fold-out lines.
    std::vector<std::pair<bool, bool>> Folds() {
        // The pairs keep the order of the names below, so an expected list reads as button, first
        // line, second line.
        std::vector<std::pair<bool, bool>> folds;
        for (const char* name : {"LeaderboardButton", "Line1", "Line2"})
            folds.emplace_back(Anim(name).GetBool("Normal"), Anim(name).GetBool("Reverese"));
        return folds;
    }
    using Folded = std::vector<std::pair<bool, bool>>;
};

TEST_F(MenuTest, TheMusicButtonTwiceReturnsToWhereItWas) {
    Build();
    Step();
    // The start is pinned first: two presses only prove a return to the start if the run really
    // began with music on.
    ASSERT_EQ(Sprite("MusicImage"), "music_on");
    ASSERT_FALSE(Muted());
    Garage().MusicButtonToggle();
    EXPECT_EQ(Profile().GetMusicPrefs(), 0);
    EXPECT_EQ(Sprite("MusicImage"), "music_off");
    EXPECT_TRUE(Muted());
    Garage().MusicButtonToggle();
    EXPECT_EQ(Profile().GetMusicPrefs(), 1);
    EXPECT_EQ(Sprite("MusicImage"), "music_on");
    EXPECT_FALSE(Muted());
}

TEST_F(MenuTest, StoredMusicOffMutesAtStart) {
    // Written before Build(), so the mute has to come from the controller's start alone, with no
    // button pressed.
    Profile().SetMusicPrefs(0);
    Build();
    Step();
    EXPECT_TRUE(Muted());
    EXPECT_EQ(Sprite("MusicImage"), "music_off");
}

// Sound is switched through the listener's pause, not through the music source's mute, so this
// test reads AudioListener::pause where the music tests read Muted(). A stored 0 goes with paused
// and 1 with running; the two presses take the preference from 0 to 1 and back to 0.
TEST_F(MenuTest, WithSoundOffThePauseIsSetAndTheButtonClearsIt) {
    Profile().SetSoundPrefs(0);
    Build();
    Step();
    EXPECT_TRUE(*AudioListener::pause);
    EXPECT_EQ(Sprite("SoundsImage"), "sound_off");
    Garage().SoundsButtonToggle();
    EXPECT_FALSE(*AudioListener::pause);
    EXPECT_EQ(Sprite("SoundsImage"), "sound_on");
    EXPECT_EQ(Profile().GetSoundsPrefs(), 1);
    Garage().SoundsButtonToggle();
    EXPECT_TRUE(*AudioListener::pause);
    EXPECT_EQ(Profile().GetSoundsPrefs(), 0);
}

struct OddPrefCase {
    std::string name;
    bool music; // the music button, else the sound button
};
// GoogleTest finds this overload by the argument's type and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const OddPrefCase& c, std::ostream* out) { *out << c.name; }

// MenuTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class OddPrefTest : public MenuTest, public ::testing::WithParamInterface<OddPrefCase> {};

// A press must neither turn the stored 5 into 0 or 1 nor change the icon, the mute or the pause.
// The three are recorded after the start and compared after the press, so the test does not fix
// which state an odd value starts in, only that the press keeps it.
TEST_P(OddPrefTest, AStoredValueOtherThanZeroOrOneIsLeftAlone) {
    const OddPrefCase& c = GetParam();
    if (c.music) Profile().SetMusicPrefs(5);
    else Profile().SetSoundPrefs(5);
    Build();
    Step();
    const std::string icon = Sprite(c.music ? "MusicImage" : "SoundsImage");
    const bool muted = Muted();
    const bool paused = *AudioListener::pause;
    if (c.music) Garage().MusicButtonToggle();
    else Garage().SoundsButtonToggle();
    EXPECT_EQ(c.music ? Profile().GetMusicPrefs() : Profile().GetSoundsPrefs(), 5);
    EXPECT_EQ(Sprite(c.music ? "MusicImage" : "SoundsImage"), icon);
    EXPECT_EQ(Muted(), muted);
    EXPECT_EQ(*AudioListener::pause, paused);
}

INSTANTIATE_TEST_SUITE_P(Prefs, OddPrefTest,
                         ::testing::Values(OddPrefCase{"Music", true}, OddPrefCase{"Sound", false}), CaseName{});

TEST_F(MenuTest, TheHDToggleSwitchesTheEffectsAndRemembers) {
    Build();
    Step();
    // A fresh profile has effects off, and the effects object follows it.
    EXPECT_FALSE(Active("PostProcessing"));
    EXPECT_FALSE(Garage().SettingsToggleEffects->isOn);
    // SetIsOn runs the change handler, and that handler stores the mode and switches the effects
    // object; SetIsOnWithoutNotify would move the toggle alone.
    Garage().SettingsToggleEffects->SetIsOn(true); // as a click does
    EXPECT_TRUE(Active("PostProcessing"));
    EXPECT_EQ(Profile().GetHDMode(), 1);
    Garage().SettingsToggleEffects->SetIsOn(false);
    EXPECT_FALSE(Active("PostProcessing"));
    EXPECT_EQ(Profile().GetHDMode(), 0);
}

TEST_F(MenuTest, TheSlowMotionToggleStoresItsState) {
    Build();
    Step();
    ASSERT_TRUE(Garage().SlowMoToggleEffect->isOn); // slow motion is on by default
    Garage().SlowMoToggleEffect->SetIsOn(false);
    EXPECT_EQ(Profile().GetSlowMo(), 0);
    Garage().SlowMoToggleEffect->SetIsOn(true);
    EXPECT_EQ(Profile().GetSlowMo(), 1);
}

TEST_F(MenuTest, ToggleSetterRestoresTheHDToggleAfterAMoment) {
    Profile().SetHDMode(1);
    Build();
    E().CreateObject("ToggleSetter").AddComponent<ToggleSetter>();
    Step();
    // Turns the toggle off silently, so the stored mode stays 1 and the effects stay on while the
    // toggle disagrees with them. It is still off after 0.3 s and on again after 0.45 s, which
    // places the restore between those two checks.
    Garage().SettingsToggleEffects->SetIsOnWithoutNotify(false);
    StepSeconds(0.3f);
    EXPECT_FALSE(Garage().SettingsToggleEffects->isOn);
    StepSeconds(0.15f);
    EXPECT_TRUE(Garage().SettingsToggleEffects->isOn);
    EXPECT_EQ(Profile().GetHDMode(), 1); // restored, not chosen: no handler ran
    EXPECT_TRUE(Active("PostProcessing"));
}

// The first press sets "Normal" and clears "Reverese" on all three animators, the second swaps the
// two flags, and the third opens the group again. RevereseOtherButtons() then folds the open group
// just as a second press would.
TEST_F(MenuTest, TheFoldOutGroupAlternates) {
    Build();
    Step();
    Garage().OtherButton();
    EXPECT_EQ(Folds(), (Folded{{true, false}, {true, false}, {true, false}}));
    Garage().OtherButton(); // out: the next press folds back
    EXPECT_EQ(Folds(), (Folded{{false, true}, {false, true}, {false, true}}));
    Garage().OtherButton();
    EXPECT_EQ(Folds(), (Folded{{true, false}, {true, false}, {true, false}}));
    Garage().RevereseOtherButtons();
    EXPECT_EQ(Folds(), (Folded{{false, true}, {false, true}, {false, true}}));
}

TEST_F(MenuTest, FoldingBackAFoldedGroupChangesNothing) {
    Build();
    Step();
    // Both flags are set by hand to a mix that neither folding nor unfolding produces, so a write
    // by the next call would show up as a changed pair.
    for (const char* name : {"LeaderboardButton", "Line1", "Line2"}) {
        Anim(name).SetBool("Normal", true);
        Anim(name).SetBool("Reverese", true);
    }
    Garage().RevereseOtherButtons();
    EXPECT_EQ(Folds(), (Folded{{true, true}, {true, true}, {true, true}}));
    // Also shows that the call above left the controller's own record of the group alone: had it
    // counted as open, this press would fold it and give false, true.
    Garage().OtherButton(); // still folded: this press opens the group
    EXPECT_EQ(Folds(), (Folded{{true, false}, {true, false}, {true, false}}));
}

struct GrantCase {
    std::string name;
    bool second;
    // The whole balance, not the grant: 10020 is the 20 the profile already holds plus 10000, and
    // 20020 is the same 20 plus 20000.
    int cashAfter;
};
void PrintTo(const GrantCase& c, std::ostream* out) { *out << c.name; }

class GrantTest : public MenuTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(GrantTest, AddsCashAndShowsIt) {
    const GrantCase& c = GetParam();
    Build();
    Step();
    if (c.second) Garage().freeCOinByAD2();
    else Garage().freeCOinByAD();
    EXPECT_EQ(Profile().GetCash(), c.cashAfter);
    EXPECT_EQ(TextOf("CurrentCashText"), std::to_string(c.cashAfter));
    EXPECT_EQ(TextOf("RewardPanelCashText"), std::to_string(c.cashAfter));
}

INSTANTIATE_TEST_SUITE_P(Grants, GrantTest,
                         ::testing::Values(GrantCase{"TenThousand", false, 10020},
                                           GrantCase{"TwentyThousand", true, 20020}),
                         CaseName{});

// LastOpened() holds just the latest link, so it is checked after each button and before the next
// one.
TEST_F(MenuTest, LinksExitAndBack) {
    Build();
    Step();
    LinkOpener& links = *E().GetServices().Get<LinkOpener>();
    Garage().RateUS();
    EXPECT_EQ(links.LastOpened(), "https://store.example/details?id=games.test");
    Garage().MoreGames();
    EXPECT_EQ(links.LastOpened(), "https://store.example/developer");
    // Exit() only records a quit request here; the run goes on, so Back() can still be tested
    // after it.
    Garage().Exit();
    EXPECT_TRUE(E().GetServices().Get<Application>()->QuitRequested());
    Garage().Back();
    EXPECT_TRUE(Shown("LoadingScreen"));
    EXPECT_EQ(*LoadScene::SceneName, "MainMenu");
}

// Needs no garage, just a button with two children. The order of creation matters: "Pressed" is
// child 0 and is the one swapped with the image, while "Label" is child 1 and must stay active
// after the release.
TEST_F(MenuTest, APressedButtonSwapsItsImageForItsFirstChild) {
    GameObject& button = E().CreateObject("Button");
    Image& image = button.AddComponent<Image>();
    GameObject& pressedLook = button.CreateChild("Pressed");
    pressedLook.SetActive(false);
    button.CreateChild("Label");
    auto& look = button.AddComponent<buttonsanim>();
    look.mousedown();
    EXPECT_FALSE(image.IsEnabled());
    EXPECT_TRUE(pressedLook.ActiveSelf());
    look.mousup();
    EXPECT_TRUE(image.IsEnabled());
    EXPECT_FALSE(pressedLook.ActiveSelf());
    EXPECT_TRUE(button.Child(1).ActiveSelf());
}

} // namespace
} // namespace vornask::test

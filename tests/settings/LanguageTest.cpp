/*
 * Checks how a language choice spreads through a small hand-built menu scene. The fixture builds
 * the scene before each test; a test then steps the run so the components start, picks a language
 * through the manager and reads back which objects are active. The stored language lives in the
 * profile that PlayerInventory::Instance() returns, so a value set there before the first step
 * acts as an earlier choice. The probe records what the profile held at each notification, which
 * exposes both missing calls and calls made too early.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/FlowFixture.h"
#include "flow/PlayerInventory.h"
#include "settings/LanguageDependent.h"
#include "settings/LanguageManager.h"
#include "settings/LanguageRepresnter.h"

namespace vornask::test {
namespace {

// Stands in for the garage controller: notes the language each time it is told.
class OrTextProbe : public Component, public LanguageDependent {
    VORNASK_COMPONENT(OrTextProbe, seen)
public:
    std::vector<int> seen;
    // Reads the profile at the moment of the call, so a recorded value also proves that the choice
    // was stored before the notification went out.
    void CheckOrText() override { seen.push_back(PlayerInventory::Instance()->GetLanguageSelected()); }
};

class LanguageTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Build();
    }

    // The menu scene's pieces: three English texts of the manager, two of a representer,
    // the popup, the two settings buttons, the main menu and the garage controller's object.
    void Build(bool withRepresenter = true) {
        E().CreateObject("Profile").AddComponent<PlayerInventory>();
        GameObject& ui = E().CreateObject("UIManager");
        // The probe sits on the object that is handed to the manager below as UIManagerObject.
        probe = &ui.AddComponent<OrTextProbe>();
        GameObject& root = E().CreateObject("Menu");
        manager = &root.AddComponent<LanguageManager>();
        for (const char* name : {"PlayText", "SettingsText", "BackText"})
            manager->EnglishTexts.push_back(Ref<GameObject>(root.CreateChild(name)));
        manager->LanguagePopup = &root.CreateChild("LanguagePopup");
        manager->SettingsArabicButton = &root.CreateChild("ArabicButton");
        manager->SettingsEnglishButton = &root.CreateChild("EnglishButton");
        manager->MainMenuObject = &root.CreateChild("MainMenu");
        manager->UIManagerObject = &ui;
        // Hidden here while MainMenu stays active, so the opposite states in the fresh-profile
        // test can only come from the manager.
        manager->LanguagePopup->SetActive(false);
        if (withRepresenter) {
            // These two texts hang under another object and are not put in the manager's list, so
            // a pick reaches all five only if the manager takes in the representer's list as well.
            GameObject& garage = E().CreateObject("GarageTexts");
            auto& representer = garage.AddComponent<LanguageRepresnter>();
            for (const char* name : {"BuyText", "TestDriveText"})
                representer.EnglishTexts.push_back(Ref<GameObject>(garage.CreateChild(name)));
        }
    }

    // Dereferenced without a null check, so it needs the component that Build creates.
    PlayerInventory& Profile() { return *PlayerInventory::Instance(); }

    // These paths must match the object names used in Build.
    std::vector<std::string> EnglishPaths() {
        return {"Menu/PlayText", "Menu/SettingsText", "Menu/BackText", "GarageTexts/BuyText",
                "GarageTexts/TestDriveText"};
    }
    // How many of the English text objects are active.
    int EnglishShown() {
        // Counts by path and not through manager->EnglishTexts, whose entries can repeat: after
        // two picks that list has seven entries for five objects.
        int shown = 0;
        for (const std::string& path : EnglishPaths()) shown += Active(path) ? 1 : 0;
        return shown;
    }

    // Both pointers are non-owning and are overwritten by each call of Build.
    LanguageManager* manager = nullptr;
    OrTextProbe* probe = nullptr;
};

TEST_F(LanguageTest, FreshProfileAsksAndAppliesNothing) {
    run->Step();
    EXPECT_TRUE(Active("Menu/LanguagePopup"));
    EXPECT_FALSE(Active("Menu/MainMenu"));
    EXPECT_TRUE(manager->WaitingForFirstChoice());
    EXPECT_EQ(EnglishShown(), 5); // as the scene left them
    EXPECT_TRUE(Active("Menu/ArabicButton"));
    EXPECT_TRUE(Active("Menu/EnglishButton"));
    EXPECT_TRUE(probe->seen.empty());
    EXPECT_FALSE(Profile().IsLanguageSelected());
}

TEST_F(LanguageTest, ChoosingEnglishShowsEveryEnglishTextAndTheArabicButton) {
    // The texts start out active, so without hiding them first a count of 5 would prove nothing.
    for (const std::string& path : EnglishPaths()) At(path).SetActive(false);
    run->Step();
    manager->PickLanguageButton(1);

    EXPECT_EQ(Profile().GetLanguageSelected(), 1);
    EXPECT_EQ(EnglishShown(), 5); // the representer's texts too
    EXPECT_TRUE(Active("Menu/ArabicButton"));
    EXPECT_FALSE(Active("Menu/EnglishButton"));
    EXPECT_FALSE(Active("Menu/LanguagePopup"));
    EXPECT_FALSE(manager->WaitingForFirstChoice());
    EXPECT_EQ(probe->seen, std::vector<int>{1});
}

TEST_F(LanguageTest, ChoosingArabicFromTheSettingsHidesEveryEnglishText) {
    run->Step();
    manager->PickLanguageButton(1);
    manager->PickLanguageButton(0);

    EXPECT_EQ(Profile().GetLanguageSelected(), 0);
    EXPECT_EQ(EnglishShown(), 0);
    EXPECT_TRUE(Active("Menu/EnglishButton"));
    EXPECT_FALSE(Active("Menu/ArabicButton"));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(probe->seen, (std::vector<int>{1, 0}));
    // Each merge appended the representer's two texts again.
    EXPECT_EQ(manager->EnglishTexts.size(), 3u + 2u + 2u);
}

TEST_F(LanguageTest, AnyNonZeroValueShowsEnglish) {
    run->Step();
    manager->PickLanguageButton(2);
    EXPECT_EQ(EnglishShown(), 5);
    EXPECT_TRUE(Active("Menu/ArabicButton"));
    // The value reaches the profile as 2 and is not reduced to 1.
    EXPECT_EQ(probe->seen, std::vector<int>{2});
}

TEST_F(LanguageTest, StoredLanguageIsAppliedAtStart) {
    Profile().SetLanguage(0);
    Restart();
    // Builds the scene anew after the restart, which also points manager and probe at the new
    // objects. No button is picked afterwards, so the 0 can come only from what was stored.
    Build();
    run->Step();
    EXPECT_FALSE(Active("Menu/LanguagePopup"));
    EXPECT_TRUE(Active("Menu/MainMenu"));
    EXPECT_FALSE(manager->WaitingForFirstChoice());
    EXPECT_EQ(EnglishShown(), 0);
    EXPECT_TRUE(Active("Menu/EnglishButton"));
    EXPECT_EQ(probe->seen, std::vector<int>{0});
}

TEST_F(LanguageTest, RepresenterAppliesToItsOwnListOnly) {
    Profile().SetLanguage(0);
    // With 0 stored, this step hides all five texts, so a garage text seen later was shown by the
    // UpdateLanguage call.
    run->Step();
    At("Menu/PlayText").SetActive(true);
    Profile().SetLanguage(1);
    At("GarageTexts").GetComponent<LanguageRepresnter>()->UpdateLanguage();
    EXPECT_TRUE(Active("GarageTexts/BuyText"));
    EXPECT_TRUE(Active("GarageTexts/TestDriveText"));
    EXPECT_FALSE(Active("Menu/SettingsText"));
}

TEST_F(LanguageTest, ALaterManagerDestroysItsOwnObject) {
    GameObject& second = E().CreateObject("SecondMenu");
    second.AddComponent<LanguageManager>();
    // The second object is gone after this step, so `second` must not be used again; the test
    // looks it up by name instead.
    run->Step();
    EXPECT_EQ(LanguageManager::Instance(), manager);
    EXPECT_EQ(E().Find("SecondMenu"), nullptr);
}

} // namespace
} // namespace vornask::test

// The garage scene as built: what the garage controller and its companions are given,
// the bilingual texts (every English text has a shaped Arabic twin that shows exactly
// while the English one is off, also for panels hidden when the language changed), the
// rims fitted over the cars' own, the car's close wheels, a paint kept over a relaunch,
// the drag orbit, and a track bought with the exact cash and driven with the garage's
// running gear.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/SceneCatalog.h"
#include "content/cars/CarLineup.h"
#include "content/flow/PersistentObjects.h"
#include "content/garage/ArabicCounterpart.h"
#include "content/garage/FittedRim.h"
#include "content/garage/GarageCustomisePanels.h"
#include "content/garage/LanguagePairs.h"
#include "drive/CarBodiesHolder.h"
#include "drive/CarsHolder.h"
#include "flow/FlowFixture.h"
#include "flow/LoadScene.h"
#include "flow/PlayerInventory.h"
#include "flow/SharedObject.h"
#include "garage/CarAttributes.h"
#include "garage/OrbitGarage.h"
#include "garage/OrbitListener.h"
#include "garage/RimsHolder.h"
#include "garage/TVSwitch.h"
#include "garage/UIManager.h"
#include "platform/physics/WheelCollider.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/Slider.h"
#include "platform/ui/text/ArabicText.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleWheel.h"
#include "settings/LanguageManager.h"
#include "settings/LanguageRepresnter.h"

namespace vornask::test {
namespace {

// Builds the surviving objects, the scene catalogue and the garage, and can do it all again
// through Relaunch to show what was kept in storage. Most of the scene is reached through the
// UIManager: its references, the car on the stand, the sliders and the rims. The tests click their
// way through the menus and step the simulation where a panel, a camera move or a scene load needs
// time. The last one follows a car's settings out of the garage and into the driving scene.
class GarageSceneTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Open();
    }
    // The game's survivors and scenes, then the garage at once and its first frame.
    void Open() {
        PersistentObjects::Create(E());
        SceneCatalog::RegisterAll(E().Scenes());
        run->LoadNow("Garage");
        run->Step();
    }
    void Relaunch() {
        // Open runs again on the restarted engine, so whatever a test still finds afterwards was
        // read back from storage.
        Restart();
        Open();
    }
    // The instance is looked up at every call, so this stays right after a Relaunch, where a
    // reference taken earlier would not.
    UIManager& Garage() { return *UIManager::Instance(); }
    void PickEnglish() { Click("CanvasMainmenu/LanguagePopup/English"); }
    // The rim mounts of the car on the stand.
    std::vector<GameObject*> Mounts() {
        std::vector<GameObject*> mounts;
        // The mounts belong to the car now on the stand, so the pointers are good just as long as
        // that car is; the tests fetch them again when they need them.
        for (const Ref<GameObject>& mount : Garage().CurrentSelectedCar->GetComponent<CarBodiesHolder>()->Wheels)
            mounts.push_back(mount.Get());
        return mounts;
    }
};

TEST_F(GarageSceneTest, GivesTheControllerEverythingItReaches) {
    UIManager& g = Garage();
    auto* holder = g.GetComponent<CarsHolder>();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->cars.size(), CarLineup::Designs().size());
    // A car's index and its name must agree, since the driving test looks for the first car as
    // "Car_0(Clone)".
    for (std::size_t i = 0; i < holder->cars.size(); ++i) EXPECT_EQ(holder->cars[i]->Name(), "Car_" + std::to_string(i));
    EXPECT_GE(g.GetComponent<RimsHolder>()->Rims.size(), 6u);

    // Every reference is paired with its name, so one that is unset is reported by name, and the
    // expectation below lets the rest of the list be checked as well.
    const std::vector<std::pair<const char*, bool>> references = {
        {"CarHolderPos", bool(g.CarHolderPos)}, {"SwitchFlasher", bool(g.SwitchFlasher)}, {"testbutton", bool(g.testbutton)},
        {"PurchaseOptionsHolder", bool(g.PurchaseOptionsHolder)}, {"PlayButton", bool(g.PlayButton)},
        {"VideoButton", bool(g.VideoButton)}, {"NotEnoughCashPopup", bool(g.NotEnoughCashPopup)},
        {"LockImage", bool(g.LockImage)}, {"CoinsPriceText", bool(g.CoinsPriceText)}, {"VideosPriceText", bool(g.VideosPriceText)},
        {"CurrentCashText", bool(g.CurrentCashText)}, {"MyCash", bool(g.MyCash)}, {"StoreCash", bool(g.StoreCash)},
        {"RewardPanelCashText", bool(g.RewardPanelCashText)}, {"OrTextEnglish", bool(g.OrTextEnglish)},
        {"OrTextArabic", bool(g.OrTextArabic)}, {"SpeedLineFiller", bool(g.SpeedLineFiller)},
        {"HealthLineFiller", bool(g.HealthLineFiller)}, {"SpeedBoxFiller", bool(g.SpeedBoxFiller)},
        {"HealthBoxFiller", bool(g.HealthBoxFiller)}, {"StoreSpeedFiller", bool(g.StoreSpeedFiller)},
        {"StoreHealthFiller", bool(g.StoreHealthFiller)}, {"MusicImage", bool(g.MusicImage)}, {"SoundsImage", bool(g.SoundsImage)},
        {"SettingsToggleEffects", bool(g.SettingsToggleEffects)}, {"SlowMoToggleEffect", bool(g.SlowMoToggleEffect)},
        {"PostProcessorEffectObject", bool(g.PostProcessorEffectObject)}, {"ColorPicker", bool(g.ColorPicker)},
        {"LoadingScreen", bool(g.LoadingScreen)}, {"CanvasMainmenu", bool(g.CanvasMainmenu)}, {"BaseUI", bool(g.BaseUI)},
        {"WorldCanvasObject", bool(g.WorldCanvasObject)}, {"CarSettingsMenu", bool(g.CarSettingsMenu)},
        {"CarSettingsCameraPos", bool(g.CarSettingsCameraPos)}, {"SuspensionSlider", bool(g.SuspensionSlider)},
        {"CamberSlider", bool(g.CamberSlider)}, {"RimsSettingsMenu", bool(g.RimsSettingsMenu)},
        {"RimsSettingsCameraPos", bool(g.RimsSettingsCameraPos)}, {"CameraOriginalObject", bool(g.CameraOriginalObject)},
        {"TVCameraPos", bool(g.TVCameraPos)}, {"LeaderboardButtonObject", bool(g.LeaderboardButtonObject)}};
    for (const auto& [name, set] : references) EXPECT_TRUE(set) << name;
    EXPECT_FALSE(g.TVUI.empty());
    EXPECT_FALSE(g.LockedObjects.empty());
    EXPECT_FALSE(g.GarageTopScoreText.empty());
    EXPECT_GE(g.OtherLines.size(), 2u);
    EXPECT_EQ(g.rateUsLink, "https://play.google.com/store/apps/details?id=games.vornask.drift");
    EXPECT_FALSE(g.moreGamesLink.empty());

    // Four finishes, each its own look, with a selection mark each.
    ASSERT_EQ(g.ColorMaterials.size(), 4u);
    ASSERT_EQ(g.ColorMaterialsSelection.size(), 4u);
    // Comparing each finish with those after it covers the six pairs of four. Two finishes may
    // share one of the values, but not both.
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = i + 1; j < 4; ++j)
            EXPECT_FALSE(g.ColorMaterials[i]->GetFloat("_Metallic") == g.ColorMaterials[j]->GetFloat("_Metallic") &&
                         g.ColorMaterials[i]->GetFloat("_Glossiness") == g.ColorMaterials[j]->GetFloat("_Glossiness"));

    // The stat bars: no car past full, and the line-up's best fills each.
    float bestHealth = 0.0f, bestSpeed = 0.0f;
    for (const Ref<GameObject>& car : holder->cars) {
        // The cast makes this a float division, so a car with half of MaxHealth gives 0.5 and not
        // 0.
        float health = static_cast<float>(car->GetComponent<CarAttributes>()->HealthPoints) / g.MaxHealth;
        float speed = car->GetComponent<VehicleController>()->maxspeed / g.MaxSpeed;
        EXPECT_LE(health, 1.0f);
        EXPECT_LE(speed, 1.0f);
        bestHealth = std::max(bestHealth, health);
        bestSpeed = std::max(bestSpeed, speed);
    }
    // Together with the limits in the loop this ties MaxHealth and MaxSpeed to the line-up. A car
    // made stronger than the best goes past 1, and weakening the best leaves the top below 1;
    // either way the maximum has to be changed along with the cars. The best in health and the
    // best in speed may be different cars.
    EXPECT_FLOAT_EQ(bestHealth, 1.0f);
    EXPECT_FLOAT_EQ(bestSpeed, 1.0f);

    // TV: the two lockable tracks' overlays and the selector's popup.
    TVSwitch* tv = At("TvCanvas/TvView").GetComponent<TVSwitch>();
    ASSERT_NE(tv, nullptr);
    EXPECT_TRUE(tv->LoadingCanvas && tv->trackblock && tv->trackclock && tv->notenough && !tv->ChannelsTexts.empty());
    EXPECT_EQ(tv->trackblock->Name(), "LockOverlay");
    // Both overlays are lock overlays, so the parent is what tells them apart: trackblock belongs
    // to the second channel and trackclock to the third.
    EXPECT_EQ(tv->trackblock->Parent()->Name(), "Channel2");
    EXPECT_EQ(tv->trackclock->Parent()->Name(), "Channel3");
}

TEST_F(GarageSceneTest, ArabicTwinsShowShapedExactlyWhileTheirEnglishTextsAreOff) {
    PickEnglish();
    LanguageManager* language = LanguageManager::Instance();
    ASSERT_NE(language, nullptr);
    ASSERT_NE(LanguageRepresnter::Instance(), nullptr);
    ASSERT_FALSE(LanguageRepresnter::Instance()->EnglishTexts.empty()); // the TV's texts
    // The list is copied, so the same objects are followed through both language switches.
    std::vector<Ref<GameObject>> english = language->EnglishTexts;
    ASSERT_GT(english.size(), 40u);
    // This relies on the text having an ArabicCounterpart; the first loop asserts that before
    // calling it, and the later loops go over the same texts.
    auto twin = [](GameObject& text) { return text.GetComponent<ArabicCounterpart>()->arabic.Get(); };
    for (const Ref<GameObject>& text : english) {
        ASSERT_NE(text->GetComponent<ArabicCounterpart>(), nullptr) << text->Path();
        GameObject* arabic = twin(*text);
        ASSERT_NE(arabic, nullptr) << text->Path();
        EXPECT_TRUE(text->ActiveSelf()) << text->Path();
        EXPECT_FALSE(arabic->ActiveSelf()) << arabic->Path();
        EXPECT_FALSE(arabic->GetComponent<ArabicText>()->rawText.empty());
    }

    // Arabic from the settings, the TV view hidden meanwhile; then the TV opens.
    Click("CanvasMainmenu/MainMenu/Column/Settings");
    Click("CanvasMainmenu/SettingsPanel/ArabicButton");
    Click("CanvasMainmenu/SettingsPanel/Close");
    Click("CanvasMainmenu/MainMenu/Column/Play");
    // The TV was hidden when the language changed, so opening it now puts its late catching-up to
    // the test.
    Click("GarageCanvas/BaseUI/PlayButton");
    for (const Ref<GameObject>& text : english) {
        GameObject* arabic = twin(*text);
        EXPECT_FALSE(text->ActiveSelf()) << text->Path();
        // A hidden panel's twins are put right when it shows (see the next test).
        if (arabic->Parent()->ActiveInHierarchy()) {
            EXPECT_TRUE(arabic->ActiveSelf()) << arabic->Path();
        }
        const ArabicText& raw = *arabic->GetComponent<ArabicText>();
        if (arabic->ActiveInHierarchy()) {
            // The expected text is shaped from the twin's raw text with that twin's own settings
            // for diacritics and digits, so a change to either is followed here.
            EXPECT_EQ(arabic->GetComponent<Text>()->text,
                      ArabicShaper::Shape(raw.rawText, ArabicShaperOptions{raw.keepDiacritics, raw.easternDigits}));
            EXPECT_TRUE(arabic->GetComponent<Text>()->displayOrder);
        }
    }
    // Named outright because the loop skips twins under hidden parents; this one has to be on the
    // screen now.
    EXPECT_TRUE(Active("TvCanvas/TvView/Screen/Channel1/Play/TextAr"));

    // Back to English: every English text again, and no twin.
    Click("TvCanvas/TvView/Back");
    // The language buttons sit under the main menu's canvas, so it is switched on directly before
    // they are clicked.
    Garage().CanvasMainmenu->SetActive(true);
    Click("CanvasMainmenu/MainMenu/Column/Settings");
    Click("CanvasMainmenu/SettingsPanel/EnglishButton");
    for (const Ref<GameObject>& text : english) {
        // ActiveSelf is the object's own switch, so the English texts must be back even inside
        // hidden panels, while the twins are checked just where their panel is showing.
        EXPECT_TRUE(text->ActiveSelf()) << text->Path();
        if (text->Parent()->ActiveInHierarchy()) {
            EXPECT_FALSE(twin(*text)->ActiveSelf()) << text->Path();
        }
    }
}

TEST_F(GarageSceneTest, PairsFollowSwitchesMadeWhileTheirPanelIsHidden) {
    // (panel hidden before or after the switch, the English text's state) -> Arabic shown
    struct Case {
        bool hideBefore;
        bool english;
    };
    // The four cases cover both orders of hiding and switching, each with both final languages.
    for (Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        GameObject& panel = E().CreateObject("Panel");
        GameObject& english = panel.CreateChild("Text");
        GameObject& arabic = panel.CreateChild("TextAr");
        english.AddComponent<ArabicCounterpart>().SetArabic(arabic);
        // The pair is made known in two places: on the English text through its counterpart, and
        // on the panel, whose own component is there when the panel is shown again.
        panel.AddComponent<LanguagePairs>().pairs.emplace_back(english, arabic);
        run->Step();
        // Starting from the opposite state makes the later switch a real change. For {true, true}
        // the English text goes off while shown, the panel is hidden, the text comes on unseen,
        // and the Arabic one must be off when the panel returns.
        english.SetActive(!c.english); // a first switch while shown
        run->Step();
        if (c.hideBefore) panel.SetActive(false);
        english.SetActive(c.english);
        if (!c.hideBefore) panel.SetActive(false);
        panel.SetActive(true);
        // No frame is run after the panel is shown, so the pair must already be right at that
        // moment and not one frame later.
        EXPECT_EQ(english.ActiveInHierarchy(), c.english);
        EXPECT_EQ(arabic.ActiveInHierarchy(), !c.english) << c.hideBefore << c.english;
        E().Destroy(panel);
        // The frame lets the destroyed panel go before the next case makes another of the same
        // name.
        run->Step();
    }
}

TEST_F(GarageSceneTest, RimsGoOverTheCarsOwnOnePerMount) {
    PickEnglish();
    Click("CanvasMainmenu/MainMenu/Column/Play");
    Click("GarageCanvas/BaseUI/CustomiseButtons/Rims");
    run->StepSeconds(1.1f); // the panel comes once the camera is on its way
    const std::size_t count = Garage().GetComponent<RimsHolder>()->Rims.size();
    auto fitted = [](GameObject& mount) {
        int n = 0;
        // A rim just replaced may still be among the children although it is marked as destroyed,
        // so it must not be counted.
        for (std::size_t i = 0; i < mount.ChildCount(); ++i)
            if (!mount.Child(i).IsDestroyed() && mount.Child(i).GetComponent<FittedRim>()) ++n;
        return n;
    };
    auto expectFitted = [&](const std::string& rim) {
        for (GameObject* mount : Mounts()) {
            EXPECT_EQ(fitted(*mount), 1) << mount->Path();
            // The car's own rim is switched off and stays on the mount, which is what lets it come
            // back at the end of this test.
            EXPECT_FALSE(mount->FindChild(FittedRim::kOwnRim)->ActiveSelf());
            // A fitted copy is found by the template's name with "(Clone)" added.
            GameObject* copy = mount->FindChild(rim + "(Clone)");
            ASSERT_NE(copy, nullptr) << rim;
            // Sized to the car's own rim: as tall as it.
            auto own = mount->FindChild(FittedRim::kOwnRim)->GetComponent<MeshRenderer>()->mesh->LocalBounds();
            auto mine = copy->GetComponent<MeshRenderer>()->mesh->LocalBounds();
            // The copy's height is its mesh height times its scale, compared with the unscaled
            // height of the own rim. A mesh 0.8 high over an own rim of 0.6 needs a scale of 0.75.
            EXPECT_NEAR((mine.max.y - mine.min.y) * copy->GetTransform().LocalScale().y, own.max.y - own.min.y, 1e-3f);
        }
    };
    const auto& rims = Garage().GetComponent<RimsHolder>()->Rims;
    Click("GarageCanvas/RimsSettingsMenu/NextRim");
    run->Step();
    // The selection starts at index 0, so one step forward fits index 1.
    expectFitted(rims[1]->Name());
    Click("GarageCanvas/RimsSettingsMenu/PreviousRim");
    // Two steps back from index 1 go through 0 and wrap round to the end: with six rims, 1, 0, 5.
    Click("GarageCanvas/RimsSettingsMenu/PreviousRim");
    run->Step();
    expectFitted(rims[count - 1]->Name());

    // Taking the fitted rims off brings the car's own back.
    for (GameObject* mount : Mounts())
        for (std::size_t i = 0; i < mount->ChildCount(); ++i)
            if (mount->Child(i).GetComponent<FittedRim>()) E().Destroy(mount->Child(i));
    // The own rims are looked at after a frame, which gives the removal time to take effect.
    run->Step();
    for (GameObject* mount : Mounts()) EXPECT_TRUE(mount->FindChild(FittedRim::kOwnRim)->ActiveSelf());
}

// The showroom's views are close-ups: the car on the stand keeps its close wheels at any
// distance, though the drive's copies of the same template turn coarse far off.
TEST_F(GarageSceneTest, TheCarOnTheStandKeepsItsCloseWheels) {
    PickEnglish();
    Click("CanvasMainmenu/MainMenu/Column/Play");
    GameObject* car = Garage().CurrentSelectedCar.Get();
    ASSERT_NE(car, nullptr);
    int wheelParts = 0;
    for (MeshRenderer* renderer : car->GetComponentsInChildren<MeshRenderer>(true)) {
        // Parts with a far mesh are counted, because for them the next check means something: a
        // renderer without one has no coarser mesh to fall back on.
        if (renderer->farMesh) ++wheelParts;
        EXPECT_EQ(renderer->MeshAt(1000.0f), renderer->mesh) << renderer->GetGameObject().Path();
    }
    // At least four such parts must exist, or the distance check above would pass without having
    // tested a wheel.
    EXPECT_GE(wheelParts, 4) << "the car's wheels have far meshes for the drive";
}

TEST_F(GarageSceneTest, PaintAndFinishComeBackAfterARelaunch) {
    PickEnglish();
    Click("CanvasMainmenu/MainMenu/Column/Play");
    Click("GarageCanvas/BaseUI/CustomiseButtons/Paint");
    Click("GarageCanvas/ColorPicker/Swatches/Swatch4");
    Click("GarageCanvas/ColorPicker/FinishMetallic/Button");
    Click("GarageCanvas/ColorPicker/Done");
    Relaunch();
    // Open has already run one frame; this is a second one before the materials are read.
    run->Step();
    CarAttributes* paint = Garage().CurrentSelectedCar->GetComponent<CarAttributes>();
    ASSERT_NE(paint, nullptr);
    glm::vec4 colour = paint->BodyMaterial->Color();
    // The tolerance has room for the rounding of an 8-bit colour channel, which is at most half of
    // 1/255, or about 0.002.
    EXPECT_NEAR(colour.r, 0.2f, 0.003f);
    EXPECT_NEAR(colour.g, 0.4f, 0.003f);
    EXPECT_NEAR(colour.b, 0.8f, 0.003f);
    // Index 2 must be the preset that the FinishMetallic button applies, so reordering the presets
    // means changing this line.
    const FinishPreset& metallic = GarageCustomisePanels::Finishes()[2];
    // The finish has to reach the destroyed body's material too, or the car's look would change
    // with damage.
    for (const auto& material : {paint->BodyMaterial, paint->BodyDestroyedMaterial}) {
        EXPECT_FLOAT_EQ(material->GetFloat("_Metallic"), metallic.metallic);
        EXPECT_FLOAT_EQ(material->GetFloat("_Glossiness"), metallic.glossiness);
    }
}

TEST_F(GarageSceneTest, DragsNoWidgetTakesOrbitTheCameraWhileOrbitingIsAllowed) {
    PickEnglish();
    Click("CanvasMainmenu/MainMenu/Column/Play");
    OrbitGarage& orbit = *At("CameraPivot").GetComponent<OrbitGarage>();
    PointerTarget* area = PointerRouter::TargetOf(At("GarageCanvas/DragArea"));
    ASSERT_NE(area, nullptr);
    // The drag goes straight to the area's pointer target, so no pointer has to be moved across
    // the screen.
    area->OnDrag(100.0f, 0.0f);
    run->Step();
    // This holds for an orbit that starts at 0: a drag of 100 with a speed of 10 would turn it by
    // 100 * 10 * 0.02 = 20.
    EXPECT_FLOAT_EQ(orbit.orbitX, 100.0f * orbit.orbitXSpeed * 0.02f);
    // The position is taken after the first drag's frame, so the distance below measures what the
    // second drag and its frame add.
    glm::vec3 camera = Camera::Main(E())->GetTransform().Position();
    area->OnDrag(50.0f, 0.0f);
    run->Step();
    EXPECT_GT(glm::distance(Camera::Main(E())->GetTransform().Position(), camera), 0.1f);

    Click("GarageCanvas/BaseUI/CustomiseButtons/Tuning"); // orbiting off
    // The angle has been moved by the drags above, so it is compared with its own value from just
    // before the refused drag.
    float before = orbit.orbitX;
    area->OnDrag(100.0f, 0.0f);
    EXPECT_FLOAT_EQ(orbit.orbitX, before);
}

TEST_F(GarageSceneTest, TrackBBoughtWithExactlyItsPriceDrivesWithTheGaragesRunningGear) {
    PickEnglish();
    Click("CanvasMainmenu/MainMenu/Column/Play");
    PlayerInventory& profile = *PlayerInventory::Instance();
    // UpdateCash takes a change and not a new total: a profile holding 250 gets 350 and ends at
    // 600, and one holding more would get a negative amount.
    profile.UpdateCash(TVSwitch::kTrackBPrice - profile.GetCash()); // exactly 600
    Click("GarageCanvas/BaseUI/CustomiseButtons/Tuning");
    run->StepSeconds(1.1f);
    // The values are set on the sliders directly, and the same two numbers are looked for on the
    // wheels at the very end.
    Garage().SuspensionSlider->SetValue(0.2f);
    Garage().CamberSlider->SetValue(-2.5f);
    Click("GarageCanvas/CarSettingsMenu/Done");
    run->StepSeconds(1.1f);

    Click("GarageCanvas/BaseUI/PlayButton");
    // One step on from the first channel reaches Channel2, the first of the two that can be
    // locked.
    Click("TvCanvas/TvView/NextChannel");
    Click("TvCanvas/TvView/Screen/Channel2/LockOverlay/Buy");
    // Ending at exactly 0 shows that cash equal to the price is enough, with no need for a coin
    // more.
    EXPECT_EQ(profile.GetCash(), 0);
    // The unlock must also be in the preferences, where a later start can find it.
    EXPECT_EQ(E().GetServices().Get<PrefStore>()->GetString("trackb"), "unlocked");
    EXPECT_FALSE(Active("TvCanvas/TvView/Screen/Channel2/LockOverlay"));
    Click("TvCanvas/TvView/Screen/Channel2/Play");
    // Play leaves the name of the chosen track here, before the loading screen has finished its
    // work.
    EXPECT_EQ(*LoadScene::SceneName, "MainGameScene");
    // The limit makes a load that never finishes fail the test instead of stepping forever.
    ASSERT_TRUE(run->StepUntil([&] { return Active("Canvas/LoadingScreen/ContinueButton"); }, 20000));
    Click("Canvas/LoadingScreen/ContinueButton");
    run->Step();
    ASSERT_EQ(E().Scenes().ActiveScene()->Name(), "MainGameScene");
    // Half a simulated second gives the track time to bring out the car and settle its wheels
    // before they are read.
    run->StepSeconds(0.5f);
    GameObject* car = E().Find("Car_0(Clone)");
    ASSERT_NE(car, nullptr);
    auto wheels = car->GetComponentsInChildren<WheelCollider>();
    // The count is asserted first, since a loop over no wheels would pass without checking
    // anything.
    ASSERT_EQ(wheels.size(), 4u);
    for (WheelCollider* wheel : wheels) {
        EXPECT_FLOAT_EQ(wheel->suspensionDistance, 0.2f);
        // The camber is read from the VehicleWheel on the same object as the collider, so the two
        // components must stay together.
        EXPECT_FLOAT_EQ(wheel->GetComponent<VehicleWheel>()->camber, -2.5f);
    }
}

} // namespace
} // namespace vornask::test

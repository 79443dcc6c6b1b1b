/*
 * Exercises the garage's customisation: paint and finish, suspension and camber, and rims. A test
 * builds the scene, runs a frame, calls the UIManager as its buttons and sliders would, and reads
 * the outcome from the materials and wheels, from the profile and from the record handed to the
 * drive. Relaunch stands for closing and reopening the game, so a choice still there after it was
 * stored. Car setups, the rim count and stored values are set before Build, so the first frame
 * already finds them.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <glm/geometric.hpp>

#include "GarageFixture.h"
#include "flow/PlayerInventory.h"
#include "flow/SharedObject.h"
#include "garage/CarAttributes.h"
#include "garage/OrbitListener.h"
#include "garage/UIManager.h"
#include "platform/physics/WheelCollider.h"
#include "platform/prefs/SecurePrefStore.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/VehicleWheel.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

using Setting = PlayerInventory::CarSettings;

class CustomisationTest : public GarageFixture {
protected:
    SecurePrefStore& Secure() { return *E().GetServices().Get<SecurePrefStore>(); }
    bool CanRotate() { return camera->GetComponent<OrbitListener>()->CanRotate; }
    std::vector<WheelCollider*> Wheels() { return Car().GetComponentsInChildren<WheelCollider>(true); }
    // Every wheel of the car on the stand: its suspension distance, or its camber.
    std::vector<float> Suspensions() {
        std::vector<float> values;
        for (WheelCollider* wheel : Wheels()) values.push_back(wheel->suspensionDistance);
        return values;
    }
    std::vector<float> Cambers() {
        std::vector<float> values;
        for (WheelCollider* wheel : Wheels()) values.push_back(wheel->GetComponent<VehicleWheel>()->camber);
        return values;
    }
    // Comparing with a vector of four also checks the count, so a car that came out with a wheel
    // missing fails as well.
    static std::vector<float> Four(float v) { return {v, v, v, v}; }
    float CameraDistanceTo(const std::string& pose) {
        return glm::distance(camera->GetTransform().Position(), At("Garage/" + pose).GetTransform().Position());
    }
    // Counting the four markers, together with a check of the chosen one, shows that the other
    // three are hidden.
    int ShownFinishMarkers() {
        int shown = 0;
        for (int i = 0; i < 4; ++i) shown += Shown("Finish" + std::to_string(i)) ? 1 : 0;
        return shown;
    }
};

// ---------------------------------------------------------------- paint

TEST_F(CustomisationTest, ColourPaintsBothBodiesAndIsRestoredAfterARestart) {
    Build();
    Step();
    // The alpha of 0.5 reaches the materials but not the store: 0.2 * 255 = 51 = 0x33, 0.4 gives
    // 0x66 and 0.6 gives 0x99, with no digits for alpha, so it comes back as 1 after the relaunch.
    const Color chosen{0.2f, 0.4f, 0.6f, 0.5f};
    Garage().ColorChanged(chosen);
    EXPECT_EQ(bodyMaterials[0]->Color(), glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(damagedMaterials[0]->Color(), glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(Profile().CurrentHUDColor, chosen);
    EXPECT_EQ(Secure().GetString("Car_0(Clone)VQ_CC"), "336699");
    Garage().SwitchRightSelection(); // another car keeps its own paint
    EXPECT_EQ(bodyMaterials[1]->Color(), glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
    EXPECT_FALSE(Profile().IsColorApplied("Car_1(Clone)"));
    Garage().SwitchLeftSelection();

    Relaunch();
    Step();
    // Fresh materials, painted from the profile; only red, green and blue were kept.
    const glm::vec4 restored(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1.0f);
    EXPECT_EQ(bodyMaterials[0]->Color(), restored);
    EXPECT_EQ(damagedMaterials[0]->Color(), restored);
    EXPECT_FLOAT_EQ(Profile().CurrentHUDColor.a, 1.0f);
    EXPECT_FLOAT_EQ(Profile().CurrentHUDColor.b, 0x99 / 255.0f);
}

TEST_F(CustomisationTest, TheHudColourIsTheBodyPaintOfEveryCar) {
    Build();
    // Painted on the material itself and not through ColorChanged, so nothing is stored for the
    // car and the HUD colour has to be read from its body.
    bodyMaterials[1]->SetColor(glm::vec4(0.9f, 0.1f, 0.1f, 1.0f));
    Step();
    Garage().SwitchRightSelection();
    EXPECT_EQ(Profile().CurrentHUDColor, (Color{0.9f, 0.1f, 0.1f, 1.0f}));
}

TEST_F(CustomisationTest, ACarThatCannotBePaintedKeepsItsPaintAndHidesThePicker) {
    // BuildCars copies the setups into the cars, so a change after Build would have no effect.
    cars[1].canCustomizeColor = false;
    Build();
    Step();
    // Opened by hand so that the switch to car 1 has something to hide.
    At("Garage/ColorPicker").SetActive(true);
    Garage().SwitchRightSelection();
    EXPECT_FALSE(Shown("ColorPicker"));
    const glm::vec4 before = bodyMaterials[1]->Color();
    const float metallic = bodyMaterials[1]->GetFloat("_Metallic");
    Garage().ColorChanged({0.0f, 1.0f, 0.0f, 1.0f});
    Garage().ChangeMaterial(2); // a metallic preset
    EXPECT_EQ(bodyMaterials[1]->Color(), before);
    EXPECT_FLOAT_EQ(bodyMaterials[1]->GetFloat("_Metallic"), metallic);
    EXPECT_FALSE(Profile().IsColorApplied("Car_1(Clone)"));
    EXPECT_FALSE(Profile().IsMaterialSaved("Car_1(Clone)"));
}

TEST_F(CustomisationTest, ThePaintPanelHidesTheGarageInterfaceWhileOpen) {
    Build();
    Step();
    Garage().ColorSelection();
    EXPECT_TRUE(Shown("ColorPicker"));
    EXPECT_FALSE(Shown("BaseUI"));
    EXPECT_FALSE(Shown("WorldCanvas"));
    Garage().ConfirmColor();
    EXPECT_FALSE(Shown("ColorPicker"));
    EXPECT_TRUE(Shown("BaseUI"));
    EXPECT_TRUE(Shown("WorldCanvas"));
}

TEST_F(CustomisationTest, EachFinishPresetMarksExactlyOneAndCopiesItsValues) {
    Build();
    Step();
    for (int i = 0; i < 4; ++i) {
        Garage().ChangeMaterial(i);
        // The expected values are read from the preset itself. Presets 0 and 1 share a metallic of
        // 0, so only the gloss tells them apart.
        const float metallic = finishes[static_cast<std::size_t>(i)]->GetFloat("_Metallic");
        const float gloss = finishes[static_cast<std::size_t>(i)]->GetFloat("_Glossiness");
        EXPECT_FLOAT_EQ(bodyMaterials[0]->GetFloat("_Metallic"), metallic) << i;
        EXPECT_FLOAT_EQ(bodyMaterials[0]->GetFloat("_Glossiness"), gloss) << i;
        EXPECT_FLOAT_EQ(damagedMaterials[0]->GetFloat("_Metallic"), metallic) << i;
        EXPECT_FLOAT_EQ(damagedMaterials[0]->GetFloat("_Glossiness"), gloss) << i;
        EXPECT_EQ(ShownFinishMarkers(), 1) << i;
        EXPECT_TRUE(Shown("Finish" + std::to_string(i)));
        EXPECT_EQ(Profile().GetColorMaterial("Car_0(Clone)"), i);
    }
}

TEST_F(CustomisationTest, TheStoredFinishIsRestoredAfterARestart) {
    Build();
    Step();
    Garage().ChangeMaterial(2);
    Relaunch();
    Step();
    EXPECT_FLOAT_EQ(bodyMaterials[0]->GetFloat("_Metallic"), 1.0f);
    EXPECT_FLOAT_EQ(bodyMaterials[0]->GetFloat("_Glossiness"), 0.7f);
    EXPECT_TRUE(Shown("Finish2"));
    EXPECT_EQ(ShownFinishMarkers(), 1);
}

TEST_F(CustomisationTest, AFinishIndexOutsideThePresetsChangesNothing) {
    Build();
    Step();
    // Starts from 1 and not the first preset, so a fallback to 0 would show. With four presets, 4
    // and -1 are the nearest indexes outside 0 to 3.
    Garage().ChangeMaterial(1);
    Garage().ChangeMaterial(4);
    Garage().ChangeMaterial(-1);
    EXPECT_EQ(Profile().GetColorMaterial("Car_0(Clone)"), 1);
    EXPECT_FLOAT_EQ(bodyMaterials[0]->GetFloat("_Glossiness"), 0.9f);
    EXPECT_TRUE(Shown("Finish1"));
}

// ---------------------------------------------------------------- running gear

TEST_F(CustomisationTest, RunningGearModeStartsAtTheCarsDefaults) {
    // With nothing stored, suspension starts at the car's default and camber at its minimum, which
    // are set here so the sliders are seen to follow them.
    cars[0].defaultSuspension = 0.2f;
    cars[0].minCamber = 2.0f;
    Build();
    Step();
    Garage().CarSettingsMode();
    EXPECT_FLOAT_EQ(Garage().SuspensionSlider->value, 0.2f);
    EXPECT_FLOAT_EQ(Garage().CamberSlider->value, 2.0f);
    EXPECT_FLOAT_EQ(Garage().SuspensionSlider->maxValue, 0.5f);
    EXPECT_FLOAT_EQ(Garage().CamberSlider->maxValue, 6.0f);
    EXPECT_EQ(Suspensions(), Four(0.2f));
    EXPECT_EQ(Cambers(), Four(2.0f));
    // Confirming untouched stores what the controller holds and hands it to the drive.
    Garage().ConfirmSettings();
    EXPECT_FLOAT_EQ(Profile().GetCarSettings(Setting::Suspension, "Car_0(Clone)"), 0.2f);
    EXPECT_FLOAT_EQ(Profile().GetCarSettings(Setting::Camber, "Car_0(Clone)"), 2.0f);
    EXPECT_FLOAT_EQ(Record().CarSuspension, 0.2f);
    EXPECT_FLOAT_EQ(Record().CarCamber, 2.0f);
}

TEST_F(CustomisationTest, SlidersMoveTheWheelsAndTheChoiceIsKeptPerCar) {
    Build();
    Step();
    Garage().CarSettingsMode();
    Garage().SuspensionSlider->SetValue(0.3f);
    Garage().CamberSlider->SetValue(5.0f);
    EXPECT_EQ(Suspensions(), Four(0.3f));
    EXPECT_EQ(Cambers(), Four(5.0f));
    Garage().SuspensionSlider->SetValue(0.9f); // beyond the car's range
    EXPECT_EQ(Suspensions(), Four(0.5f));
    Garage().SuspensionSlider->SetValue(0.3f);
    Garage().ConfirmSettings();
    EXPECT_FLOAT_EQ(Record().CarSuspension, 0.3f);
    EXPECT_FLOAT_EQ(Record().CarCamber, 5.0f);

    Relaunch();
    Step();
    // A fresh car's wheels have camber 0, below even the car's minimum of 3, until the delayed
    // apply runs; 0.25 s is just past its 0.2 s.
    EXPECT_EQ(Cambers(), Four(0.0f)); // the stored camber comes 0.2 s after the check
    StepSeconds(0.25f);
    EXPECT_EQ(Cambers(), Four(5.0f));
    EXPECT_EQ(Suspensions(), Four(0.14f)); // suspension shows once its slider moves
    // The record already has the stored 0.3 while the wheels still stand at the default 0.14;
    // opening the mode moves the slider and brings the wheels into line.
    EXPECT_FLOAT_EQ(Record().CarSuspension, 0.3f);
    EXPECT_FLOAT_EQ(Record().CarCamber, 5.0f);
    Garage().CarSettingsMode();
    EXPECT_FLOAT_EQ(Garage().SuspensionSlider->value, 0.3f);
    EXPECT_FLOAT_EQ(Garage().CamberSlider->value, 5.0f);
    EXPECT_EQ(Suspensions(), Four(0.3f));
}

TEST_F(CustomisationTest, ACarWithoutAStoredCamberHandsOnTheLastCamberHeld) {
    // The inventory is made in SetUp, so values can be stored before Build and are there when the
    // first car comes on the stand.
    Profile().SetCarSettings(Setting::Camber, "Car_0(Clone)", 4.5f);
    Build();
    Step();
    StepSeconds(0.25f);
    ASSERT_FLOAT_EQ(Record().CarCamber, 4.5f);
    Garage().SwitchRightSelection();
    StepSeconds(0.25f);
    // Car 1 has no stored camber, so the record keeps car 0's 4.5 even though the new wheels stand
    // at 0. Suspension behaves differently and falls back to the new car's default.
    EXPECT_FLOAT_EQ(Record().CarCamber, 4.5f);
    EXPECT_FLOAT_EQ(Record().CarSuspension, 0.14f); // the new car's default
    EXPECT_EQ(Cambers(), Four(0.0f));
}

// The two cars share one slider. If its value were set before its range, car 1's 0.7 would be cut
// to the 0.5 left over from car 0, and the confirm would then store the cut value.
TEST_F(CustomisationTest, AStoredValueIsNotCutToThePreviousCarsRange) {
    cars[1].maxSuspension = 0.8f;
    Profile().SetCarSettings(Setting::Suspension, "Car_1(Clone)", 0.7f);
    Build();
    Step();
    Garage().CarSettingsMode(); // the slider takes car 0's range, up to 0.5
    Garage().ConfirmSettings();
    // Lets the return from the mode finish, which takes a second, before the next car is chosen.
    StepSeconds(1.1f);
    Garage().SwitchRightSelection();
    Garage().CarSettingsMode();
    EXPECT_FLOAT_EQ(Garage().SuspensionSlider->value, 0.7f);
    Garage().ConfirmSettings();
    EXPECT_FLOAT_EQ(Profile().GetCarSettings(Setting::Suspension, "Car_1(Clone)"), 0.7f);
}

// Stored wheel settings are brought into the car's range when read, so an edited store
// cannot hand the drive a suspension of 1e30 (the car would sit stuck on its springs).
struct StoredGearCase {
    std::string name;
    float storedSuspension, storedCamber;     // metres, degrees
    float expectedSuspension, expectedCamber; // car 0: suspension 0.01..0.5, camber 3..6
};

class StoredRunningGear : public CustomisationTest, public ::testing::WithParamInterface<StoredGearCase> {};

// The clamped values have to show in the record for the drive, in the wheels' camber after the
// delay, and in the sliders once the mode opens.
TEST_P(StoredRunningGear, IsClampedToTheCarsRangeWhenRead) {
    const StoredGearCase& c = GetParam();
    Profile().SetCarSettings(Setting::Suspension, "Car_0(Clone)", c.storedSuspension);
    Profile().SetCarSettings(Setting::Camber, "Car_0(Clone)", c.storedCamber);
    Build();
    Step();
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(Record().CarSuspension, c.expectedSuspension);
    EXPECT_FLOAT_EQ(Record().CarCamber, c.expectedCamber);
    EXPECT_EQ(Cambers(), Four(c.expectedCamber));
    Garage().CarSettingsMode();
    EXPECT_FLOAT_EQ(Garage().SuspensionSlider->value, c.expectedSuspension);
    EXPECT_FLOAT_EQ(Garage().CamberSlider->value, c.expectedCamber);
}

// JustOutside misses by a little on opposite sides: 0.51 is above the 0.5 maximum and 2.9 below
// the 3 minimum, so it tries one upper and one lower limit closely.
INSTANTIATE_TEST_SUITE_P(Table, StoredRunningGear,
                         ::testing::Values(StoredGearCase{"InRange", 0.3f, 5.0f, 0.3f, 5.0f},
                                           StoredGearCase{"FarAbove", 1e30f, 1e30f, 0.5f, 6.0f},
                                           StoredGearCase{"FarBelow", -1e30f, -1e30f, 0.01f, 3.0f},
                                           StoredGearCase{"JustOutside", 0.51f, 2.9f, 0.5f, 3.0f}),
                         CaseName());

TEST_F(CustomisationTest, RunningGearModeMovesTheCameraAndShowsThePanelLater) {
    Build();
    Step();
    const float start = CameraDistanceTo("CarSettingsCameraPos");
    Garage().CarSettingsMode();
    EXPECT_FALSE(CanRotate());
    EXPECT_FALSE(Shown("BaseUI"));
    EXPECT_FALSE(Shown("WorldCanvas"));
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown("CarSettingsMenu"));
    float partway = CameraDistanceTo("CarSettingsCameraPos");
    // Between 20 and 80 per cent of the way left after half a second means a glide: neither a jump
    // to the pose nor a camera that has hardly moved.
    EXPECT_LT(partway, 0.8f * start);
    EXPECT_GT(partway, 0.2f * start);
    StepSeconds(0.6f);
    EXPECT_TRUE(Shown("CarSettingsMenu"));
    StepSeconds(2.0f);
    EXPECT_LT(CameraDistanceTo("CarSettingsCameraPos"), 1e-3f);
    const glm::quat goal = At("Garage/CarSettingsCameraPos").GetTransform().Rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between them, so 0.9999 allows about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(camera->GetTransform().Rotation(), goal)), 0.9999f);

    Garage().ConfirmSettings();
    EXPECT_FALSE(Shown("CarSettingsMenu"));
    // Measured right after the confirm, so that a smaller distance later shows the camera on its
    // way back while the interface is still hidden.
    const float away = CameraDistanceTo("CameraOriginal");
    StepSeconds(0.9f);
    EXPECT_FALSE(CanRotate()); // the interface returns after the second
    EXPECT_FALSE(Shown("BaseUI"));
    EXPECT_LT(CameraDistanceTo("CameraOriginal"), away);
    StepSeconds(0.2f);
    EXPECT_TRUE(CanRotate());
    EXPECT_TRUE(Shown("BaseUI"));
    EXPECT_TRUE(Shown("WorldCanvas"));
    EXPECT_FALSE(Garage().isStartLerpingCarSettingsMode);
    EXPECT_FALSE(Garage().isStartLerpingCarSettingsModeReverse);
}

// ---------------------------------------------------------------- rims

struct RimCase {
    std::string name;
    int nexts;     // NextRim presses (negative: PreviousRim presses)
    int rim;       // the rim then on every mount
};
void PrintTo(const RimCase& c, std::ostream* out) { *out << c.name; }

class RimStepTest : public CustomisationTest, public ::testing::WithParamInterface<RimCase> {};

TEST_P(RimStepTest, StepsAndWrapsWithOneRimPerMount) {
    const RimCase& c = GetParam();
    Build();
    Step();
    Garage().RimsSettings();
    for (int i = 0; i < std::abs(c.nexts); ++i) {
        if (c.nexts > 0) Garage().NextRim();
        else Garage().PreviousRim();
    }
    Step(); // replaced rims are freed at the end of the frame
    const std::string rim = "Rim_" + std::to_string(c.rim) + "(Clone)";
    for (const char* corner : {"FL", "FR", "RL", "RR"}) {
        GameObject& mount = At("Car_0(Clone)/Mount_" + std::string(corner));
        // Exactly one child shows that the old rim was removed; ASSERT also guards Child(0), which
        // an empty mount does not have.
        ASSERT_EQ(mount.ChildCount(), 1u) << corner;
        EXPECT_EQ(mount.Child(0).Name(), rim) << corner;
        EXPECT_EQ(mount.Child(0).GetTransform().LocalPosition(), glm::vec3(0.0f));
    }
    Garage().ConfirmRims();
    // Confirming writes the choice both to the profile, for later launches, and to the record, for
    // the drive.
    EXPECT_EQ(Profile().GetCarRims("Car_0(Clone)"), c.rim);
    EXPECT_EQ(Record().CarRimsIndex, c.rim);
}

// With three rims the indexes are 0 to 2: three NextRim presses go from 0 to 1, 2 and back to 0,
// and PreviousRim from 0 lands on 2.
INSTANTIATE_TEST_SUITE_P(Rims, RimStepTest,
                         ::testing::Values(RimCase{"NextOnce", 1, 1}, RimCase{"NextTwice", 2, 2},
                                           RimCase{"NextFromTheLast", 3, 0}, RimCase{"PreviousFromTheFirst", -1, 2}),
                         CaseName{});

TEST_F(CustomisationTest, RimsModeOpensAndClosesLikeTheRunningGear) {
    Build();
    Step();
    Garage().RimsSettings();
    EXPECT_FALSE(CanRotate());
    EXPECT_TRUE(Garage().isStartLerpingRimsSettingsMode);
    // 1.05 s is just past the one-second delay, so a panel that came noticeably later would fail.
    StepSeconds(1.05f);
    EXPECT_TRUE(Shown("RimsSettingsMenu"));
    Garage().ConfirmRims();
    EXPECT_FALSE(Shown("RimsSettingsMenu"));
    EXPECT_TRUE(Garage().isStartLerpingRimsSettingsModeReverse);
    StepSeconds(1.05f);
    EXPECT_TRUE(CanRotate());
    EXPECT_TRUE(Shown("BaseUI"));
    EXPECT_FALSE(Garage().isStartLerpingRimsSettingsModeReverse);
}

TEST_F(CustomisationTest, RimsWithoutARimListDoNothing) {
    // The RimsHolder is still there but empty, so there is no index to wrap to and the mounts stay
    // bare.
    rimCount = 0;
    Build();
    Step();
    Garage().RimsSettings();
    Garage().NextRim();
    Garage().PreviousRim();
    EXPECT_EQ(At("Car_0(Clone)/Mount_FL").ChildCount(), 0u);
}

} // namespace
} // namespace vornask::test

/*
 * Drives the garage's colour wheel with simulated touches and a simulated mouse, and checks the
 * colour it selects, where its two markers land and what gets painted. The fixture lays out a
 * wheel of known size, so points are given as offsets from its centre and the expected colours can
 * be worked out by hand. Press, MoveTo and Release feed the input and run a frame, so the checks
 * after them see the wheel's response. Parameterised suites cover hue angles, presses that miss
 * both parts, and colours shown from outside.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <numbers>

#include "GarageFixture.h"
#include "flow/PlayerInventory.h"
#include "garage/ColorWheelControl.h"
#include "garage/OrbitListener.h"
#include "garage/UIManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransform.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The colour wheel on a screen canvas of the 1920x1080 reference (one canvas unit a
// pixel), 400 units wide (half width h = 200) and centred on the screen.
class ColorWheelTest : public GarageFixture {
protected:
    // The garage is built first because the wheel's MainCanvas is the Garage object. The widget is
    // 400 by 300 here, so the square shape that StartsSquareAndRed finds has to come from the
    // wheel itself.
    void SetUp() override {
        GarageFixture::SetUp();
        Build();
        GameObject& canvas = E().CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>().Stretch();
        GameObject& widget = canvas.CreateChild("Wheel");
        widget.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 300.0f});
        widget.AddComponent<Image>();
        for (const char* name : {"Selector_Out", "Selector_In"})
            widget.CreateChild(name).AddComponent<RectTransform>();
        swatch = &canvas.CreateChild("Swatch").AddComponent<Image>();
        wheel = &widget.AddComponent<ColorWheelControl>();
        wheel->MainCanvas = &At("Garage");
        wheel->MaterialsImages.emplace_back(swatch);
        // Pointer() installs the input service and its frame system on first use, so it comes
        // before the step that starts the wheel.
        Pointer();
        Step();
    }

    // Canvas offset from the wheel's centre (y up) to screen pixels (y down).
    static glm::vec2 Screen(glm::vec2 offset) { return {960.0f + offset.x, 540.0f - offset.y}; }
    void Press(glm::vec2 offset) {
        Pointer().PointerDown(1, Screen(offset));
        Step();
        wheel->OnClick();
    }
    void MoveTo(glm::vec2 offset) {
        Pointer().PointerMove(1, Screen(offset));
        Step();
    }
    void Release(glm::vec2 offset) {
        Pointer().PointerUp(1, Screen(offset));
        Step();
    }
    bool CanRotate() { return camera->GetComponent<OrbitListener>()->CanRotate; }
    glm::vec2 Marker(const char* name) {
        return At(std::string("Canvas/Wheel/") + name).GetComponent<RectTransform>()->anchoredPosition;
    }

    ColorWheelControl* wheel = nullptr;
    Image* swatch = nullptr;
};

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

void ExpectColor(const glm::vec4& actual, const Color& expected) {
    ExpectColor(Color{actual.r, actual.g, actual.b, actual.a}, expected);
}

TEST_F(ColorWheelTest, StartsSquareAndRed) {
    EXPECT_EQ(At("Canvas/Wheel").GetComponent<RectTransform>()->WorldRect().Size(), glm::vec2(400.0f, 400.0f));
    EXPECT_EQ(At("Canvas/Wheel/Selector_In").GetComponent<RectTransform>()->sizeDelta, glm::vec2(20.0f));
    ExpectColor(wheel->Selection, {1.0f, 0.0f, 0.0f, 1.0f});
    ExpectColor(swatch->color, {1.0f, 0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(wheel->WheelMaterial());
    ExpectColor(wheel->WheelMaterial()->Color(), {1.0f, 0.0f, 0.0f, 1.0f});
    // Starting does not paint the car.
    EXPECT_FALSE(Profile().IsColorApplied("Car_0(Clone)"));
}

struct HueCase {
    std::string name;
    float angle;
    Color hue;
};
void PrintTo(const HueCase& c, std::ostream* out) { *out << c.name; }

class HueTest : public ::testing::TestWithParam<HueCase> {};

TEST_P(HueTest, RingColours) { ExpectColor(ColorWheelControl::HueColor(GetParam().angle), GetParam().hue); }

// The primaries lie a third of a turn apart, clockwise from the top. A quarter turn is one and a
// half sectors of 60 degrees: red to yellow is done and yellow to green half done, so red is down
// to 0.5 and green still 1.
INSTANTIATE_TEST_SUITE_P(Angles, HueTest,
                         ::testing::Values(HueCase{"Red", 0.0f, {1.0f, 0.0f, 0.0f, 1.0f}},
                                           HueCase{"Green", 2.0f * kPi / 3.0f, {0.0f, 1.0f, 0.0f, 1.0f}},
                                           HueCase{"Blue", 4.0f * kPi / 3.0f, {0.0f, 0.0f, 1.0f, 1.0f}},
                                           HueCase{"QuarterTurn", kPi / 2.0f, {0.5f, 1.0f, 0.0f, 1.0f}}),
                         CaseName{});

TEST_F(ColorWheelTest, DraggingTheRingChoosesTheHueAndPaintsTheCar) {
    Press({0.0f, 170.0f}); // on the ring: 170 of 150..200
    EXPECT_FALSE(CanRotate());
    MoveTo({180.0f, 0.0f}); // a quarter turn clockwise
    const Color yellowGreen{0.5f, 1.0f, 0.0f, 1.0f};
    ExpectColor(wheel->Selection, yellowGreen);
    ExpectColor(swatch->color, yellowGreen);
    ExpectColor(wheel->WheelMaterial()->Color(), yellowGreen);
    ExpectColor(bodyMaterials[0]->Color(), yellowGreen);
    EXPECT_TRUE(Profile().IsColorApplied("Car_0(Clone)"));
    // The pointer is 180 from the centre but the marker sits at 170, 0.85 of the half width: only
    // the drag's angle counts.
    EXPECT_NEAR(Marker("Selector_Out").x, 170.0f, 1e-3f);
    EXPECT_NEAR(Marker("Selector_Out").y, 0.0f, 1e-3f);
    Release({180.0f, 0.0f});
    EXPECT_TRUE(CanRotate());
    // Still a point on the ring, so a drag that had not ended would turn the hue to half a turn,
    // cyan.
    MoveTo({0.0f, -180.0f}); // no drag any more
    ExpectColor(wheel->Selection, yellowGreen);
}

// OnClick is not called by hand here: the press has to reach the wheel through the router. The
// mouse position and the router are fed separately, so while the button is down both get the same
// point before a step.
TEST_F(ColorWheelTest, AMouseDragLastsWhileTheMouseIsHeld) {
    // No touch: the mouse, pressed through the pointer router as a window delivers it.
    PointerRouter& router = *E().GetServices().Get<PointerRouter>();
    Pointer().SetMousePosition(Screen({0.0f, 170.0f}));
    router.Press(0, Screen({0.0f, 170.0f}));
    Step();
    EXPECT_FALSE(CanRotate());
    Pointer().SetMousePosition(Screen({180.0f, 0.0f}));
    router.Move(0, Screen({180.0f, 0.0f}));
    Step();
    ExpectColor(wheel->Selection, Color{0.5f, 1.0f, 0.0f, 1.0f}); // still dragging the ring
    router.Release(0, Screen({180.0f, 0.0f}));
    Step();
    EXPECT_TRUE(CanRotate());
    Pointer().SetMousePosition(Screen({0.0f, -180.0f}));
    Step();
    ExpectColor(wheel->Selection, Color{0.5f, 1.0f, 0.0f, 1.0f});
}

// The square reaches 100 either way from the centre. White's share grows from 0 at the right edge
// to 1 at the left, black's from 0 at the top to 1 at the bottom.
TEST_F(ColorWheelTest, DraggingTheSquareBlendsTowardsWhiteAndBlack) {
    Press({50.0f, -50.0f}); // inside the central square of side h
    EXPECT_FALSE(CanRotate());
    MoveTo({-100.0f, 100.0f}); // top left: white
    ExpectColor(wheel->Selection, {1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_NEAR(Marker("Selector_In").x, -100.0f, 1e-3f);
    EXPECT_NEAR(Marker("Selector_In").y, 100.0f, 1e-3f);
    MoveTo({300.0f, -300.0f}); // past the bottom right: the edge, black
    ExpectColor(wheel->Selection, {0.0f, 0.0f, 0.0f, 1.0f});
    MoveTo({100.0f, 0.0f}); // right edge, half way down: half-shaded hue
    ExpectColor(wheel->Selection, {0.5f, 0.0f, 0.0f, 1.0f});
    Release({100.0f, 0.0f});
    EXPECT_TRUE(CanRotate());
}

struct MissCase {
    std::string name;
    glm::vec2 offset;
};
void PrintTo(const MissCase& c, std::ostream* out) { *out << c.name; }

class WheelMissTest : public ColorWheelTest, public ::testing::WithParamInterface<MissCase> {};

// The later moves pass over the ring and then the square. What a gesture drags is settled at the
// press, so gliding onto a part must not start a drag, and without a drag the release does not
// turn orbiting back on.
TEST_P(WheelMissTest, APressOnNeitherChangesNothingButStopsOrbiting) {
    Press(GetParam().offset);
    MoveTo({0.0f, 175.0f});
    MoveTo({-60.0f, 60.0f});
    Release({-60.0f, 60.0f});
    ExpectColor(wheel->Selection, {1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_FALSE(Profile().IsColorApplied("Car_0(Clone)"));
    EXPECT_FALSE(CanRotate());
}

// 120 lies between the square's edge at 100 and the ring's inner edge at 150; 210 is past the
// outer edge at 200. The diagonal point is within 200 on both axes but about 226 from the centre,
// so it catches a wheel that tests its rectangle instead of the distance.
INSTANTIATE_TEST_SUITE_P(Presses, WheelMissTest,
                         ::testing::Values(MissCase{"BetweenSquareAndRing", {120.0f, 0.0f}},
                                           MissCase{"OutsideTheRing", {0.0f, 210.0f}},
                                           MissCase{"DiagonalOutsideTheRing", {160.0f, 160.0f}}),
                         CaseName{});

// A colour shown from elsewhere moves the markers to where the wheel makes that colour:
// the colour read back from the markers' places is the colour shown.
struct ShownCase {
    const char* name;
    Color colour;
};

class ShownColorTest : public ColorWheelTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ShownColorTest, MovesTheMarkersToTheColour) {
    const Color colour = GetParam().colour;
    wheel->ShowColor(colour);
    Step();
    const float h = 200.0f;
    const glm::vec2 ring = Marker("Selector_Out"), square = Marker("Selector_In");
    EXPECT_NEAR(glm::length(ring), 0.85f * h, 0.5f); // on the ring
    // Swapping the usual atan2 arguments measures the angle clockwise from the top. The left half
    // comes out negative, as for Blue, so HueColor has to accept angles below zero.
    const float hueAngle = std::atan2(ring.x, ring.y);
    // Reads the mix back from the marker. Blue {0.2, 0.4, 0.8} needs a black share of 1 - 0.8 =
    // 0.2 and a white share of 0.2 / 0.8 = 0.25, so its marker belongs at (50, 60).
    const glm::vec2 weights{(h / 2.0f - square.x) / h, (h / 2.0f - square.y) / h};
    const Color hue = ColorWheelControl::HueColor(hueAngle);
    // White is mixed in before black scales the result: with Blue's shares a hue channel of 0
    // gives (0 + 0.25) * 0.8 = 0.2.
    auto channel = [&](float c) { return (c + (1.0f - c) * weights.x) * (1.0f - weights.y); };
    EXPECT_NEAR(channel(hue.r), colour.r, 0.02f);
    EXPECT_NEAR(channel(hue.g), colour.g, 0.02f);
    EXPECT_NEAR(channel(hue.b), colour.b, 0.02f);
    ExpectColor(wheel->Selection, colour);
    ExpectColor(swatch->color, colour);
}

INSTANTIATE_TEST_SUITE_P(Garage, ShownColorTest,
                         ::testing::Values(ShownCase{"Red", {0.8f, 0.06f, 0.05f, 1.0f}},
                                           ShownCase{"Orange", {0.95f, 0.45f, 0.05f, 1.0f}},
                                           ShownCase{"Blue", {0.2f, 0.4f, 0.8f, 1.0f}},
                                           ShownCase{"Purple", {0.42f, 0.14f, 0.62f, 1.0f}},
                                           ShownCase{"NearWhite", {0.94f, 0.94f, 0.92f, 1.0f}},
                                           ShownCase{"NearBlack", {0.06f, 0.07f, 0.1f, 1.0f}},
                                           ShownCase{"PureGreen", {0.0f, 1.0f, 0.0f, 1.0f}}),
                         CaseName());

// A grey has no hue: the ring's marker stays where it was.
TEST_F(ColorWheelTest, AGreyKeepsTheHue) {
    // Takes the marker off its starting place at red, so that a reset to red cannot pass for
    // staying put.
    wheel->ShowColor({0.0f, 0.0f, 1.0f, 1.0f});
    Step();
    const glm::vec2 before = Marker("Selector_Out");
    wheel->ShowColor({0.5f, 0.5f, 0.5f, 1.0f});
    Step();
    EXPECT_NEAR(glm::distance(Marker("Selector_Out"), before), 0.0f, 1e-3f);
    EXPECT_NEAR(Marker("Selector_In").y, 100.0f - 200.0f * 0.5f, 0.5f); // half way to black
}

} // namespace
} // namespace vornask::test

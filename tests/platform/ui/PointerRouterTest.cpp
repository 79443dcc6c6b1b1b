/*
 * Drives a PointerRouter with scripted presses, moves and releases and checks which widget hears
 * them. The fixture puts a Screen and the router into a test engine's services and makes one
 * canvas; the tests place Probe widgets on it, send input at screen points and compare the
 * recorded events. Screen points have y down while canvas places and drag amounts have y up, so
 * signs flip between input and expectation. The last test sends no input and checks how widget
 * places become canvas rectangles at several screen sizes.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "support/TestEngine.h"
#include "support/WidgetKit.h"

namespace vornask::test {
namespace {

// Records what a widget receives.
class Probe : public Component, public PointerTarget {
    VORNASK_COMPONENT(Probe, events)
public:
    // Kept in the order heard, so comparing the whole list checks the sequence too: a click has to
    // come after its up.
    std::vector<std::string> events;
    bool interactable = true;
    bool IsInteractable() const override { return interactable; }
    void OnPointerDown() override { events.push_back("down"); }
    void OnPointerUp() override { events.push_back("up"); }
    void OnPointerClick() override { events.push_back("click"); }
    // The cast cuts toward zero, so 9.99 would be recorded as 9; drags that are compared as text
    // need whole amounts.
    void OnDrag(float dx, float dy) override { events.push_back("drag " + std::to_string(int(dx)) + " " + std::to_string(int(dy))); }
};

// The fixture keeps its own pointers to the services it registers, so a test can resize the screen
// in place and the layout follows.
class PointerRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        E().GetServices().Set<Screen>(screen);
        E().GetServices().Set<PointerRouter>(router);
        canvas = &WidgetKit::MakeCanvas(E().Scenes().TargetScene(), "Canvas");
    }
    Engine& E() { return run.Get(); }
    // Call order matters: a sibling made later lies on top of the earlier ones where they overlap.
    Probe& Widget(GameObject& parent, const std::string& name, WidgetPlace place) {
        GameObject& o = parent.CreateChild(name);
        WidgetKit::PlaceWidget(o, place);
        return o.AddComponent<Probe>();
    }
    // The optional is dereferenced unchecked, so the widget must have a screen centre when this is
    // called.
    glm::vec2 Center(const Component& c) { return *router->ScreenCenter(c.GetGameObject()); }

    // Must stay above router: members are built in the order declared, and the router's
    // initializer calls run.Get().
    TestEngine run;
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    std::shared_ptr<PointerRouter> router = std::make_shared<PointerRouter>(run.Get());
    GameObject* canvas = nullptr;
};

// The button covers canvas x 860..1060 and y 490..590. The release at screen (970, 536) is still
// over it, so the small drag on the way does not cost the click. Moving by -4 on screen is heard
// as +4.
TEST_F(PointerRouterTest, PressReleaseOverTheWidgetClicks) {
    Probe& button = Widget(*canvas, "Button", WidgetPlace::At({0, 0}, {200, 100}));
    glm::vec2 at = Center(button);
    EXPECT_NEAR(at.x, 960.0f, 1e-3f);
    EXPECT_NEAR(at.y, 540.0f, 1e-3f);
    router->Press(0, at);
    router->Move(0, at + glm::vec2(10, -4));
    router->Release(0, at + glm::vec2(10, -4));
    EXPECT_EQ(button.events, (std::vector<std::string>{"down", "drag 10 4", "up", "click"}));
}

// The up still goes to the widget that took the press, although the pointer is far from it by
// then; just the click depends on where the release lands.
TEST_F(PointerRouterTest, ReleasingElsewhereDoesNotClick) {
    Probe& button = Widget(*canvas, "Button", WidgetPlace::At({0, 0}, {200, 100}));
    router->Press(0, Center(button));
    router->Release(0, {10, 10});
    EXPECT_EQ(button.events, (std::vector<std::string>{"down", "up"}));
}

// The cover is a sibling, not a child, of the widget below, so a press that lands on it has no way
// to reach that widget.
TEST_F(PointerRouterTest, ACoveredWidgetGetsNothing) {
    Probe& below = Widget(*canvas, "Below", WidgetPlace::At({0, 0}, {200, 100}));
    WidgetKit::MakeImage(*canvas, "Cover", "panel", WidgetPlace::At({0, 0}, {400, 400})); // later sibling: on top
    router->Press(0, Center(below));
    router->Release(0, Center(below));
    EXPECT_TRUE(below.events.empty());
    EXPECT_EQ(router->HitTest(Center(below))->Name(), "Cover");
}

// Both widgets are centred, so one point tests both canvases. The hit lands on the 50 x 50 icon
// and is handed up to its parent, the Probe. With the popup's order changed from 5 to -1 the same
// point belongs to the first canvas.
TEST_F(PointerRouterTest, HigherSortingOrderWinsAndLabelsBubbleToTheirButton) {
    Probe& low = Widget(*canvas, "Low", WidgetPlace::At({0, 0}, {300, 300}));
    GameObject& top = WidgetKit::MakeCanvas(E().Scenes().TargetScene(), "Popup", 5);
    Probe& high = Widget(top, "High", WidgetPlace::At({0, 0}, {300, 300}));
    WidgetKit::MakeImage(high.GetGameObject(), "Icon", "coin", WidgetPlace::At({0, 0}, {50, 50}));
    router->Press(0, Center(low));
    router->Release(0, Center(low));
    EXPECT_TRUE(low.events.empty());
    EXPECT_EQ(high.events, (std::vector<std::string>{"down", "up", "click"})); // via its child icon
    top.GetComponent<Canvas>()->sortingOrder = -1;
    router->Press(0, Center(low));
    router->Release(0, Center(low));
    EXPECT_EQ(low.events.size(), 3u);
}

TEST_F(PointerRouterTest, HiddenAndDisabledWidgetsDoNotReact) {
    Probe& button = Widget(*canvas, "Button", WidgetPlace::At({0, 0}, {200, 100}));
    // Taken once while the button is active and reused, so both rounds press the very same spot.
    glm::vec2 at = Center(button);
    button.interactable = false;
    router->Press(0, at);
    router->Release(0, at);
    button.interactable = true;
    button.GetGameObject().SetActive(false);
    router->Press(0, at);
    router->Release(0, at);
    EXPECT_TRUE(button.events.empty());
}

TEST_F(PointerRouterTest, WhatNoWidgetTakesGoesToTheWorld) {
    Widget(*canvas, "Button", WidgetPlace::At({0, 0}, {200, 100}));
    std::vector<glm::vec2> drags;
    router->WorldDragged().Subscribe([&](int, glm::vec2 d) { drags.push_back(d); });
    // This point is outside the button's rectangle, so the drag goes to the world: 130 - 100 = 30
    // across, and 90 - 100 = -10 on screen becomes 10.
    router->Press(0, {100, 100});
    router->Move(0, {130, 90});
    router->Release(0, {130, 90});
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_FLOAT_EQ(drags[0].x, 30.0f);
    EXPECT_FLOAT_EQ(drags[0].y, 10.0f); // y up
    router->Press(0, {960, 540}); // on the button: not the world's
    router->Move(0, {990, 540});
    EXPECT_EQ(drags.size(), 1u);
}

TEST_F(PointerRouterTest, ARawImageTakesPressesWhileItIsARaycastTarget) {
    Probe& below = Widget(*canvas, "Below", WidgetPlace::At({0, 0}, {200, 100}));
    GameObject& picture = canvas->CreateChild("Picture"); // later sibling: on top
    WidgetKit::PlaceWidget(picture, WidgetPlace::At({0, 0}, {300, 300}));
    RawImage& raw = picture.AddComponent<RawImage>();
    router->Press(0, Center(below));
    router->Release(0, Center(below));
    EXPECT_TRUE(below.events.empty());
    EXPECT_EQ(router->HitTest(Center(below)), &picture);
    // The picture stays where it is and stays active; clearing this flag alone lets the same point
    // fall through to the sibling beneath.
    raw.raycastTarget = false;
    router->Press(0, Center(below));
    router->Release(0, Center(below));
    EXPECT_EQ(below.events, (std::vector<std::string>{"down", "up", "click"}));
}

// A list 400 x 200 with a mask; its rows reach past its top edge (canvas y 640).
TEST_F(PointerRouterTest, MaskedChildrenTakePressesOnlyWhereTheyShow) {
    GameObject& list = canvas->CreateChild("List");
    WidgetKit::PlaceWidget(list, WidgetPlace::At({0, 0}, {400, 200}));
    list.AddComponent<RectMask>();
    Probe& row = Widget(list, "Row", {{0.5f, 0.5f}, {0, 100}, {400, 100}, false}); // y 590..690
    Probe& outsideRow = Widget(list, "Past", {{0.5f, 0.5f}, {0, 250}, {400, 100}, false}); // wholly outside
    // Canvas y is 1080 minus screen y. The point shown is at canvas 615, inside both the row
    // (590..690) and the mask (440..640); hidden is at 665, in the row but above the mask; far is
    // at 790, inside the row that lies at 740..840.
    const glm::vec2 shown{960, 540 - 75}, hidden{960, 540 - 125}, far{960, 540 - 250}; // screen: y down
    for (glm::vec2 at : {hidden, far}) {
        router->Press(0, at);
        router->Release(0, at);
    }
    EXPECT_TRUE(row.events.empty()) << "pressed where the mask hides it";
    EXPECT_TRUE(outsideRow.events.empty());
    router->Press(0, shown);
    router->Release(0, shown);
    EXPECT_EQ(row.events, (std::vector<std::string>{"down", "up", "click"}));
    // Without the mask the hidden part takes presses again.
    E().Destroy(*list.GetComponent<RectMask>());
    run.Step();
    router->Press(0, hidden);
    router->Release(0, hidden);
    // Three events from the press on the visible part and three more from the hidden part; the
    // list is not cleared between them.
    EXPECT_EQ(row.events.size(), 6u);
}

// One screen size and place with the rectangle it should give, in canvas units with y up rather
// than in pixels.
struct LayoutCase {
    int width, height;
    WidgetPlace place;
    glm::vec2 min, max; // expected canvas rectangle
};

TEST_F(PointerRouterTest, LayoutScalesFromTheReferenceCanvas) {
    const LayoutCase cases[] = {
        {1920, 1080, WidgetPlace::At({0, 0}, {200, 100}), {860, 490}, {1060, 590}},
        {1920, 1080, {{1, 0}, {-100, 50}, {200, 100}, false}, {1620, 50}, {1820, 150}}, // pivot at the anchor
        {3840, 2160, WidgetPlace::Fill(), {0, 0}, {1920, 1080}},                            // same canvas, bigger pixels
        {1280, 1024, WidgetPlace::Fill(), {0, 0}, {1280 / 0.79505f, 1024 / 0.79505f}},        // sqrt(1280/1920 * 1024/1080)
    };
    // Each round resizes the shared screen before it measures. At 3840 x 2160 the scale is 2, so a
    // filling widget is still 1920 x 1080. At 1280 x 1024 it is about 0.795, which gives a canvas
    // of roughly 1610 x 1288; the tolerance of one unit covers the rounded factor.
    for (const auto& c : cases) {
        screen->width = c.width;
        screen->height = c.height;
        GameObject& o = canvas->CreateChild("Box");
        WidgetKit::PlaceWidget(o, c.place);
        UiRect r = o.GetComponent<RectTransform>()->WorldRect();
        EXPECT_NEAR(r.min.x, c.min.x, 1.0f) << c.width;
        EXPECT_NEAR(r.min.y, c.min.y, 1.0f) << c.width;
        EXPECT_NEAR(r.max.x, c.max.x, 1.0f) << c.width;
        EXPECT_NEAR(r.max.y, c.max.y, 1.0f) << c.width;
        E().Destroy(o);
        run.Step();
    }
}

} // namespace
} // namespace vornask::test

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"
#include "support/TestEngine.h"
#include "support/WidgetKit.h"

namespace vornask::test {
namespace {

class FocusNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = &WidgetKit::MakeCanvas(E().Scenes().TargetScene(), "Canvas");
        // A 2x2 grid of buttons.
        for (auto [name, x, y] : {std::tuple{"TopLeft", -200, 100}, {"TopRight", 200, 100}, {"BottomLeft", -200, -100},
                                  {"BottomRight", 200, -100}}) {
            Button& b = WidgetKit::MakeButton(*canvas, name, name, WidgetPlace::At({float(x), float(y)}, {300, 100}));
            b.AddListener([this, n = std::string(name)] { clicked.push_back(n); });
        }
    }
    Engine& E() { return run.Get(); }
    std::string Focus() { return nav.Focused() ? nav.Focused()->GetGameObject().Name() : ""; }

    TestEngine run;
    std::shared_ptr<Input> input = std::make_shared<Input>();
    FocusNavigator nav{input};
    GameObject* canvas = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(FocusNavigatorTest, ArrowsWalkTheGridAndEnterClicks) {
    EXPECT_TRUE(nav.Move(E(), {1, 0})); // the first press shows the focus at the top left
    EXPECT_EQ(Focus(), "TopLeft");
    nav.Move(E(), {1, 0});
    EXPECT_EQ(Focus(), "TopRight");
    nav.Move(E(), {0, -1});
    EXPECT_EQ(Focus(), "BottomRight");
    EXPECT_FALSE(nav.Move(E(), {1, 0})); // nothing further right
    EXPECT_EQ(Focus(), "BottomRight");
    nav.Submit(E());
    EXPECT_EQ(clicked, (std::vector<std::string>{"BottomRight"}));
}

TEST_F(FocusNavigatorTest, KeysAndPadDriveItAndHiddenWidgetsAreSkipped) {
    canvas->FindChild("TopRight")->SetActive(false);
    int backs = 0;
    nav.BackPressed().Subscribe([&](BackControl) { ++backs; });
    input->SetKey("Right", true);
    input->BeginFrame();
    nav.OnInput(E()); // shows the focus
    input->SetKey("Right", false);
    input->BeginFrame();
    input->SetKey("Right", true);
    input->BeginFrame();
    nav.OnInput(E());
    EXPECT_EQ(Focus(), "BottomRight"); // the nearest to the right once TopRight is hidden
    input->SetGamepadButton("A", true);
    input->SetGamepadButton("B", true);
    input->BeginFrame();
    nav.OnInput(E());
    EXPECT_EQ(clicked, (std::vector<std::string>{"BottomRight"}));
    EXPECT_EQ(backs, 1);
}

// A masked list below the grid: its first row shows, its second is scrolled out of the
// mask to the right and cannot take focus, as it cannot take a press, so a move right
// passes it for the farther BottomRight.
TEST_F(FocusNavigatorTest, WidgetsOutsideTheirMaskAreSkipped) {
    GameObject& list = canvas->CreateChild("List");
    WidgetKit::PlaceWidget(list, WidgetPlace::At({-200, -300}, {300, 120}));
    list.AddComponent<RectMask>();
    WidgetKit::MakeButton(list, "Shown", "Shown", WidgetPlace::At({0, 0}, {300, 100}));
    WidgetKit::MakeButton(list, "ScrolledAway", "ScrolledAway", WidgetPlace::At({400, 0}, {300, 100}));
    for (int i = 0; i < 3; ++i) nav.Move(E(), {0, -1});
    ASSERT_EQ(Focus(), "Shown");
    nav.Move(E(), {1, 0});
    EXPECT_EQ(Focus(), "BottomRight");
    E().Destroy(*list.GetComponent<RectMask>());
    run.Step();
    nav.Move(E(), {-1, 0});
    nav.Move(E(), {0, -1});
    ASSERT_EQ(Focus(), "Shown");
    nav.Move(E(), {1, 0});
    EXPECT_EQ(Focus(), "ScrolledAway");
}

// A modal canvas on top (a full-screen ad): while it has nothing to focus, the grid
// below gets no focus and back is not announced; its own widget takes the focus.
TEST_F(FocusNavigatorTest, AModalCanvasKeepsTheFocusFromTheCanvasesBelow) {
    GameObject& modal = WidgetKit::MakeCanvas(E().Scenes().TargetScene(), "Modal", 50);
    modal.GetComponent<Canvas>()->modal = true;
    Button& close = WidgetKit::MakeButton(modal, "Close", "Close", WidgetPlace::At({600, 400}, {200, 80}));
    close.interactable = false;
    int closes = 0, backs = 0;
    close.AddListener([&] { ++closes; });
    nav.BackPressed().Subscribe([&](BackControl) { ++backs; });
    nav.Move(E(), {1, 0});
    EXPECT_FALSE(nav.Submit(E()));
    EXPECT_EQ(Focus(), "");
    EXPECT_TRUE(clicked.empty());
    input->SetKey("Escape", true);
    input->BeginFrame();
    nav.OnInput(E());
    EXPECT_EQ(backs, 0);
    close.interactable = true;
    EXPECT_TRUE(nav.Submit(E()));
    EXPECT_EQ(closes, 1);
    modal.SetActive(false);
    nav.Submit(E());
    EXPECT_EQ(clicked, (std::vector<std::string>{"TopLeft"}));
}

// Esc, B and Start each announce back with their own control, once per press.
TEST_F(FocusNavigatorTest, BackSaysWhichControlAsked) {
    std::vector<BackControl> backs;
    nav.BackPressed().Subscribe([&](BackControl control) { backs.push_back(control); });
    const struct {
        const char* key;
        const char* button;
        BackControl control;
    } presses[] = {{"Escape", nullptr, BackControl::Escape},
                   {nullptr, "B", BackControl::PadB},
                   {nullptr, "Start", BackControl::PadStart}};
    for (const auto& press : presses) {
        backs.clear();
        if (press.key) input->SetKey(press.key, true);
        if (press.button) input->SetGamepadButton(press.button, true);
        input->BeginFrame();
        nav.OnInput(E());
        input->BeginFrame(); // held, no new press
        nav.OnInput(E());
        ASSERT_EQ(backs.size(), 1u) << (press.key ? press.key : press.button);
        EXPECT_EQ(backs[0], press.control);
        if (press.key) input->SetKey(press.key, false);
        if (press.button) input->SetGamepadButton(press.button, false);
    }
}

// A canvas that takes no focus (a drive's HUD) on top: the focus and Enter pass over its
// widgets to the grid below.
TEST_F(FocusNavigatorTest, ACanvasThatTakesNoFocusIsPassedOver) {
    GameObject& hud = WidgetKit::MakeCanvas(E().Scenes().TargetScene(), "Hud", 10);
    Button& pause = WidgetKit::MakeButton(hud, "Pause", "Pause", WidgetPlace::At({-800, 450}, {100, 100}));
    int pauses = 0;
    pause.AddListener([&] { ++pauses; });
    nav.Submit(E());
    EXPECT_EQ(pauses, 1); // while the HUD takes focus, its top-left button is clicked
    hud.GetComponent<Canvas>()->focusable = false;
    nav.Move(E(), {0, 1});
    EXPECT_EQ(Focus(), "TopLeft");
    nav.Submit(E());
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(clicked, (std::vector<std::string>{"TopLeft"}));
}

} // namespace
} // namespace vornask::test

// Which back button back presses: the one a tap could reach (not covered, active,
// interactable), on the highest canvas, drawn last, and only for the controls it takes.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/BackButton.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerRouter.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"
#include "support/WidgetKit.h"

namespace vornask::test {
namespace {

// A menu canvas with its back button and a hidden full-screen panel with its own close,
// and a higher canvas with a hidden back button of its own elsewhere.
class BackScreens {
public:
    BackScreens() {
        E().GetServices().Set<PointerRouter>(std::make_shared<PointerRouter>(E()));
        Scene& scene = E().Scenes().TargetScene();
        GameObject& menu = WidgetKit::MakeCanvas(scene, "Menu", 0);
        menuBack = &Marked(menu, "MenuBack", {-700, 400});
        panel = &WidgetKit::MakeGroup(menu, "Panel", "dim-overlay");
        Marked(*panel, "PanelClose", {0, -300});
        panel->SetActive(false);
        top = &WidgetKit::MakeCanvas(scene, "Top", 5);
        topBack = &Marked(*top, "TopBack", {700, -400});
        topBack->GetGameObject().SetActive(false);
        run.Step();
    }
    Engine& E() { return run.Get(); }

    Button& Marked(GameObject& parent, const char* name, glm::vec2 at) {
        Button& button = WidgetKit::MakeButton(parent, name, name, WidgetPlace::At(at, {200, 90}));
        button.GetGameObject().AddComponent<BackButton>();
        button.AddListener([this, name] { pressed.push_back(name); });
        return button;
    }

    TestEngine run;
    Button* menuBack = nullptr;
    Button* topBack = nullptr;
    GameObject* panel = nullptr;
    GameObject* top = nullptr;
    std::vector<std::string> pressed;
};

struct BackCase {
    const char* name;
    std::function<void(BackScreens&)> arrange;
    BackControl control;
    const char* expected; // "" when back presses nothing
};

class BackButtonTest : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackButtonTest, PressesTheButtonATapWouldReach) {
    const BackCase& c = GetParam();
    BackScreens s;
    c.arrange(s);
    s.run.Step();
    const bool any = *c.expected != '\0';
    EXPECT_EQ(BackButton::PressTopmost(s.E(), c.control), any);
    EXPECT_EQ(s.pressed, any ? std::vector<std::string>{c.expected} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackButtonTest,
    ::testing::Values(
        BackCase{"TheOnlyOne", [](BackScreens&) {}, BackControl::Escape, "MenuBack"},
        BackCase{"ThePadsB", [](BackScreens&) {}, BackControl::PadB, "MenuBack"},
        // A panel over the menu covers its back button: the panel's own closes it.
        BackCase{"APanelOverIt", [](BackScreens& s) { s.panel->SetActive(true); }, BackControl::Escape, "PanelClose"},
        BackCase{"TheHigherCanvas", [](BackScreens& s) { s.topBack->GetGameObject().SetActive(true); },
                 BackControl::Escape, "TopBack"},
        // Something drawn over the button takes the tap, so back does not press it either.
        BackCase{"Covered",
                 [](BackScreens& s) {
                     WidgetKit::MakeImage(*s.top, "Cover", "rounded-panel", WidgetPlace::At({-700, 400}, {400, 200}));
                 },
                 BackControl::Escape, ""},
        BackCase{"NotInteractable", [](BackScreens& s) { s.menuBack->interactable = false; }, BackControl::Escape, ""},
        BackCase{"Hidden", [](BackScreens& s) { s.menuBack->GetGameObject().SetActive(false); }, BackControl::Escape, ""},
        BackCase{"StartIsNotBackByDefault", [](BackScreens&) {}, BackControl::PadStart, ""},
        // A button that leaves the pad's B out (B is nitro in a drive) lets the next one take it.
        BackCase{"AControlItRefuses",
                 [](BackScreens& s) {
                     s.topBack->GetGameObject().SetActive(true);
                     s.topBack->GetComponent<BackButton>()->padB = false;
                 },
                 BackControl::PadB, "MenuBack"},
        BackCase{"AControlItTakes",
                 [](BackScreens& s) {
                     s.topBack->GetGameObject().SetActive(true);
                     s.topBack->GetComponent<BackButton>()->padStart = true;
                 },
                 BackControl::PadStart, "TopBack"}),
    CaseName{});

TEST(BackButtonWithoutRouter, PressesNothing) {
    TestEngine run;
    GameObject& canvas = WidgetKit::MakeCanvas(run.Get().Scenes().TargetScene(), "Menu", 0);
    WidgetKit::MakeButton(canvas, "Back", "Back", WidgetPlace::At({0, 0}, {200, 90})).GetGameObject().AddComponent<BackButton>();
    run.Step();
    EXPECT_FALSE(BackButton::PressTopmost(run.Get(), BackControl::Escape));
}

} // namespace
} // namespace vornask::test

/*
 * Checks the widgets' own rules by calling them directly, without a canvas or pointer router. Each
 * test makes a component on a fresh object in a test engine, changes it through its setters or
 * pointer handlers, and compares its state or what its listeners heard. The common thread is when
 * a change counts: values are brought into range first, and non-interactable widgets ignore input.
 * The animator test also advances the engine's clock.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

class WidgetTest : public ::testing::Test {
protected:
    // The engine owns the object and the component, so the reference is good only while run lives.
    template <class T> T& Make(const std::string& name = "Widget") { return run.Get().CreateObject(name).AddComponent<T>(); }
    TestEngine run;
};

TEST_F(WidgetTest, FillAmountStaysWithinRange) {
    Image& image = Make<Image>();
    // NaN needs its own case: every ordered comparison with it is false, so a clamp built from
    // less-than tests could pass it through.
    const float cases[][2] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {7.0f, 1.0f}, {NAN, 0.0f}};
    for (const auto& c : cases) {
        image.SetFillAmount(c[0]);
        EXPECT_FLOAT_EQ(image.fillAmount, c[1]) << c[0];
    }
}

TEST_F(WidgetTest, SliderClampsAndNotifiesOnChange) {
    Slider& slider = Make<Slider>();
    std::vector<float> heard;
    slider.AddListener([&](Slider& s) { heard.push_back(s.value); });
    slider.SetRange(0.1f, 0.5f); // 0 moves to the new minimum: one notice
    slider.SetValue(0.3f);
    slider.SetValue(0.3f); // unchanged: no notice
    slider.SetValue(9.0f); // clamped to 0.5
    slider.SetMaxValue(0.4f); // value follows the shrinking range
    slider.SetValueWithoutNotify(0.2f);
    EXPECT_EQ(heard, (std::vector<float>{0.1f, 0.3f, 0.5f, 0.4f}));
    EXPECT_FLOAT_EQ(slider.value, 0.2f);
    EXPECT_NEAR(slider.NormalizedValue(), (0.2f - 0.1f) / 0.3f, 1e-5f);
    slider.wholeNumbers = true;
    slider.SetRange(0.0f, 10.0f);
    slider.SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider.value, 4.0f);
}

TEST_F(WidgetTest, SliderDragMovesAlongItsWidth) {
    Slider& slider = Make<Slider>();
    auto& rect = slider.GetGameObject().AddComponent<RectTransform>();
    rect.Place({0.5f, 0.5f}, {0, 0}, {400, 40});
    slider.SetRange(0.0f, 2.0f);
    // 100 of 400 units is a quarter, and a quarter of the range 0..2 is 0.5.
    slider.OnDrag(100.0f, 0.0f); // a quarter of the width
    EXPECT_FLOAT_EQ(slider.value, 0.5f);
    slider.interactable = false;
    slider.OnDrag(100.0f, 0.0f);
    EXPECT_FLOAT_EQ(slider.value, 0.5f);
}

// The toggle starts off, so the two working clicks give true, then false. The silent set turns it
// on unheard, and the last click is ignored, which is why it ends on with two notices.
TEST_F(WidgetTest, ToggleNotifiesEveryChange) {
    Toggle& toggle = Make<Toggle>();
    std::vector<bool> heard;
    toggle.AddListener([&](bool on) { heard.push_back(on); });
    toggle.OnPointerClick();
    toggle.SetIsOn(true); // unchanged
    toggle.OnPointerClick();
    toggle.SetIsOnWithoutNotify(true);
    toggle.interactable = false;
    toggle.OnPointerClick();
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(toggle.isOn);
}

TEST_F(WidgetTest, ButtonClicksOnlyWhileInteractableAndActive) {
    Button& button = Make<Button>();
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    button.Click();
    button.interactable = false;
    button.Click();
    button.interactable = true;
    button.GetGameObject().SetActive(false);
    button.Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, AnimatorTweensOnBoolsAndTriggers) {
    Animator& animator = Make<Animator>();
    GameObject& object = animator.GetGameObject();
    object.AddComponent<Image>();
    AnimatorTween grow;
    grow.name = "Grow";
    grow.parameter = "open";
    grow.duration = 0.5f;
    grow.scale = glm::vec3(2.0f);
    // Copied after grow is filled in, so both tweens watch the same parameter and last as long;
    // they differ in name, target scale and the bool value that starts them.
    AnimatorTween shrink = grow;
    shrink.name = "Shrink";
    shrink.whenTrue = false;
    shrink.scale = glm::vec3(1.0f);
    AnimatorTween flash;
    flash.name = "Flash";
    flash.parameter = "hit";
    flash.duration = 0.0f;
    flash.color = Color{1, 0, 0, 1};
    animator.tweens = {grow, shrink, flash};
    run.Step();

    animator.SetBool("open", true);
    // Halfway through the 0.5 seconds. The bounds are loose around 1.5, so the test does not
    // depend on the exact curve.
    run.StepSeconds(0.25f);
    float mid = object.GetTransform().LocalScale().x;
    EXPECT_GT(mid, 1.2f);
    EXPECT_LT(mid, 1.8f);
    run.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 2.0f);
    run.Get().GetTime().SetTimeScale(0.0f); // menus animate while paused
    animator.SetBool("open", false);
    run.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1.0f);
    // No step follows: a tween of zero duration has to set its colour within this call.
    animator.SetTrigger("hit");
    EXPECT_EQ(object.GetComponent<Image>()->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(animator.currentTween, "Flash");
    EXPECT_TRUE(!animator.GetBool("open"));
}

} // namespace
} // namespace vornask::test

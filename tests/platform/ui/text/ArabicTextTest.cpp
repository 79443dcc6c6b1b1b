// The ArabicText component: its raw text, shaped for display, goes into the Text widget
// on its object when it starts and each time it is enabled.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "platform/ui/text/ArabicText.h"
#include "platform/ui/text/Utf8.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Decodes what the widget holds now, so that expectations can be written as code points.
std::u32string Shown(const Text& text) { return Utf8::ToCodePoints(text.text); }

TEST(ArabicText, WritesItsTextWhenItStarts) {
    TestEngine t;
    GameObject& label = t.Get().CreateObject("Label");
    Text& text = label.AddComponent<Text>();
    // Enabling happens here, before the text is set, so this test depends on the start in the next
    // step to shape it.
    ArabicText& arabic = label.AddComponent<ArabicText>(); // enabled at once, with no text yet
    arabic.rawText = "أهلا 25";
    arabic.easternDigits = true;
    EXPECT_EQ(text.text, "");

    t.Step();

    EXPECT_EQ(Shown(text), U"\u0662\u0665 \uFEFC\uFEEB\uFE83");
    EXPECT_TRUE(text.displayOrder); // the renderer must not reorder it again
}

// The shaper component is added when no Text exists yet. Looking for the widget at that moment
// would fail, so the search has to wait until the scene's objects are complete; the empty problem
// list shows that no warning slipped out on the way.
TEST(ArabicText, SceneObjectsAreShapedWhateverTheComponentOrder) {
    TestEngine t;
    t.AddScene("Menu", [](Scene& scene) {
        GameObject& label = scene.CreateObject("Title");
        ArabicText& arabic = label.AddComponent<ArabicText>(); // before its widget
        arabic.rawText = "مَرْحَبًا";
        arabic.keepDiacritics = true;
        label.AddComponent<Text>();
    });
    t.LoadNow("Menu");
    GameObject* title = t.Get().Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(Shown(*title->GetComponent<Text>()), U"\uFE8E\uFE92\u064B\uFEA3\u064E\uFEAE\u0652\uFEE3\u064E");
    EXPECT_TRUE(t.Problems().empty());
}

TEST(ArabicText, ShapesAgainEachTimeItIsEnabled) {
    TestEngine t;
    GameObject& label = t.Get().CreateObject("Label");
    Text& text = label.AddComponent<Text>();
    ArabicText& arabic = label.AddComponent<ArabicText>();
    arabic.rawText = "جرب";
    t.Step();
    ASSERT_EQ(Shown(text), U"\uFE8F\uFEAE\uFE9F");

    arabic.rawText = "مرة";
    t.Step();
    EXPECT_EQ(Shown(text), U"\uFE8F\uFEAE\uFE9F") << "nothing happens until it is enabled again";

    arabic.SetEnabled(false);
    arabic.SetEnabled(true);
    // No step lies between enabling and this check: the text is shaped within the call that
    // enables the component. Changing rawText alone does nothing, as the step before showed.
    EXPECT_EQ(Shown(text), U"\uFE93\uFEAE\uFEE3");

    arabic.rawText = "لا";
    label.SetActive(false);
    label.SetActive(true);
    EXPECT_EQ(Shown(text), U"\uFEFB") << "reactivating the object enables it too";
}

// The start and the later enabling both find no widget, yet one warning is expected in total. The
// object's name must be in it so the faulty label can be found in a scene.
TEST(ArabicText, WithoutATextWidgetItWarnsOnce) {
    TestEngine t;
    GameObject& label = t.Get().CreateObject("Lonely");
    ArabicText& arabic = label.AddComponent<ArabicText>();
    arabic.rawText = "جرب";
    t.Step(3);
    arabic.SetEnabled(false);
    arabic.SetEnabled(true);
    int warnings = 0;
    // Adds 1 for each line that contains the phrase, since a bool counts as 0 or 1.
    for (const std::string& line : t.Problems()) warnings += line.find("no Text widget") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_THAT(t.Problems(), Contains(HasSubstr("Lonely")));
}

} // namespace
} // namespace vornask::test

// The in-game path prompt: typing, deleting (a whole character, also a multi-byte one),
// pasting, what it drops, and the ways it ends.
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputFrameSystem.h"
#include "platform/services/MemoryClipboard.h"
#include "platform/services/PathPrompt.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

// Each test starts with the prompt already open: the constructor registers the input and
// clipboard, then opens it with a callback that stores its result in answer.
class PathPromptTest : public ::testing::Test {
protected:
    PathPromptTest() {
        Services& services = run.Get().GetServices();
        services.Set<Input>(input);
        services.Set<Clipboard>(clipboard);
        run.Get().AddSystem(std::make_unique<InputFrameSystem>(input));
        prompt.Open("Select a PNG image", "اختر صورة PNG", false, [this](const std::string& path) { answer = path; });
    }
    // What the player types arrives in the next frame, as the keyboard's would.
    void Type(const std::string& text) {
        input->AddTypedText(text);
        run.Step();
        prompt.Tick();
    }
    // The key is still down when the prompt ticks. The second step lets a frame see the release,
    // so a later Press of the same key counts as new.
    void Press(const std::string& key) {
        input->SetKey(key, true);
        run.Step();
        prompt.Tick();
        input->SetKey(key, false);
        run.Step();
    }
    std::string Field() { return run.Get().FindByPath("PathPrompt/Card/Field/Text")->GetComponent<Text>()->text; }
    void Click(const char* button) { run.Get().FindByPath(std::string("PathPrompt/Card/") + button)->GetComponent<Button>()->Click(); }

    // The order of these members matters: prompt is built from run.Get(), so run comes first, and
    // it is destroyed last.
    TestEngine run;
    std::shared_ptr<Input> input = std::make_shared<Input>();
    std::shared_ptr<MemoryClipboard> clipboard = std::make_shared<MemoryClipboard>();
    PathPrompt prompt{run.Get()};
    // Stays nullopt until the callback runs, which keeps "not answered yet" apart from the empty
    // string that cancelling gives.
    std::optional<std::string> answer;
};

TEST_F(PathPromptTest, ShowsAModalPanelWithTheTitle) {
    ASSERT_TRUE(prompt.IsOpen());
    EXPECT_TRUE(run.Get().FindByPath("PathPrompt")->GetComponent<Canvas>()->modal);
    EXPECT_EQ(run.Get().FindByPath("PathPrompt/Card/Title")->GetComponent<Text>()->text, "Select a PNG image");
    EXPECT_EQ(Field(), "|");
}

TEST_F(PathPromptTest, TypedTextAndBackspaceMakeThePath) {
    Type("/home/pl");
    Type("ayer/é.png");
    // Five backspaces take off g, n, p, the dot and the é. Deleting byte by byte would leave half
    // of the é behind.
    Type("\b\b\b\b\b"); // "é" is two bytes but one character
    EXPECT_EQ(prompt.Typed(), "/home/player/");
    EXPECT_EQ(Field(), "/home/player/|");
    // More backspaces than the 13 characters left: the extra ones must do nothing on an empty
    // path.
    Type("\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b");
    EXPECT_EQ(prompt.Typed(), "");
}

TEST_F(PathPromptTest, ControlCharactersAreDropped) {
    Type("/tmp/a\tb\nc\x7f.png");
    EXPECT_EQ(prompt.Typed(), "/tmp/abc.png");
}

TEST_F(PathPromptTest, CtrlVPastesTheClipboard) {
    clipboard->SetText("/home/player/Pictures/drift.png\n");
    // Ctrl is never released here, so it is still held in the frame where Press puts V down. The
    // clipboard's trailing newline must not reach the path.
    input->SetKey("Left Ctrl", true);
    Press("V");
    EXPECT_EQ(prompt.Typed(), "/home/player/Pictures/drift.png");
}

TEST_F(PathPromptTest, OpenAnswersThePathWithoutSurroundingSpaces) {
    Type("  /tmp/my photo.png ");
    Click("Open");
    EXPECT_FALSE(prompt.IsOpen());
    EXPECT_EQ(answer, std::optional<std::string>("/tmp/my photo.png"));
}

TEST_F(PathPromptTest, CancelAndEscapeAnswerNoPath) {
    Type("/tmp/x.png");
    Click("Cancel");
    EXPECT_EQ(answer, std::optional<std::string>(""));
    // Without the reset, the empty answer left by Cancel would satisfy the Escape check even if
    // Escape never called back.
    answer.reset();
    prompt.Open("t", "t", false, [this](const std::string& path) { answer = path; });
    Press("Escape");
    EXPECT_EQ(answer, std::optional<std::string>(""));
    EXPECT_FALSE(prompt.IsOpen());
}

TEST_F(PathPromptTest, ALongPathShowsItsEnd) {
    // The path has 1 + 200 + 8 = 209 characters. Typed() must keep them all, while the field shows
    // fewer than 80 bytes, ending with the last 8 characters and the cursor bar.
    std::string path = "/" + std::string(200, 'a') + "/end.png";
    Type(path);
    EXPECT_EQ(prompt.Typed(), path);
    EXPECT_EQ(Field().substr(Field().size() - 9), "/end.png|");
    EXPECT_LT(Field().size(), 80u);
}

} // namespace
} // namespace vornask::test

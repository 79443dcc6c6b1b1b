// The gallery picker: the desktop's chooser started with an argument vector and read
// without holding up frames, the player's cancel, a chooser that fails or cannot be
// shown giving way to the in-game prompt, and decodes that finish in a later frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/input/Input.h"
#include "platform/input/InputFrameSystem.h"
#include "platform/render/Texture.h"
#include "platform/services/GalleryPicker.h"
#include "platform/services/PathPrompt.h"
#include "platform/services/ServicePollSystem.h"
#include "support/FakeZenity.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"

namespace vornask::test {
namespace {

const GalleryRequest kRequest{"Select a PNG image", "اختر صورة PNG", "image/png"};

class GalleryPickerTest : public ::testing::Test {
protected:
    GalleryPickerTest() {
        run.Get().GetServices().Set<Input>(input);
        run.Get().AddSystem(std::make_unique<InputFrameSystem>(input));
        // Frames reach the picker through this system, which is why the tests step the engine to
        // get an answer.
        run.Get().AddSystem(std::make_unique<ServicePollSystem>(nullptr, picker));
    }
    // Starts a pick that records its answer.
    void Pick() {
        // A failed ASSERT here returns from this helper and not from the test that called it. The
        // answer goes to the fixture, so it can arrive in a later frame.
        ASSERT_TRUE(picker->Pick(kRequest, [this](const std::string& path) { answer = path; }));
    }
    // False when no answer came within that many frames, so a chooser that hangs fails the test
    // instead of stopping it.
    bool Answered(int frames = 600) {
        return run.StepUntil([this] { return answer.has_value(); }, frames);
    }
    static std::vector<std::string> Lines(const std::string& file) {
        std::vector<std::string> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Declared before the picker, whose initialiser takes the engine from it; members are built in
    // this order.
    TestEngine run;
    std::shared_ptr<Input> input = std::make_shared<Input>();
    std::shared_ptr<GalleryPicker> picker = std::make_shared<GalleryPicker>(run.Get(), nullptr);
    // Empty means not answered yet, while an empty string means answered without a path, as after
    // a cancel.
    std::optional<std::string> answer;
};

TEST_F(GalleryPickerTest, TheChooserGetsAnArgumentVectorAndItsAnswerComesBack) {
    // Has to stand before Pick, so that the fake is in place when the chooser is started.
    FakeZenity zenity(FakeZenity::Answering("/home/player/Pictures/car.png"));
    Pick();
    EXPECT_EQ(picker->PickMethod(), GalleryPicker::Method::Dialog);
    EXPECT_FALSE(answer.has_value()); // never inside the call
    ASSERT_TRUE(Answered());
    EXPECT_EQ(*answer, "/home/player/Pictures/car.png");
    // Three arguments, with the spaces and the bar still inside them: no shell has split or
    // interpreted the text.
    EXPECT_EQ(Lines(zenity.ArgumentsFile()),
              (std::vector<std::string>{"--file-selection", "--title=Select a PNG image",
                                        "--file-filter=PNG image | *.png *.PNG"}));
    EXPECT_FALSE(picker->Picking());
}

TEST_F(GalleryPickerTest, AnAnswerFullOfShellCharactersIsOnlyAPath) {
    FakeZenity zenity(FakeZenity::Answering("/tmp/a b/$(touch \"$DIR/pwned\"); `touch x` 'q' \"w\".png"));
    Pick();
    ASSERT_TRUE(Answered());
    EXPECT_EQ(*answer, "/tmp/a b/$(touch \"$DIR/pwned\"); `touch x` 'q' \"w\".png");
    // Had a shell evaluated the answer, its touch command would have created this file.
    EXPECT_FALSE(std::filesystem::exists(zenity.Dir() + "/pwned"));
}

TEST_F(GalleryPickerTest, FramesGoOnWhileTheChooserIsOpen) {
    // The "player" takes their time: the chooser answers only once the test says so.
    FakeZenity zenity("while [ ! -e \"$DIR/go\" ]; do sleep 0.01; done\necho /tmp/late.png");
    Pick();
    // The chooser is still waiting for a file that is made further down, so a read that blocked
    // would never get past these frames.
    run.Step(30);
    EXPECT_TRUE(picker->Picking());
    EXPECT_FALSE(answer.has_value());
    std::ofstream(zenity.Dir() + "/go") << "";
    ASSERT_TRUE(Answered());
    EXPECT_EQ(*answer, "/tmp/late.png");
}

TEST_F(GalleryPickerTest, ACancelledChooserAnswersNoPath) {
    // Status 1 without output is the player's cancel: it is answered with an empty path, and no
    // prompt follows.
    FakeZenity zenity("exit 1");
    Pick();
    ASSERT_TRUE(Answered());
    EXPECT_EQ(*answer, "");
    EXPECT_FALSE(picker->Prompt().IsOpen());
}

TEST_F(GalleryPickerTest, AFailedChooserGivesWayToThePrompt) {
    // Status 255 is a failure and not a cancel, so the player is asked again by other means.
    FakeZenity zenity("echo 'cannot open display' >&2\nexit 255");
    Pick();
    ASSERT_TRUE(run.StepUntil([this] { return picker->Prompt().IsOpen(); }));
    EXPECT_EQ(picker->PickMethod(), GalleryPicker::Method::Prompt);
    EXPECT_FALSE(answer.has_value());
    picker->Prompt().Cancel();
    // No frame is stepped in between: cancelling the prompt answers within the call, unlike the
    // chooser.
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, "");
}

TEST_F(GalleryPickerTest, WithoutADisplayThePromptAsks) {
    FakeZenity zenity(FakeZenity::Answering("/never.png"));
    // The fake chooser would answer if started, so the missing display alone decides for the
    // prompt.
    NoDisplay none;
    Pick();
    EXPECT_EQ(picker->PickMethod(), GalleryPicker::Method::Prompt);
    EXPECT_TRUE(picker->Prompt().IsOpen());
    // Gives a chooser started by mistake some frames to leave its arguments file.
    run.Step(10);
    EXPECT_FALSE(std::filesystem::exists(zenity.ArgumentsFile())); // the chooser never ran
}

TEST_F(GalleryPickerTest, OnePickAtATime) {
    // The prompt stays open until it is cancelled, so the first pick is sure to be pending when
    // the second is tried.
    NoDisplay none;
    Pick();
    // The refused pick returns false and its callback must never run, not even when the first one
    // is answered.
    EXPECT_FALSE(picker->Pick(kRequest, [](const std::string&) { FAIL() << "a second pick answered"; }));
    picker->Prompt().Cancel();
    EXPECT_EQ(answer, std::optional<std::string>(""));
    // This pick is still open when the test ends, so its callback captures nothing from the test.
    EXPECT_TRUE(picker->Pick(kRequest, [](const std::string&) {}));
}

TEST_F(GalleryPickerTest, APictureLoadsInALaterFrame) {
    TempFolder folder;
    // Twice as wide as the limit of 512: both sides are halved to 512 by 256, which keeps the
    // shape.
    const std::string path = folder.Write("wide.png", QuartersPng(1024, 512));
    std::shared_ptr<Texture> loaded;
    std::optional<std::string> error;
    // The callback writes to locals by reference, so the test has to wait for it before it
    // returns. The reason is stored on success as well, which makes error the sign that loading is
    // over.
    picker->LoadImage(path, 512, [&](std::shared_ptr<Texture> texture, const std::string& why) {
        loaded = std::move(texture);
        error = why;
    });
    // The load must not finish inside the call that starts it.
    EXPECT_FALSE(error.has_value());
    ASSERT_TRUE(run.StepUntil([&] { return error.has_value(); }));
    ASSERT_NE(loaded, nullptr) << *error;
    EXPECT_EQ(loaded->Width(), 512);
    EXPECT_EQ(loaded->Height(), 256);
    EXPECT_FALSE(picker->Loading());
}

} // namespace
} // namespace vornask::test

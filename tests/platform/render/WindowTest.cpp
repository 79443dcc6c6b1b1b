// The game window on SDL's offscreen video driver (no display needed): events pushed
// into SDL come out of the window's pump as the game's input (keys, the mouse as touch
// 0 in drawable pixels, closing), F11 toggles full screen, and after a resize the
// renderer draws the canvases for the new drawable size.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiBatch.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

namespace vornask::test {
namespace {

class GameWindow : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0); // a window without a display
        std::string error;
        // An EGL display of our own, never terminated, keeps Mesa's GL driver loaded for
        // the life of the program: unloaded when SDL closes its display, the buffers the
        // driver still holds would read as leaks.
        static OffscreenContext* keepDriverLoaded = new OffscreenContext();
        if (!keepDriverLoaded->Valid()) {
            ASSERT_TRUE(keepDriverLoaded->Create(GlApi::DesktopCore33, error)) << error;
        }
        ASSERT_TRUE(window.Open("Vornask Drift test", 320, 240, false, error)) << error;
        window.OpenDevices(input);
    }

    static void PushKey(SDL_Keycode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = key;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&event);
    }
    static void PushMouseButton(int x, int y, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }

    Window window;
    Input input;
};

TEST_F(GameWindow, PumpsKeysAndTheMouseIntoTheInputState) {
    PushKey(SDLK_a, true);
    PushMouseButton(40, 30, true);
    EXPECT_TRUE(window.PumpEvents(input));
    input.BeginFrame();
    EXPECT_TRUE(input.WasKeyPressed("A"));
    EXPECT_TRUE(input.IsKeyDown("Mouse Left"));
    auto events = input.TakePointerEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(events[0].pointer, 0) << "the mouse is touch 0";
    // Drawable pixels: the offscreen driver has one pixel a point.
    EXPECT_EQ(events[0].position, glm::vec2(40.0f * window.DrawableWidth() / 320.0f, 30.0f * window.DrawableHeight() / 240.0f));

    PushKey(SDLK_a, false);
    PushMouseButton(40, 30, false);
    window.PumpEvents(input);
    input.BeginFrame();
    EXPECT_TRUE(input.WasKeyReleased("A"));
    EXPECT_FALSE(input.IsKeyDown("Mouse Left"));
}

TEST_F(GameWindow, F11TogglesFullScreenAndClosingEndsTheLoop) {
    EXPECT_FALSE(window.IsFullscreen());
    PushKey(SDLK_F11, true);
    PushKey(SDLK_F11, false);
    EXPECT_TRUE(window.PumpEvents(input));
    EXPECT_TRUE(window.IsFullscreen());
    input.BeginFrame();
    EXPECT_TRUE(input.WasKeyPressed("F11")) << "the key still reaches the game";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window.PumpEvents(input));
}

TEST_F(GameWindow, AResizedWindowDrawsItsCanvasesAtTheNewSize) {
    ASSERT_TRUE(window.MakeCurrent());
    Renderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Initialise(GlslDialect::Core330, error)) << error;
    TestEngine engine;
    GameObject& canvas = engine.Get().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();
    GameObject& panel = canvas.CreateChild("Panel");
    panel.AddComponent<RectTransform>().Stretch();
    panel.AddComponent<Image>();

    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 400, 300);
    window.PumpEvents(input);
    const int width = window.DrawableWidth(), height = window.DrawableHeight();
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 300);
    renderer.Render(engine.Get(), {width, height, 0});
    EXPECT_EQ(renderer.Stats().width, 400);
    // The stretched panel (the only box: the backdrop is flat cells) covers the whole new drawable.
    const UiBatch& batch = renderer.Ui().Batch();
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const UiDrawRange& range : batch.Ranges())
        for (std::uint32_t i = range.firstIndex; range.pass == UiPass::Box && i < range.firstIndex + range.indexCount; ++i) {
            lo = glm::min(lo, batch.Vertices()[batch.Indices()[i]].position);
            hi = glm::max(hi, batch.Vertices()[batch.Indices()[i]].position);
        }
    EXPECT_EQ(lo, glm::vec2(0.0f));
    EXPECT_EQ(hi, glm::vec2(400.0f, 300.0f));
    renderer.Shutdown();
}

} // namespace
} // namespace vornask::test

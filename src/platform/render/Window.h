#pragma once
// Window: the game's SDL window with an OpenGL 3.3 core context (vsync, resizable,
// HiDPI aware: the drawable size is in pixels). It pumps the window's events into the
// input state; F11 toggles full screen.
#include <string>

namespace vornask {

class Input;

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;

    // False with the reason in `error` when no window can be made (no display).
    bool Open(const std::string& title, int width, int height, bool fullscreen, std::string& error);
    // Handles pending events: keys go to `input`; returns false once the player closed
    // the window.
    bool PumpEvents(Input& input);
    void ToggleFullscreen();
    bool IsFullscreen() const { return mFullscreen; }
    bool MakeCurrent();
    void Clear();   // the window's background, when there is nothing to draw
    void Present(); // shows the drawn frame (waits for vsync)
    int DrawableWidth() const;  // pixels
    int DrawableHeight() const; // pixels

    // True when a window could be shown here: a display, or an SDL video driver chosen
    // explicitly (for example "offscreen").
    static bool DisplayAvailable();

private:
    void* mWindow = nullptr;  // SDL_Window
    void* mContext = nullptr; // SDL_GLContext
    bool mFullscreen = false;
};

} // namespace vornask

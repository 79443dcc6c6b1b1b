#pragma once
// Window: the game's SDL window with an OpenGL 3.3 core context (vsync, resizable,
// HiDPI aware: the drawable size is in pixels). Its events go through the SDL input
// pump into the input state: keys, the mouse as touch 0 and fingers (both in drawable
// pixels), game controllers and the accelerometer. F11 toggles full screen.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vornask {

class Input;
class SdlInputPump;

// Where and how the window opens, and what it remembers of its windowed state.
struct WindowPlacement {
    int width = 1280;     // screen coordinates, of the windowed state
    int height = 720;     // screen coordinates
    std::optional<int> x; // screen coordinates, with y; none: centred on the display
    std::optional<int> y;
    int display = 0;      // a display that is not there is the first one
    bool fullscreen = false;
    bool vsync = true;
};

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;

    // False with the reason in `error` when no window can be made (no display).
    bool Open(const std::string& title, int width, int height, bool fullscreen, std::string& error);
    // The same at a remembered place: a position off every display is centred instead.
    bool Open(const std::string& title, const WindowPlacement& placement, std::string& error);
    // The window as it is now: full screen or not, and the size and place of its windowed
    // state (kept while it is full screen), for the next start.
    WindowPlacement Placement() const;
    bool VsyncActive() const { return mVsync; } // the swap waits for the display
    bool HasFocus() const;    // the keyboard goes to this window
    bool IsMinimised() const; // hidden or minimised
    // The window's icon: size×size RGBA pixels, rows top first.
    void SetIcon(const std::vector<std::uint8_t>& rgba, int size);
    // Opens the game controllers and the accelerometer already connected (after Open).
    void OpenDevices(Input& input);
    // Handles pending events into `input`; returns false once the player closed the window.
    bool PumpEvents(Input& input);
    // Plays the rumble the game asked for since the last call (once a frame).
    void PlayRumble(Input& input);
    void ToggleFullscreen();
    bool IsFullscreen() const { return mFullscreen; }
    bool MakeCurrent();
    void Clear();   // the window's background, when there is nothing to draw
    void Present(); // shows the drawn frame (waits for vsync)
    int DrawableWidth() const;  // pixels
    int DrawableHeight() const; // pixels

    // An error message box over the window, waiting until the player closes it; false with
    // SDL's reason when none can be shown (SDL's offscreen driver has no message system).
    bool ShowError(const std::string& title, const std::string& message, std::string& error);

    // True when a window could be shown here: a display, or an SDL video driver chosen
    // explicitly (for example "offscreen").
    static bool DisplayAvailable();

private:
    std::unique_ptr<SdlInputPump> mPump;
    void* mWindow = nullptr;  // SDL_Window
    void* mContext = nullptr; // SDL_GLContext
    bool mFullscreen = false;
    bool mVsync = false;
    mutable WindowPlacement mWindowed; // the last windowed size and place seen
    bool mSensors = false; // the sensor subsystem started
};

} // namespace vornask

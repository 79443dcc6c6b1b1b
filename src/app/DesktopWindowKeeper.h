#pragma once
// DesktopWindowKeeper: what the windowed game remembers and how it behaves on a desktop.
// It opens the window where the desktop settings say (full screen, size, place, display,
// vsync), writes them back when the player moves, resizes or toggles full screen (F11),
// paces frames (the frame cap when there is no vsync; a low rate while the window is
// hidden or has no focus) and mutes the sound while the window has no focus.
#include <chrono>
#include <optional>

#include "platform/render/Window.h"
#include "platform/services/DesktopSettings.h"

namespace vornask {

class Engine;

class DesktopWindowKeeper {
public:
    static constexpr float kBackgroundRate = 10.0f; // frames a second without focus
    static constexpr float kCheckInterval = 0.5f;   // seconds between looks at the window

    // `frameCap`: the --fps-cap of this run, over the stored one.
    DesktopWindowKeeper(DesktopSettings settings, std::optional<int> frameCap);

    // Reads the settings; `fullscreen` (--fullscreen) is kept as the new choice.
    WindowPlacement Opening(bool fullscreen);
    // After each frame: keeps the settings in step with the window and mutes the sound
    // without focus.
    void AfterFrame(const Window& window, Engine& engine);
    // Waits out what is left of the frame's minimum time (the player's loop; scripts run
    // as fast as they can).
    void Pace(const Window& window);
    // Writes what changed since the last look (at the end of the run).
    void Close(const Window& window);

    // Seconds a frame must last: 1/kBackgroundRate without focus, 1/cap without vsync,
    // else none.
    static float MinimumFrameSeconds(bool focused, bool vsync, int frameCap);
    const DesktopSettings& Settings() const { return mSettings; }

private:
    void Remember(const Window& window);

    DesktopSettings mSettings;
    std::optional<int> mFrameCap;
    std::chrono::steady_clock::time_point mLastFrame = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point mLastCheck = mLastFrame;
};

} // namespace vornask

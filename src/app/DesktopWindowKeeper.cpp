/*
 * Carries window state between the stored settings and the live window. Opening must come first,
 * as it loads the settings that the later calls read and update; after that AfterFrame and Pace
 * run once a frame, and Close saves the last state.
 */
#include "app/DesktopWindowKeeper.h"

#include <thread>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace vornask {

DesktopWindowKeeper::DesktopWindowKeeper(DesktopSettings settings, std::optional<int> frameCap)
    : mSettings(std::move(settings)), mFrameCap(frameCap) {}

WindowPlacement DesktopWindowKeeper::Opening(bool fullscreen) {
    mSettings.Load();
    // The flag can only switch full screen on; without it the stored choice stands.
    if (fullscreen && !mSettings.Values().fullscreen) {
        DesktopSettingsValues values = mSettings.Values();
        values.fullscreen = true;
        mSettings.Update(values);
    }
    const DesktopSettingsValues& v = mSettings.Values();
    WindowPlacement placement;
    placement.fullscreen = v.fullscreen;
    placement.vsync = v.vsync;
    placement.width = v.windowWidth;
    placement.height = v.windowHeight;
    placement.x = v.windowX;
    placement.y = v.windowY;
    placement.display = v.display;
    return placement;
}

float DesktopWindowKeeper::MinimumFrameSeconds(bool focused, bool vsync, int frameCap) {
    // Focus is tested first, so a window in the background is held to 0.1 s a frame even with
    // vsync on.
    if (!focused) return 1.0f / kBackgroundRate;
    if (!vsync && frameCap > 0) return 1.0f / static_cast<float>(frameCap);
    return 0.0f;
}

void DesktopWindowKeeper::Remember(const Window& window) {
    const WindowPlacement now = window.Placement();
    DesktopSettingsValues values = mSettings.Values();
    values.fullscreen = now.fullscreen;
    values.windowWidth = now.width;
    values.windowHeight = now.height;
    values.windowX = now.x;
    values.windowY = now.y;
    values.display = now.display;
    mSettings.Update(values); // writes only when something changed
}

void DesktopWindowKeeper::AfterFrame(const Window& window, Engine& engine) {
    using namespace std::chrono;
    const bool focused = window.HasFocus() && !window.IsMinimised();
    if (AudioSystem* audio = AudioSystem::Find(engine))
        audio->SetOutputGain(focused ? mSettings.Values().masterVolume : 0.0f);
    const auto now = steady_clock::now();
    // The window is compared with the settings twice a second at most, not on every frame.
    if (duration<float>(now - mLastCheck).count() >= kCheckInterval) {
        Remember(window);
        mLastCheck = now;
    }
}

void DesktopWindowKeeper::Pace(const Window& window) {
    using namespace std::chrono;
    const bool focused = window.HasFocus() && !window.IsMinimised();
    const auto now = steady_clock::now();
    const float minimum =
        MinimumFrameSeconds(focused, window.VsyncActive(), mFrameCap.value_or(mSettings.Values().frameCap));
    const auto until = mLastFrame + duration_cast<steady_clock::duration>(duration<float>(minimum));
    if (until > now) std::this_thread::sleep_until(until);
    // A frame in time counts from its deadline, not from the moment the sleep ended, so
    // oversleeping does not add up. A late frame restarts from now, so no burst of short frames
    // follows to catch up.
    mLastFrame = std::max(until, now);
}

void DesktopWindowKeeper::Close(const Window& window) { Remember(window); }

} // namespace vornask

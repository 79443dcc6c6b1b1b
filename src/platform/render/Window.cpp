/*
 * Wraps the life of one SDL window and its OpenGL context, from picking a display to tearing both
 * down. Open must succeed before events are pumped or frames drawn, since those methods use the
 * window without checking for it. Each frame, PumpEvents drains SDL's queue, converts mouse
 * positions to drawable pixels and hands the events to the input pump; Clear and Present then work
 * on the window's own framebuffer. Placement gathers what a later Open needs to restore the
 * window, using the windowed size and place it last saw.
 */
#include "platform/render/Window.h"

#include <algorithm>
#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputPump.h"

namespace vornask {
namespace {

// Mouse positions arrive in window points; the game works in drawable pixels (HiDPI).
SDL_Event InPixels(const SDL_Event& event, float scaleX, float scaleY) {
    // Works on a copy, and events other than mouse motion and buttons pass through as they are. In
    // a window 800 points wide with 1600 pixels, scaleX is 2 and x = 100 becomes 200.
    SDL_Event scaled = event;
    auto scale = [](Sint32 v, float by) { return static_cast<Sint32>(static_cast<float>(v) * by); };
    if (event.type == SDL_MOUSEMOTION) {
        scaled.motion.x = scale(event.motion.x, scaleX);
        scaled.motion.y = scale(event.motion.y, scaleY);
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        scaled.button.x = scale(event.button.x, scaleX);
        scaled.button.y = scale(event.button.y, scaleY);
    }
    return scaled;
}

// SDL's position for a placement: its remembered place when that lies on a display now
// connected, else centred on its display (the first one when that display is gone).
struct Place {
    int x, y; // SDL window position values
};

Place PlaceOnDisplays(const WindowPlacement& placement) {
    // SDL returns a negative count on failure; taking at least one keeps display 0 as the
    // fallback.
    const int displays = std::max(1, SDL_GetNumVideoDisplays());
    const int display = placement.display < displays ? placement.display : 0;
    // A remembered place needs both coordinates. The point tested lies 40 units in from the
    // corner, so a window saved at (-20, 10) still counts as visible on a display starting at (0,
    // 0), because (20, 50) is inside it.
    if (placement.x && placement.y) {
        for (int i = 0; i < displays; ++i) {
            SDL_Rect bounds{};
            if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
            const SDL_Point corner{*placement.x + 40, *placement.y + 40}; // some of the title bar shows
            if (SDL_PointInRect(&corner, &bounds)) return {*placement.x, *placement.y};
        }
    }
    const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    return {centred, centred};
}

} // namespace

Window::Window() : mPump(std::make_unique<SdlInputPump>()) {}

Window::~Window() {
    mPump.reset(); // controllers and sensors close while their subsystems still run
    // Teardown runs opposite to Open: the context goes before the window it draws to, and the
    // subsystems go last.
    if (mContext) {
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(mWindow), nullptr); // a current context is freed late
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
    }
    if (mWindow) SDL_DestroyWindow(static_cast<SDL_Window*>(mWindow));
    if (mSensors) SDL_QuitSubSystem(SDL_INIT_SENSOR);
    // Open gives the subsystems back itself when it cannot create the window, so this runs just
    // for an Open that got past that point, keeping SDL's counted init and quit calls paired.
    if (mWindow || mContext) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool Window::DisplayAvailable() {
    // An empty variable counts as unset. Only the environment is read, so this can be asked before
    // SDL is started.
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

bool Window::Open(const std::string& title, int width, int height, bool fullscreen, std::string& error) {
    WindowPlacement placement;
    placement.width = width;
    placement.height = height;
    placement.fullscreen = fullscreen;
    return Open(title, placement, error);
}

bool Window::Open(const std::string& title, const WindowPlacement& placement, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = SDL_GetError();
        return false;
    }
    // SDL applies these attributes when the window and context are created, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (placement.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const Place place = PlaceOnDisplays(placement);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), place.x, place.y, placement.width, placement.height, flags);
    if (!window) {
        error = SDL_GetError();
        // mWindow is still null here, so the destructor would not undo the init above.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return false;
    }
    mWindow = window;
    mFullscreen = placement.fullscreen;
    mWindowed = placement; // the place is read back once the window shows
    mContext = SDL_GL_CreateContext(window);
    if (!mContext) {
        // The window stays in mWindow on this path, and the destructor frees it along with the
        // subsystems.
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    // The swap interval belongs to the current context, which SDL_GL_CreateContext has just set.
    // mVsync records what was obtained, not what was asked for.
    mVsync = placement.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (placement.vsync && !mVsync) Log::Warning("No vsync here: ", SDL_GetError());
    if (!placement.vsync) SDL_GL_SetSwapInterval(0);
    // Sensors are optional: a failure here is logged and Open still succeeds.
    mSensors = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
    if (!mSensors) Log::Info("No sensors here (", SDL_GetError(), "); tilt steering is off");
    Log::Info("Window ", placement.width, "x", placement.height, " (", DrawableWidth(), "x", DrawableHeight(),
              " pixels), OpenGL ", reinterpret_cast<const char*>(glGetString(GL_VERSION)), ", ",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

WindowPlacement Window::Placement() const {
    WindowPlacement placement;
    placement.fullscreen = mFullscreen;
    placement.vsync = mVsync;
    // Without a window there is no size or place to report, so the defaults stand.
    if (!mWindow) return placement;
    auto* window = static_cast<SDL_Window*>(mWindow);
    const Uint32 flags = SDL_GetWindowFlags(window);
    // A full-screen or maximised window keeps the windowed size it had before.
    if (!(flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
        // Refreshes the mutable mWindowed just while the window is in its normal state. Reading a
        // full-screen window here would save the display's size as the windowed one.
        int x = 0, y = 0;
        SDL_GetWindowSize(window, &mWindowed.width, &mWindowed.height);
        SDL_GetWindowPosition(window, &x, &y);
        mWindowed.x = x;
        mWindowed.y = y;
    }
    placement.width = mWindowed.width;
    placement.height = mWindowed.height;
    placement.x = mWindowed.x;
    placement.y = mWindowed.y;
    // SDL reports a negative index on failure, which becomes the first display.
    placement.display = std::max(0, SDL_GetWindowDisplayIndex(window));
    return placement;
}

bool Window::HasFocus() const {
    return mWindow && (SDL_GetWindowFlags(static_cast<SDL_Window*>(mWindow)) & SDL_WINDOW_INPUT_FOCUS);
}

bool Window::IsMinimised() const {
    return mWindow && (SDL_GetWindowFlags(static_cast<SDL_Window*>(mWindow)) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
}

void Window::SetIcon(const std::vector<std::uint8_t>& rgba, int size) {
    // Four bytes a pixel, so size 32 needs exactly 4096 bytes; other lengths are ignored, which
    // keeps SDL from reading past the vector. The cast comes first so that the product is computed
    // in size_t.
    if (!mWindow || size <= 0 || rgba.size() != static_cast<std::size_t>(size) * size * 4) return;
    // SDL copies the pixels; the surface only borrows them for the call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), size, size, 32,
                                                              size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning("Cannot set the window icon: ", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(static_cast<SDL_Window*>(mWindow), surface);
    SDL_FreeSurface(surface);
}

void Window::OpenDevices(Input& input) { mPump->OpenDevices(input); }

bool Window::PumpEvents(Input& input) {
    bool open = true;
    int pointsWide = 0, pointsHigh = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(mWindow), &pointsWide, &pointsHigh);
    const auto pixelsWide = static_cast<float>(DrawableWidth()), pixelsHigh = static_cast<float>(DrawableHeight());
    // A window reporting zero size falls back to a scale of 1 instead of dividing by zero.
    const float scaleX = pointsWide > 0 ? pixelsWide / static_cast<float>(pointsWide) : 1.0f;
    const float scaleY = pointsHigh > 0 ? pixelsHigh / static_cast<float>(pointsHigh) : 1.0f;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        // A held key sends repeated key-down events, which would flip the mode back and forth, so
        // repeats are skipped. F11 still goes on to the pump like other keys.
        if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F11) ToggleFullscreen();
        // The pump also gets the drawable size, since SDL gives finger positions as fractions of
        // the window.
        mPump->Handle(InPixels(event, scaleX, scaleY), input, {pixelsWide, pixelsHigh});
    }
    return open;
}

void Window::PlayRumble(Input& input) { mPump->PlayRumble(input); }

void Window::ToggleFullscreen() {
    mFullscreen = !mFullscreen;
    SDL_SetWindowFullscreen(static_cast<SDL_Window*>(mWindow), mFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::Clear() {
    // Binding framebuffer 0 makes the clear reach the window even if an offscreen target was left
    // bound; the viewport is set again each time because the window can be resized.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, DrawableWidth(), DrawableHeight());
    glClearColor(0.08f, 0.09f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Window::Present() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(mWindow)); }

bool Window::MakeCurrent() {
    return mWindow && mContext &&
           SDL_GL_MakeCurrent(static_cast<SDL_Window*>(mWindow), static_cast<SDL_GLContext>(mContext)) == 0;
}

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(mWindow), &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(mWindow), &w, &h);
    return h;
}

bool Window::ShowError(const std::string& title, const std::string& message, std::string& error) {
    // A null mWindow is allowed and shows the box without a parent, so this also works when Open
    // failed.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(),
                                 static_cast<SDL_Window*>(mWindow)) == 0)
        return true;
    error = SDL_GetError();
    return false;
}

} // namespace vornask

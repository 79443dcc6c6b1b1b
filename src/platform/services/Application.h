#pragma once
// Application: quitting the game. The main loop and automation stop once asked.

namespace vornask {

class Application {
public:
    void Quit() { mQuitRequested = true; }
    bool QuitRequested() const { return mQuitRequested; }

private:
    bool mQuitRequested = false;
};

} // namespace vornask

#pragma once
// Screen: the size of what the player sees, in pixels. The window keeps it current;
// headless runs use 1920x1080.

namespace vornask {

struct Screen {
    int width = 1920;  // pixels
    int height = 1080; // pixels
};

} // namespace vornask

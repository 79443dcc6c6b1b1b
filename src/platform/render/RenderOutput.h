#pragma once
// RenderOutput: where a frame goes: a framebuffer (0: the window's) of width x height pixels.
namespace vornask {

struct RenderOutput {
    int width = 0;
    int height = 0;
    unsigned framebuffer = 0;
};

} // namespace vornask

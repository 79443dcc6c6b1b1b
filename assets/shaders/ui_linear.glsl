// Put before a ui fragment shader (after common.glsl), it builds the world-canvas
// variant: colours converted to linear for the HDR scene. A compile-time switch, as a
// software rasterizer would pay for a branch on a uniform on every pixel.
#define UI_LINEAR_OUTPUT 1

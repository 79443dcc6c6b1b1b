#pragma once
// QualityPreset: what one quality level turns on. The renderer reads the whole preset
// at the start of each frame, so a switch takes effect at once and all together.
#include <string>

namespace vornask {

struct QualityPreset {
    std::string name;
    bool shadows = true;
    int shadowResolution = 1024; // texels a side
    float shadowDistance = 60.0f; // metres from the camera
    int shadowFilterTaps = 2;     // PCF grid width (1 to 3) of filtered taps
    int msaa = 1;                 // samples a pixel
    float renderScale = 1.0f;     // of the output resolution
    float particleBudget = 1.0f;  // share of each system's maxParticles
    bool postProcessing = false;  // bloom, vignette and grading allowed
    int maxPointLights = 4;
    bool smoothEdges = false;     // edge anti-aliasing in the final pass, for presets without MSAA
};

} // namespace vornask

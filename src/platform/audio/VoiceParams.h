#pragma once
// VoiceParams: what the audio device needs to place and shape one voice, handed from a
// component to the device each frame.
#include <glm/vec3.hpp>

#include "platform/audio/ListenerPose.h"
#include "platform/audio/VoiceProbe.h"
#include "platform/audio/VoiceState.h"

namespace vornask {

struct VoiceParams {
    float gain = 1.0f;          // linear 0..1, before the listener's master volume
    float pitch = 1.0f;         // playback rate; 2 = an octave up
    bool loop = false;
    float spatialBlend = 0.0f;  // 0 = 2D (plays at the listener), 1 = fully 3D
    glm::vec3 position{0.0f};   // world, metres
    float minDistance = 1.0f;   // metres: no attenuation closer than this
    float maxDistance = 500.0f; // metres: no further attenuation beyond this
    // Held by the listener's global pause: the voice keeps its place and waits.
    bool held = false;
};

} // namespace vornask

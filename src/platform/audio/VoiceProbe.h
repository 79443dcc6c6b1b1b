#pragma once

namespace vornask {

// What OpenAL holds for a voice, read back for tests and diagnostics.
struct VoiceProbe {
    bool exists = false; // the voice has an OpenAL source
    bool alPlaying = false;
    bool alPaused = false;
    float alGain = 0.0f;
    float alPitch = 0.0f;
};

} // namespace vornask

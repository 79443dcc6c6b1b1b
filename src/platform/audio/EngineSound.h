#pragma once
// EngineSound: a car engine made of two synthesized loops recorded, so to speak, at
// ClipSynth::kEngineLoopRpm: a mellow one (off throttle, low revs) and a hard one rich
// in harmonics (on load, high revs). Both play at pitch rpm / kEngineLoopRpm and
// cross-fade (equal power) by the harmonic mix, which rises with load and revs; so the
// pitch and the timbre both follow the engine. The car sets `rpm` and `load` each frame:
//
//     auto& engineSound = car.AddComponent<EngineSound>();
//     engineSound.rpm = controller.EngineRpm();
//     engineSound.load = throttle;
//
// It sounds while enabled (needs the run's AudioSystem) and obeys AudioListener::pause.
#include "platform/audio/AudioEmitter.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Component.h"

namespace vornask {

class EngineSound : public Component, public AudioEmitter {
    VORNASK_COMPONENT(EngineSound, rpm, load, idleRpm, maxRpm, volume, mute, spatialBlend)
public:
    float rpm = 900.0f;      // rev/min
    float load = 0.0f;       // 0..1: throttle, how hard the engine works
    float idleRpm = 900.0f;  // rev/min
    float maxRpm = 7000.0f;  // rev/min, the limiter
    float volume = 1.0f;     // 0..1
    bool mute = false;
    float spatialBlend = 1.0f; // 1: heard from the car; 0: at the listener (in-car view)

    struct Mix {
        float pitch = 1.0f;     // playback rate of both loops
        float harmonics = 0.0f; // 0 = all mellow loop, 1 = all hard loop
        float lowGain = 0.0f;   // 0..1, before volume
        float highGain = 0.0f;  // 0..1, before volume
    };
    static Mix MixFor(float rpm, float load, float idleRpm, float maxRpm);
    Mix CurrentMix() const { return MixFor(rpm, load, idleRpm, maxRpm); }
    bool IsSounding() const;
    // What OpenAL holds for the mellow (0) and the hard (1) loop's voice.
    VoiceProbe Probe(int layer) const { return layer == 0 ? mLow.Probe() : mHigh.Probe(); }

    EngineSound() = default;
    EngineSound(const EngineSound& other);

    void OnEnable() override;
    void OnDisable() override;

    void SyncAudio(AudioSystem& system) override;

private:
    void ApplyMix();

    AudioVoice mLow;
    AudioVoice mHigh;
};

} // namespace vornask

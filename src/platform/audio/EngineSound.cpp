/*
 * Drives two looping voices, one mellow and one hard, from the engine's revs and load. OnEnable
 * links to the audio system, gives each voice its clip and starts both; after that SyncAudio
 * reapplies pitch, gains and position through ApplyMix. MixFor depends on its arguments alone, so
 * a mix can be worked out without audio.
 */
#include "platform/audio/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipBank.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Engine.h"
#include "platform/core/Units.h"

namespace vornask {
namespace {
// As engine speeds these limits are 400 and 8000 rev/min, since pitch 1 is 2000.
constexpr float kMinPitch = 0.2f;
constexpr float kMaxPitch = 4.0f;
} // namespace

// The voices are left out: a copy begins with default ones and sets up its own in OnEnable.
EngineSound::EngineSound(const EngineSound& other)
    : Component(other), AudioEmitter(other), rpm(other.rpm), load(other.load), idleRpm(other.idleRpm),
      maxRpm(other.maxRpm), volume(other.volume), mute(other.mute), spatialBlend(other.spatialBlend) {}

EngineSound::Mix EngineSound::MixFor(float rpm, float load, float idleRpm, float maxRpm) {
    // At least 1, so a maxRpm at or below idleRpm cannot divide by zero or reverse the scale.
    const float span = std::max(maxRpm - idleRpm, 1.0f);
    const float revs = std::clamp((rpm - idleRpm) / span, 0.0f, 1.0f);
    const float effort = std::clamp(load, 0.0f, 1.0f);
    Mix mix;
    mix.pitch = std::clamp(rpm / ClipSynth::kEngineLoopRpm, kMinPitch, kMaxPitch);
    mix.harmonics = std::clamp(0.1f + 0.6f * effort + 0.3f * revs, 0.0f, 1.0f);
    const float loudness = 0.45f + 0.35f * effort + 0.2f * revs; // a working engine is louder
    // Equal power: cos² + sin² is 1, so harmonics 0.5 gives each loop 0.707 of the loudness.
    const float angle = mix.harmonics * units::kHalfPi;
    mix.lowGain = std::cos(angle) * loudness;
    mix.highGain = std::sin(angle) * loudness;
    return mix;
}

void EngineSound::OnEnable() {
    AudioSystem* system = LinkAudio(GetEngine());
    if (!system) return;
    mLow = AudioVoice(system->Device());
    mHigh = AudioVoice(system->Device());
    mLow.SetClip(ClipBank::EngineLoop(EngineTone::Low));
    mHigh.SetClip(ClipBank::EngineLoop(EngineTone::High));
    // Comes before Play, so the loops start with the current pitch and gains.
    ApplyMix();
    mLow.Play();
    mHigh.Play();
}

void EngineSound::OnDisable() {
    mLow.Release();
    mHigh.Release();
    UnlinkAudio();
}

bool EngineSound::IsSounding() const { return mLow.State() == VoiceState::Playing; }

void EngineSound::SyncAudio(AudioSystem&) { ApplyMix(); }

void EngineSound::ApplyMix() {
    const Mix mix = CurrentMix();
    VoiceParams params;
    params.pitch = mix.pitch;
    params.loop = true;
    params.spatialBlend = spatialBlend;
    params.position = GetTransform().Position();
    params.minDistance = 2.0f; // metres: a car's size
    params.held = AudioListener::pause;
    const float gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    params.gain = gain * mix.lowGain;
    mLow.Apply(params);
    params.gain = gain * mix.highGain;
    mHigh.Apply(params);
}

} // namespace vornask

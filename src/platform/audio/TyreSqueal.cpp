/*
 * Maps tyre slip to the gain and pitch of one looping voice. OnEnable only prepares the voice;
 * SyncAudio starts it the first time the slip makes it audible, then pauses and resumes it as the
 * slip falls and rises.
 */
#include "platform/audio/TyreSqueal.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipBank.h"
#include "platform/core/Engine.h"

namespace vornask {

TyreSqueal::TyreSqueal(const TyreSqueal& other)
    : Component(other), AudioEmitter(other), slip(other.slip), slipStart(other.slipStart), slipFull(other.slipFull),
      volume(other.volume), mute(other.mute), spatialBlend(other.spatialBlend) {}

TyreSqueal::Mix TyreSqueal::MixFor(float slip, float slipStart, float slipFull) {
    const float span = std::max(slipFull - slipStart, 1e-3f);
    // With the default limits a slip of 0.625 gives t = 0.5, so gain 0.5 and pitch 1.0.
    const float t = std::clamp((slip - slipStart) / span, 0.0f, 1.0f);
    Mix mix;
    mix.gain = t * t * (3.0f - 2.0f * t); // eases in and out of the slide
    mix.pitch = 0.85f + 0.3f * t;
    return mix;
}

void TyreSqueal::OnEnable() {
    AudioSystem* system = LinkAudio(GetEngine());
    if (!system) return;
    mVoice = AudioVoice(system->Device());
    mVoice.SetClip(ClipBank::SquealLoop());
    // The voice is new, so the next audible sync has to call Play, not Resume.
    mStarted = false;
}

void TyreSqueal::OnDisable() {
    mVoice.Release();
    UnlinkAudio();
}

void TyreSqueal::SyncAudio(AudioSystem&) {
    const Mix mix = CurrentMix();
    VoiceParams params;
    params.gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * mix.gain;
    params.pitch = mix.pitch;
    params.loop = true;
    params.spatialBlend = spatialBlend;
    params.position = GetTransform().Position();
    params.minDistance = 2.0f; // metres
    params.held = AudioListener::pause;
    mVoice.Apply(params);
    // Judged before volume and mute, so muting sets the gain to zero but does not pause the loop.
    const bool audible = mix.gain > kAudible;
    if (audible && !mStarted) {
        mVoice.Play();
        mStarted = true;
    } else if (audible) {
        mVoice.Resume();
    } else {
        mVoice.Pause();
    }
}

} // namespace vornask

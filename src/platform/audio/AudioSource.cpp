/*
 * Drives one clip voice and a list of one-shot voices from the component's public fields. Play and
 * PlayOneShot create voices on demand through EnsureVoice, and SyncAudio, called by the
 * AudioSystem each frame, pushes the current fields into them and finds out which have ended.
 * mState holds what the source is meant to be doing, and isPlaying is derived from it for callers.
 * Disabling stops playback before the voices are released and the link to the system is cut.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace vornask {

// Playback state, voices and isPlaying are left at their defaults. AudioVoice can't be copied, so
// a defaulted copy constructor would be deleted.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), AudioEmitter(other), clip(other.clip), loop(other.loop), volume(other.volume),
      pitch(other.pitch), mute(other.mute), spatialBlend(other.spatialBlend), playOnAwake(other.playOnAwake),
      minDistance(other.minDistance), maxDistance(other.maxDistance), ignoreListenerPause(other.ignoreListenerPause) {}

void AudioSource::OnEnable() {
    LinkAudio(GetEngine());
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    ReleaseVoices();
    UnlinkAudio();
}

void AudioSource::OnDestroy() {
    ReleaseVoices();
    UnlinkAudio();
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled() && !IsDestroyed()) return true;
    Log::Warning("AudioSource.", what, " on '", GetGameObject().Name(),
                 "': the source is disabled or its object inactive");
    return false;
}

bool AudioSource::EnsureVoice(AudioVoice& voice) {
    if (voice.Valid()) return true;
    AudioSystem* system = LinkAudio(GetEngine());
    if (!system) return false;
    voice = AudioVoice(system->Device());
    return voice.Valid();
}

VoiceParams AudioSource::ParamsFor(float volumeScale, bool looping) const {
    VoiceParams params;
    // Volume is capped at 1 but volumeScale only has a floor of 0: volume 1.5 with scale 2 gives 1
    // × 2 = 2, and scale -1 gives 0.
    params.gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * std::max(volumeScale, 0.0f);
    params.pitch = pitch;
    params.loop = looping;
    params.spatialBlend = spatialBlend;
    params.position = GetTransform().Position();
    params.minDistance = minDistance;
    params.maxDistance = maxDistance;
    // The global pause travels as a parameter and is not written to mState, which keeps it
    // separate from the source's own Pause.
    params.held = AudioListener::pause && !ignoreListenerPause;
    return params;
}

void AudioSource::Play() {
    if (!CanPlay("Play") || !clip) return;
    if (mState == VoiceState::Paused) {
        UnPause();
        return;
    }
    mState = VoiceState::Playing;
    isPlaying = true;
    if (!EnsureVoice(mVoice)) return; // no audio system: the state is kept all the same
    // Clip and settings go in before Play, so the voice doesn't start with the gain or pitch of an
    // earlier run.
    mVoice.SetClip(clip);
    mVoice.Apply(ParamsFor(1.0f, loop));
    mVoice.Play();
}

void AudioSource::Stop() {
    mState = VoiceState::Stopped;
    isPlaying = false;
    mVoice.Stop();
    mOneShots.clear(); // their voices go with them
}

void AudioSource::Pause() {
    if (mState == VoiceState::Playing) mState = VoiceState::Paused;
    isPlaying = false;
    mVoice.Pause();
    for (OneShot& shot : mOneShots) shot.voice.Pause();
}

void AudioSource::UnPause() {
    if (mState != VoiceState::Paused) return;
    mState = VoiceState::Playing;
    isPlaying = true;
    mVoice.Resume();
    for (OneShot& shot : mOneShots) shot.voice.Resume();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource.PlayOneShot on '", GetGameObject().Name(), "' was given no clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    // One-shots are appended, so the front is the oldest; erasing it destroys its handle, which
    // gives the voice back before a new one is asked for.
    if (mOneShots.size() >= kMaxOneShots) mOneShots.erase(mOneShots.begin());
    OneShot shot;
    shot.volumeScale = volumeScale;
    if (!EnsureVoice(shot.voice)) return;
    shot.voice.SetClip(oneShot);
    shot.voice.Apply(ParamsFor(volumeScale, false));
    shot.voice.Play();
    mOneShots.push_back(std::move(shot));
}

void AudioSource::SyncAudio(AudioSystem&) {
    if (mVoice.Valid()) {
        if (mVoice.Clip() != clip) { // a new clip stops the source
            mVoice.SetClip(clip);
            mState = VoiceState::Stopped;
        } else if (mState == VoiceState::Playing && mVoice.State() == VoiceState::Stopped) {
            mState = VoiceState::Stopped; // the clip ended
        }
        mVoice.Apply(ParamsFor(1.0f, loop));
    }
    // A one-shot whose device has gone also reads Stopped, so it is dropped here too.
    std::erase_if(mOneShots, [](const OneShot& shot) { return shot.voice.State() == VoiceState::Stopped; });
    for (OneShot& shot : mOneShots) shot.voice.Apply(ParamsFor(shot.volumeScale, false));
    isPlaying = mState == VoiceState::Playing;
}

void AudioSource::ReleaseVoices() {
    mVoice.Release();
    mOneShots.clear();
}

} // namespace vornask

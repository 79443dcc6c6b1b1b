#pragma once
// AudioSource: plays a clip from its object, as a player's engine does.
//
//     auto& source = car.AddComponent<AudioSource>();
//     source.clip = ClipBank::SquealLoop();
//     source.loop = true;
//     source.Play();
//     source.volume = slip;        // any frame; heard from this frame on
//     source.PlayOneShot(ClipBank::Impact(1), 0.8f);
//
// Fields are read each frame. `isPlaying` is the source's answer (true from Play until
// the clip ends, Stop or Pause); writing it does nothing. Changing `clip` stops the
// source. Play on a paused source resumes it. One-shots play on top of the clip, follow
// the object, take the source's settings (volume × volumeScale, pitch, mute, 3D) and end
// by themselves; Stop ends them too, Pause holds them. A disabled source, or one whose
// object is deactivated or destroyed, stops and gives its voices back. Copies made by
// Instantiate take the settings and get voices of their own.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEmitter.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Component.h"

namespace vornask {

class AudioSource : public Component, public AudioEmitter {
    VORNASK_COMPONENT(AudioSource, clip, loop, volume, pitch, mute, spatialBlend, playOnAwake, minDistance,
                      maxDistance, ignoreListenerPause, isPlaying)
public:
    static constexpr std::size_t kMaxOneShots = 8; // per source; the oldest makes room

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;         // 0..1
    float pitch = 1.0f;          // playback rate, 0.01..10; 2 = an octave up
    bool mute = false;
    float spatialBlend = 0.0f;   // 0 = 2D (UI, music), 1 = 3D (placed at the object)
    bool playOnAwake = true;     // plays the clip each time the source is enabled
    float minDistance = 1.0f;    // metres: full volume closer than this (3D)
    float maxDistance = 500.0f;  // metres: no quieter beyond this (3D)
    bool ignoreListenerPause = false; // keeps playing through AudioListener::pause (pause menus)
    bool isPlaying = false;      // read only

    AudioSource() = default;
    AudioSource(const AudioSource& other); // the settings, not the playback

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);

    std::size_t OneShotCount() const { return mOneShots.size(); }
    // What OpenAL holds for the clip's voice (tests, diagnostics).
    VoiceProbe Probe() const { return mVoice.Probe(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SyncAudio(AudioSystem& system) override;

private:
    struct OneShot {
        AudioVoice voice;
        float volumeScale = 1.0f;
    };

    bool CanPlay(const char* what) const;
    bool EnsureVoice(AudioVoice& voice);
    VoiceParams ParamsFor(float volumeScale, bool looping) const;
    void ReleaseVoices();

    VoiceState mState = VoiceState::Stopped;
    AudioVoice mVoice;
    std::vector<OneShot> mOneShots;
};

} // namespace vornask

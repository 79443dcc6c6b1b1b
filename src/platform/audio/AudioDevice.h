#pragma once
// AudioDevice: the OpenAL device and context of one run, the voices made on it (one
// OpenAL source each) and the clip uploads (one buffer per clip). Used by AudioSystem
// and the audio components through AudioVoice; game code never sees it. Only
// AudioDevice.cpp includes OpenAL headers.
//
// Outputs:
// - Speakers: the sound card (OpenAL's default device).
// - Null: an OpenAL loopback device that mixes one block per frame (the frame's real
//   step) into memory; the block is discarded, or read by tests. Headless runs and
//   machines without a sound card use it, so audio advances with the frames, not
//   with the wall clock.
// - Silent: no OpenAL at all (it failed to start). Voices keep their state and a clip
//   that does not loop still ends after its length.
//
// Voice placement is done here: OpenAL's listener stays at its origin and each voice
// is placed relative to it, attenuated by our own distance law (inverse distance,
// clamped to [minDistance, maxDistance]) and blended between 2D and 3D.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/VoiceParams.h"

namespace vornask {

class AudioClip;

class AudioDevice {
public:
    using VoiceId = std::uint32_t; // 0: none

    // Opens the wanted output, falling back Speakers -> Null -> Silent; never null.
    // The caller says in the log what it got.
    // mixRate: Hz of the null output's mix.
    static std::shared_ptr<AudioDevice> Open(AudioOutput wanted, int mixRate);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;

    AudioOutput Output() const;
    int MixRate() const; // Hz; 0 when silent
    std::size_t VoiceCount() const;

    VoiceId CreateVoice();
    void DestroyVoice(VoiceId voice);
    // Binding a clip stops the voice.
    void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip);
    void Play(VoiceId voice);   // from the start of its clip
    void Pause(VoiceId voice);  // a playing voice keeps its place
    void Resume(VoiceId voice); // a paused voice goes on
    void Stop(VoiceId voice);
    // A voice whose clip ended reads Stopped.
    VoiceState State(VoiceId voice);
    void Apply(VoiceId voice, const VoiceParams& params);
    VoiceProbe Probe(VoiceId voice) const;

    // Where the listener is, and the master volume (0..1).
    void SetListener(const ListenerPose& pose, float masterGain);
    const ListenerPose& Listener() const;
    // Advances the output by `seconds` of real time: the null output mixes a block,
    // the silent one runs its voices' clocks; the sound card mixes on its own.
    void Advance(float seconds);
    // The last block the null output mixed: interleaved stereo (left, right) floats.
    std::span<const float> LastMix() const;

    struct Impl;

private:
    explicit AudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> mImpl;
};

} // namespace vornask

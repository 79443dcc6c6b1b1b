#pragma once
// AudioSystem: the sound of one run. It owns the audio device (OpenAL) and each frame,
// in step 8 (OnPoll, so headless runs get it too):
//   1. places the listener (the AudioListener enabled last) and sets the master volume;
//   2. brings every enabled source's voices up to date (volume, pitch, mute, position,
//      the listener's global pause; a clip that ended stops its source);
//   3. advances the output by the frame's real step (the null output mixes it then).
//
// Game setup adds it once per Engine, before scenes load:
//
//     AudioSystem::Install(engine);              // output chosen as below
//     AudioSystem::Install(engine, {AudioOutputChoice::Null});
//
// Output (AudioOutputChoice::Auto): the null output for headless runs and when
// ALSOFT_DRIVERS=null, else the sound card; without a sound card the null output, and
// if OpenAL cannot start at all the run is silent. The choice is logged once.
// Components find the system with AudioSystem::Find; without one they keep their state
// and make no sound.
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/ListenerPose.h"
#include "platform/core/EngineSystem.h"

namespace vornask {

class AudioDevice;
class AudioEmitter;
class AudioListener;
class Engine;

enum class AudioOutputChoice { Auto, Speakers, Null, Silent };

struct AudioConfig {
    AudioOutputChoice output = AudioOutputChoice::Auto;
    int mixRate = 48000; // Hz of the null output's mix
};

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine, AudioConfig config = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;

    // Adds the system to the engine (or returns the one it has).
    static AudioSystem& Install(Engine& engine, AudioConfig config = {});
    static AudioSystem* Find(const Engine& engine);

    void OnPoll(Engine& engine) override;

    // The desktop's own gain over the game's master volume (AudioListener::volume): its
    // master-volume setting, 0 while the window has no focus. 0..1.
    void SetOutputGain(float gain);
    float OutputGain() const { return mOutputGain; }

    AudioOutput Output() const;
    const ListenerPose& Listener() const;

    // The null output's last mixed block (the frame's real step): interleaved stereo
    // floats, left then right. Empty for the other outputs.
    std::span<const float> LastMix() const;
    int MixRate() const;           // Hz
    std::size_t VoiceCount() const; // voices alive on the device

    // For the audio components.
    const std::shared_ptr<AudioDevice>& Device() const { return mDevice; }
    void Add(AudioEmitter& emitter);
    void Remove(AudioEmitter& emitter);
    void Add(AudioListener& listener);
    void Remove(AudioListener& listener);

private:
    ListenerPose CurrentListener() const;
    void LogOutput(AudioOutput wanted) const;

    std::shared_ptr<AudioDevice> mDevice;
    std::vector<AudioEmitter*> mEmitters; // null entries are compacted after each sync
    std::vector<AudioListener*> mListeners;
    float mOutputGain = 1.0f;
};

} // namespace vornask

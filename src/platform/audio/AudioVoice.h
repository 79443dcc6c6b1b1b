#pragma once
// AudioVoice: one voice on the run's audio device, owned by a component. Move-only; the
// voice is released when the handle goes, and the handle simply goes quiet if the
// device went first.
#include <memory>

#include "platform/audio/AudioDevice.h"

namespace vornask {

class AudioVoice {
public:
    AudioVoice() = default;
    explicit AudioVoice(const std::shared_ptr<AudioDevice>& device);
    ~AudioVoice();
    AudioVoice(AudioVoice&& other) noexcept;
    AudioVoice& operator=(AudioVoice&& other) noexcept;
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    bool Valid() const { return mId != 0 && !mDevice.expired(); }
    void Release();

    // Binding a different clip stops the voice; the same clip again changes nothing.
    void SetClip(const std::shared_ptr<const AudioClip>& clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return mClip; }
    void Play();
    void Pause();
    void Resume();
    void Stop();
    VoiceState State() const;
    void Apply(const VoiceParams& params);
    VoiceProbe Probe() const;

private:
    std::weak_ptr<AudioDevice> mDevice;
    AudioDevice::VoiceId mId = 0;
    std::shared_ptr<const AudioClip> mClip;
};

} // namespace vornask

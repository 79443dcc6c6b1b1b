/*
 * Wraps a device voice id in a move-only handle that forwards its calls to the device. The device
 * is held weakly and locked just for the length of a call, so a handle doesn't keep it alive in
 * between, and once it has gone State reads Stopped and playback calls do nothing. The last bound
 * clip is remembered here.
 */
#include "platform/audio/AudioVoice.h"

#include <utility>

namespace vornask {

AudioVoice::AudioVoice(const std::shared_ptr<AudioDevice>& device) : mDevice(device) {
    if (device) mId = device->CreateVoice();
}

AudioVoice::~AudioVoice() { Release(); }

// Zeroing the other handle's id keeps its destructor from destroying the voice that has just moved
// here.
AudioVoice::AudioVoice(AudioVoice&& other) noexcept
    : mDevice(std::move(other.mDevice)), mId(std::exchange(other.mId, 0)), mClip(std::move(other.mClip)) {}

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept {
    if (this != &other) {
        Release();
        mDevice = std::move(other.mDevice);
        mId = std::exchange(other.mId, 0);
        mClip = std::move(other.mClip);
    }
    return *this;
}

void AudioVoice::Release() {
    // The id is cleared below, so a second Release, as when OnDestroy follows OnDisable, destroys
    // nothing twice.
    if (auto device = mDevice.lock(); device && mId != 0) device->DestroyVoice(mId);
    mDevice.reset();
    mId = 0;
    mClip.reset();
}

void AudioVoice::SetClip(const std::shared_ptr<const AudioClip>& clip) {
    if (clip == mClip) return;
    mClip = clip;
    if (auto device = mDevice.lock()) device->SetClip(mId, clip);
}

void AudioVoice::Play() {
    if (auto device = mDevice.lock()) device->Play(mId);
}
void AudioVoice::Pause() {
    if (auto device = mDevice.lock()) device->Pause(mId);
}
void AudioVoice::Resume() {
    if (auto device = mDevice.lock()) device->Resume(mId);
}
void AudioVoice::Stop() {
    if (auto device = mDevice.lock()) device->Stop(mId);
}

VoiceState AudioVoice::State() const {
    auto device = mDevice.lock();
    return device ? device->State(mId) : VoiceState::Stopped;
}

void AudioVoice::Apply(const VoiceParams& params) {
    if (auto device = mDevice.lock()) device->Apply(mId, params);
}

VoiceProbe AudioVoice::Probe() const {
    auto device = mDevice.lock();
    return device ? device->Probe(mId) : VoiceProbe{};
}

} // namespace vornask

/*
 * Registers the listener with the AudioSystem on enable and unregisters it on disable or
 * destruction.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace vornask {

// mAudio stays null, so a copy starts unlinked.
AudioListener::AudioListener(const AudioListener& other) : Component(other) {}

AudioListener::~AudioListener() {
    if (mAudio) mAudio->Remove(*this);
}

void AudioListener::OnEnable() {
    if (AudioSystem* system = AudioSystem::Find(GetEngine())) system->Add(*this);
}

void AudioListener::OnDisable() {
    if (mAudio) mAudio->Remove(*this);
}

} // namespace vornask

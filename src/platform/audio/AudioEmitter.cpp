/*
 * Links an emitter to the run's AudioSystem, reusing an existing link, and cuts that link when the
 * emitter is destroyed.
 */
#include "platform/audio/AudioEmitter.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace vornask {

AudioEmitter::~AudioEmitter() { UnlinkAudio(); }

AudioSystem* AudioEmitter::LinkAudio(Engine& engine) {
    if (mAudio) return mAudio;
    if (AudioSystem* system = AudioSystem::Find(engine)) system->Add(*this);
    return mAudio;
}

void AudioEmitter::UnlinkAudio() {
    if (mAudio) mAudio->Remove(*this);
}

} // namespace vornask

/*
 * Collects the audio sources afresh at each call, so ones added since the last call are found too,
 * then sets mute on those that sit on other objects.
 */
#include "drive/CarAudioSourcesManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace vornask {

void CarAudioSourcesManager::MuteUnmuteSounds(bool _isMute) {
    CarAudioSources.clear();
    for (AudioSource* source : GetEngine().FindObjectsOfType<AudioSource>()) CarAudioSources.emplace_back(source);
    for (const Ref<AudioSource>& ref : CarAudioSources) {
        AudioSource* source = ref.Get();
        if (!source || &source->GetGameObject() == &GetGameObject()) continue;
        source->mute = _isMute;
        Log::Debug("Muting");
    }
}

} // namespace vornask

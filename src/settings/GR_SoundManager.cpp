/*
 * Makes the newest click player the shared instance, keeps its object across scene loads and plays
 * a given clip on its one audio source.
 */
#include "settings/GR_SoundManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"

namespace vornask {

void GR_SoundManager::Awake() {
    ReplaceSingleton(instance, *this);
    GetEngine().MarkPersistent(GetGameObject());
}

void GR_SoundManager::onButtonClickSound(const std::shared_ptr<const AudioClip>& Sound) {
    if (!soundSource || !Sound) return;
    soundSource->PlayOneShot(Sound, 1.0f);
}

} // namespace vornask

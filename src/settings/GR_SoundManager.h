#pragma once
// GR_SoundManager: plays the button-click sound. The newest one is the instance (there is
// no duplicate check) and its object survives scene loads.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"

namespace vornask {

class GR_SoundManager : public Component {
    VORNASK_COMPONENT(GR_SoundManager, buttonMainSound, soundSource)
public:
    static inline RunStatic<Ref<GR_SoundManager>> instance;

    std::shared_ptr<const AudioClip> buttonMainSound;
    Ref<AudioSource> soundSource;

    void Awake() override;

    // Plays the clip once on soundSource at full volume.
    void onButtonClickSound(const std::shared_ptr<const AudioClip>& Sound);
};

} // namespace vornask

#pragma once
// CarAudioSourcesManager: mutes or unmutes every sound of the scene except the ones on
// its own object.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace vornask {

class CarAudioSourcesManager : public Component {
    VORNASK_COMPONENT(CarAudioSourcesManager, CarAudioSources)
public:
    std::vector<Ref<AudioSource>> CarAudioSources; // refreshed on each call

    void MuteUnmuteSounds(bool _isMute);
};

} // namespace vornask

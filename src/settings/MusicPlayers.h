#pragma once
// MusicPlayers: marks the object whose audio source plays a scene's background music (the
// clip, looping and playback are set on that source in the scene). The drive bends its
// pitch during slow motion; the garage mutes it. One per scene with music; it does not
// survive scene loads.
#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"

namespace vornask {

class AudioSource;

class MusicPlayers : public Component {
    VORNASK_COMPONENT(MusicPlayers)
public:
    static inline RunStatic<Ref<MusicPlayers>> _instance;
    static MusicPlayers* Instance() { return _instance->Get(); }

    void Awake() override;

    // The music's source on this object, or null.
    AudioSource* Music() const;
};

} // namespace vornask

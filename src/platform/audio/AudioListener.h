#pragma once
// AudioListener: the ears of the scene, usually on the camera. 3D sounds are heard from
// its object's position and orientation (it faces its +Z). The run-wide settings are
// static, as game code expects:
//
//     AudioListener::volume = 0.0f;  // master volume 0..1 (the sound toggle)
//     AudioListener::pause = true;   // global pause; sources with ignoreListenerPause go on
//
// Both reset with each new Engine. With several listeners enabled, the one enabled last
// is used; with none, sound is heard from the world origin.
#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"

namespace vornask {

class AudioSystem;

class AudioListener : public Component {
    VORNASK_COMPONENT(AudioListener)
public:
    static inline RunStatic<float> volume{1.0f}; // 0..1, applied to every sound
    static inline RunStatic<bool> pause{false};  // holds every source not marked ignoreListenerPause

    AudioListener() = default;
    AudioListener(const AudioListener& other);
    ~AudioListener() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    AudioSystem* mAudio = nullptr; // set while linked
};

} // namespace vornask

#pragma once
// TyreSqueal: the squeal of sliding tyres, a synthesized loop whose volume and pitch
// follow the slip. The car sets `slip` each frame (its tyres' sideways slip: 0 gripping,
// 1 and above fully sliding); below slipStart it is silent, at slipFull at full volume
// and a little higher in pitch. The loop pauses while silent and goes on where it was.
#include "platform/audio/AudioEmitter.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Component.h"

namespace vornask {

class TyreSqueal : public Component, public AudioEmitter {
    VORNASK_COMPONENT(TyreSqueal, slip, slipStart, slipFull, volume, mute, spatialBlend)
public:
    float slip = 0.0f;
    float slipStart = 0.25f; // slip where the squeal begins
    float slipFull = 1.0f;   // slip where it is at full volume
    float volume = 1.0f;     // 0..1
    bool mute = false;
    float spatialBlend = 1.0f;

    struct Mix {
        float gain = 0.0f;  // 0..1, before volume
        float pitch = 1.0f; // playback rate
    };
    static Mix MixFor(float slip, float slipStart, float slipFull);
    Mix CurrentMix() const { return MixFor(slip, slipStart, slipFull); }
    bool IsSounding() const { return mVoice.State() == VoiceState::Playing; }
    VoiceProbe Probe() const { return mVoice.Probe(); }

    TyreSqueal() = default;
    TyreSqueal(const TyreSqueal& other);

    void OnEnable() override;
    void OnDisable() override;

    void SyncAudio(AudioSystem& system) override;

private:
    static constexpr float kAudible = 0.001f; // gain below which the loop rests

    AudioVoice mVoice;
    bool mStarted = false;
};

} // namespace vornask

#pragma once
// CarSoundDriver: on a car, feeds its sounds from how it drives: the engine from the
// engine speed and the throttle, the tyre squeal from the rear tyres' slip, and a knock
// for every hard hit. The sounds sit under the car's "All Audio Sources"; muting the
// impact source (the scene's mute does) silences the engine and tyres with it, and a
// paused game (time scale 0) lets the engine rest.
#include "platform/audio/AudioSource.h"
#include "platform/audio/EngineSound.h"
#include "platform/audio/TyreSqueal.h"
#include "platform/core/Component.h"
#include "platform/physics/WheelCollider.h"

namespace vornask {

class VehicleController;

class CarSoundDriver : public Component {
    VORNASK_COMPONENT(CarSoundDriver, engine, tyres, impacts)
public:
    Ref<EngineSound> engine;
    Ref<TyreSqueal> tyres;
    Ref<AudioSource> impacts;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    float RearSlip() const;

    VehicleController* mController = nullptr;
    Ref<WheelCollider> mRearLeft, mRearRight;
    int mNextImpact = 0;
};

} // namespace vornask

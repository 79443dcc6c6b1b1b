/*
 * Passes the car's driving state to its sounds. Start finds the controller and the rear wheels,
 * Update then sets the mute, engine speed, load and slip on the two running sounds, and collisions
 * play single knocks through the impact source. Until Start has run the engine sound is not fed
 * and the slip reads zero.
 */
#include "content/cars/CarSoundDriver.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/audio/ClipBank.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collision.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/VehicleController.h"

namespace vornask {
namespace {

constexpr float kKnockSpeed = 2.5f; // m/s: softer contacts make no sound
constexpr float kLoudSpeed = 14.0f; // m/s: a knock at full volume

} // namespace

void CarSoundDriver::Start() {
    mController = GetComponent<VehicleController>();
    CarParts parts = CarBuilder::Find(GetGameObject());
    // Wheels are ordered front left, front right, rear left, rear right, so 2 and 3 are the rear
    // pair.
    mRearLeft = parts.wheels[2];
    mRearRight = parts.wheels[3];
}

// Takes the worse of the two wheels, and a wheel off the ground adds nothing. Forward slip counts
// for 0.6 of its size, so 0.5 forward weighs the same as 0.3 sideways.
float CarSoundDriver::RearSlip() const {
    float slip = 0.0f;
    for (const Ref<WheelCollider>& wheel : {mRearLeft, mRearRight}) {
        WheelHit hit;
        if (wheel && wheel->GetGroundHit(hit))
            slip = std::max({slip, std::abs(hit.sidewaysSlip), 0.6f * std::abs(hit.forwardSlip)});
    }
    return slip;
}

void CarSoundDriver::Update() {
    bool silent = (impacts && impacts->mute) || GetEngine().GetTime().TimeScale() <= 0.0f;
    if (EngineSound* sound = engine.Get(); sound && mController) {
        sound->mute = silent;
        sound->rpm = mController->EngineRpm();
        // A car that may not be controlled sounds unloaded, though its engine speed is still
        // followed.
        sound->load = mController->canControl ? mController->Inputs().throttle : 0.0f;
    }
    if (TyreSqueal* squeal = tyres.Get()) {
        squeal->mute = silent;
        squeal->slip = RearSlip();
    }
}

void CarSoundDriver::OnCollisionEnter(const Collision& collision) {
    AudioSource* source = impacts.Get();
    float hit = glm::length(collision.relativeVelocity);
    if (!source || hit < kKnockSpeed) return;
    // A 7 m/s hit plays at half volume. The softest accepted hit, 2.5 / 14 = 0.18, is raised to
    // 0.2. The clip number advances only for hits that are played.
    source->PlayOneShot(ClipBank::Impact(mNextImpact++), std::clamp(hit / kLoudSpeed, 0.2f, 1.0f));
}

} // namespace vornask

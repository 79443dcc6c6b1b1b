#pragma once
// VehicleAssists: the steering and drift helpers of a car, as pure functions of its state
// and tuning, so they can be checked alone.
//   Steering narrows with speed and is smoothed (keys snap from -1 to 1; wheels must not).
//   Counter-steer: while the car slides, the steering works around the direction the front
//   wheels travel: centred, the wheels follow that direction by a share
//   (counterSteerAssist); countering turns them further, up to counterSteerMax of it
//   (never past it, so holding the counter key cannot flick the car the other way);
//   steering into the turn adds the normal steering on top.
//   Drift phases: Grip (normal driving: a slide is eased straight and traction control
//   keeps the power down), Entry (the driver threw the car in with the handbrake: for a
//   moment nothing interferes) and Held (a powered slide past the hold angle: the yaw
//   assist keeps the slip angle near a target that the steering moves (into the turn:
//   more angle; countering: less); letting go of the throttle ends it). Past the spin
//   limit the assist pulls the car back in every phase.
#include "platform/vehicle/VehicleTuning.h"

namespace vornask {

enum class DriftPhase { Grip, Entry, Held };

struct VehicleAssists {
    // Degrees of front-wheel angle at a speed for full steering input.
    static float MaxSteerAngle(const VehicleTuning& tuning, float speedKmh);
    // Moves the smoothed steering toward the input.
    static float SmoothSteer(const VehicleTuning& tuning, float current, float input, float step);
    // Front-wheel angle, degrees: the driver's steering with the counter-steer assist.
    // slipAngle: degrees, positive when the car travels to the right of its heading;
    // frontTravel: the same angle for the front axle's travel.
    static float SteerAngle(const VehicleTuning& tuning, float steer, float speedKmh, float slipAngle,
                            float frontTravel);
    // The slip angle (degrees, signed like slipAngle) the yaw assist aims for.
    static float DriftTarget(const VehicleTuning& tuning, float steer, float throttle, float slipAngle);
    // Yaw acceleration (rad/s² about the up axis, positive turns right) for the phase.
    // slipRate: degrees per second; speed: m/s.
    static float YawAssist(const VehicleTuning& tuning, DriftPhase phase, float steer, float throttle, float slipAngle,
                           float slipRate, float speed);
    // The phase after this step. entryTime: seconds since the phase became Entry.
    static DriftPhase NextPhase(const VehicleTuning& tuning, DriftPhase phase, float entryTime, float throttle,
                                float handbrake, float slipAngle, float speed);
    // True when the car is sliding enough for the assists to act. speed: m/s.
    static bool Sliding(float slipAngle, float speed);
};

} // namespace vornask

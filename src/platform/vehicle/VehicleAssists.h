#pragma once
// VehicleAssists: the steering and drift helpers of a car, as pure functions of its state,
// its tuning and the strengths of the assist level in use, so they can be checked alone.
//   Steering narrows with speed and is smoothed (keys snap from -1 to 1; wheels must not).
//   Countering a slide, the driver may wind on more lock than the speed allows in grip.
//   Counter-steer assist: while the car slides, the steering works around the direction
//   the front wheels travel: centred, the wheels follow that direction by a share
//   (counterSteer); countering turns them further, up to counterSteerMax of it (never
//   past it, so holding the counter key cannot flick the car the other way); steering
//   into the turn adds the normal steering on top. Sliding outside a held drift (off the
//   throttle), the wheels follow the travel by catchSteer, so the tail comes back in. At
//   Off the wheels go where the driver steers them.
//   Drift phases: Grip (normal driving: traction control keeps the power down), Entry (the
//   driver threw the car in with the handbrake: for a moment nothing interferes) and Held
//   (a powered slide past the hold angle; letting go of the throttle ends it).
//   Yaw assist: damping only. It resists the slip angle changing (gripDamping in Grip,
//   yawDamping in a held slide), so a slide swings slower and settles where the throttle,
//   the steering and the car balance it; it never steers toward an angle of its own. Past
//   the spin limit a spin guard pulls the car back, in every phase, as strong as the level
//   has it. In Grip, the car turning further the way the driver steers (a lift or a trail
//   of brake moving the load forward) is what the driver asks for: the level's
//   askedRotation share of it goes undamped.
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
    // frontTravel: the same angle for the front axle's travel; held: a drift is held.
    static float SteerAngle(const VehicleTuning& tuning, const AssistStrengths& assist, float steer, float speedKmh,
                            float slipAngle, float frontTravel, bool held = true);
    // Yaw acceleration (rad/s² about the up axis, positive turns right) for the phase.
    // slipRate: degrees per second; speed: m/s; steer: the driver's steering, -1..1.
    static float YawAssist(const VehicleTuning& tuning, const AssistStrengths& assist, DriftPhase phase, float slipAngle,
                           float slipRate, float speed, float steer = 0.0f);
    // The phase after this step. entryTime: seconds since the phase became Entry.
    static DriftPhase NextPhase(const VehicleTuning& tuning, DriftPhase phase, float entryTime, float throttle,
                                float handbrake, float slipAngle, float speed);
    // True when the car is sliding enough for the assists to act. speed: m/s.
    static bool Sliding(float slipAngle, float speed);
};

} // namespace vornask

#pragma once
// VehicleController: drives a car made of a Rigidbody and four WheelColliders (found among
// its children when it starts: the pair ahead of the centre is the front axle). Each fixed
// step it reads the driver's inputs (the player's keys, axes and on-screen buttons, or a
// VehicleDriver such as the bot), then steers the front wheels, runs the engine, automatic
// gearbox and rear limited-slip differential, brakes, pulls the rear handbrake, burns
// nitro, adds air drag and downforce, and applies the counter-steer and yaw assists that
// keep a drift holdable (see VehicleAssists).
//
// `assist` is the driving-assist level (Off, Low, High; see VehicleAssists): while the
// player drives it follows VehicleSettings::PlayerAssist each step; another driver (the
// bot) sets it and it stays. The assists help a drift along, never set its angle.
//
// The fields game code uses keep their names: `speed` (km/h, the body's speed × 3.6),
// Brake at a standstill selects reverse, throttle forward again. With both pedals held the
// one pressed last decides at a standstill and in reverse: a car stopped against a wall
// with the gas still down backs away when the brake goes on.
//
// `NoS` (nitro, 0..100), `canControl` (off: inputs are ignored and the car coasts to a
// stop), `maxspeed` (km/h, what the engine can push the car to) and `COM` (the marker the
// body's centre of mass follows). Disabling the component parks the car (no drive, brakes on).
//
// The car's pose as of the last fixed step is written into readable fields for tools and
// automation (the handling pad measures a car by them): `position`, `velocity`, `yawRate`,
// `slipAngle`, `lateralG`, `longitudinalG`, `roll` and `pitch`; the wheels' loads and slips
// are their WheelColliders' fields. Writing these fields changes nothing.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/VehicleAssists.h"
#include "platform/vehicle/VehicleDriver.h"
#include "platform/vehicle/VehicleInputs.h"
#include "platform/vehicle/VehicleTuning.h"

namespace vornask {

class Rigidbody;
class WheelCollider;

class VehicleController : public Component {
    VORNASK_COMPONENT(VehicleController, speed, NoS, canControl, maxspeed, COM, assist, position, velocity, yawRate,
                      slipAngle, lateralG, longitudinalG, roll, pitch)
public:
    float speed = 0.0f;       // km/h
    float NoS = 100.0f;       // 0..100
    bool canControl = true;
    float maxspeed = 200.0f;  // km/h
    Ref<GameObject> COM;      // centre-of-mass marker; null leaves the body's setting alone
    DriftAssist assist = DriftAssist::High;
    VehicleTuning tuning;

    // The pose after the last fixed step (outputs).
    glm::vec3 position{0.0f};  // metres, world, the object's origin
    glm::vec3 velocity{0.0f};  // m/s, world, of the centre of mass
    float yawRate = 0.0f;      // degrees per second about the world's up axis, + turning right
    float slipAngle = 0.0f;    // degrees between heading and travel on the ground, + travelling right of the heading
    float lateralG = 0.0f;     // g, the body's acceleration toward its right
    float longitudinalG = 0.0f; // g, the body's acceleration along its heading
    float roll = 0.0f;         // degrees, + leaning right (the right side low)
    float pitch = 0.0f;        // degrees, + nose up

    VehicleController() = default;
    // A copy (Instantiate) takes the settings; its running state starts fresh.
    VehicleController(const VehicleController& other);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    // A hard hit shakes the player's gamepad.
    void OnCollisionEnter(const Collision& collision) override;
    void OnDisable() override;

    // Hands the car to another driver (null: back to the player).
    void SetDriver(VehicleDriver* driver) { mDriver = driver; }
    VehicleDriver* Driver() const { return mDriver; }

    // Running state, as of the last fixed step.
    Rigidbody* Body() const { return mBody; }
    const VehicleInputs& Inputs() const { return mInputs; } // after canControl
    int CurrentGear() const { return mDrivetrain.Gear(); }  // -1 reverse
    float EngineRpm() const { return mDrivetrain.Rpm(); }
    float SlipAngle() const { return slipAngle; }           // degrees, + when travelling right of the heading
    float SteerInput() const { return mSteer; }             // smoothed, -1..1
    float ForwardSpeed() const { return mForwardSpeed; }    // m/s along the heading
    bool IsDrifting() const;                                // sliding past 15° above 20 km/h
    bool NitroActive() const { return mNitroActive; }
    DriftPhase Phase() const { return mPhase; }             // what the assists are doing
    float DriftCaughtSpeed() const { return mHeldSpeed; }   // m/s on the ground when the held drift was caught
    float Wheelbase() const { return mWheelbase; }          // metres
    float MaxSteerAngle() const;                            // degrees at the current speed
    std::size_t WheelCount() const { return mWheels.size(); }
    int GroundedWheels() const { return mGrounded; }

private:
    struct Wheel {
        Ref<WheelCollider> collider;
        bool front = false;
        bool left = false;
    };

    void FindWheels();
    void FollowCentreOfMass();
    void Measure(float step);
    void ResolvePedals();
    void UpdatePhase(float step);
    void Steer(float step);
    void Drive(float step);
    void Assist();
    float SmoothThrottle(float throttle, float step);
    float TractionShare(WheelCollider* rearLeft, WheelCollider* rearRight, float throttle) const;
    WheelCollider* RearWheel(bool left) const;

    VehicleDriver* mDriver = nullptr;
    Rigidbody* mBody = nullptr;
    std::vector<Wheel> mWheels;
    Drivetrain mDrivetrain;
    VehicleInputs mInputs;
    float mSteer = 0.0f;
    float mSlipRate = 0.0f;      // degrees per second, smoothed
    float mFrontTravel = 0.0f;   // degrees: the front axle's travel against the heading
    float mForwardSpeed = 0.0f;
    float mPlanarSpeed = 0.0f;   // m/s on the ground plane
    glm::vec3 mLastVelocity{0.0f}; // m/s, at the step before
    glm::vec3 mPlanarDirection{0.0f};
    float mWheelbase = 2.6f;
    float mFrontAxle = 1.3f;     // metres ahead of the origin
    int mGrounded = 0;
    bool mReverse = false;
    bool mThrottleWasDown = false; // the pedals as of the step before
    bool mBrakeWasDown = false;
    bool mBrakeLast = false;       // the brake went down after the throttle
    bool mNitroActive = false;
    float mTraction = 1.0f;      // share of the throttle traction control lets through
    float mThrottle = 0.0f;      // the throttle after the assist's smoothing
    DriftPhase mPhase = DriftPhase::Grip;
    float mPhaseTime = 0.0f;     // seconds in the current phase
    float mHeldSpeed = 0.0f;     // m/s on the ground plane when the drift was caught
    bool mWasHeld = false;       // the phase before the current one was Held
};

} // namespace vornask

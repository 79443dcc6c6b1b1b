#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Units.h"
#include "platform/input/Input.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/PlayerInputs.h"
#include "platform/vehicle/VehicleAssists.h"
#include "platform/vehicle/VehicleSettings.h"

namespace vornask {
namespace {

constexpr float kReverseTopSpeed = 35.0f;     // km/h
constexpr float kLimiterBand = 0.02f;         // share above the top speed over which the limiter closes
constexpr float kSlipRateSmoothing = 0.35f;   // weight of the newest sample
constexpr float kMinSlipSpeed = 1.0f;         // m/s: slower than this, the slip angle reads 0
constexpr float kReverseSelectSpeed = 0.5f;   // m/s: slower than this the pedals change direction
constexpr float kParkBrakeSpeed = 0.3f;       // m/s: a car without control is held below this
constexpr float kGravity = 9.81f;             // m/s²
constexpr float kTractionRate = 12.0f;        // 1/s: how fast traction control follows the wheelspin
constexpr float kThrustSpeedBand = 2.0f;      // m/s below the drift's caught speed where its push fades out
constexpr float kRecatchTime = 1.0f;          // seconds after a lift within which a drift caught again is the same drift

float Smoothstep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

VehicleController::VehicleController(const VehicleController& other)
    : Component(other), speed(other.speed), NoS(other.NoS), canControl(other.canControl), maxspeed(other.maxspeed),
      COM(other.COM), assist(other.assist), tuning(other.tuning) {}

void VehicleController::Awake() {
    // Found now too, so a car switched off before it starts still parks.
    mBody = GetComponent<Rigidbody>();
    FindWheels();
}

void VehicleController::Start() {
    mBody = GetComponent<Rigidbody>();
    mDrivetrain.Reset();
    mSteer = slipAngle = mSlipRate = 0.0f;
    mLastVelocity = mBody ? mBody->Velocity() : glm::vec3(0.0f);
    mReverse = mNitroActive = false;
    mThrottleWasDown = mBrakeWasDown = mBrakeLast = false;
    mTraction = 1.0f;
    mThrottle = 0.0f;
    mPhase = DriftPhase::Grip;
    mPhaseTime = mHeldSpeed = 0.0f;
    mWasHeld = false;
    FindWheels();
}

void VehicleController::FindWheels() {
    mWheels.clear();
    std::vector<WheelCollider*> found = GetGameObject().GetComponentsInChildren<WheelCollider>(true);
    if (found.empty()) return;
    const Transform& t = GetTransform();
    float meanZ = 0.0f;
    std::vector<glm::vec3> local;
    for (WheelCollider* w : found) {
        local.push_back(t.InverseTransformPoint(w->GetTransform().TransformPoint(w->center)));
        meanZ += local.back().z / static_cast<float>(found.size());
    }
    float frontZ = 0.0f, rearZ = 0.0f;
    int fronts = 0, rears = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        Wheel wheel{found[i], local[i].z > meanZ, local[i].x < 0.0f};
        (wheel.front ? frontZ : rearZ) += local[i].z;
        ++(wheel.front ? fronts : rears);
        mWheels.push_back(wheel);
    }
    if (fronts > 0 && rears > 0) mWheelbase = frontZ / fronts - rearZ / rears;
    if (fronts > 0) mFrontAxle = frontZ / fronts;
}

WheelCollider* VehicleController::RearWheel(bool left) const {
    for (const Wheel& w : mWheels)
        if (!w.front && w.left == left && w.collider) return w.collider.Get();
    return nullptr;
}

bool VehicleController::IsDrifting() const { return std::abs(slipAngle) > 15.0f && speed > 20.0f; }

float VehicleController::MaxSteerAngle() const { return VehicleAssists::MaxSteerAngle(tuning, speed); }

void VehicleController::Update() {
    if (mBody) speed = units::MsToKmh(mBody->Speed());
}

void VehicleController::OnDisable() {
    // Parked: no drive, brakes on.
    for (Wheel& w : mWheels)
        if (WheelCollider* c = w.collider.Get()) {
            c->motorTorque = 0.0f;
            c->brakeTorque = tuning.handbrakeTorque;
        }
}

void VehicleController::FixedUpdate() {
    if (!mBody || mWheels.empty()) return;
    const float step = GetEngine().GetTime().DeltaTime();
    FollowCentreOfMass();
    mBody->inertiaScale = glm::vec3(1.0f, tuning.yawInertiaScale, 1.0f);
    if (mDriver) {
        mInputs = mDriver->DriveInputs(*this, step);
        if (std::optional<DriftAssist> level = mDriver->Assist()) assist = *level;
    } else {
        const Input* input = GetEngine().GetServices().Get<Input>();
        mInputs = PlayerInputs::Read(input);
        assist = VehicleSettings::PlayerAssist(input);
    }
    if (!canControl) mInputs = VehicleInputs{};
    Measure(step);
    ResolvePedals();
    UpdatePhase(step);
    Steer(step);
    Drive(step);
    Assist();
}

void VehicleController::FollowCentreOfMass() {
    const GameObject* marker = COM.Get();
    if (!marker) return;
    const Transform& t = GetTransform();
    mBody->centerOfMass = glm::inverse(t.Rotation()) * (marker->GetTransform().Position() - t.Position());
}

void VehicleController::Measure(float step) {
    const Transform& t = GetTransform();
    velocity = mBody->Velocity();
    position = t.Position();
    speed = units::MsToKmh(glm::length(velocity));
    mForwardSpeed = glm::dot(velocity, t.Forward());
    // Heading and travel on the ground plane.
    glm::vec3 planar(velocity.x, 0.0f, velocity.z);
    glm::vec3 heading = t.Forward();
    heading.y = 0.0f;
    mPlanarSpeed = glm::length(planar);
    float slip = 0.0f;
    mFrontTravel = 0.0f;
    if (mPlanarSpeed > kMinSlipSpeed && glm::length(heading) > 1e-3f) {
        mPlanarDirection = planar / mPlanarSpeed;
        heading = glm::normalize(heading);
        glm::vec3 right(heading.z, 0.0f, -heading.x); // heading turned 90° clockwise seen from above
        auto angleOf = [&](const glm::vec3& v) { return glm::degrees(std::atan2(glm::dot(v, right), glm::dot(v, heading))); };
        slip = angleOf(mPlanarDirection);
        mFrontTravel = angleOf(mBody->PointVelocity(t.TransformPoint(glm::vec3(0.0f, 0.0f, mFrontAxle))));
    }
    float rate = (slip - slipAngle) / step;
    if (std::abs(slip - slipAngle) > 180.0f) rate = 0.0f; // wrapped past reverse
    mSlipRate += (rate - mSlipRate) * kSlipRateSmoothing;
    slipAngle = slip;
    // Body pose and acceleration in the car's frame.
    yawRate = glm::degrees(mBody->AngularVelocity().y);
    glm::vec3 acceleration = (velocity - mLastVelocity) / step;
    mLastVelocity = velocity;
    lateralG = glm::dot(acceleration, t.Right()) / kGravity;
    longitudinalG = glm::dot(acceleration, t.Forward()) / kGravity;
    roll = glm::degrees(std::asin(std::clamp(-t.Right().y, -1.0f, 1.0f)));
    pitch = glm::degrees(std::asin(std::clamp(t.Forward().y, -1.0f, 1.0f)));
    mGrounded = 0;
    for (const Wheel& w : mWheels)
        if (w.collider && w.collider->IsGrounded()) ++mGrounded;
}

void VehicleController::ResolvePedals() {
    constexpr float kPressed = 0.1f;
    const bool throttleDown = mInputs.throttle > kPressed;
    const bool brakeDown = mInputs.brake > kPressed;
    if (brakeDown && !mBrakeWasDown) mBrakeLast = true;
    if (throttleDown && !mThrottleWasDown) mBrakeLast = false; // both at once: the throttle
    mThrottleWasDown = throttleDown;
    mBrakeWasDown = brakeDown;
    // Moving forward both pedals work together (braking on the throttle); standing or in
    // reverse, a throttle held from before the brake is let go.
    const bool standing = std::abs(mForwardSpeed) < kReverseSelectSpeed;
    if (throttleDown && brakeDown && mBrakeLast && (standing || mReverse)) mInputs.throttle = 0.0f;
}

void VehicleController::UpdatePhase(float step) {
    DriftPhase next = DriftPhase::Grip;
    if (mGrounded >= 3 && !mReverse && mForwardSpeed >= 0.0f)
        next = VehicleAssists::NextPhase(tuning, mPhase, mPhaseTime, mInputs.throttle, mInputs.handbrake, slipAngle,
                                         mPlanarSpeed);
    // A drift caught again within a moment of a lift (keys: a tap off the throttle to trim
    // the angle) is the same drift and keeps the speed it was first caught at.
    if (next == DriftPhase::Held && mPhase != DriftPhase::Held &&
        !(mPhase == DriftPhase::Grip && mWasHeld && mPhaseTime < kRecatchTime))
        mHeldSpeed = mPlanarSpeed;
    if (next != mPhase) mWasHeld = mPhase == DriftPhase::Held;
    mPhaseTime = next == mPhase && mInputs.handbrake <= 0.1f ? mPhaseTime + step : 0.0f;
    mPhase = next;
}

void VehicleController::Steer(float step) {
    mSteer = VehicleAssists::SmoothSteer(tuning, mSteer, mInputs.steer, step);
    // Going backwards the slip angle is near 180°: no counter-steer then.
    bool forward = mForwardSpeed > 0.0f;
    float angle = VehicleAssists::SteerAngle(tuning, tuning.Assist(assist), mSteer, speed, forward ? slipAngle : 0.0f,
                                             forward ? mFrontTravel : 0.0f, mPhase != DriftPhase::Grip);
    for (Wheel& w : mWheels)
        if (WheelCollider* c = w.collider.Get(); c && w.front) c->steerAngle = angle;
}

void VehicleController::Drive(float step) {
    // Brake at a standstill selects reverse; throttle selects forward again.
    if (mReverse && mInputs.throttle > 0.1f && mForwardSpeed > -kReverseSelectSpeed) mReverse = false;
    else if (!mReverse && mInputs.brake > 0.1f && mInputs.throttle < 0.1f && mForwardSpeed < kReverseSelectSpeed)
        mReverse = true;
    float accelerate = mReverse ? mInputs.brake : SmoothThrottle(mInputs.throttle, step);
    if (const float map = tuning.Assist(assist).pedalMap; map != 1.0f && accelerate > 0.0f) accelerate = std::pow(accelerate, map);
    float footBrake = mReverse ? mInputs.throttle : mInputs.brake;

    mNitroActive = !mReverse && mInputs.nitro > 0.5f && NoS > 0.0f && accelerate > 0.1f;
    NoS = std::clamp(NoS + (mNitroActive ? -tuning.nitroDrain : tuning.nitroRefill) * step, 0.0f, 100.0f);

    // The limiter closes the throttle over a few per cent above the top speed: a car whose
    // engine can only just reach it against the air never feels it. Reverse stops short of its own.
    float top = mReverse ? kReverseTopSpeed : maxspeed * (1.0f + (mNitroActive ? tuning.nitroSpeedBonus : 0.0f));
    float limit = mReverse ? top : top * (1.0f + kLimiterBand);
    accelerate *= std::clamp((limit - speed) / (top * kLimiterBand), 0.0f, 1.0f);

    WheelCollider* rearLeft = RearWheel(true);
    WheelCollider* rearRight = RearWheel(false);
    mTraction += (TractionShare(rearLeft, rearRight, accelerate) - mTraction) * std::min(step * kTractionRate, 1.0f);
    accelerate *= mTraction;
    Drivetrain::Demand demand;
    demand.accelerate = accelerate;
    demand.pedal = mReverse ? 1.0f : mInputs.throttle;
    demand.reverse = mReverse;
    demand.torqueBoost = mNitroActive ? tuning.nitroTorqueBoost : 0.0f;
    demand.holdGear = mPhase != DriftPhase::Grip && VehicleAssists::Sliding(slipAngle, mPlanarSpeed);
    demand.declutch = mInputs.handbrake > 0.3f;
    demand.kickdown = !mReverse && mInputs.throttle >= 0.9f;
    demand.roadSpeed = mPlanarSpeed; // a slide must not look like slowing down to the gearbox
    demand.leftSpin = rearLeft ? rearLeft->AngularVelocity() : 0.0f;
    demand.rightSpin = rearRight ? rearRight->AngularVelocity() : 0.0f;
    demand.wheelRadius = rearLeft ? rearLeft->radius : 0.34f;
    Drivetrain::Output out = mDrivetrain.Update(tuning, demand, step);

    const bool coasting = !canControl;
    for (Wheel& w : mWheels) {
        WheelCollider* c = w.collider.Get();
        if (!c) continue;
        if (!w.front) {
            c->motorTorque = w.left ? out.leftTorque : out.rightTorque;
            c->drivetrainInertia = out.inertiaPerWheel;
        }
        float brake = footBrake * tuning.brakeTorque * (w.front ? 1.0f : tuning.rearBrakeShare);
        WheelHit hit;
        if (brake > 0.0f && c->GetGroundHit(hit) && hit.forwardSlip < tuning.absSlip && mPlanarSpeed > 2.0f)
            brake *= 0.3f; // the wheel is locking: ease off
        if (!w.front) brake += mInputs.handbrake * tuning.handbrakeTorque;
        if (coasting) brake = mPlanarSpeed < kParkBrakeSpeed ? tuning.handbrakeTorque : tuning.coastBrakeTorque;
        c->brakeTorque = brake;
    }

    // Air: drag against the travel, downforce with the square of the forward speed.
    glm::vec3 velocity = mBody->Velocity();
    float airSpeed = glm::length(velocity);
    glm::vec3 air = -velocity * airSpeed * tuning.dragCoefficient -
                    GetTransform().Up() * (mForwardSpeed * mForwardSpeed * tuning.downforceCoefficient);
    mBody->AddForce(air);
}

float VehicleController::SmoothThrottle(float throttle, float step) {
    // In a slide the throttle comes in at the level's rate (keys snap from 0 to 1); it
    // closes at once.
    const AssistStrengths& strengths = tuning.Assist(assist);
    bool sliding = mPhase != DriftPhase::Grip && VehicleAssists::Sliding(slipAngle, mPlanarSpeed);
    if (strengths.throttleRate > 0.0f && sliding && throttle > mThrottle)
        mThrottle = std::min(throttle, mThrottle + strengths.throttleRate * step);
    else
        mThrottle = throttle;
    return mThrottle;
}

float VehicleController::TractionShare(WheelCollider* rearLeft, WheelCollider* rearRight, float throttle) const {
    const AssistStrengths& strengths = tuning.Assist(assist);
    float slip = 0.0f;
    WheelHit hit;
    for (WheelCollider* w : {rearLeft, rearRight})
        if (w && w->GetGroundHit(hit)) slip = std::max(slip, hit.forwardSlip);
    const float band = std::max(tuning.tractionBand, 0.01f);
    // Outside a drift, traction control eases the drive off past its slip.
    if (mPhase == DriftPhase::Grip) {
        if (strengths.tractionControl <= 0.0f || tuning.tractionSlip <= 0.0f) return 1.0f;
        float allowed = tuning.tractionSlip / strengths.tractionControl;
        return std::clamp(1.0f - (slip - allowed) / band, 0.15f, 1.0f);
    }
    // In a slide the wheels may spin up as far as the throttle asks, up to the level's limit.
    if (strengths.slideSlip <= 0.0f || !VehicleAssists::Sliding(slipAngle, mPlanarSpeed)) return 1.0f;
    float allowed = tuning.tractionSlip + strengths.slideSlip * throttle;
    return std::clamp(1.0f - (slip - allowed) / band, 0.0f, 1.0f);
}

void VehicleController::Assist() {
    if (mGrounded < 3 || mReverse || mForwardSpeed < 0.0f) return;
    const AssistStrengths& strengths = tuning.Assist(assist);
    float yaw = VehicleAssists::YawAssist(tuning, strengths, mPhase, slipAngle, mSlipRate, mPlanarSpeed, mSteer);
    if (yaw != 0.0f) mBody->AddTorque(glm::vec3(0.0f, yaw, 0.0f), ForceMode::Acceleration);
    // On throttle in a slide, push along the travel so the drift does not die of scrub:
    // it keeps the speed it was caught at, never more (a drift sped up runs its engine
    // into the limiter in the held gear, the wheels stop spinning and the angle falls).
    float slide = Smoothstep(10.0f, 30.0f, std::abs(slipAngle)) * (1.0f - Smoothstep(90.0f, 110.0f, std::abs(slipAngle)));
    float below = 1.0f - Smoothstep(mHeldSpeed - kThrustSpeedBand, mHeldSpeed, mPlanarSpeed);
    if (mPhase == DriftPhase::Held && slide > 0.0f && below > 0.0f && mThrottle > 0.1f && strengths.driftThrust > 0.0f)
        mBody->AddForce(mPlanarDirection * (strengths.driftThrust * mThrottle * slide * below), ForceMode::Acceleration);
}

void VehicleController::OnCollisionEnter(const Collision& collision) {
    if (mDriver) return; // the bot's car shakes nobody's hands
    Input* input = GetEngine().GetServices().Get<Input>();
    float hit = glm::length(collision.relativeVelocity); // m/s
    if (!input || hit < 3.0f) return;
    float strength = std::min(hit / 15.0f, 1.0f);
    input->Rumble(strength, strength * 0.6f, 120 + static_cast<int>(strength * 180.0f));
}

} // namespace vornask

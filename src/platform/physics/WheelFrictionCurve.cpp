/*
 * Turns tyre slip into grip and combines the forward and sideways curves into one force. Evaluate
 * and Slope split the slip into the same three ranges, so a change to one curve shape must be made
 * in both. The wheel's spin substeps use the force and the slope together.
 */
#include "platform/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Inspector.h"

namespace vornask {
namespace {

// 0 at t = 0, 1 at t = 1, flat at both ends.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }
// Derivative of Smooth by t; Slope divides it by the span to get it per unit of slip.
float SmoothSlope(float t) { return 6.0f * t * (1.0f - t); }

} // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
    float s = std::abs(slip);
    // The floor keeps the division below finite when extremumSlip is zero.
    float peak = std::max(extremumSlip, 1e-4f);
    float value;
    if (s < peak) {
        // A cubic that starts at 1.5 × the mean slope and meets the peak flat.
        float x = s / peak;
        // With Forward(), slip 0.075 gives x = 0.5 and 1.05 × 0.5 × 1.375, about 0.72.
        value = extremumValue * x * (1.5f - 0.5f * x * x);
    } else if (s < asymptoteSlip) {
        float t = (s - peak) / std::max(asymptoteSlip - peak, 1e-4f);
        // With Forward(), slip 0.375 gives t = 0.5 and a grip of 0.95, halfway between 1.05 and
        // 0.85.
        value = extremumValue + (asymptoteValue - extremumValue) * Smooth(t);
    } else {
        value = asymptoteValue;
    }
    return std::max(value * stiffness, 0.0f);
}

float WheelFrictionCurve::Slope(float slip) const {
    float s = std::abs(slip);
    float peak = std::max(extremumSlip, 1e-4f);
    float slope;
    if (s < peak) {
        float x = s / peak;
        // Derivative of Evaluate's cubic: 1.5 × extremumValue / peak at zero slip, falling to 0 at
        // the peak.
        slope = extremumValue * (1.5f - 1.5f * x * x) / peak;
    } else if (s < asymptoteSlip) {
        float span = std::max(asymptoteSlip - peak, 1e-4f);
        slope = (asymptoteValue - extremumValue) * SmoothSlope((s - peak) / span) / span;
    } else {
        slope = 0.0f;
    }
    return slope * stiffness;
}

WheelFrictionCurve WheelFrictionCurve::Forward() { return {0.15f, 1.05f, 0.6f, 0.85f, 1.0f}; }

WheelFrictionCurve WheelFrictionCurve::Sideways() { return {0.18f, 1.0f, 0.6f, 0.8f, 1.0f}; }

glm::vec2 CombinedTyreForce(const WheelFrictionCurve& forward, const WheelFrictionCurve& sideways, float forwardSlip,
                            float sidewaysSlip, float load, float driveSlipWeight) {
    float peakX = std::max(forward.extremumSlip, 1e-4f);
    float peakY = std::max(sideways.extremumSlip, 1e-4f);
    float sx = forwardSlip / peakX, sy = sidewaysSlip / peakY;
    float combined = std::sqrt(sx * sx + sy * sy);
    if (combined < 1e-6f || load <= 0.0f) return glm::vec2(0.0f);
    // Both curves are read at the same multiple of their own peak, so slips of different scale
    // compare fairly.
    float gripX = forward.Evaluate(combined * peakX);
    float gripY = sideways.Evaluate(combined * peakY);
    // The direction shares the grip out; a driving slip may count less in it.
    float dx = forwardSlip > 0.0f ? sx * std::clamp(driveSlipWeight, 0.0f, 1.0f) : sx;
    // Dividing by the weighted length makes the shares a unit direction; a braking slip, being
    // negative, keeps its full weight.
    float direction = std::sqrt(dx * dx + sy * sy);
    if (direction < 1e-6f) return glm::vec2(0.0f);
    return {load * gripX * dx / direction, -load * gripY * sy / direction};
}

void WriteCustomField(FieldSink& sink, const char* name, const WheelFrictionCurve& curve) {
    sink.BeginList(name);
    // The values carry no names, so their order alone identifies them.
    for (float v : {curve.extremumSlip, curve.extremumValue, curve.asymptoteSlip, curve.asymptoteValue, curve.stiffness})
        sink.Float(nullptr, v);
    sink.EndList();
}

} // namespace vornask

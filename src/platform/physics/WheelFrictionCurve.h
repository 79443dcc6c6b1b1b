#pragma once
// WheelFrictionCurve: a tyre's grip against slip, as a multiple of the wheel's load.
// It rises from 0 to `extremumValue` at `extremumSlip` (the peak of grip), falls to
// `asymptoteValue` at `asymptoteSlip` and stays there (a sliding tyre); `stiffness`
// scales the whole curve. Slip is dimensionless:
//   forward:  (wheel surface speed - ground speed) / max(|ground speed|, kSlipSpeedFloor)
//   sideways: sideways speed / max(|forward ground speed|, kSlipSpeedFloor)
// so at speed it is the slip ratio and the tangent of the slip angle, and at a crawl it
// is a velocity (divided by the floor), which keeps parking and launching well-behaved.
#include <glm/vec2.hpp>

namespace vornask {

class FieldSink;

struct WheelFrictionCurve {
    static constexpr float kSlipSpeedFloor = 3.0f; // m/s

    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // Grip (force / load) at a slip of either sign; the result is never negative.
    float Evaluate(float slip) const;
    // d(Evaluate)/d(slip) at |slip|; negative past the peak.
    float Slope(float slip) const;

    static WheelFrictionCurve Forward();  // a road tyre's driving and braking grip
    static WheelFrictionCurve Sideways(); // a road tyre's cornering grip
};

// A tyre's force (N) for a forward and a sideways slip at a load (N), the two curves
// combined by the friction ellipse: each slip is measured against its curve's peak, the
// combined slip decides how much of each curve's grip is used and its direction shares
// it out. x is along the rolling direction, y along the tyre's right (it opposes the
// sideways slip). driveSlipWeight (0..1) counts a driving (positive) forward slip at that
// share in the direction only: below 1 a spinning wheel keeps more of its cornering grip,
// while a pure slip's force and the combined grip's size stay as they were.
glm::vec2 CombinedTyreForce(const WheelFrictionCurve& forward, const WheelFrictionCurve& sideways, float forwardSlip,
                            float sidewaysSlip, float load, float driveSlipWeight = 1.0f);

// Inspector: the five values as a list.
void WriteCustomField(FieldSink& sink, const char* name, const WheelFrictionCurve& curve);

} // namespace vornask

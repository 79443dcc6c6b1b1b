#pragma once
// Units: the one home for π and the unit conversions the game needs. Inside, everything
// is SI: metres, seconds, kilograms, radians, rad/s. Degrees, km/h and rpm are the
// units a player or an author reads (the HUD, tuning tables, Transform's Euler angles),
// and they are converted here, at that edge, never with a factor typed in place.
// Every constant is a float (the game's working precision) rounded once from the exact
// value, so a conversion gives the same bits wherever it is used; the double overloads
// are for code that already works in double. docs/ARCHITECTURE.md, "Conventions", lists
// the rest of the world's conventions (axes, handedness, colour, time).
#include <numbers>

namespace vornask::units {

inline constexpr float kPi = std::numbers::pi_v<float>; // radians in half a turn
inline constexpr float kTwoPi = 2.0f * kPi;             // radians in a whole turn
inline constexpr float kHalfPi = 0.5f * kPi;            // radians in a quarter turn

inline constexpr float kKmhPerMs = 3.6f;               // km/h in 1 m/s
inline constexpr float kMsPerKmh = 1.0f / kKmhPerMs;   // m/s in 1 km/h
inline constexpr float kRpmPerRadPerSecond = 60.0f / kTwoPi; // rpm in 1 rad/s
inline constexpr float kRadPerSecondPerRpm = kTwoPi / 60.0f; // rad/s in 1 rpm
inline constexpr float kDegreesPerRadian = static_cast<float>(180.0 / std::numbers::pi); // degrees in 1 radian
inline constexpr float kRadiansPerDegree = static_cast<float>(std::numbers::pi / 180.0); // radians in 1 degree

constexpr float MsToKmh(float metresPerSecond) { return metresPerSecond * kKmhPerMs; }
constexpr float KmhToMs(float kmh) { return kmh * kMsPerKmh; }
constexpr float RadPerSecondToRpm(float radiansPerSecond) { return radiansPerSecond * kRpmPerRadPerSecond; }
constexpr float RpmToRadPerSecond(float rpm) { return rpm * kRadPerSecondPerRpm; }
constexpr float RadiansToDegrees(float radians) { return radians * kDegreesPerRadian; }
constexpr float DegreesToRadians(float degrees) { return degrees * kRadiansPerDegree; }

constexpr double RadiansToDegrees(double radians) { return radians * (180.0 / std::numbers::pi); }
constexpr double DegreesToRadians(double degrees) { return degrees * (std::numbers::pi / 180.0); }

} // namespace vornask::units

#pragma once
// GoodDrifter: the bot's tuning for a player who drifts well: every corner but the widest
// sweeps drifted, flicked early and held to the corner's end, faster and at a wider angle
// than the bot's own. The economy is measured with it (bench/tools/laps, the lap-pay test).
#include "platform/vehicle/AutoDriver.h"

namespace vornask::test {

inline void DriftEveryCorner(AutoDriverTuning& tuning) {
    tuning.driftCurvature = 1.0f / 150.0f; // 1/m
    tuning.driftEntryDistance = 10.0f;     // metres
    tuning.driftExitLead = 0.1f;           // seconds
    tuning.driftGrip = 10.0f;              // m/s²
    tuning.driftSpeedMax = 90.0f;          // km/h
    tuning.driftAngle = 42.0f;             // degrees
}

} // namespace vornask::test

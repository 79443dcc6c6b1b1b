#pragma once
// GhostLap: a recorded lap of one track as the ghost car replays it: the car (its index in
// the line-up and its paint), the lap time and the car's pose sampled every `sampleStep`
// seconds of game time from the start. At(t) reads the pose at any time of the lap,
// interpolated between samples (positions straight, rotations along the short arc) and
// held at the last sample once the lap is over.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Color.h"

namespace vornask {

struct GhostPose {
    glm::vec3 position{0.0f}; // metres, world
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct GhostLap {
    std::string track;        // the drive scene's name
    std::int32_t car = 0;     // line-up index
    Color paint;
    float lapTime = 0.0f;     // seconds
    float sampleStep = 0.05f; // seconds between poses
    std::vector<GhostPose> poses;
    std::vector<float> gateTimes; // seconds from the start at which each gate was passed, in order

    GhostPose At(float time) const; // seconds since the start; the identity pose when empty
};

} // namespace vornask

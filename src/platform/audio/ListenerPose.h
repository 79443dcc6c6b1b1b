#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace vornask {

// Where the sound is heard from.
struct ListenerPose {
    glm::vec3 position{0.0f};                    // world, metres
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; // world; the listener faces its +Z
};

} // namespace vornask

#pragma once
// ScreenBox: where a box in the world lands on a camera's screen, for tests of what a
// camera shows. Screen coordinates run 0..1 from the left and from the bottom.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace vornask {
class Camera;
}

namespace vornask::test {

struct ScreenBox {
    glm::vec2 min{0.0f}, max{0.0f}; // the corners' screen bounds
    bool inFront = false;           // every corner lies in front of the camera

    // All of the box is inside the frame.
    bool Inside() const { return inFront && min.x >= 0.0f && min.y >= 0.0f && max.x <= 1.0f && max.y <= 1.0f; }
    // Share of the frame's height and width the box spans (the larger of the two).
    float Size() const;

    // The box of `halfExtents` about `centre` in the frame `pose` (world from box).
    static ScreenBox Of(const Camera& camera, float aspect, const glm::mat4& pose, const glm::vec3& halfExtents,
                        const glm::vec3& centre = glm::vec3(0.0f));
};

} // namespace vornask::test

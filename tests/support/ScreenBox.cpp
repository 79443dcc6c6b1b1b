/*
 * Projects the eight corners of a posed box through a camera and keeps the smallest and largest
 * screen coordinates they reach.
 */
#include "ScreenBox.h"

#include <algorithm>

#include <glm/vec4.hpp>

#include "platform/render/Camera.h"

namespace vornask::test {

float ScreenBox::Size() const { return std::max(max.x - min.x, max.y - min.y); }

ScreenBox ScreenBox::Of(const Camera& camera, float aspect, const glm::mat4& pose, const glm::vec3& halfExtents,
                        const glm::vec3& centre) {
    const glm::mat4 toClip = camera.ProjectionMatrix(aspect) * camera.ViewMatrix() * pose;
    ScreenBox box;
    // The bounds start inside out, so the first projected corner replaces both. They stay that way
    // when no corner is in front, and Size is then negative.
    box.min = glm::vec2(1e9f);
    box.max = glm::vec2(-1e9f);
    box.inFront = true;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the index choose the signs of x, y and z: corner 5 (binary 101) is
        // (+, -, +).
        glm::vec3 local = centre + halfExtents * glm::vec3(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                                                           corner & 4 ? 1.0f : -1.0f);
        glm::vec4 clip = toClip * glm::vec4(local, 1.0f);
        // Dividing by a w near zero or below it would blow up or mirror the point, so the corner
        // is skipped and the bounds cover only the others.
        if (clip.w <= 1e-4f) {
            box.inFront = false;
            continue;
        }
        glm::vec2 screen = (glm::vec2(clip.x, clip.y) / clip.w) * 0.5f + 0.5f;
        box.min = glm::min(box.min, screen);
        box.max = glm::max(box.max, screen);
    }
    return box;
}

} // namespace vornask::test

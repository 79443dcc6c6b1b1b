#pragma once
// DrawPoses: where to draw an object this frame. Physics steps at 50 Hz while frames come
// at any rate, so the physics world offers poses interpolated between its last two steps;
// the renderer asks for them through this service and falls back to the Transform.
#include <glm/mat4x4.hpp>

namespace vornask {

class GameObject;

class DrawPoses {
public:
    virtual ~DrawPoses() = default;
    // The object's local-to-world matrix to draw with.
    virtual glm::mat4 DrawMatrix(const GameObject& object) const = 0;
};

} // namespace vornask

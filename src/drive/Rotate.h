#pragma once
// Rotate: turns its object about the vertical axis at 100 degrees a second, keeping the
// tilt about X and Z it had when it started.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace vornask {

class Rotate : public Component {
    VORNASK_COMPONENT(Rotate)
public:
    void Start() override;
    void Update() override;

private:
    glm::vec3 angle{0.0f}; // Euler degrees; Y grows without wrapping
};

} // namespace vornask

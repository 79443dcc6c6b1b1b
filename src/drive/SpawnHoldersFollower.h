#pragma once
// SpawnHoldersFollower: keeps its object level with the player car along the world's z
// axis (x and y stay 0), so that what hangs below it travels with the car.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace vornask {

class SpawnHoldersFollower : public Component {
    VORNASK_COMPONENT(SpawnHoldersFollower)
public:
    void Update() override;

private:
    glm::vec3 assignedPos{0.0f};
};

} // namespace vornask

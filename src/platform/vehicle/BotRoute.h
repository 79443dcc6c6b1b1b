#pragma once
// BotRoute: the line a track gives the bot driver (its centre line, as scene data). The
// automation command `bot on` hands the player car to the bot on the first active route.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/vehicle/DrivePath.h"

namespace vornask {

class BotRoute : public Component {
    VORNASK_COMPONENT(BotRoute, points, closed)
public:
    std::vector<glm::vec3> points; // world positions on the road, in driving order
    bool closed = true;

    DrivePath Path() const { return DrivePath(points, closed); }
};

} // namespace vornask

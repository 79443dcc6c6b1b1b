/*
 * Finds the engine's RenderWorld among its services, or makes an empty one and stores it there for
 * later calls.
 */
#include "platform/render/RenderWorld.h"

#include <memory>

#include "platform/core/Engine.h"

namespace vornask {

RenderWorld& RenderWorld::Of(Engine& engine) {
    Services& services = engine.GetServices();
    if (RenderWorld* world = services.Get<RenderWorld>()) return *world;
    auto world = std::make_shared<RenderWorld>();
    services.Set(world);
    return *world;
}

} // namespace vornask

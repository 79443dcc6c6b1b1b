/*
 * Hands out the engine's one RenderSettings, making it with its default look on the first call and
 * storing it as a service.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Engine.h"

namespace vornask {

RenderSettings& RenderSettings::Of(Engine& engine) {
    Services& services = engine.GetServices();
    if (RenderSettings* settings = services.Get<RenderSettings>()) return *settings;
    auto settings = std::make_shared<RenderSettings>();
    services.Set(settings);
    return *settings;
}

} // namespace vornask

/*
 * Writes current into the engine's render settings; when it is empty the existing sky stays.
 */
#include "drive/skyboxchanger.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderSettings.h"

namespace vornask {

void skyboxchanger::Start() {
    if (current) RenderSettings::Of(GetEngine()).skybox = current;
}

} // namespace vornask

/*
 * Enabling a light joins it to its engine's RenderWorld list; disabling takes it out.
 */
#include "platform/render/Light.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderWorld.h"

namespace vornask {

void Light::OnEnable() { mEntry.Join(RenderWorld::Of(GetEngine()).lights, this); }
void Light::OnDisable() { mEntry.Leave(); }

} // namespace vornask

/*
 * Enters the component in the engine's post-processing list while it is enabled.
 */
#include "platform/render/PostProcessing.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderWorld.h"

namespace vornask {

void PostProcessing::OnEnable() { mEntry.Join(RenderWorld::Of(GetEngine()).postProcessing, this); }
void PostProcessing::OnDisable() { mEntry.Leave(); }

} // namespace vornask

#include "platform/render/ReflectionProbe.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderWorld.h"

namespace vornask {

void ReflectionProbe::OnEnable() {
    mEntry.Join(RenderWorld::Of(GetEngine()).probes, this);
    Refresh(); // captured where it now is
}
void ReflectionProbe::OnDisable() { mEntry.Leave(); }

} // namespace vornask

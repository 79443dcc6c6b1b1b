/*
 * Lists the probe with the engine's render world while enabled, and gives it a new version on each
 * enable.
 */
#include "platform/render/ReflectionProbe.h"

#include <atomic>

#include "platform/core/Engine.h"
#include "platform/render/RenderWorld.h"

namespace vornask {

void ReflectionProbe::Refresh() {
    // Shared by all probes and raised before use, so versions start at 1 and 0 means never
    // refreshed.
    static std::atomic<unsigned> next{0};
    mVersion = ++next;
}

void ReflectionProbe::OnEnable() {
    mEntry.Join(RenderWorld::Of(GetEngine()).probes, this);
    Refresh(); // captured where it now is
}
void ReflectionProbe::OnDisable() { mEntry.Leave(); }

} // namespace vornask

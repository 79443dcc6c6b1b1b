/*
 * Claims the shared instance slot in Awake, then marks its object persistent in Start.
 */
#include "flow/PostProcessorShared.h"

#include "platform/core/Engine.h"
#include "platform/core/Singleton.h"

namespace vornask {

void PostProcessorShared::Awake() { ClaimSingleton(_instance, *this); }

void PostProcessorShared::Start() { GetEngine().MarkPersistent(GetGameObject()); }

} // namespace vornask

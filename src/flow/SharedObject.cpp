/*
 * Claims the shared instance slot in Awake and marks its object persistent in Start.
 */
#include "flow/SharedObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Singleton.h"

namespace vornask {

void SharedObject::Awake() { ClaimSingleton(_instance, *this); }

void SharedObject::Start() { GetEngine().MarkPersistent(GetGameObject()); }

} // namespace vornask

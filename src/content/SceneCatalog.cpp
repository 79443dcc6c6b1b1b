#include "content/SceneCatalog.h"

#include "platform/core/SceneManager.h"

namespace vornask {

void SceneCatalog::RegisterAll(SceneManager& scenes) { (void)scenes; }

} // namespace vornask

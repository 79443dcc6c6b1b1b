/*
 * Passes one SceneManager to five scene modules in turn, each of which registers itself. The calls
 * run in a fixed order, with the flow scenes first.
 */
#include "content/SceneCatalog.h"

#include "content/cars/CarShowroomScene.h"
#include "content/flow/FlowScenes.h"
#include "content/sandbox/BotOvalScene.h"
#include "content/sandbox/SandboxScene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderTestScene.h"

namespace vornask {

void SceneCatalog::RegisterAll(SceneManager& scenes) {
    FlowScenes::Register(scenes);
    SandboxScene::Register(scenes);
    BotOvalScene::Register(scenes);
    RenderTestScene::Register(scenes);
    CarShowroomScene::Register(scenes);
}

} // namespace vornask

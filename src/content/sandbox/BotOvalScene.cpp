#include "content/sandbox/BotOvalScene.h"

#include "platform/core/Engine.h"
#include "platform/vehicle/BotRoute.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/OvalTrack.h"

namespace vornask {

void BotOvalScene::Register(SceneManager& scenes) {
    SceneRecipe recipe;
    recipe.name = kName;
    recipe.build = [](Scene& scene, const std::shared_ptr<void>&) {
        Engine& engine = scene.CreateObject("Oval").GetEngine(); // new objects go to this scene
        OvalTrack oval = OvalTrack::Build(engine);
        CarBuilder::Spawn(engine, CarBlueprint::TestCar(), oval.StartPosition(0.0f), oval.StartRotation(0.0f));
        BotRoute& route = scene.CreateObject("BotRoute").AddComponent<BotRoute>();
        route.points = oval.path.Points();
        route.closed = oval.path.Closed();
    };
    scenes.Register(std::move(recipe));
}

} // namespace vornask

/*
 * Registers two scene recipes that share one builder and differ only in whether a DemoDriver is
 * added. Build first makes the oval, and its path, width and start pose then place the road, the
 * car, the camera and the bot route, so these agree with each other. The car comes from CarBuilder
 * and is given simple visible shapes by DressCar.
 */
#include "content/sandbox/BotOvalScene.h"

#include "content/sandbox/DemoDriver.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/vehicle/BotRoute.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/OvalTrack.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleWheel.h"

namespace vornask {
namespace {

// Wraps the data in a new mesh for this one object; both data and material are moved on.
void Draw(GameObject& object, MeshData data, std::shared_ptr<Material> material) {
    object.AddComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(data)), std::move(material));
}

void DressCar(CarParts& car) {
    GameObject& body = car.root->CreateChild("BodyModel");
    body.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.55f, 0.0f));
    Draw(body, MeshBuilder::BevelledBox(glm::vec3(1.8f, 0.7f, 4.2f), 0.12f, 3), Material::Standard({0.85f, 0.1f, 0.08f, 1}, 0.6f, 0.8f));
    GameObject& cabin = car.root->CreateChild("CabinModel");
    cabin.GetTransform().SetLocalPosition(glm::vec3(0.0f, 1.1f, -0.3f));
    Draw(cabin, MeshBuilder::BevelledBox(glm::vec3(1.5f, 0.5f, 2.0f), 0.15f, 3), Material::Standard({0.1f, 0.12f, 0.16f, 1}, 0.2f, 0.9f));
    // Made once outside the loop so that the tyres share one material.
    auto tyre = Material::Standard({0.06f, 0.06f, 0.06f, 1}, 0.0f, 0.3f);
    for (VehicleWheel* wheel : car.visuals) {
        // Wheels without a model object have nothing to hang a tyre on and are left undrawn.
        if (!wheel || !wheel->wheelModel) continue;
        GameObject& model = wheel->wheelModel->CreateChild("Tyre");
        model.GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 90.0f)); // the axle along x
        Draw(model, MeshBuilder::Cylinder(0.34f, 0.25f, 20), tyre);
    }
}

} // namespace

void BotOvalScene::Register(SceneManager& scenes) {
    for (bool demo : {false, true}) {
        SceneRecipe recipe;
        recipe.name = demo ? kDemoName : kName;
        // `demo` is captured by value because the recipe runs after this loop has ended.
        recipe.build = [demo](Scene& scene, const std::shared_ptr<void>&) { Build(scene, demo); };
        scenes.Register(std::move(recipe));
    }
}

void BotOvalScene::Build(Scene& scene, bool demo) {
    // The first object also supplies the engine, which is all that OvalTrack::Build and
    // CarBuilder::Spawn are given; neither is passed the scene.
    Engine& engine = scene.CreateObject("Oval").GetEngine(); // new objects go to this scene
    OvalTrack oval = OvalTrack::Build(engine);

    GameObject& grass = scene.CreateObject("Grass");
    Draw(grass, MeshBuilder::Plane(600.0f, 600.0f, 4, 60.0f), Material::Standard({0.28f, 0.45f, 0.22f, 1}, 0.0f, 0.15f));
    GameObject& road = scene.CreateObject("Road");
    // Lifted 2 cm above the grass, since two surfaces at the same height would flicker.
    road.GetTransform().SetPosition(glm::vec3(0.0f, 0.02f, 0.0f));
    // The cross-section is a flat strip centred on the path, so a 10 m road would run from -5 to
    // 5.
    float half = oval.layout.width * 0.5f;
    Draw(road, MeshBuilder::Extrude({{-half, 0.0f}, {half, 0.0f}}, oval.path.Points(), true),
         Material::Standard({0.16f, 0.16f, 0.18f, 1}, 0.0f, 0.35f));

    CarParts car = CarBuilder::Spawn(engine, CarBlueprint::TestCar(), oval.StartPosition(0.0f), oval.StartRotation(0.0f));
    DressCar(car);

    GameObject& camera = scene.CreateObject("ChaseCamera");
    camera.SetTag(Camera::kMainCameraTag);
    camera.AddComponent<Camera>();
    // Needs the spawned car's controller, so the camera is set up after the car.
    camera.AddComponent<VehicleCamera>().playerCar = car.controller;
    // The offset is along world axes and is not turned by the start rotation: 3 m up and 8 m
    // towards -z.
    camera.GetTransform().SetPosition(oval.StartPosition(0.0f) + glm::vec3(0.0f, 3.0f, -8.0f));

    GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles(glm::vec3(50.0f, 30.0f, 0.0f));
    Light& light = sun.AddComponent<Light>();
    light.intensity = 2.5f;
    light.shadows = LightShadows::Soft;
    RenderSettings::Of(engine).skybox = Material::ProceduralSky();

    BotRoute& route = scene.CreateObject("BotRoute").AddComponent<BotRoute>();
    // The same points shape the road, so the bot's line is the road's centre.
    route.points = oval.path.Points();
    route.closed = oval.path.Closed();
    if (demo) scene.CreateObject("Demo").AddComponent<DemoDriver>();
}

} // namespace vornask

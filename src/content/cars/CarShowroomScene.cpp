/*
 * Registers two scenes that share their preparation and building and differ only in one flag.
 * Prepare gathers the line-up's meshes and makes the floor mesh, and the resulting Showroom is
 * handed to Build. Build sets up the floor, sun and camera, then makes the car templates from
 * those meshes and places a copy of each on a grid four cars wide. For the wrecked scene each copy
 * is switched to its damaged body once it stands in the scene.
 */
#include "content/cars/CarShowroomScene.h"

#include <glm/geometric.hpp>

#include "content/cars/CarLineup.h"
#include "drive/CarBodiesHolder.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneRecipe.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace vornask {
namespace {

struct Showroom {
    std::shared_ptr<const CarLineup::MeshList> cars;
    std::shared_ptr<Mesh> floor;
};

Showroom Prepare(AsyncOperation&) { return {CarLineup::Meshes(), Mesh::Make(MeshBuilder::Plane(120.0f, 120.0f, 4, 30.0f), "Floor")}; }

void Build(Scene& scene, Showroom& room, bool wrecked) {
    GameObject& floor = scene.CreateObject("Floor");
    Engine& engine = floor.GetEngine();
    floor.AddComponent<MeshRenderer>(room.floor, Material::Standard({0.55f, 0.56f, 0.58f, 1.0f}, 0.0f, 0.3f)).castShadows = false;
    // The box is 1 m thick and centred half a metre down, so its top face lies at the floor
    // object's own height.
    floor.AddComponent<BoxCollider>(glm::vec3(120.0f, 1.0f, 120.0f), glm::vec3(0.0f, -0.5f, 0.0f));

    GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().LookAt(glm::normalize(glm::vec3(0.4f, -0.8f, 0.45f)));
    Light& light = sun.AddComponent<Light>();
    light.intensity = 2.4f;
    light.shadows = LightShadows::Soft;
    RenderSettings::Of(engine).sun = &light;

    GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag(Camera::kMainCameraTag);
    camera.GetTransform().SetPosition({-3.0f, 9.0f, 17.0f});
    camera.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
    camera.AddComponent<Camera>().fieldOfView = 45.0f;

    std::vector<Ref<GameObject>> templates = CarLineup::Templates(engine, room.cars);
    for (std::size_t i = 0; i < templates.size(); ++i) {
        // The place comes from the index, so an empty template leaves a gap and the other cars
        // keep their places.
        if (!templates[i]) continue;
        // Index 5 gives row 1, column 1, which is x = -8.1 + 5.4 = -2.7 and z = 6 - 6.5 = -0.5.
        // The four columns lie evenly about x = 0, and later rows stand further from the camera.
        int row = static_cast<int>(i) / 4, column = static_cast<int>(i) % 4;
        glm::vec3 at(-8.1f + 5.4f * column, 0.5f, 6.0f - 6.5f * row);
        GameObject& car = engine.Instantiate(*templates[i], at, Transform::EulerToQuat({0.0f, -35.0f, 0.0f}));
        // The switch is made on the copy, so the template itself keeps its intact body showing.
        if (wrecked)
            if (auto* bodies = car.GetComponent<CarBodiesHolder>()) bodies->SwitchFromNormalToDamaged();
    }
}

} // namespace

void CarShowroomScene::Register(SceneManager& scenes) {
    scenes.Register(MakeSceneRecipe<Showroom>(kName, -1, Prepare, [](Scene& s, Showroom& r) { Build(s, r, false); }));
    scenes.Register(MakeSceneRecipe<Showroom>(kWreckedName, -1, Prepare, [](Scene& s, Showroom& r) { Build(s, r, true); }));
}

} // namespace vornask

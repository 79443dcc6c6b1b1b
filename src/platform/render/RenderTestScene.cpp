/*
 * Builds a fixed scene in two stages. Prepare makes the meshes and the batched road strip without
 * touching a scene and returns them in a Prepared; Build then creates the objects, components and
 * run-wide settings from it. Place is the step they share for putting a mesh and a material on an
 * object at a position. Register ties both stages into one recipe under the scene's name. The
 * positions and sizes that tests read come from the constants in RenderTestScene, so a change
 * there moves the drawn objects too.
 */
#include "platform/render/RenderTestScene.h"

#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneRecipe.h"
#include "platform/core/Units.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkidMarks.h"
#include "platform/render/StaticBatch.h"

namespace vornask {
namespace {

// Meshes built off the main thread in the scene's Prepare step.
struct Prepared {
    std::shared_ptr<Mesh> ground, box, pillar, bevelled, cylinder, torus, vase;
    std::vector<BatchedMesh> road;
};

Prepared Prepare(AsyncOperation&) {
    Prepared p;
    p.ground = Mesh::Make(MeshBuilder::Plane(80.0f, 80.0f, 4, 20.0f), "Ground");
    p.box = Mesh::Make(MeshBuilder::BevelledBox(glm::vec3(RenderTestScene::kBoxSize), 0.08f, 3), "Box");
    p.pillar = Mesh::Make(MeshBuilder::Box({1.0f, 3.0f, 1.0f}), "Pillar");
    p.bevelled = Mesh::Make(MeshBuilder::BevelledBox({1.6f, 0.5f, 0.9f}, 0.2f, 4), "Bevelled");
    p.cylinder = Mesh::Make(MeshBuilder::Cylinder(0.4f, 1.0f, 24), "Cylinder");
    p.torus = Mesh::Make(MeshBuilder::Torus(0.45f, 0.18f, 32, 16), "Torus");
    // Points are radius and height, turned about the upright axis. The zero radius at both ends
    // closes the bottom at 0 and the top at 1.1.
    p.vase = Mesh::Make(MeshBuilder::Lathe({{0.0f, 0.0f}, {0.35f, 0.0f}, {0.45f, 0.4f}, {0.25f, 0.9f}, {0.3f, 1.1f}, {0.0f, 1.1f}}, 24),
                        "Vase");
    // A curved road strip with kerbs on both sides, batched per material.
    std::vector<glm::vec3> path;
    // 25 points along x from -14 to 14, bulging in z by a half sine: z is 9 at both ends and 12 at
    // i = 12, where t = 0.5 and x = 0. The height of 0.01 keeps the asphalt from fighting the
    // ground at y = 0 for the same depth.
    for (int i = 0; i <= 24; ++i) {
        float t = static_cast<float>(i) / 24.0f;
        path.push_back({-14.0f + 28.0f * t, 0.01f, 9.0f + 3.0f * std::sin(t * units::kPi)});
    }
    auto asphalt = Material::Standard({0.16f, 0.16f, 0.17f, 1.0f}, 0.0f, 0.3f);
    auto kerb = Material::Standard({0.85f, 0.85f, 0.82f, 1.0f}, 0.0f, 0.4f);
    StaticBatch batch;
    batch.Add(MeshBuilder::Extrude({{-3.0f, 0.0f}, {3.0f, 0.0f}}, path), glm::mat4(1.0f), asphalt);
    const std::vector<glm::vec2> kerbProfile = {{-0.3f, 0.0f}, {-0.3f, 0.12f}, {0.3f, 0.12f}, {0.3f, 0.0f}};
    // The kerb is 0.6 wide about its own centre, so a shift of 3.3 puts its inner edge at 3.0, the
    // asphalt's half width, at the middle of the bend.
    for (float side : {-3.3f, 3.3f})
        batch.Add(MeshBuilder::Extrude(kerbProfile, path), glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, side}), kerb);
    p.road = batch.Take("Road");
    return p;
}

GameObject& Place(Scene& scene, const char* name, const std::shared_ptr<Mesh>& mesh, std::shared_ptr<Material> material,
                  const glm::vec3& position) {
    GameObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.AddComponent<MeshRenderer>(mesh, std::move(material));
    return object;
}

void Build(Scene& scene, Prepared& p) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    Engine& engine = cameraObject.GetEngine();
    // The settings belong to the engine and outlast a scene, so values left by an earlier scene
    // are overwritten here.
    RenderSettings& settings = RenderSettings::Of(engine);
    settings.ambientLight = {0.50f, 0.58f, 0.70f, 1.0f};
    settings.ambientGroundColor = {0.28f, 0.26f, 0.24f, 1.0f};
    settings.ambientIntensity = 0.6f;
    settings.reflectionIntensity = 1.0f;
    settings.skybox = Material::ProceduralSky();
    settings.fog = true;
    settings.fogMode = FogMode::ExponentialSquared;
    settings.fogDensity = 0.008f;

    cameraObject.SetTag(Camera::kMainCameraTag);
    cameraObject.GetTransform().SetPosition(RenderTestScene::kCameraPosition);
    cameraObject.GetTransform().LookAt(RenderTestScene::kCameraTarget);
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 60.0f;
    camera.farClipPlane = 500.0f;

    GameObject& sunObject = scene.CreateObject("Sun");
    // LookAt takes a point, so the travel direction serves as one only while this object stands at
    // the origin.
    sunObject.GetTransform().LookAt(glm::normalize(RenderTestScene::kSunTravel));
    Light& sun = sunObject.AddComponent<Light>();
    sun.type = LightType::Directional;
    sun.intensity = 2.2f;
    sun.shadows = LightShadows::Soft;
    settings.sun = &sun;

    const glm::vec4 red(RenderTestScene::kBoxColor[0], RenderTestScene::kBoxColor[1], RenderTestScene::kBoxColor[2], 1.0f);
    // The ground and road only receive shadows: nothing lies below them.
    Place(scene, "Ground", p.ground, Material::Standard({0.45f, 0.47f, 0.45f, 1.0f}, 0.0f, 0.15f), glm::vec3(0.0f))
        .GetComponent<MeshRenderer>()
        ->castShadows = false;
    // Both boxes share one mesh and one red, and differ only in the last two numbers of their
    // materials.
    Place(scene, "Rough Box", p.box, Material::Standard(red, 0.0f, 0.1f), RenderTestScene::kRoughBox);
    Place(scene, "Metal Box", p.box, Material::Standard(red, 1.0f, 0.85f), RenderTestScene::kMetalBox);
    Place(scene, "Pillar", p.pillar, Material::Standard({0.80f, 0.78f, 0.72f, 1.0f}, 0.0f, 0.3f), RenderTestScene::kPillar);
    Place(scene, "Bevelled", p.bevelled, Material::Standard({0.15f, 0.35f, 0.80f, 1.0f}, 0.3f, 0.6f), {-4.5f, 0.25f, 4.0f});
    Place(scene, "Cylinder", p.cylinder, Material::Standard({0.95f, 0.75f, 0.15f, 1.0f}, 0.0f, 0.5f), {4.5f, 0.5f, 4.0f});
    // Tipped upright, the ring reaches 0.45 + 0.18 = 0.63 below its centre, so this height rests
    // it on the ground.
    GameObject& torus = Place(scene, "Torus", p.torus, Material::Standard({0.9f, 0.9f, 0.92f, 1.0f}, 1.0f, 0.7f), {-1.6f, 0.63f, 5.5f});
    torus.GetTransform().SetEulerAngles({90.0f, 30.0f, 0.0f});
    Place(scene, "Vase", p.vase, Material::Standard({0.2f, 0.7f, 0.4f, 1.0f}, 0.0f, 0.7f), {1.8f, 0.0f, 5.5f});
    for (const BatchedMesh& road : p.road) Place(scene, "Road", road.mesh, road.material, glm::vec3(0.0f));

    // Two skid strips curving between the boxes, and a little smoke by the road.
    SkidMarks& marks = scene.CreateObject("Skidmarks").AddComponent<SkidMarks>();
    for (float lane : {-0.8f, 0.8f}) {
        // Each mark is joined to the one whose index is passed in. Starting again from -1 for each
        // lane keeps the second strip from being joined to the end of the first.
        int last = -1;
        for (int i = 0; i <= 30; ++i) {
            float t = static_cast<float>(i) / 30.0f;
            // The lanes start at x = -0.72 and 0.72; the squared t bends both sideways by 1.2 at
            // the end, while z runs from -4 to 1.
            glm::vec3 at(lane * 0.9f + 1.2f * t * t, 0.0f, -4.0f + 5.0f * t);
            last = marks.AddSkidMark(at, {0, 1, 0}, 0.3f + 0.7f * t, last);
        }
    }
    GameObject& smoke = scene.CreateObject("Smoke");
    smoke.GetTransform().SetPosition({3.5f, 0.2f, 11.0f});
    smoke.GetTransform().LookAt({3.5f, 1.2f, 11.5f});
    ParticleSystem& puff = smoke.AddComponent<ParticleSystem>();
    puff.emissionRate = 25.0f;
    puff.startSpeed = 1.2f;

    PostProcessing& post = scene.CreateObject("PostProcessing").AddComponent<PostProcessing>();
    post.bloomIntensity = 0.5f;
    post.vignetteIntensity = 0.25f;
}

} // namespace

void RenderTestScene::Register(SceneManager& scenes) {
    scenes.Register(MakeSceneRecipe<Prepared>(kName, -1, Prepare, Build));
}

} // namespace vornask

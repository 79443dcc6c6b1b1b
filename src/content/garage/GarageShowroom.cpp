#include "content/garage/GarageShowroom.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "content/cars/MeshTools.h"
#include "garage/MouseOrbitImproved.h"
#include "garage/OrbitGarage.h"
#include "garage/OrbitListener.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ReflectionProbe.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace vornask {
namespace {

constexpr float kHalfWidth = 11.0f;  // metres, the room's half size along X
constexpr float kHalfDepth = 10.0f;  // along Z
constexpr float kHeight = 5.2f;      // floor to ceiling
constexpr float kStandRadius = 3.1f;
constexpr glm::vec3 kTuningEye{0.55f, 0.78f, 4.59f}, kTuningAim{-0.77f, 0.48f, 1.94f}; // metres
constexpr glm::vec3 kRimsEye{1.69f, 1.08f, 5.01f}, kRimsAim{-0.3f, 0.25f, 0.6f};
// The wall sign and its banner, on the back wall where the resting view shows it between
// the car's name and the TV, clear of the top bar's cards and the main menu's column.
constexpr glm::vec3 kSignCentre{-7.3f, 3.4f, -kHalfDepth + 0.2f}; // metres
constexpr glm::vec3 kPaintShift{-1.7f, 0.1f, 1.1f}; // metres: the resting camera moved to its right

std::shared_ptr<Mesh> Made(MeshData data, const char* name) { return Mesh::Make(std::move(data), name); }

MeshData Boxes(std::initializer_list<std::pair<glm::vec3, glm::vec3>> boxes) { // (centre, size)
    MeshData out;
    for (const auto& [centre, size] : boxes) out.Append(MeshBuilder::Box(size), MeshTools::Pose(centre));
    return out;
}

MeshData TyreStacks() {
    // A tyre: a flat ring turned on the lathe, lying on the floor.
    const std::vector<glm::vec2> profile = {{0.24f, -0.13f}, {0.36f, -0.13f}, {0.39f, -0.09f},
                                            {0.39f, 0.09f},  {0.36f, 0.13f},  {0.24f, 0.13f}};
    MeshData tyre = MeshBuilder::Lathe(profile, 20);
    MeshData out;
    const glm::vec3 stacks[] = {{-9.6f, 0.0f, -8.4f}, {-8.7f, 0.0f, -8.9f}, {9.5f, 0.0f, -8.6f}, {9.6f, 0.0f, 6.8f}};
    const int heights[] = {4, 3, 5, 3};
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < heights[s]; ++k)
            out.Append(tyre, MeshTools::Pose(stacks[s] + glm::vec3(0.0f, 0.13f + 0.26f * k, 0.0f), glm::vec3(0.0f, 17.0f * k, 0.0f)));
    return out;
}

} // namespace

GarageRoomMeshes GarageShowroom::PrepareMeshes() {
    GarageRoomMeshes m;
    m.floor = Made(MeshBuilder::Plane(2.0f * kHalfWidth, 2.0f * kHalfDepth, 8, 10.0f), "GarageFloor");
    m.walls = Made(Boxes({{{0.0f, 0.5f * kHeight, -kHalfDepth}, {2.0f * kHalfWidth, kHeight, 0.2f}},
                          {{0.0f, 0.5f * kHeight, kHalfDepth}, {2.0f * kHalfWidth, kHeight, 0.2f}},
                          {{-kHalfWidth, 0.5f * kHeight, 0.0f}, {0.2f, kHeight, 2.0f * kHalfDepth}},
                          {{kHalfWidth, 0.5f * kHeight, 0.0f}, {0.2f, kHeight, 2.0f * kHalfDepth}}}),
                   "GarageWalls");
    m.ceiling = Made(Boxes({{{0.0f, kHeight, 0.0f}, {2.0f * kHalfWidth, 0.2f, 2.0f * kHalfDepth}}}), "GarageCeiling");
    // A dark skirting and a band at door height along every wall.
    MeshData trim;
    for (float y : {0.15f, 2.6f}) {
        float h = y < 1.0f ? 0.3f : 0.12f;
        trim.Append(Boxes({{{0.0f, y, -kHalfDepth + 0.12f}, {2.0f * kHalfWidth, h, 0.06f}},
                           {{0.0f, y, kHalfDepth - 0.12f}, {2.0f * kHalfWidth, h, 0.06f}},
                           {{-kHalfWidth + 0.12f, y, 0.0f}, {0.06f, h, 2.0f * kHalfDepth}},
                           {{kHalfWidth - 0.12f, y, 0.0f}, {0.06f, h, 2.0f * kHalfDepth}}}));
    }
    m.trim = Made(std::move(trim), "GarageTrim");
    // Ceiling panels over the stand and light strips along the back and side walls.
    MeshData panels;
    for (int i = -1; i <= 1; ++i)
        panels.Append(MeshBuilder::Box({1.6f, 0.05f, 5.0f}), MeshTools::Pose({2.6f * i, kHeight - 0.13f, 0.0f}));
    panels.Append(MeshBuilder::Box({2.0f * kHalfWidth - 1.0f, 0.1f, 0.05f}), MeshTools::Pose({0.0f, 3.6f, -kHalfDepth + 0.13f}));
    panels.Append(MeshBuilder::Box({0.05f, 0.1f, 2.0f * kHalfDepth - 1.0f}), MeshTools::Pose({kHalfWidth - 0.13f, 3.6f, 0.0f}));
    m.lightPanels = Made(std::move(panels), "GarageLightPanels");

    m.standBase = Made(MeshBuilder::Cylinder(kStandRadius + 0.15f, 0.06f, 64), "StandBase");
    MeshData top;
    top.Append(MeshBuilder::Cylinder(kStandRadius, 0.08f, 64), MeshTools::Pose({0.0f, 0.1f, 0.0f}));
    m.standTop = Made(std::move(top), "StandTop");
    MeshData ring;
    ring.Append(MeshBuilder::Torus(kStandRadius + 0.02f, 0.025f, 64, 6), MeshTools::Pose({0.0f, kStandTop, 0.0f}));
    m.standRing = Made(std::move(ring), "StandRing");

    // The TV: a low cabinet, the set's frame and its screen facing +X.
    const glm::vec3 tv = kTvCentre;
    m.tvCabinet = Made(Boxes({{{tv.x + 0.1f, 0.3f, tv.z}, {0.7f, 0.6f, 3.4f}}}), "TvCabinet");
    m.tvFrame = Made(Boxes({{{tv.x, tv.y, tv.z}, {0.12f, 1.7f, 2.9f}}, {{tv.x + 0.1f, 0.75f, tv.z}, {0.3f, 0.3f, 0.5f}}}), "TvFrame");
    m.tvScreen = Made(Boxes({{{tv.x + 0.065f, tv.y, tv.z}, {0.01f, 1.52f, 2.72f}}}), "TvScreen");

    m.tyreStacks = Made(TyreStacks(), "TyreStacks");
    m.toolChests = Made(Boxes({{{7.6f, 0.55f, -9.3f}, {1.8f, 1.1f, 0.7f}},
                               {{5.4f, 0.45f, -9.3f}, {1.2f, 0.9f, 0.7f}},
                               {{10.3f, 0.5f, -3.0f}, {0.7f, 1.0f, 1.6f}}}),
                        "ToolChests");
    MeshData handles;
    for (float y : {0.35f, 0.65f, 0.95f}) handles.Append(MeshBuilder::Box({1.5f, 0.04f, 0.04f}), MeshTools::Pose({7.6f, y, -8.93f}));
    for (float y : {0.3f, 0.6f}) handles.Append(MeshBuilder::Box({1.0f, 0.04f, 0.04f}), MeshTools::Pose({5.4f, y, -8.93f}));
    m.chestHandles = Made(std::move(handles), "ChestHandles");
    m.banner = Made(Boxes({{kSignCentre + glm::vec3(0.0f, 0.0f, -0.04f), {7.0f, 1.0f, 0.04f}}}), "Banner");
    return m;
}

GarageRoom GarageShowroom::Build(Scene& scene, const GarageRoomMeshes& meshes, GameObject& garageRoot) {
    GarageRoom room;
    BuildGeometry(scene, meshes);
    BuildLights(scene);
    BuildCameraRig(scene, room);
    BuildPoses(garageRoot, room);
    BuildSign(scene, room);
    return room;
}

void GarageShowroom::BuildGeometry(Scene& scene, const GarageRoomMeshes& m) {
    GameObject& root = scene.CreateObject("Showroom");
    auto piece = [&root](const char* name, const std::shared_ptr<Mesh>& mesh, std::shared_ptr<Material> material,
                         bool castShadows = true) -> GameObject& {
        GameObject& object = root.CreateChild(name);
        material->name = name;
        object.AddComponent<MeshRenderer>(mesh, std::move(material)).castShadows = castShadows;
        return object;
    };
    auto glow = [](glm::vec4 color, glm::vec3 emission) {
        auto material = Material::Standard(color, 0.0f, 0.8f);
        material->SetColor("_EmissionColor", glm::vec4(emission, 1.0f));
        return material;
    };
    GameObject& floor = piece("Floor", m.floor, Material::Standard({0.2f, 0.21f, 0.23f, 1.0f}, 0.1f, 0.78f), false);
    floor.AddComponent<BoxCollider>(glm::vec3(2.0f * kHalfWidth, 1.0f, 2.0f * kHalfDepth), glm::vec3(0.0f, -0.5f, 0.0f));
    piece("Walls", m.walls, Material::Standard({0.62f, 0.63f, 0.66f, 1.0f}, 0.0f, 0.25f), false);
    piece("Ceiling", m.ceiling, Material::Standard({0.3f, 0.31f, 0.33f, 1.0f}, 0.0f, 0.1f), false);
    piece("Trim", m.trim, Material::Standard({0.1f, 0.1f, 0.12f, 1.0f}, 0.2f, 0.5f), false);
    piece("LightPanels", m.lightPanels, glow({1, 1, 1, 1}, {1.0f, 0.97f, 0.9f}), false);
    piece("StandBase", m.standBase, Material::Standard({0.06f, 0.06f, 0.07f, 1.0f}, 0.6f, 0.6f), false);
    GameObject& top = piece("StandTop", m.standTop, Material::Standard({0.32f, 0.33f, 0.36f, 1.0f}, 0.85f, 0.72f), false);
    // The car rests on the stand's top (the first car shown still runs its physics).
    top.AddComponent<BoxCollider>(glm::vec3(2.0f * kStandRadius, kStandTop, 2.0f * kStandRadius),
                                  glm::vec3(0.0f, 0.5f * kStandTop, 0.0f));
    piece("StandRing", m.standRing, glow({1.0f, 0.5f, 0.15f, 1.0f}, {1.0f, 0.42f, 0.08f}), false);
    piece("TvCabinet", m.tvCabinet, Material::Standard({0.16f, 0.12f, 0.1f, 1.0f}, 0.0f, 0.45f));
    piece("TvFrame", m.tvFrame, Material::Standard({0.04f, 0.04f, 0.05f, 1.0f}, 0.3f, 0.8f));
    piece("TvScreen", m.tvScreen, glow({0.05f, 0.08f, 0.14f, 1.0f}, {0.06f, 0.16f, 0.34f}), false);
    piece("TyreStacks", m.tyreStacks, Material::Standard({0.05f, 0.05f, 0.055f, 1.0f}, 0.0f, 0.25f));
    piece("ToolChests", m.toolChests, Material::Standard({0.75f, 0.1f, 0.08f, 1.0f}, 0.4f, 0.7f));
    piece("ChestHandles", m.chestHandles, Material::Standard({0.8f, 0.8f, 0.82f, 1.0f}, 1.0f, 0.8f), false);
    piece("Banner", m.banner, Material::Standard({0.08f, 0.09f, 0.12f, 1.0f}, 0.0f, 0.5f), false);
    // The room (light strips, panels, walls) as the car's paint reflects it, from where
    // the car stands; the cars are not under this root, so none reflects itself.
    GameObject& probe = root.CreateChild("ReflectionProbe");
    probe.GetTransform().SetLocalPosition({0.0f, 0.9f, 0.0f});
    ReflectionProbe& capture = probe.AddComponent<ReflectionProbe>();
    capture.background = {0.05f, 0.05f, 0.06f, 1.0f};
    capture.resolution = 128; // the thin light strips still cover a pixel or two
}

void GarageShowroom::BuildLights(Scene& scene) {
    GameObject& key = scene.CreateObject("KeyLight");
    key.GetTransform().LookAt(glm::normalize(glm::vec3(-0.35f, -0.85f, -0.4f)));
    Light& light = key.AddComponent<Light>();
    light.color = {1.0f, 0.97f, 0.92f, 1.0f};
    light.intensity = 1.6f;
    light.shadows = LightShadows::Soft;
    light.shadowStrength = 0.8f;
    Engine& engine = key.GetEngine();
    RenderSettings& look = RenderSettings::Of(engine);
    look.sun = &light;
    look.ambientLight = {0.46f, 0.48f, 0.54f, 1.0f};
    look.ambientGroundColor = {0.22f, 0.21f, 0.2f, 1.0f};
    look.ambientIntensity = 0.9f;
    look.reflectionIntensity = 0.5f;

    // A warm light over the stand (every point light costs each pixel it reaches, so one).
    GameObject& lamp = scene.CreateObject("StandLamp");
    lamp.GetTransform().SetPosition({0.0f, 4.3f, 1.0f});
    Light& point = lamp.AddComponent<Light>();
    point.type = LightType::Point;
    point.color = {1.0f, 0.88f, 0.72f, 1.0f};
    point.intensity = 2.4f;
    point.range = 9.0f;
}

void GarageShowroom::BuildCameraRig(Scene& scene, GarageRoom& room) {
    GameObject& pivot = scene.CreateObject("CameraPivot");
    OrbitGarage& orbit = pivot.AddComponent<OrbitGarage>();
    // Around the car, never under the floor or over the roof.
    orbit.minOrbitY = -8.0f;
    orbit.maxOrbitY = 25.0f;
    orbit.orbitXSpeed = 3.0f;
    orbit.orbitYSpeed = 1.5f;
    room.cameraPivot = &pivot;

    GameObject& original = pivot.CreateChild("CameraOriginal");
    original.GetTransform().SetPosition(kCameraRest);
    original.GetTransform().LookAt(kLookAt);
    room.cameraOriginal = &original;
    // For the paint panel on the right: the resting view moved sideways, so the car
    // stands in the left two thirds of the picture.
    GameObject& paint = pivot.CreateChild("ColorCameraPos");
    paint.GetTransform().SetPosition(kCameraRest + kPaintShift);
    paint.GetTransform().LookAt(kLookAt + kPaintShift);
    room.colorCameraPos = &paint;

    GameObject& camera = pivot.CreateChild("Main Camera");
    camera.SetTag(Camera::kMainCameraTag);
    camera.GetTransform().SetPosition(kCameraRest);
    camera.GetTransform().LookAt(kLookAt);
    Camera& view = camera.AddComponent<Camera>();
    view.fieldOfView = 50.0f;
    view.farClipPlane = 80.0f;
    view.clearFlags = CameraClear::SolidColor;
    view.backgroundColor = {0.05f, 0.05f, 0.06f, 1.0f};
    camera.AddComponent<AudioListener>();
    camera.AddComponent<OrbitListener>();
    GameObject& target = scene.CreateObject("CameraTarget");
    target.GetTransform().SetPosition(kLookAt);
    MouseOrbitImproved& touchOrbit = camera.AddComponent<MouseOrbitImproved>();
    touchOrbit.target = &target;
    touchOrbit.distance = glm::distance(kCameraRest, kLookAt);
    touchOrbit.yMinLimit = 2.0f;
    touchOrbit.yMaxLimit = 40.0f;
    touchOrbit.distanceMin = 3.5f;
    touchOrbit.distanceMax = 9.0f;
    touchOrbit.xSpeed = 20.0f;
    touchOrbit.ySpeed = 20.0f;
    room.camera = &camera;
}

void GarageShowroom::BuildPoses(GameObject& garageRoot, GarageRoom& room) {
    auto pose = [&garageRoot](const char* name, glm::vec3 at, glm::vec3 lookAt) {
        GameObject& object = garageRoot.CreateChild(name);
        object.GetTransform().SetPosition(at);
        object.GetTransform().LookAt(lookAt);
        return &object;
    };
    GameObject& stand = garageRoot.CreateChild("CarHolderPos");
    stand.GetTransform().SetPosition(kCarPosition);
    stand.GetTransform().SetEulerAngles({0.0f, kCarYaw, 0.0f});
    room.carHolderPos = &stand;
    room.tvCameraPos = pose("TVCameraPos", kTvCentre + glm::vec3(3.3f, 0.0f, 0.0f), kTvCentre);
    // The car on the stand faces -X+Z (yaw -30 degrees), its right side toward the resting
    // camera. The running gear: low and ahead of the front right wheel, so its camber
    // shows, with the wheel in the left half clear of the sliders' panel. The rims: that
    // wheel close, the whole car above the panel along the bottom.
    room.carSettingsCameraPos = pose("CarSettingsCameraPos", kTuningEye, kTuningAim);
    room.rimsCameraPos = pose("RimsSettingsCameraPos", kRimsEye, kRimsAim);
}

void GarageShowroom::BuildSign(Scene& scene, GarageRoom& room) {
    // The sign over the back wall's banner: 1 canvas unit is 1 cm.
    GameObject& sign = scene.CreateObject("WorldCanvas");
    sign.GetTransform().SetPosition(kSignCentre);
    sign.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    sign.AddComponent<Canvas>().worldSpace = true;
    RectTransform& rect = sign.AddComponent<RectTransform>();
    rect.sizeDelta = {700.0f, 100.0f};
    GameObject& title = sign.CreateChild("Title");
    title.AddComponent<RectTransform>().Stretch();
    Text& text = title.AddComponent<Text>();
    text.text = "VORNASK DRIFT";
    text.fontSize = 64.0f;
    text.color = {1.0f, 0.55f, 0.2f, 1.0f};
    room.worldCanvas = &sign;
}

} // namespace vornask

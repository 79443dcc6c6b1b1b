#include "content/tracks/TrackBuilder.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/geometric.hpp>

#include "content/tracks/SlowMoViews.h"
#include "drive/Detector.h"
#include "drive/RoadContact.h"
#include "drive/SlowMoTrigger.h"
#include "drive/driftmap.h"
#include "drive/levelcomplete.h"
#include "drive/skyboxchanger.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipBank.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkidMarks.h"
#include "platform/vehicle/BotRoute.h"
#include "settings/MusicPlayers.h"

namespace vornask {
namespace {

// The ambient the nitro button restores when it is let go; the scene starts with it so
// that a burst of nitro does not change the look of the track afterwards.
const glm::vec4 kGreyAmbient{197.0f / 255.0f, 197.0f / 255.0f, 197.0f / 255.0f, 0.0f};

GameObject& Child(GameObject& parent, const std::string& name, const glm::vec3& position = glm::vec3(0.0f),
                  const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
    GameObject& child = parent.CreateChild(name);
    child.GetTransform().SetPositionAndRotation(position, rotation);
    return child;
}

// Surfaces a few centimetres high at most: their shadow would fall on themselves or
// within a texel of their edge, so they stay out of the shadow map.
bool LiesFlat(const std::string& material) {
    static const char* const kFlat[] = {"Ground", "Asphalt", "RunOff", "LinePaint", "Chequer", "KerbRed", "KerbWhite", "KerbStone"};
    return std::find(std::begin(kFlat), std::end(kFlat), material) != std::end(kFlat);
}

// How far the thin details of the scenery are drawn (metres to the nearest point of their
// cell): paint lines and kerbs (10-15 cm) and lamp posts (20 cm) are under half a pixel
// wide on a 720-line picture by then, and the fog has taken most of what is left. A
// pavement seen from a car's height beyond 250 m is a sliver under a pixel tall; the
// window panes beyond 500 m lie in fog that hides nine tenths of their tint against the
// facade behind them.
float DrawDistance(const std::string& material) {
    struct Detail {
        const char* material;
        float distance; // metres
    };
    static const Detail kDetails[] = {{"LinePaint", 250.0f}, {"KerbStone", 250.0f}, {"KerbRed", 250.0f},
                                      {"KerbWhite", 250.0f}, {"Pole", 400.0f},      {"LampGlow", 400.0f},
                                      {"Pavement", 250.0f},  {"WindowGlass", 500.0f}};
    for (const Detail& detail : kDetails)
        if (material == detail.material) return detail.distance;
    return 0.0f;
}

} // namespace

TrackObjects TrackBuilder::Build(Scene& scene, const TrackPlan& plan) {
    Surfaces(scene, plan);
    Cones(scene, plan);
    RouteVolumes(scene, plan);
    TrackObjects objects;
    Zones(scene, plan, objects);
    GameObject& marker = scene.CreateObject("CarPos");
    marker.GetTransform().SetPositionAndRotation(plan.spawn.position, plan.spawn.rotation);
    objects.spawnMarker = &marker;
    BotRoute& route = scene.CreateObject("BotRoute").AddComponent<BotRoute>();
    route.points = plan.botRoute;
    route.closed = true;
    objects.sun = &Sky(scene, plan);
    objects.music = &Music(scene, plan);
    SkidMarks& marks = scene.CreateObject("Skidmarks").AddComponent<SkidMarks>();
    marks.maxMarks = 4096;
    marks.minDistance = 0.25f;
    marks.width = 0.22f;
    return objects;
}

void TrackBuilder::Surfaces(Scene& scene, const TrackPlan& plan) {
    GameObject& track = scene.CreateObject("Track");
    GameObject& look = track.CreateChild("Scenery");
    for (const BatchedMesh& piece : plan.scenery) {
        auto& renderer = look.CreateChild(piece.material->name).AddComponent<MeshRenderer>(piece.mesh, piece.material);
        renderer.castShadows = !LiesFlat(piece.material->name);
        renderer.drawDistance = DrawDistance(piece.material->name);
    }
    const float size = plan.data.groundSize;
    // The ground and the drivable mesh (kerbs and pavements included) are road: the car
    // touching them is driving, not a collision (RoadContact). The walls are obstacles.
    GameObject& ground = Child(track, "Ground", plan.centre + glm::vec3(0.0f, -0.5f, 0.0f));
    ground.SetTag(RoadContact::kTag);
    ground.AddComponent<BoxCollider>(glm::vec3(size, 1.0f, size));
    if (plan.road) {
        GameObject& road = Child(track, "Road");
        road.SetTag(RoadContact::kTag);
        road.AddComponent<MeshCollider>(plan.road);
    }
    if (plan.walls) Child(track, "Walls").AddComponent<MeshCollider>(plan.walls);
}

void TrackBuilder::Cones(Scene& scene, const TrackPlan& plan) {
    if (plan.cones.empty()) return;
    GameObject& cones = scene.CreateObject("Cones");
    for (const TrackPose& pose : plan.cones) {
        GameObject& cone = Child(cones, "Cone", pose.position, pose.rotation);
        cone.AddComponent<MeshRenderer>(plan.coneMesh, plan.coneMaterial);
        cone.AddComponent<BoxCollider>(glm::vec3(0.42f, 0.7f, 0.42f), glm::vec3(0.0f, 0.35f, 0.0f));
        Rigidbody& body = cone.AddComponent<Rigidbody>();
        body.mass = 4.0f;
        body.centerOfMass = glm::vec3(0.0f, 0.15f, 0.0f);
    }
}

GameObject& TrackBuilder::Volume(GameObject& parent, const std::string& name, const TrackVolume& volume) {
    GameObject& object = Child(parent, name, volume.pose.position, volume.pose.rotation);
    object.AddComponent<BoxCollider>(volume.size).isTrigger = true;
    return object;
}

void TrackBuilder::RouteVolumes(Scene& scene, const TrackPlan& plan) {
    GameObject& gates = scene.CreateObject("Gates");
    for (std::size_t i = 0; i < plan.gates.size(); ++i)
        Volume(gates, "Collider (" + std::to_string(i + 1) + ")", plan.gates[i]).AddComponent<driftmap>();
    GameObject& finish = scene.CreateObject("Finish");
    finish.GetTransform().SetPositionAndRotation(plan.finish.pose.position, plan.finish.pose.rotation);
    finish.AddComponent<BoxCollider>(plan.finish.size).isTrigger = true;
    finish.AddComponent<levelcomplete>();

    GameObject& slow = scene.CreateObject("SlowMotion");
    GameObject& cams = scene.CreateObject("SlowMoCams");
    for (std::size_t i = 0; i < plan.slowMotion.size(); ++i) {
        const auto& volume = plan.slowMotion[i];
        GameObject& trigger = Volume(slow, "SlowMo " + std::to_string(i + 1), volume.volume);
        SlowMoViews& own = trigger.AddComponent<SlowMoViews>(); // before the trigger: it picks the views
        trigger.AddComponent<SlowMoTrigger>();
        for (std::size_t v = 0; v < volume.views.size(); ++v) {
            GameObject& view = Child(cams, "View " + std::to_string(i + 1) + "." + std::to_string(v + 1), volume.views[v].position);
            view.GetTransform().LookAt(volume.views[v].target);
            view.SetTag("SlowMoCam");
            own.views.emplace_back(&view);
        }
    }
}

void TrackBuilder::Zones(Scene& scene, const TrackPlan& plan, TrackObjects& objects) {
    GameObject& zones = scene.CreateObject("Zones");
    for (std::size_t i = 0; i < plan.zones.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        GameObject& zone = Volume(zones, "Zone " + number, plan.zones[i].volume);
        Detector& detector = zone.AddComponent<Detector>();
        GameObject& spawners = zones.CreateChild("Spawners " + number);
        for (std::size_t p = 0; p < plan.zones[i].spawnPoints.size(); ++p)
            detector.Spawners.emplace_back(&Child(spawners, "Spawn " + std::to_string(p + 1), plan.zones[i].spawnPoints[p]));
        GameObject& pedestrians = zones.CreateChild("PedsHolder " + number);
        pedestrians.SetTag("PedsHolder");
        detector.CurrentPedsHolder = &pedestrians;
        objects.pedestrianGroups.push_back(&pedestrians);
    }
}

GameObject& TrackBuilder::Sky(Scene& scene, const TrackPlan& plan) {
    const TrackSky& sky = plan.data.sky;
    GameObject& sunObject = scene.CreateObject("Sun");
    Engine& engine = sunObject.GetEngine();
    float elevation = glm::radians(sky.sunElevation), azimuth = glm::radians(sky.sunAzimuth);
    glm::vec3 towardSun(std::cos(elevation) * std::sin(azimuth), std::sin(elevation), std::cos(elevation) * std::cos(azimuth));
    sunObject.GetTransform().LookAt(-towardSun); // sunlight travels away from the sun
    Light& sun = sunObject.AddComponent<Light>();
    sun.type = LightType::Directional;
    sun.color = sky.sunColor;
    sun.intensity = sky.sunIntensity;
    sun.shadows = LightShadows::Soft;

    auto skyMaterial = Material::ProceduralSky();
    skyMaterial->SetColor("_SkyTint", sky.skyTint);
    skyMaterial->SetColor("_HorizonColor", sky.horizon);
    skyMaterial->SetColor("_GroundColor", sky.ground);
    skyMaterial->SetFloat("_Exposure", sky.exposure);
    RenderSettings& settings = RenderSettings::Of(engine);
    settings.sun = &sun;
    settings.skybox = skyMaterial;
    settings.ambientLight = kGreyAmbient;
    settings.ambientGroundColor = sky.ambientGround;
    settings.ambientIntensity = sky.ambientIntensity;
    settings.reflectionIntensity = 1.0f;
    settings.fog = sky.fogDensity > 0.0f;
    settings.fogMode = FogMode::ExponentialSquared;
    settings.fogColor = sky.fogColor;
    settings.fogDensity = sky.fogDensity;
    scene.CreateObject("Sky").AddComponent<skyboxchanger>().current = skyMaterial;
    return sunObject;
}

GameObject& TrackBuilder::Music(Scene& scene, const TrackPlan& plan) {
    GameObject& music = scene.CreateObject("Music");
    AudioSource& source = music.AddComponent<AudioSource>();
    source.clip = plan.data.music.clip == "menu" ? ClipBank::MenuMusic() : ClipBank::DriveMusic();
    source.loop = true;
    source.volume = plan.data.music.volume;
    source.spatialBlend = 0.0f;
    source.playOnAwake = true;
    music.AddComponent<MusicPlayers>();
    return music;
}

} // namespace vornask

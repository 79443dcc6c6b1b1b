/*
 * Assembles a complete car template on the root that CarBuilder fills with the physics parts. The
 * two bodies are hung on it first, because the lights and the garage attributes need renderers
 * found in them; the wheel models that CarBuilder made then receive their meshes. Smoke, nitro
 * trails and sounds follow, placed or tuned from the design. Meshes and most materials are shared,
 * while the paint pair is made anew for each template and is held by both the renderers and
 * CarAttributes.
 */
#include "content/cars/CarTemplateBuilder.h"

#include <algorithm>
#include <string_view>

#include "content/cars/CarLights.h"
#include "content/cars/CarLineup.h"
#include "content/cars/CarSoundDriver.h"
#include "content/cars/SkidMarker.h"
#include "drive/CarBodiesHolder.h"
#include "drive/CollisionDetectionToughness.h"
#include "drive/carcollide.h"
#include "garage/CarAttributes.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EngineSound.h"
#include "platform/audio/TyreSqueal.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleWheel.h"

namespace vornask {
namespace {

// Whether a car part casts a shadow: all do but the rims and brake discs, whose shadow
// falls wholly within the tyre's and the body's (the lamps, plates and chrome stand out of
// the body's outline and the cabin shows through the glass, so theirs shows).
bool CastsShadow(std::string_view part) {
    // Parts are matched by their exact child name, compared as text. A part under a new name casts
    // a shadow unless it is added here.
    static const std::string_view kShadowless[] = {"Rim", "Brake"};
    return std::find(std::begin(kShadowless), std::end(kShadowless), part) == std::end(kShadowless);
}

// Returns null and creates no child when the mesh is missing or has no triangles, so a design
// without chrome, say, has no "Chrome" object. Whoever looks a part up by name must expect it to
// be absent.
MeshRenderer* Part(GameObject& holder, const char* name, const std::shared_ptr<Mesh>& mesh,
                   const std::shared_ptr<Material>& material) {
    if (!mesh || mesh->TriangleCount() == 0) return nullptr;
    MeshRenderer& renderer = holder.CreateChild(name).AddComponent<MeshRenderer>(mesh, material);
    renderer.castShadows = CastsShadow(name);
    return &renderer;
}

// A wheel part drawn in far detail beyond the wheel detail distance.
GameObject& WheelPart(GameObject& holder, const char* name, const std::shared_ptr<Mesh>& mesh,
                      const std::shared_ptr<Mesh>& farMesh, const std::shared_ptr<Material>& material) {
    // The object is returned rather than the renderer, so that the caller can turn the part.
    GameObject& part = holder.CreateChild(name);
    MeshRenderer& renderer = part.AddComponent<MeshRenderer>(mesh, material);
    renderer.castShadows = CastsShadow(name);
    renderer.farMesh = farMesh;
    renderer.farDistance = CarMeshSet::wheelDetailDistance;
    return part;
}

} // namespace

GameObject& CarTemplateBuilder::Build(Engine& engine, const CarDesign& design, const CarMeshSet& meshes,
                                      const CarMaterials& shared) {
    GameObject& root = engine.CreateTemplate(design.name);
    // Must come before AddWheels, which hangs the wheel meshes on the visuals returned here.
    CarParts parts = CarBuilder::Build(root, CarLineup::Blueprint(design));

    // These same two pointers go to the body renderers and to CarAttributes below. Making separate
    // materials for the attributes would leave the garage's colour changes without effect on the
    // car.
    auto paint = CarMaterials::Paint(design.paint, design.metallic, design.glossiness);
    auto destroyed = CarMaterials::DestroyedPaint(design.paint);
    GameObject& intact = root.CreateChild("Body");
    GameObject& wrecked = root.CreateChild("DamagedBody");
    MeshRenderer* bodyRenderer = AddBody(intact, meshes.intact, shared, paint, false);
    MeshRenderer* wreckRenderer = AddBody(wrecked, meshes.damaged, shared, destroyed, true);
    wrecked.SetActive(false);

    auto& lights = root.AddComponent<CarLights>();
    // Only the intact body's lamps are wired up, since the wrecked body carries broken ones. A
    // body without such lamps leaves the reference empty.
    if (GameObject* tail = intact.FindChild("TailLamps")) lights.tailLamps = tail->GetComponent<MeshRenderer>();
    if (GameObject* reverse = intact.FindChild("ReverseLamps")) lights.reverseLamps = reverse->GetComponent<MeshRenderer>();

    auto& bodies = root.AddComponent<CarBodiesHolder>();
    bodies.NormalBody = &intact;
    bodies.DamagedBody = &wrecked;
    // Fills the holder's wheel list with the rim mounts, not with the wheel models.
    AddWheels(parts, meshes, shared, bodies.Wheels);

    // Height of the road relative to the car's origin. A wheel centre at -0.1 with a radius of
    // 0.34 puts it at -0.44.
    const float groundY = CarLineup::WheelCentreY(design) - design.shape.wheelRadius;
    AddSmoke(root, design, groundY);
    AddNitroTrails(root, design);
    AddSounds(root, design);

    auto& attributes = root.AddComponent<CarAttributes>();
    attributes.CoinsPrice = design.garage.price;
    attributes.VideosPrice = design.garage.videos;
    attributes.HealthPoints = design.garage.health;
    attributes.UnlockedByDefault = design.garage.unlockedByDefault;
    attributes.CanPurchaseWithShare = design.garage.purchaseWithShare;
    attributes.CanCustomizeColor = design.garage.customizeColor;
    // Alpha is set to 1 whatever the paint's own alpha is.
    attributes.HUDColor = Color{design.paint.r, design.paint.g, design.paint.b, 1.0f};
    attributes.BodyMaterial = paint;
    attributes.BodyDestroyedMaterial = destroyed;
    attributes.BodyRenderer = bodyRenderer;
    attributes.DestroyedBodyRenderer = wreckRenderer;
    attributes.DefaultSuspensionValue = design.garage.defaultSuspension;
    // The suspension range is the same for every car, while the default value and the camber
    // limits come from the design. A design's default is not clamped to the range here.
    attributes.MinSuspensionValue = 0.05f;
    attributes.MaxSuspensionValue = 0.3f;
    attributes.MinCamberValue = design.garage.minCamber;
    attributes.MaxCamberValue = design.garage.maxCamber;

    root.AddComponent<carcollide>();
    root.AddComponent<CollisionDetectionToughness>();
    root.AddComponent<SkidMarker>();
    return root;
}

// Both bodies use the same child names, and a wreck swaps only the glass, the lamps and the paint
// it is passed. Trim, chrome, plates and interior keep their shared materials. The result is null
// when the paint mesh is empty.
MeshRenderer* CarTemplateBuilder::AddBody(GameObject& holder, const CarMeshSet::Body& body, const CarMaterials& shared,
                                          const std::shared_ptr<Material>& paint, bool wrecked) {
    MeshRenderer* painted = Part(holder, "Paint", body.paint, paint);
    Part(holder, "Glass", body.glass, wrecked ? shared.damagedGlass : shared.glass);
    Part(holder, "Trim", body.trim, shared.trim);
    Part(holder, "Chrome", body.chrome, shared.chrome);
    Part(holder, "HeadLamps", body.headLamp, wrecked ? shared.brokenLamp : shared.headLamp);
    Part(holder, "TailLamps", body.tailLamp, wrecked ? shared.brokenLamp : shared.tailLamp);
    Part(holder, "ReverseLamps", body.reverseLamp, wrecked ? shared.brokenLamp : shared.reverseLamp);
    Part(holder, "Plates", body.plate, shared.plate);
    Part(holder, "Interior", body.interior, shared.interior);
    return painted;
}

void CarTemplateBuilder::AddWheels(const CarParts& parts, const CarMeshSet& meshes, const CarMaterials& shared,
                                   std::vector<Ref<GameObject>>& mounts) {
    for (std::size_t i = 0; i < parts.visuals.size(); ++i) {
        VehicleWheel* wheel = parts.visuals[i];
        GameObject* model = wheel ? wheel->wheelModel.Get() : nullptr;
        // A wheel without a visual or model is passed over and adds no entry to mounts, so that
        // list then holds fewer entries than there are wheels.
        if (!model) continue;
        // Left wheels (FL, RL) turn their outer face toward -X.
        const glm::quat outward = Transform::EulerToQuat(glm::vec3(0.0f, i % 2 == 0 ? 180.0f : 0.0f, 0.0f));
        WheelPart(*model, "Tyre", meshes.tyre, meshes.farTyre, shared.tyre);
        WheelPart(*model, "Brake", meshes.brake, meshes.farBrake, shared.brake).GetTransform().SetLocalRotation(outward);
        // The half turn for even indices (0 and 2, the left wheels) is put on the mount and not on
        // the rim, so a rim hung here later faces outward without a turn of its own. The brake has
        // no mount and is turned directly.
        GameObject& mount = model->CreateChild("RimMount");
        mount.GetTransform().SetLocalRotation(outward);
        WheelPart(mount, "Rim", meshes.rim, meshes.farRim, shared.rim);
        mounts.emplace_back(&mount);
    }
}

void CarTemplateBuilder::AddSmoke(GameObject& root, const CarDesign& design, float groundY) {
    GameObject& smokes = root.CreateChild("WheelSmokes");
    for (int side = -1; side <= 1; side += 2) {
        GameObject& smoke = smokes.CreateChild(side < 0 ? "SmokeRL" : "SmokeRR");
        // With the default shape the emitters sit at x = -0.78 and 0.78 and z = -1.3 - 0.2 = -1.5,
        // just behind the rear axle.
        smoke.GetTransform().SetLocalPosition(
            {0.5f * side * design.shape.track, groundY + 0.2f, -0.5f * design.shape.wheelbase - 0.2f});
        smoke.GetTransform().SetLocalEulerAngles({-25.0f, 180.0f, 0.0f}); // back and up
        ParticleSystem& puff = smoke.AddComponent<ParticleSystem>();
        // At 32 particles a second, each living 1.8 s, about 58 are alive at once, well under the
        // cap of 120.
        puff.emissionRate = 32.0f;
        puff.maxParticles = 120;
        puff.startLifetime = 1.8f;
        puff.startSpeed = 1.6f;
        puff.startSize = 0.6f;
        puff.endSize = 3.2f;
        puff.startColor = {0.9f, 0.9f, 0.92f, 0.55f};
        puff.endColor = {0.85f, 0.85f, 0.88f, 0.0f};
        // The pull is upward, so the smoke rises while it grows and fades out to zero alpha.
        puff.gravity = {0.0f, 0.7f, 0.0f};
        puff.drag = 1.4f;
        puff.spread = 35.0f;
        // Has to match the 0.2 added to groundY in the emitter's position above; change both
        // together.
        puff.groundOffset = 0.2f; // the emitter sits this far above the road
        puff.groundFade = 0.5f;
        smoke.SetActive(false);
    }
}

void CarTemplateBuilder::AddNitroTrails(GameObject& root, const CarDesign& design) {
    for (int side = -1; side <= 1; side += 2) {
        GameObject& nitro = root.CreateChild(side < 0 ? "NitroL" : "NitroR");
        nitro.SetTag("trials");
        // The sideways offset is fixed, while height and depth follow the body. The default shape
        // gives y = -0.24 + 0.07 = -0.17 and z = -2.15 - 0.12 = -2.27, just behind the tail.
        nitro.GetTransform().SetLocalPosition({side * 0.4f, design.shape.sill + 0.07f, -0.5f * design.shape.length - 0.12f});
        TrailRenderer& trail = nitro.AddComponent<TrailRenderer>();
        trail.emitting = false;
        // The trail's length grows with speed: at 30 m/s, 0.3 s leaves about 9 m.
        trail.time = 0.3f;
        trail.startWidth = 0.24f;
        trail.endWidth = 0.02f;
        trail.startColor = {0.45f, 0.75f, 1.0f, 1.0f};
        trail.endColor = {0.2f, 0.35f, 1.0f, 0.0f};
        trail.minVertexDistance = 0.15f;
    }
}

void CarTemplateBuilder::AddSounds(GameObject& root, const CarDesign& design) {
    GameObject& sounds = root.CreateChild("All Audio Sources");
    // The rev range is read from the same blueprint function that Build gives to CarBuilder, so a
    // change to the tuning reaches the engine sound too.
    CarBlueprint blueprint = CarLineup::Blueprint(design);
    auto& engine = sounds.CreateChild("EngineSound").AddComponent<EngineSound>();
    engine.idleRpm = blueprint.tuning.idleRpm;
    engine.maxRpm = blueprint.tuning.maxRpm;
    engine.volume = 0.7f;
    auto& squeal = sounds.CreateChild("TyreSqueal").AddComponent<TyreSqueal>();
    squeal.volume = 0.6f;
    auto& impacts = sounds.CreateChild("Impacts").AddComponent<AudioSource>();
    // This source stays quiet until CarSoundDriver plays a knock through it.
    impacts.playOnAwake = false;
    impacts.spatialBlend = 1.0f;
    // The driver goes on the root and not beside the sounds, because its Start looks for the
    // VehicleController on its own object.
    auto& driver = root.AddComponent<CarSoundDriver>();
    driver.engine = &engine;
    driver.tyres = &squeal;
    driver.impacts = &impacts;
}

} // namespace vornask

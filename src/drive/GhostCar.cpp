/*
 * Build copies the template's visible parts under a new root, hands the component its lap and
 * places the root at the lap's first moment. From then on Update looks up the pose for the
 * recorder's elapsed time each frame. Nothing is added up from frame to frame, so the ghost cannot
 * drift away from the lap clock.
 */
#include "drive/GhostCar.h"

#include <glm/geometric.hpp>

#include "drive/RunRecorder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace vornask {
namespace {

// Tells CopyLook which branches to leave out. Inactive children are skipped with all they hold,
// but the object's own active flag is left to the caller to check.
bool HasRenderer(const GameObject& object) {
    if (object.GetComponent<MeshRenderer>()) return true;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (object.Child(i).ActiveSelf() && HasRenderer(object.Child(i))) return true;
    return false;
}

// The see-through twin of a material: the paint's colour for the body, each part's own
// colour elsewhere, all at `opacity`.
std::shared_ptr<Material> SeeThrough(const Material& from, const Color& paint, float opacity) {
    // A copy, because the template shares its material and must keep its own colour and name.
    auto material = std::make_shared<Material>(from);
    glm::vec4 color = from.name == "BodyMaterial" ? glm::vec4(paint.r, paint.g, paint.b, 1.0f) : from.Color();
    color.a = opacity;
    material->SetColor(color);
    material->name = "Ghost" + from.name;
    return material;
}

// Copies the active parts of `from` that draw something: their places and renderers only.
void CopyLook(const GameObject& from, GameObject& to, const Color& paint, float opacity) {
    // An object without a mesh or material gets no renderer, yet its children are still visited
    // below.
    if (const MeshRenderer* renderer = from.GetComponent<MeshRenderer>(); renderer && renderer->mesh && renderer->sharedMaterial) {
        MeshRenderer& copy = to.AddComponent<MeshRenderer>(renderer->mesh, SeeThrough(*renderer->sharedMaterial, paint, opacity));
        copy.castShadows = false;
        copy.farMesh = renderer->farMesh;
        copy.farDistance = renderer->farDistance;
    }
    for (std::size_t i = 0; i < from.ChildCount(); ++i) {
        const GameObject& child = from.Child(i);
        if (!child.ActiveSelf() || !HasRenderer(child)) continue;
        // A child that draws nothing itself still gets a twin if something below it does, since
        // the places of the deeper parts are relative to it.
        GameObject& twin = to.CreateChild(child.Name());
        const Transform& place = child.GetTransform();
        twin.GetTransform().SetLocalPosition(place.LocalPosition());
        twin.GetTransform().SetLocalRotation(place.LocalRotation());
        twin.GetTransform().SetLocalScale(place.LocalScale());
        CopyLook(child, twin, paint, opacity);
    }
}

} // namespace

GhostCar& GhostCar::Build(Scene& scene, const GameObject& carTemplate, std::shared_ptr<const GhostLap> lap) {
    GameObject& root = scene.CreateObject("GhostCar");
    // `lap` is read here, so it must not be null, and this has to come before the move below
    // empties it.
    CopyLook(carTemplate, root, lap->paint, kOpacity);
    GhostCar& ghost = root.AddComponent<GhostCar>();
    ghost.lap = std::move(lap);
    const GhostPose start = ghost.lap->At(0.0f);
    root.GetTransform().SetPosition(start.position);
    root.GetTransform().SetRotation(start.rotation);
    return ghost;
}

void GhostCar::Update() {
    const RunRecorder* recorder = RunRecorder::instance->Get();
    if (!lap || !recorder) return;
    lapTime = recorder->elapsed;
    const GhostPose pose = lap->At(lapTime);
    Transform& place = GetGameObject().GetTransform();
    // Latches: measured from the lap's start and not from the last frame, it stays true when the
    // ghost comes back near its start.
    moved = moved || glm::distance(pose.position, lap->At(0.0f).position) > 1.0f;
    place.SetPosition(pose.position);
    place.SetRotation(pose.rotation);
}

} // namespace vornask

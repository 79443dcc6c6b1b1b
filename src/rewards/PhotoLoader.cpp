/*
 * Carries a picture from a file pick to a temporary object in the scene. The work runs through two
 * callbacks: PickImageDelayed leads to Picked with a path, and Picked leads to Loaded with a
 * texture or an error. Loaded passes a texture on to ShowOnQuad, which builds the quad and
 * schedules its removal. An empty path, a missing service, a failed load or a missing main camera
 * ends the chain early.
 */
#include "rewards/PhotoLoader.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/services/GalleryPicker.h"

namespace vornask {
namespace {

// A path as the log shows it: control characters as \xNN.
std::string Printable(const std::string& path) {
    std::string out;
    for (char c : path) {
        // Unsigned, so that the bytes of non-ASCII UTF-8 letters (0x80 and up) do not turn
        // negative where char is signed and get escaped by the test below.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            // Room enough: a newline becomes \x0A, four characters and the terminating null.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

// A unit square in the XY plane, seen from -Z (where a camera with the same rotation
// stands), the picture's top row at its top.
std::shared_ptr<Mesh> QuadMesh() {
    // Built on the first call and shared by each later quad; size and place come from the object's
    // transform, so the mesh itself must stay unchanged.
    static const std::shared_ptr<Mesh> mesh = [] {
        MeshData data;
        const glm::vec3 normal{0.0f, 0.0f, -1.0f};
        data.vertices = {{{-0.5f, -0.5f, 0.0f}, normal, {0.0f, 1.0f}},
                         {{0.5f, -0.5f, 0.0f}, normal, {1.0f, 1.0f}},
                         {{0.5f, 0.5f, 0.0f}, normal, {1.0f, 0.0f}},
                         {{-0.5f, 0.5f, 0.0f}, normal, {0.0f, 0.0f}}};
        // Both triangles share the diagonal from vertex 0 to vertex 2 and wind the same way, their
        // cross products pointing to -Z like the normals. Reordering one of them would turn it to
        // face the other way.
        data.indices = {0, 2, 1, 0, 3, 2};
        return Mesh::Make(std::move(data), "Quad");
    }();
    return mesh;
}

} // namespace

void PhotoLoader::PickImageDelayed() {
    GalleryPicker* gallery = GetEngine().GetServices().Get<GalleryPicker>();
    if (!gallery) {
        Log::Warning("Photo: no gallery picker in this run");
        return;
    }
    const GalleryPicker::Permission permission = gallery->RequestPermission();
    Log::Debug("Picked");
    GalleryRequest request{kTitle, "اختر صورة PNG", kMimeType};
    // The callback holds a Ref and tests it before use, because the answer may come after this
    // component is gone.
    gallery->Pick(request, [self = Ref<PhotoLoader>(this)](const std::string& path) {
        if (self) self->Picked(path);
    });
    Log::Debug("Permission result: ", GalleryPicker::PermissionName(permission));
}

void PhotoLoader::Picked(const std::string& path) {
    Log::Debug("Image path: ", Printable(path));
    if (path.empty()) return; // the player cancelled
    GalleryPicker* gallery = GetEngine().GetServices().Get<GalleryPicker>();
    if (!gallery) return;
    // The path is captured by value: the parameter is a reference that need not outlive this call,
    // and Loaded wants the path for its warning.
    gallery->LoadImage(path, kMaxSize,
                       [self = Ref<PhotoLoader>(this), path](std::shared_ptr<Texture> texture, const std::string& error) {
                           if (!texture) Log::Debug("Photo: ", error);
                           if (self) self->Loaded(path, std::move(texture));
                       });
}

void PhotoLoader::Loaded(const std::string& path, std::shared_ptr<Texture> texture) {
    if (!texture) {
        Log::Warning("Couldn't load texture from ", Printable(path));
        return;
    }
    ShowOnQuad(std::move(texture));
}

void PhotoLoader::ShowOnQuad(std::shared_ptr<Texture> texture) {
    Camera* camera = Camera::Main(GetEngine());
    if (!camera) {
        Log::Warning("Photo: no main camera to show the picture in front of");
        return;
    }
    Scene* scene = GetGameObject().GetScene();
    GameObject& quad = scene ? scene->CreateObject(kQuadName) : GetEngine().CreateObject(kQuadName);
    Transform& view = camera->GetTransform();
    Transform& place = quad.GetTransform();
    // Taking the camera's rotation turns the mesh's -Z side, where its normals point, back towards
    // the camera.
    place.SetPositionAndRotation(view.Position() + view.Forward() * kDistance, view.Rotation());
    // A 512 by 256 picture gives a height of 0.5. The casts matter, as integer division would give
    // 0, and the size must be read before the texture is moved into the material below.
    place.SetLocalScale({1.0f, static_cast<float>(texture->Height()) / static_cast<float>(texture->Width()), 1.0f});
    auto material = Material::Make("Standard");
    material->SetTexture("_MainTex", std::move(texture));
    MeshRenderer& renderer = quad.AddComponent<MeshRenderer>(QuadMesh(), material);
    renderer.castShadows = false;
    // The quad and, with it, the only hold on its texture go together.
    Invoke("DestroyPhoto", kShowSeconds, [ref = Ref<GameObject>(quad), this] {
        if (ref) GetEngine().Destroy(*ref);
    });
}

} // namespace vornask

/*
 * Keeps a renderer in the render world's mesh list while it is enabled and gives it a private
 * material on demand. The WriteCustomField overloads write a material or mesh to a field sink as a
 * name, or as null when there is none.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderWorld.h"

namespace vornask {

void WriteCustomField(FieldSink& sink, const char* name, const std::shared_ptr<Material>& material) {
    if (!material) sink.Null(name);
    else sink.String(name, material->name.empty() ? material->Shader() : material->name);
}

void WriteCustomField(FieldSink& sink, const char* name, const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) sink.Null(name);
    else sink.String(name, mesh->Name());
}

// A copy shares the material, own or not, until it asks for one of its own.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), mesh(other.mesh), sharedMaterial(other.sharedMaterial), castShadows(other.castShadows),
      receiveShadows(other.receiveShadows), drawDistance(other.drawDistance), farMesh(other.farMesh),
      farDistance(other.farDistance) {}

Material& MeshRenderer::GetMaterial() {
    // The copy constructor leaves mOwnsMaterial false, so a copied renderer clones here even a
    // material that its source owns.
    if (!mOwnsMaterial || !sharedMaterial) {
        sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : Material::Make();
        mOwnsMaterial = true;
    }
    return *sharedMaterial;
}

void MeshRenderer::OnEnable() { mEntry.Join(RenderWorld::Of(GetEngine()).meshes, this); }
void MeshRenderer::OnDisable() { mEntry.Leave(); }

} // namespace vornask

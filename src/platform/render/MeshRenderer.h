#pragma once
// MeshRenderer: draws a Mesh with a Material. The material is shared: every renderer
// (and every Instantiate copy) pointing at it shows its changes. GetMaterial() gives this
// renderer a material of its own first (a copy of the shared one), as a paint job on one
// car does. A draw distance leaves it out of views whose eye is farther than that from
// the nearest point of its bounds: for thin details (paint lines, kerbs, posts) that are
// under a pixel wide by then and cost triangles for nothing. A far mesh, when set, is
// drawn instead of the mesh in views whose eye is farther than farDistance from the
// nearest point of the mesh's bounds (and in the shadow pass seen from that eye): a
// coarser copy of a round part (a wheel) whose extra segments no eye can tell apart
// from there. It should keep the mesh's size, so the bounds are the mesh's.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderList.h"

namespace vornask {

void WriteCustomField(FieldSink& sink, const char* name, const std::shared_ptr<Material>& material);
void WriteCustomField(FieldSink& sink, const char* name, const std::shared_ptr<Mesh>& mesh);

class MeshRenderer : public Component {
    VORNASK_COMPONENT(MeshRenderer, mesh, sharedMaterial, castShadows, receiveShadows, drawDistance, farMesh,
                      farDistance)
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> meshIn, std::shared_ptr<Material> material)
        : mesh(std::move(meshIn)), sharedMaterial(std::move(material)) {}
    MeshRenderer(const MeshRenderer& other);

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> sharedMaterial;
    bool castShadows = true;
    bool receiveShadows = true;
    float drawDistance = 0.0f; // metres from the eye to the nearest point of the bounds; 0: any distance
    std::shared_ptr<Mesh> farMesh; // drawn instead of mesh beyond farDistance; null: mesh at every distance
    float farDistance = 0.0f;      // metres from the eye to the nearest point of the bounds; 0: never the far mesh

    // The mesh a view whose eye is `nearest` metres from the bounds' nearest point draws.
    const std::shared_ptr<Mesh>& MeshAt(float nearest) const {
        return farMesh && farDistance > 0.0f && nearest > farDistance ? farMesh : mesh;
    }

    // This renderer's own material (copied from the shared one on first call).
    Material& GetMaterial();

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderListEntry<MeshRenderer> mEntry;
    bool mOwnsMaterial = false;
};

} // namespace vornask

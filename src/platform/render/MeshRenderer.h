#pragma once
// MeshRenderer: draws a Mesh with a Material. The material is shared: every renderer
// (and every Instantiate copy) pointing at it shows its changes. GetMaterial() gives this
// renderer a material of its own first (a copy of the shared one), as a paint job on one
// car does. A draw distance leaves it out of views whose eye is farther than that from
// the nearest point of its bounds: for thin details (paint lines, kerbs, posts) that are
// under a pixel wide by then and cost triangles for nothing.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderList.h"

namespace vornask {

void WriteCustomField(FieldSink& sink, const char* name, const std::shared_ptr<Material>& material);
void WriteCustomField(FieldSink& sink, const char* name, const std::shared_ptr<Mesh>& mesh);

class MeshRenderer : public Component {
    VORNASK_COMPONENT(MeshRenderer, mesh, sharedMaterial, castShadows, receiveShadows, drawDistance)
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

    // This renderer's own material (copied from the shared one on first call).
    Material& GetMaterial();

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderListEntry<MeshRenderer> mEntry;
    bool mOwnsMaterial = false;
};

} // namespace vornask

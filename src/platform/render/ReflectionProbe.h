#pragma once
// ReflectionProbe: where the environment that glossy car paint, chrome and glass reflect
// is captured. The renderer draws the meshes under the probe's parent object (a room, not
// the cars in it) and, with `skybox`, the sky behind them, once into a small cube map
// seen from the probe's position, and keeps it until Refresh() or until a probe of
// another scene takes over. With no probe enabled the cube map is the sky alone, made
// again only when the sky or the sun changes. Only materials that ask for it
// (Material::kEnvironmentMap) sample the cube map; others reflect the sky's gradient.
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/render/RenderList.h"

namespace vornask {

class ReflectionProbe : public Component {
    VORNASK_COMPONENT(ReflectionProbe, resolution, skybox, background)
public:
    int resolution = 64;    // pixels along a cube face (16..256)
    bool skybox = false;    // the sky where no mesh is, else `background`
    glm::vec4 background{0.05f, 0.05f, 0.06f, 1.0f}; // sRGB

    // Captures the surroundings again at the next frame (after they changed).
    void Refresh();
    // Changes with every Refresh of any probe: no two captures share one.
    unsigned Version() const { return mVersion; }

    void OnEnable() override;
    void OnDisable() override;

private:
    unsigned mVersion = 0;
    RenderListEntry<ReflectionProbe> mEntry;
};

} // namespace vornask

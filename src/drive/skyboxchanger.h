#pragma once
// skyboxchanger: gives the scene its sky material when it starts.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace vornask {

class skyboxchanger : public Component {
    VORNASK_COMPONENT(skyboxchanger, current)
public:
    std::shared_ptr<Material> current; // the sky material

    void Start() override;
};

} // namespace vornask

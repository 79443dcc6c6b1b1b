#pragma once
// PedestrianMeshes: the parts of a pedestrian of each height (PedestrianDesign::Heights(),
// in its order), each in its bone's frame so that the part's renderer sits on the bone
// itself: a limb hangs from its joint down -Y. Left and right share their meshes. Built
// once per process, thread-safe (a drive's Prepare step makes them on its worker thread).
#include <memory>
#include <vector>

#include "content/people/PedestrianDesign.h"
#include "platform/render/Mesh.h"

namespace vornask {

struct PedestrianParts {
    PedestrianBody body;
    std::shared_ptr<Mesh> pelvis, chest, head, hair, upperArm, lowerArm, upperLeg, lowerLeg, shoe;

    std::size_t TriangleCount() const;
};

class PedestrianMeshes {
public:
    using List = std::vector<PedestrianParts>;
    static std::shared_ptr<const List> Get();
    static PedestrianParts Build(float height);
};

} // namespace vornask

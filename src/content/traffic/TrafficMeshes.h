#pragma once
// TrafficMeshes: the meshes of every traffic model (TrafficDesign::Table(), in its order):
// the body by material, drawn coarser than a line-up car's, and all its wheels as one
// static mesh (traffic wheels do not turn), with the boxes it collides as. Built once per
// process and shared, thread-safe, so a drive's Prepare step calls it on its worker thread.
// Far away a car is a few pixels: the shells have far copies (MeshSimplifier), drawn
// beyond kFarDistance, and the wheels a far copy with fewer segments beyond kFarWheelDistance.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "content/traffic/TrafficDesign.h"
#include "platform/render/Mesh.h"

namespace vornask {

struct TrafficModelMeshes {
    static constexpr float kFarDistance = 30.0f;       // metres from the eye to the bounds: the far shells
    static constexpr float kFarWheelDistance = 100.0f; // metres: the far wheels (a wheel is then 4-5 pixels across)
    std::shared_ptr<Mesh> paint, glass, trim, chrome, headLamp, tailLamp, plate, wheels, hubs;
    // The far copies (null where simplifying saved too little to keep one).
    std::shared_ptr<Mesh> paintFar, glassFar, trimFar, wheelsFar;
    // The collision boxes in the body's frame (metres): the lower body and the cabin.
    glm::vec3 bodySize{1.0f}, bodyCentre{0.0f};
    glm::vec3 cabinSize{1.0f}, cabinCentre{0.0f};

    std::size_t TriangleCount() const;
};

class TrafficMeshes {
public:
    using List = std::vector<TrafficModelMeshes>;
    static std::shared_ptr<const List> Get();
    static TrafficModelMeshes Build(const TrafficDesign& design);
};

} // namespace vornask

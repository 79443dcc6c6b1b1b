#pragma once
// GarageRims: the six rim designs the garage offers (RimsHolder's list, in order): their
// meshes, made on the Prepare step's worker thread, and their templates, each with its
// finish and a FittedRim. A rim is built with its axle along X and its face toward +X,
// as the cars' rim mounts expect.
#include <memory>
#include <vector>

#include "content/garage/GarageTexts.h"
#include "platform/core/Ref.h"
#include "platform/render/Mesh.h"

namespace vornask {

class Engine;
class GameObject;

class GarageRims {
public:
    static constexpr int kCount = 6;

    static std::vector<std::shared_ptr<Mesh>> PrepareMeshes();
    // The name the rims panel shows for a design (English and Arabic); empty words for an
    // index out of the list.
    static Words NameOf(int index);
    static std::vector<Ref<GameObject>> Templates(Engine& engine, const std::vector<std::shared_ptr<Mesh>>& meshes);
};

} // namespace vornask

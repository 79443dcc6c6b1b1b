#pragma once
// GaragePrepared: what the garage scene's Prepare step (worker thread) hands its Build
// step: the cars' meshes, the showroom's meshes batched by material, and the rim meshes.
#include <memory>
#include <vector>

#include "content/cars/CarLineup.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace vornask {

struct GarageRoomMeshes {
    std::shared_ptr<Mesh> floor, walls, ceiling, trim, lightPanels, standBase, standTop, standRing;
    std::shared_ptr<Mesh> tvCabinet, tvFrame, tvScreen, tyreStacks, toolChests, chestHandles, banner;
};

struct GaragePrepared {
    std::shared_ptr<const CarLineup::MeshList> cars;
    GarageRoomMeshes room;
    std::vector<std::shared_ptr<Mesh>> rims; // one per rim design, in the RimsHolder's order
    std::vector<std::shared_ptr<Texture>> trackMaps; // one per TV channel, null where a track file fails
};

} // namespace vornask

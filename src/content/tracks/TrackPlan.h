#pragma once
// TrackPlan: everything a track scene needs, worked out off the main thread from its
// TrackData: the static look as one mesh per material and ground cell, the collision
// meshes (what the wheels stand on; everything solid), the cones, and the poses of the
// spawn marker, the gates, the finish, the slow-motion volumes with their viewpoints,
// the zones with their spawn points (on traffic lanes when the track has traffic), the
// traffic lanes, the pedestrians' places and the bot's route. TrackBuilder turns it into
// scene objects.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "content/tracks/TrackData.h"
#include "content/tracks/TrackLine.h"
#include "content/tracks/TrafficLanes.h"
#include "platform/physics/TriangleMesh.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/StaticBatch.h"

namespace vornask {

struct TrackVolume {
    TrackPose pose;
    glm::vec3 size{1.0f}; // metres, full edges (x across the road, z along it)
};

struct TrackViewpoint {
    glm::vec3 position{0.0f};
    glm::vec3 target{0.0f}; // what it looks at
};

// Where a pedestrian stands or strolls, and the zone whose group it belongs to.
struct PedestrianSpot {
    glm::vec3 position{0.0f}; // metres: its feet, on the pavement
    float yaw = 0.0f;         // degrees about Y, 0 facing +Z
    glm::vec3 strollTo{0.0f}; // the other end of its stroll; its own position when it stands
    std::size_t group = 0;    // index of its zone (TrackData::zones)
};

struct TrackPlan {
    TrackData data;
    TrackLine line;
    glm::vec3 centre{0.0f}; // the middle of the ground

    std::vector<BatchedMesh> scenery;         // the static look, cut into ground cells
    std::shared_ptr<const TriangleMesh> road;  // drivable surfaces (road, run-off, pavements)
    std::shared_ptr<const TriangleMesh> walls; // barriers, buildings, posts, trunks

    std::vector<TrackPose> cones;
    std::shared_ptr<Mesh> coneMesh;
    std::shared_ptr<Material> coneMaterial;

    TrackPose spawn;
    std::vector<TrackVolume> gates; // gate n is gates[n - 1]
    TrackVolume finish;
    struct SlowMotion {
        TrackVolume volume;
        std::vector<TrackViewpoint> views;
    };
    std::vector<SlowMotion> slowMotion;
    struct Zone {
        TrackVolume volume;
        std::vector<glm::vec3> spawnPoints;
    };
    std::vector<Zone> zones;
    std::vector<TrafficLane> lanes; // where traffic drives (none without traffic)
    std::vector<PedestrianSpot> pedestrians;
    std::vector<glm::vec3> botRoute;
};

} // namespace vornask

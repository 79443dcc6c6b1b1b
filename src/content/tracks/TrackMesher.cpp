#include "content/tracks/TrackMesher.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "content/cars/MeshTools.h"
#include "content/tracks/TrackLoader.h"
#include "content/tracks/StreetPeople.h"
#include "content/tracks/TrackScenery.h"
#include "platform/render/MeshBuilder.h"

namespace vornask {
namespace {

constexpr float kLineWidth = 0.24f;   // metres, painted lines
constexpr float kKerbWidth = 1.0f;    // metres
constexpr float kKerbLength = 2.5f;   // metres of one colour
constexpr float kKerbStep = 1.25f;    // metres a kerb segment: under 1 cm off the curve at 20 m radius
constexpr float kRunOffY = 0.012f;    // metres: run-off sits just under the road
constexpr float kWallHeight = 1.0f;   // metres of solid barrier
constexpr float kGroundTile = 80.0f;  // metres, the largest ground tile
constexpr float kGroundTileMin = 2.0f; // metres, the smallest, along the road's edges
constexpr float kGroundUnderRoad = 0.25f; // metres inside the road's edge the ground may stop
constexpr float kSpawnReach = 40.0f;         // metres a zone's spawn point may lie from a traffic lane
constexpr float kSpawnFromLaneStart = 6.0f;  // metres a spawn point keeps from its lane's start
constexpr float kSpawnFromLaneEnd = 30.0f;   // and from its end

std::shared_ptr<const TriangleMesh> Collision(const MeshData& mesh) {
    if (mesh.indices.empty()) return nullptr;
    std::vector<glm::vec3> points;
    points.reserve(mesh.vertices.size());
    for (const Vertex& v : mesh.vertices) points.push_back(v.position);
    return std::make_shared<const TriangleMesh>(std::move(points), mesh.indices);
}

std::vector<glm::vec2> Flat(float half) { return {{-half, 0.0f}, {half, 0.0f}}; }

// A closed cross-section of a solid, walked with its outside on the left.
std::vector<glm::vec2> Block(float halfWidth, float bottom, float top) {
    return {{-halfWidth, bottom}, {-halfWidth, top}, {halfWidth, top}, {halfWidth, bottom}};
}

} // namespace

TrackPlan TrackMesher::Plan(const TrackData& data, const std::string& source) {
    TrackPlan plan;
    plan.data = data;
    plan.line = TrackLine(data, source);
    TrackWorkshop shop{plan.data, plan.line, TrackMaterials::Make(data.groundColor, data.roadColor), {}, {}, {}, {}, {}};
    shop.groundCentre = shop.GroundCentre();
    TrackMesher mesher(shop);
    mesher.Ground(plan);
    mesher.Road();
    mesher.Markings();
    mesher.Kerbs();
    mesher.RunOffs();
    mesher.Barriers();
    mesher.Cones(plan);
    mesher.ServiceRoads();
    TrackScenery(shop).Dress();
    mesher.Route(plan);
    mesher.Lanes(plan, source);
    StreetPeople(shop).Place(plan);
    plan.scenery = shop.TakeMeshes(data.scene.empty() ? "Track" : data.scene);
    plan.road = Collision(shop.drivable);
    plan.walls = Collision(shop.walls);
    return plan;
}

std::vector<glm::vec3> TrackMesher::Loop(float offset, float height) const {
    std::vector<glm::vec3> points;
    const DrivePath& path = mShop.line.Path();
    for (std::size_t i = 0; i < path.Points().size(); ++i) {
        glm::vec3 p = path.Points()[i];
        glm::vec3 before = path.Points()[(i + path.Points().size() - 1) % path.Points().size()];
        glm::vec3 after = path.Points()[(i + 1) % path.Points().size()];
        glm::vec3 t = glm::normalize(after - before);
        points.push_back(p + glm::vec3(t.z, 0.0f, -t.x) * offset + glm::vec3(0.0f, height, 0.0f));
    }
    return points;
}

std::pair<float, float> TrackMesher::Ends(float from, float to) const {
    float length = mShop.line.Length(), a = from * length, b = to * length;
    if (b < a) b += length;
    return {a, b};
}

// The ground in square tiles, leaving out what lies wholly under the road: the road
// hides it, and every pixel of it would be shaded twice. Tiles the road's edge crosses
// are quartered down to kGroundTileMin; a tile's distance from the centre line decides,
// and that distance changes by at most the tile's half diagonal across it.
void TrackMesher::Ground(TrackPlan& plan) {
    plan.centre = mShop.groundCentre;
    const float size = mShop.data.groundSize;
    const int tiles = std::max(1, static_cast<int>(std::ceil(size / kGroundTile)));
    const float tile = size / static_cast<float>(tiles);
    const glm::vec3 corner = plan.centre - glm::vec3(0.5f * size, 0.0f, 0.5f * size);
    for (const TrackJunction& j : mShop.data.junctions) mJunctions.push_back(mShop.line.Point(mShop.line.Distance(j.lap), 0.0f, 0.0f));
    for (int x = 0; x < tiles; ++x)
        for (int z = 0; z < tiles; ++z)
            GroundTile(corner + glm::vec3((static_cast<float>(x) + 0.5f) * tile, 0.0f, (static_cast<float>(z) + 0.5f) * tile),
                       0.5f * tile);
}

void TrackMesher::GroundTile(const glm::vec3& centre, float half) {
    const float reach = half * std::sqrt(2.0f);
    const float covered = Covered(centre, reach), hidden = covered - kGroundUnderRoad;
    const float distance = mShop.line.DistanceFrom(centre, covered + reach + 1.0f);
    if (distance + reach < hidden) return;
    if (distance - reach > hidden || half <= 0.5f * kGroundTileMin) {
        mShop.Add(MeshBuilder::Plane(2.0f * half, 2.0f * half, 1, 2.0f * half / 8.0f), MeshTools::Pose(centre), mShop.materials.ground);
        return;
    }
    for (float dx : {-0.5f, 0.5f})
        for (float dz : {-0.5f, 0.5f}) GroundTile(centre + glm::vec3(dx * half, 0.0f, dz * half), 0.5f * half);
}

// How far from the centre line the ground is covered everywhere within `reach` of
// `point`: the road, and a city's pavements too away from the gaps of its junctions
// (anywhere a junction's mouth is nearer than its half width, the pavement and a margin).
float TrackMesher::Covered(const glm::vec3& point, float reach) const {
    const float walk = mShop.data.style == "city" ? mShop.data.sidewalk : 0.0f;
    if (walk <= 0.0f) return mShop.HalfWidth();
    for (std::size_t i = 0; i < mJunctions.size(); ++i) {
        const glm::vec3& mouth = mJunctions[i];
        if (glm::distance(glm::vec2(point.x, point.z), glm::vec2(mouth.x, mouth.z)) <
            0.5f * mShop.data.junctions[i].width + mShop.HalfWidth() + walk + reach + 3.0f)
            return mShop.HalfWidth();
    }
    return mShop.HalfWidth() + walk;
}

void TrackMesher::Road() {
    MeshData road = MeshBuilder::Extrude(Flat(mShop.HalfWidth()), Loop(0.0f, TrackWorkshop::kRoadY), true, false, 0.1f);
    mShop.Add(road, glm::mat4(1.0f), mShop.materials.asphalt);
    mShop.drivable.Append(road);
}

void TrackMesher::Markings() {
    const float lineY = TrackWorkshop::kRoadY + 0.006f, edge = mShop.HalfWidth() - 0.5f;
    for (float side : {-1.0f, 1.0f})
        mShop.Add(MeshBuilder::Extrude(Flat(0.5f * kLineWidth), Loop(side * edge, lineY), true), glm::mat4(1.0f),
                  mShop.materials.linePaint);
    if (mShop.data.centreLine)
        for (float d = 0.0f; d + 4.5f < mShop.line.Length(); d += 10.0f)
            mShop.Add(MeshBuilder::Extrude(Flat(0.5f * kLineWidth), mShop.line.Stretch(d, d + 4.5f, 0.0f, lineY, 1.5f)),
                      glm::mat4(1.0f), mShop.materials.linePaint);
    StartLine(mShop.line.Distance(mShop.data.finish));
}

// A band of chequers across the road: the finish line.
void TrackMesher::StartLine(float distance) {
    const float square = 1.0f;
    const int count = static_cast<int>(mShop.data.roadWidth / square);
    const float first = -0.5f * square * static_cast<float>(count - 1);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < count; ++i) {
            TrackPose pose = mShop.line.Pose(distance + (row - 0.5f) * square, first + square * i, TrackWorkshop::kRoadY + 0.007f);
            const auto& material = (i + row) % 2 ? mShop.materials.chequer : mShop.materials.linePaint;
            mShop.Box({square, 0.01f, square}, pose.position, pose.rotation, material);
        }
}

void TrackMesher::Kerbs() {
    if (!mShop.data.kerbs) return;
    const DrivePath& path = mShop.line.Path();
    const float length = path.Length(), bend = 1.0f / mShop.data.kerbRadius;
    const std::vector<glm::vec2> profile = {{-0.5f, 0.0f}, {-0.4f, 0.07f}, {0.4f, 0.07f}, {0.5f, 0.0f}};
    std::vector<std::pair<float, float>> corners;
    for (float d = 0.0f; d < length; d += 1.0f) {
        bool turning = std::abs(path.CurvatureAt(d)) > bend;
        if (!turning) continue;
        if (!corners.empty() && d - corners.back().second <= 1.5f) corners.back().second = d;
        else corners.push_back({d, d});
    }
    const float offset = mShop.HalfWidth() + 0.5f * kKerbWidth - 0.1f;
    for (auto [from, to] : corners) {
        from -= 4.0f;
        to += 4.0f;
        int piece = 0;
        for (float d = from; d < to; d += kKerbLength, ++piece) {
            const auto& material = piece % 2 ? mShop.materials.kerbWhite : mShop.materials.kerbRed;
            for (float side : {-1.0f, 1.0f})
                mShop.Add(MeshBuilder::Extrude(profile, mShop.line.Stretch(path.Wrap(d), path.Wrap(d + kKerbLength), side * offset,
                                                                          TrackWorkshop::kRoadY - 0.015f, kKerbStep)),
                          glm::mat4(1.0f), material);
        }
    }
}

void TrackMesher::RunOffs() {
    for (const TrackSpan& span : mShop.data.runoffs) {
        auto [a, b] = Ends(span.from, span.to);
        float offset = span.side * (mShop.HalfWidth() + 0.5f * span.width - 0.05f);
        MeshData area = MeshBuilder::Extrude(Flat(0.5f * span.width), mShop.line.Stretch(a, b, offset, kRunOffY, 2.0f));
        mShop.Add(area, glm::mat4(1.0f), mShop.materials.runoff);
        mShop.drivable.Append(area);
    }
}

void TrackMesher::Barriers() {
    for (const TrackSpan& span : mShop.data.barriers) Barrier(span);
}

void TrackMesher::Barrier(const TrackSpan& span) {
    auto [a, b] = Ends(span.from, span.to);
    const TrackMaterials& m = mShop.materials;
    const float thickness = span.kind == "tyres" ? 0.7f : span.kind == "concrete" ? 0.6f : 0.25f;
    const float offset = span.side * (mShop.HalfWidth() + span.gap + 0.5f * thickness);
    std::vector<glm::vec3> rail = mShop.line.Stretch(a, b, offset, 0.0f, 2.0f);
    mShop.walls.Append(MeshBuilder::Extrude(Block(0.5f * thickness, 0.0f, kWallHeight), rail, false, true));
    const DrivePath& path = mShop.line.Path();
    if (span.kind == "armco") {
        mShop.Add(MeshBuilder::Extrude(Block(0.05f, 0.42f, 0.74f), rail, false, true), glm::mat4(1.0f), m.steel);
        for (float d = a; d <= b; d += 2.0f) {
            TrackPose pose = mShop.line.Pose(path.Wrap(d), offset, 0.375f);
            mShop.Box({0.1f, 0.75f, 0.1f}, pose.position, pose.rotation, m.pole);
        }
    } else if (span.kind == "concrete") {
        const std::vector<glm::vec2> jersey = {{-0.3f, 0.0f}, {-0.3f, 0.15f}, {-0.12f, 0.35f}, {-0.1f, 0.85f},
                                               {0.1f, 0.85f},  {0.12f, 0.35f}, {0.3f, 0.15f},  {0.3f, 0.0f}};
        mShop.Add(MeshBuilder::Extrude(jersey, rail, false, true), glm::mat4(1.0f), m.concrete);
    } else {
        // A stack stands on the ground: its side and top, no bottom.
        MeshData stack = MeshBuilder::Lathe({{0.33f, 0.0f}, {0.33f, 0.78f}, {0.0f, 0.78f}}, 12);
        MeshData band = MeshBuilder::Cylinder(0.335f, 0.14f, 12, false);
        for (float d = a; d <= b; d += 0.72f) {
            glm::vec3 at = mShop.line.Point(path.Wrap(d), offset, 0.39f);
            mShop.Add(stack, MeshTools::Pose(at - glm::vec3(0.0f, 0.39f, 0.0f)), m.tyreRubber);
            mShop.Add(band, MeshTools::Pose(at + glm::vec3(0.0f, 0.1f, 0.0f)), m.tyreBand);
        }
    }
}

void TrackMesher::Cones(TrackPlan& plan) {
    const DrivePath& path = mShop.line.Path();
    for (const TrackConeRow& row : mShop.data.cones) {
        auto [a, b] = Ends(row.from, row.to);
        for (float d = a; d <= b + 1e-3f; d += row.every) plan.cones.push_back(mShop.line.Pose(path.Wrap(d), row.offset, 0.0f));
    }
    plan.coneMesh = Mesh::Make(MeshBuilder::Lathe({{0.0f, 0.0f}, {0.24f, 0.0f}, {0.24f, 0.04f}, {0.16f, 0.05f}, {0.035f, 0.72f}, {0.0f, 0.72f}}, 16),
                               "Cone");
    plan.coneMaterial = Material::Standard({0.98f, 0.38f, 0.04f, 1.0f}, 0.0f, 0.45f);
    plan.coneMaterial->name = "Cone";
}

TrackVolume TrackMesher::Volume(float distance, const glm::vec3& size) const {
    TrackVolume volume;
    volume.pose = mShop.line.Pose(mShop.line.Path().Wrap(distance), 0.0f, 0.5f * size.y);
    volume.size = size;
    return volume;
}

// Roads beside the circuit for the traffic alone: asphalt with painted edges, drivable,
// and kept free of scenery.
void TrackMesher::ServiceRoads() {
    const float lineY = TrackWorkshop::kRoadY + 0.006f;
    for (const TrackServiceRoad& road : mShop.data.traffic.serviceRoads) {
        auto [a, b] = Ends(road.from, road.to);
        MeshData strip = MeshBuilder::Extrude(Flat(0.5f * road.width), mShop.line.Stretch(a, b, road.offset, TrackWorkshop::kRoadY, 2.0f),
                                              false, false, 0.1f);
        mShop.Add(strip, glm::mat4(1.0f), mShop.materials.asphalt);
        mShop.drivable.Append(strip);
        for (float side : {-1.0f, 1.0f})
            mShop.Add(MeshBuilder::Extrude(Flat(0.5f * kLineWidth), mShop.line.Stretch(a, b, road.offset + side * (0.5f * road.width - 0.4f), lineY, 2.0f)),
                      glm::mat4(1.0f), mShop.materials.linePaint);
        const DrivePath& path = mShop.line.Path();
        for (float d = a; d < b; d += 8.0f) {
            TrackPose pose = mShop.line.Pose(path.Wrap(d + 4.0f), road.offset, 0.0f);
            mShop.taken.push_back(Footprint::Of(pose.position, pose.rotation, {0.5f * road.width + 1.0f, 5.0f}));
        }
    }
}

void TrackMesher::Route(TrackPlan& plan) const {
    const TrackData& data = mShop.data;
    const TrackLine& line = mShop.line;
    const float margin = data.style == "city" ? data.sidewalk + 1.0f : 10.0f; // beside the road, metres
    const glm::vec3 gate(data.roadWidth + 2.0f * margin, 8.0f, 3.0f);
    for (float lap : data.gates) plan.gates.push_back(Volume(line.Distance(lap), gate));
    plan.finish = Volume(line.Distance(data.finish), gate);
    for (const TrackSlowMotion& slow : data.slowMotion) {
        TrackPlan::SlowMotion out;
        out.volume = Volume(line.Distance(slow.place.lap), {data.roadWidth + 8.0f, 6.0f, slow.length});
        for (const TrackView& view : slow.views) out.views.push_back({line.At(view.at), line.At(view.lookAt)});
        plan.slowMotion.push_back(std::move(out));
    }
    for (const TrackZone& zone : data.zones) {
        TrackPlan::Zone out;
        out.volume = Volume(line.Distance(zone.place.lap), {data.roadWidth + 30.0f, 10.0f, zone.length});
        for (const TrackPlace& spawn : zone.spawnPoints) out.spawnPoints.push_back(line.At(spawn) + glm::vec3(0.0f, 0.5f, 0.0f));
        plan.zones.push_back(std::move(out));
    }
    plan.spawn = line.Pose(line.Distance(data.spawn.lap), data.spawn.offset, TrackWorkshop::kRoadY + 0.6f);
    plan.botRoute = Loop(data.botOffset, 0.0f);
}

// The lanes of a track with traffic, and every zone's spawn points moved onto the lane
// nearest to them (clear of the lanes' ends, so that a car put there has road ahead of
// it): a zone brings far cars back to its spawn points, and a car must land where it can
// drive on.
void TrackMesher::Lanes(TrackPlan& plan, const std::string& source) const {
    const TrackData& data = mShop.data;
    if (data.traffic.cars <= 0) return;
    plan.lanes = TrafficLanes::Derive(data, mShop.line);
    if (plan.lanes.empty()) throw TrackError(source + ".traffic.cars: the track has traffic but no stretch of road runs along +Z");
    for (std::size_t z = 0; z < plan.zones.size(); ++z)
        for (std::size_t p = 0; p < plan.zones[z].spawnPoints.size(); ++p) {
            glm::vec3& point = plan.zones[z].spawnPoints[p];
            std::optional<LaneSpot> spot = TrafficLanes::Nearest(plan.lanes, point, kSpawnFromLaneStart, kSpawnFromLaneEnd);
            if (!spot || spot->distance > kSpawnReach)
                throw TrackError(source + ".zones[" + std::to_string(z) + "].spawnPoints[" + std::to_string(p) + "]: " +
                                 (spot ? std::to_string(static_cast<int>(spot->distance)) + " m" : std::string("too far")) +
                                 " from the nearest traffic lane; place it within " + std::to_string(static_cast<int>(kSpawnReach)) +
                                 " m of one");
            point = spot->position + glm::vec3(0.0f, TrackWorkshop::kRoadY, 0.0f);
        }
}

} // namespace vornask

// TrackScenery. Index: props (Props, Grandstand, Gantry, Tower, Billboard); trees; city
// (Junctions, Pavements, StreetLights, Buildings, Building).
#include "content/tracks/TrackScenery.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "content/cars/MeshTools.h"
#include "platform/render/MeshBuilder.h"

namespace vornask {
namespace {

constexpr float kKerbHeight = TrackWorkshop::kKerbHeight;
constexpr float kFloorHeight = 3.2f;  // metres a storey

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// Takes the lower bound in range.x and the upper in range.y, which must not be the smaller.
// Drawing advances the generator, so an added or removed call shifts every later draw from the
// same seed.
float Uniform(std::mt19937& rng, glm::vec2 range) { return std::uniform_real_distribution<float>(range.x, range.y)(rng); }

} // namespace

// The order decides who gets the space. Props, junctions and lights claim footprints in
// mShop.taken without asking, then buildings and finally trees go only where Free still allows it.
// Moving Trees earlier would let trunks block building plots.
void TrackScenery::Dress() {
    Props();
    if (mShop.data.style == "city") {
        Junctions();
        Pavements();
        StreetLights();
        Buildings();
    }
    Trees();
}

// Turns the road's heading a quarter turn so that local Z points away from the road and local -Z
// toward it, on either side. X then runs along the road, in opposite directions on the two sides.
// A side of 0 counts as the right.
glm::quat TrackScenery::FacingRoad(float distance, int side) const {
    return mShop.line.Heading(distance) * Yaw(side >= 0 ? 90.0f : -90.0f);
}

// ---------------------------------------------------------------- props

void TrackScenery::Props() {
    const TrackLine& line = mShop.line;
    for (const TrackProp& prop : mShop.data.props) {
        float d = line.Distance(prop.place.lap);
        // A gantry spans the road, so only its lap position counts; the prop's offset and yaw are
        // ignored.
        if (prop.kind == "gantry") {
            Gantry(d);
            continue;
        }
        int side = prop.place.offset >= 0.0f ? 1 : -1;
        glm::vec3 at = line.Point(d, prop.place.offset, 0.0f);
        // The prop's own yaw is applied last, in its local frame, so 0 means squarely facing the
        // road.
        glm::quat facing = FacingRoad(d, side) * Yaw(prop.yaw);
        // Any kind that is not matched here or above ends up as a billboard.
        if (prop.kind == "grandstand") Grandstand(at, facing);
        else if (prop.kind == "tower") Tower(at, facing);
        else Billboard(at, facing);
    }
}

// Local frame of a prop: X along the road, its front (-Z) toward the road.
void TrackScenery::Grandstand(const glm::vec3& at, const glm::quat& facing) {
    const TrackMaterials& m = mShop.materials;
    auto place = [&](glm::vec3 local) { return at + facing * local; };
    const float length = 26.0f;
    mShop.Box({length, 1.0f, 10.0f}, place({0.0f, 0.5f, 0.0f}), facing, m.concrete, true);
    // Each row is a full block standing on the 1 m base, so no gap shows beneath the seats. Row 0
    // is 0.5 m high with its top at 1.5 m; row 6 is 3.5 m high with its top at 4.5 m.
    for (int row = 0; row < 7; ++row)
        mShop.Box({length - 1.0f, 0.5f * (row + 1), 1.3f}, place({0.0f, 1.0f + 0.25f * (row + 1), -4.2f + 1.3f * row}), facing,
                  row % 2 ? m.standSeats : m.concrete);
    mShop.Box({length, 6.0f, 0.4f}, place({0.0f, 3.0f, 5.0f}), facing, m.concrete, true);
    mShop.Box({length + 1.0f, 0.3f, 11.0f}, place({0.0f, 7.2f, -0.2f}), facing, m.roofGrey);
    for (float x : {-0.5f * length, 0.0f, 0.5f * length})
        mShop.Box({0.4f, 7.0f, 0.4f}, place({x, 3.5f, -5.2f}), facing, m.pole, true);
    // Footprint::Of takes half extents: this claims 1 m past each end of the stand and covers the
    // roof, which reaches 5.7 m forward of the middle.
    mShop.taken.push_back(Footprint::Of(at, facing, {0.5f * length + 1.0f, 6.5f}));
}

// A bridge over the road at the finish: two pillars and a chequered beam.
void TrackScenery::Gantry(float distance) {
    const TrackMaterials& m = mShop.materials;
    const glm::quat along = mShop.line.Heading(distance);
    // Pillar centres stand 2 m outside the road's edge, which leaves 1.55 m between the asphalt
    // and the inner face of a 0.9 m pillar.
    const float half = mShop.HalfWidth() + 2.0f;
    for (float side : {-1.0f, 1.0f}) {
        glm::vec3 foot = mShop.line.Point(distance, side * half, 0.0f);
        mShop.Box({0.9f, 7.5f, 0.9f}, foot + glm::vec3(0.0f, 3.75f, 0.0f), along, m.bannerDark, true);
        // Claims a 3 m square around each foot and nothing between them, since buildings and trees
        // keep off the road by their own distance test.
        mShop.taken.push_back(Footprint::Of(foot, along, {1.5f, 1.5f}));
    }
    glm::vec3 top = mShop.line.Point(distance, 0.0f, 7.0f);
    mShop.Box({2.0f * half + 1.0f, 1.4f, 1.0f}, top, along * Yaw(90.0f), m.banner);
    for (float face : {-0.52f, 0.52f})
        mShop.Box({2.0f * half - 1.0f, 0.5f, 0.05f}, top + along * glm::vec3(0.0f, 0.0f, face), along * Yaw(90.0f), m.chequer);
}

void TrackScenery::Tower(const glm::vec3& at, const glm::quat& facing) {
    const TrackMaterials& m = mShop.materials;
    mShop.Box({6.0f, 10.0f, 6.0f}, at + glm::vec3(0.0f, 5.0f, 0.0f), facing, m.concrete, true);
    // The glass is a slightly wider box around the solid shaft, 0.15 m proud on each face and from
    // 7.3 to 9.5 m up, so its faces never coincide with the concrete.
    mShop.Box({6.3f, 2.2f, 6.3f}, at + glm::vec3(0.0f, 8.4f, 0.0f), facing, m.windowGlass);
    mShop.Box({7.2f, 0.5f, 7.2f}, at + glm::vec3(0.0f, 10.2f, 0.0f), facing, m.banner);
    mShop.taken.push_back(Footprint::Of(at, facing, {4.0f, 4.0f}));
}

void TrackScenery::Billboard(const glm::vec3& at, const glm::quat& facing) {
    const TrackMaterials& m = mShop.materials;
    auto place = [&](glm::vec3 local) { return at + facing * local; };
    // The posts sit 0.2 m behind the panel's middle, away from the road, and are the only solid
    // part of the billboard.
    for (float x : {-3.0f, 3.0f}) mShop.Box({0.3f, 4.5f, 0.3f}, place({x, 2.25f, 0.2f}), facing, m.pole, true);
    mShop.Box({8.4f, 3.2f, 0.25f}, place({0.0f, 3.6f, 0.0f}), facing, m.banner);
    // The two trims are centred on the panel's lower and upper edges: 3.6 m less and plus half of
    // 3.2 m gives 2.0 and 5.2 m.
    mShop.Box({8.6f, 0.35f, 0.35f}, place({0.0f, 2.0f, 0.0f}), facing, m.bannerDark);
    mShop.Box({8.6f, 0.35f, 0.35f}, place({0.0f, 5.2f, 0.0f}), facing, m.bannerDark);
    mShop.taken.push_back(Footprint::Of(at, facing, {4.5f, 1.0f}));
}

// ---------------------------------------------------------------- trees

void TrackScenery::Trees() {
    const TrackTrees& trees = mShop.data.trees;
    if (trees.count <= 0) return;
    std::mt19937 rng(trees.seed);
    const TrackMaterials& m = mShop.materials;
    const glm::vec3 centre = mShop.groundCentre;
    // Keeps trunks 30 m inside the ground's edge: a 600 m ground gives offsets from -270 to 270 m.
    // The ground must be larger than 60 m, or the range handed to Uniform is reversed.
    const float half = 0.5f * mShop.data.groundSize - 30.0f;
    // Open ends: the foot stands on the ground, the top is inside the leaves.
    const MeshData trunk = MeshBuilder::Cylinder(0.22f, 2.4f, 8, false);
    const MeshData pine = MeshBuilder::Lathe({{0.0f, 0.0f}, {2.0f, 0.4f}, {1.5f, 2.0f}, {0.9f, 3.4f}, {0.0f, 4.8f}}, 9, 60.0f);
    const MeshData round = MeshBuilder::Sphere(2.1f, 9, 6);
    int placed = 0;
    // The cap of 25 tries a tree ends the loop on crowded ground, leaving fewer trees than asked
    // for. With a count of 40 it gives up after 1000 tries.
    for (int attempt = 0; attempt < trees.count * 25 && placed < trees.count; ++attempt) {
        glm::vec3 at(centre.x + Uniform(rng, {-half, half}), 0.0f, centre.z + Uniform(rng, {-half, half}));
        float scale = Uniform(rng, {0.8f, 1.4f});
        // Measured from the centre line to the trunk's middle, so leaves may hang nearer.
        // Pavements claim no footprint, so in a city the clearance has to exceed the sidewalk's
        // width to keep trunks off them.
        const float clear = mShop.HalfWidth() + trees.clearance;
        if (mShop.line.DistanceFrom(at, clear + 1.0f) < clear) continue;
        // Half of 1.8 m is less than the leaves' radius of 2.0 or 2.1 m at the same scale, so
        // neighbouring crowns may overlap slightly while their trunks stay apart.
        Footprint area = Footprint::Of(at, glm::quat(1, 0, 0, 0), {1.8f * scale, 1.8f * scale});
        if (!mShop.Free(area)) continue;
        mShop.taken.push_back(area);
        mShop.Add(trunk, MeshTools::Pose(at + glm::vec3(0.0f, 1.2f * scale, 0.0f), glm::vec3(0.0f), glm::vec3(scale)), m.trunk);
        // Kind and colour follow the count of placed trees instead of the generator, so they cost
        // no draws. Every third tree, starting with the first, is round, and light and dark leaves
        // alternate.
        bool isPine = placed % 3 != 0;
        const auto& leaves = placed % 2 ? m.leavesDark : m.leavesLight;
        // The leaves start below the trunk's top, which is at 2.4 m before scaling: the pine at
        // 1.6 m, the round crown at 3.6 - 2.1 = 1.5 m. This hides the trunk's open end.
        if (isPine) mShop.Add(pine, MeshTools::Pose(at + glm::vec3(0.0f, 1.6f * scale, 0.0f), glm::vec3(0.0f), glm::vec3(scale)), leaves);
        else mShop.Add(round, MeshTools::Pose(at + glm::vec3(0.0f, 3.6f * scale, 0.0f), glm::vec3(0.0f), glm::vec3(scale)), leaves);
        // Only the trunk stops a car. Its solid box widens with the scale but is always 3 m high.
        mShop.Solid({0.5f * scale, 3.0f, 0.5f * scale}, at + glm::vec3(0.0f, 1.5f, 0.0f), glm::quat(1, 0, 0, 0));
        ++placed;
    }
}

// ---------------------------------------------------------------- city

bool TrackScenery::InJunction(float distance, int side, float margin) const {
    const DrivePath& path = mShop.line.Path();
    for (const TrackJunction& j : mShop.data.junctions) {
        if (j.side != 0 && j.side != side) continue;
        // Shortest way round the loop: adding half a lap before wrapping and taking it off
        // afterwards gives a signed difference within half a lap. On a 1000 m lap, 995 m and a
        // junction at 5 m give 990, then 1490, wrapped 490, less 500 is -10, so the gap is 10 m
        // and not 990.
        float gap = std::abs(path.Wrap(distance - mShop.line.Distance(j.lap) + 0.5f * path.Length()) - 0.5f * path.Length());
        if (gap < 0.5f * j.width + margin) return true;
    }
    return false;
}

void TrackScenery::Junctions() {
    for (const TrackJunction& j : mShop.data.junctions) {
        float d = mShop.line.Distance(j.lap);
        // A side of 0 passes both tests and builds a street on each side, matching how InJunction
        // reads it.
        if (j.side >= 0) Junction(d, 1, j);
        if (j.side <= 0) Junction(d, -1, j);
    }
}

// A side street: its road and pavements leading away from the circuit, and a zebra
// crossing at its mouth.
void TrackScenery::Junction(float d, int side, const TrackJunction& j) {
    const TrackMaterials& m = mShop.materials;
    const TrackLine& line = mShop.line;
    const float hw = mShop.HalfWidth(), walk = mShop.data.sidewalk;
    const glm::quat across = FacingRoad(d, side); // local Z runs away from the circuit
    const glm::vec3 out = line.Right(d) * static_cast<float>(side);
    const glm::vec3 mouth = line.Point(d, side * hw, 0.0f);
    // The arguments are metres away from the circuit, metres along it and height, in that order,
    // measured from the road's edge.
    auto place = [&](float along, float x, float y) { return mouth + out * along + line.Tangent(d) * x + glm::vec3(0, y, 0); };

    MeshData street = MeshBuilder::Box({j.width, 0.04f, j.length});
    // Half the 0.04 m thickness is taken off, so the street's top lies exactly at kRoadY, level
    // with the circuit it joins.
    glm::mat4 pose = MeshTools::Pose(place(0.5f * j.length, 0.0f, TrackWorkshop::kRoadY - 0.02f), across);
    mShop.Add(street, pose, m.asphalt);
    mShop.drivable.Append(street, pose);
    for (float x : {-1.0f, 1.0f}) {
        MeshData pavement = MeshBuilder::Box({walk, kKerbHeight, j.length - walk});
        // Starts one sidewalk width out, because the circuit's own pavement already fills that
        // strip beside the mouth. With a width of 10 m, a sidewalk of 3 m and a length of 40 m,
        // each slab runs from 3 to 40 m out and from 5 to 8 m off the street's axis. The length
        // must exceed the sidewalk.
        glm::mat4 at = MeshTools::Pose(place(walk + 0.5f * (j.length - walk), x * 0.5f * (j.width + walk), 0.5f * kKerbHeight), across);
        mShop.Add(pavement, at, m.pavement);
        mShop.drivable.Append(pavement, at);
    }
    // Stripes are 0.55 m wide every 1.1 m, with the outer centres at least 1 m from the street's
    // edges. They lie just above the asphalt so the surfaces do not share a plane.
    for (float x = -0.5f * j.width + 1.0f; x <= 0.5f * j.width - 1.0f; x += 1.1f)
        mShop.Box({0.55f, 0.01f, 3.0f}, place(walk + 2.5f, x, TrackWorkshop::kRoadY + 0.006f), across, m.linePaint);
    // Reaches from 2 m inside the circuit's edge to 6 m past the street's end. The setback is
    // added to the width so that buildings keep it from the side street too.
    mShop.taken.push_back(Footprint::Of(place(0.5f * j.length + 2.0f, 0.0f, 0.0f), across,
                                        {0.5f * j.width + walk + mShop.data.buildings.setback, 0.5f * j.length + 4.0f}));
}

void TrackScenery::Pavements() {
    const float hw = mShop.HalfWidth(), walk = mShop.data.sidewalk;
    if (walk <= 0.0f) return;
    const TrackMaterials& m = mShop.materials;
    const float length = mShop.line.Length(), step = 1.0f;
    const std::vector<glm::vec2> slab = {{-0.5f * walk, 0.0f}, {-0.5f * walk, kKerbHeight}, {0.5f * walk, kKerbHeight}, {0.5f * walk, 0.0f}};
    const std::vector<glm::vec2> edge = {{-0.15f, 0.0f}, {0.15f, 0.0f}};
    for (int side : {-1, 1}) {
        // Runs of pavement between the junctions on this side.
        float from = -1.0f;
        // Walks the lap in 1 m samples, with from below 0 meaning that no run is open. A junction
        // sample closes the run, and so does the lap's end: at a length of 100.5 m the sample at
        // 100 closes it at 100.5, while at exactly 100 m the last sample counts as not open and
        // closes it there.
        for (float d = 0.0f; d <= length; d += step) {
            bool open = d < length && !InJunction(d, side, 0.0f);
            if (open && from < 0.0f) from = d;
            if ((!open || d + step > length) && from >= 0.0f) {
                float to = open ? length : d;
                // Runs of a metre or less are dropped.
                if (to - from > 1.0f) {
                    const std::vector<glm::vec3> rail = mShop.line.Stretch(from, to, side * (hw + 0.5f * walk), 0.0f, 1.5f);
                    // Solid as a closed slab; drawn without its underside, which lies on the ground.
                    mShop.drivable.Append(MeshBuilder::Extrude(slab, rail, false, true));
                    mShop.Add(MeshBuilder::Extrude(slab, rail), glm::mat4(1.0f), m.pavement);
                    // The kerb stone is a flat strip 0.3 m wide from the road's edge outward,
                    // raised 4 mm so it does not flicker against the slab's top.
                    mShop.Add(MeshBuilder::Extrude(edge, mShop.line.Stretch(from, to, side * (hw + 0.15f), kKerbHeight + 0.004f, 1.5f)),
                              glm::mat4(1.0f), m.kerbStone);
                }
                from = -1.0f;
            }
        }
    }
}

void TrackScenery::StreetLights() {
    const float spacing = mShop.data.lightSpacing, hw = mShop.HalfWidth(), walk = mShop.data.sidewalk;
    // A spacing of zero would never advance the loop below, so it means no lights; without a
    // sidewalk there is nowhere to stand them.
    if (spacing <= 0.0f || walk <= 0.0f) return;
    const TrackMaterials& m = mShop.materials;
    const MeshData pole = MeshBuilder::Cylinder(0.09f, 7.0f, 8);
    // The sides start at different distances so that lamps are staggered: with a spacing of 40 m
    // the right has them at 20, 60 and 100 m, the left at 10, 50 and 90 m.
    for (int side : {-1, 1})
        for (float d = 0.5f * spacing * (side > 0 ? 1.0f : 0.5f); d < mShop.line.Length(); d += spacing) {
            if (InJunction(d, side, 3.0f)) continue;
            // Despite the name, the pole stands at the back of the pavement, 0.6 m in from its
            // outer edge.
            const float kerbside = side * (hw + walk - 0.6f);
            glm::vec3 foot = mShop.line.Point(d, kerbside, 0.0f);
            glm::quat across = FacingRoad(d, side);
            mShop.Add(pole, MeshTools::Pose(foot + glm::vec3(0.0f, 3.5f, 0.0f)), m.pole);
            // The arm lies along local Z, from the pole to 2 m toward the road, and the lamp hangs
            // near its far end.
            mShop.Box({0.1f, 0.1f, 2.0f}, mShop.line.Point(d, kerbside - side * 1.0f, 7.0f), across, m.pole);
            mShop.Box({0.55f, 0.14f, 0.32f}, mShop.line.Point(d, kerbside - side * 1.9f, 6.92f), across, m.lampGlow);
            // The pole mesh is only drawn, so a slightly thicker box makes it solid.
            mShop.Solid({0.25f, 7.0f, 0.25f}, foot + glm::vec3(0.0f, 3.5f, 0.0f), across);
            mShop.taken.push_back(Footprint::Of(foot, across, {0.4f, 0.4f}));
        }
}

bool TrackScenery::BuildingFits(const Footprint& area, const glm::vec3& centre, const glm::quat& rotation,
                                const glm::vec2& half) const {
    // The 0.2 m of slack lets a straight front stand inside a bend, where its corners come nearer
    // the road than its middle. With the front's middle 100 m from the bend's centre, a 12 m wide
    // front loses about 0.18 m and still fits.
    const float clear = mShop.HalfWidth() + mShop.data.sidewalk + mShop.data.buildings.setback - 0.2f;
    // Tests the corners, the middles of the edges and the centre against the whole line, so a
    // building is also refused when another stretch of the circuit passes through its plot.
    for (float x : {-1.0f, 0.0f, 1.0f})
        for (float z : {-1.0f, 0.0f, 1.0f}) {
            glm::vec3 p = centre + rotation * glm::vec3(x * half.x, 0.0f, z * half.y);
            if (mShop.line.DistanceFrom(p, clear + 1.0f) < clear || !mShop.OnGround(p, 5.0f)) return false;
        }
    return mShop.Free(area);
}

void TrackScenery::Buildings() {
    const TrackBuildings& design = mShop.data.buildings;
    if (!design.enabled) return;
    // The same generator also serves Building, so a change to the draws there alters every
    // building that follows.
    std::mt19937 rng(design.seed);
    const float length = mShop.line.Length();
    const float front = mShop.HalfWidth() + mShop.data.sidewalk + design.setback;
    for (int row = 0; row < design.rows; ++row)
        for (int side : {-1, 1})
            for (float d = 0.0f; d < length;) {
                // Sizes are drawn anew on each try, so a plot refused once may fit a smaller
                // building a few metres on.
                glm::vec3 size(Uniform(rng, design.width), Uniform(rng, design.height), Uniform(rng, design.depth));
                // Rows are spaced by the greatest depth, whatever depth is drawn, so they stay
                // apart. With a front at 12 m, a greatest depth of 14 m and a gap of 2 m, the
                // second row starts at 28 m.
                float base = front + row * (design.depth.y + design.gap);
                float mid = d + 0.5f * size.x;
                glm::vec3 centre = mShop.line.Point(mShop.line.Path().Wrap(mid), side * (base + 0.5f * size.z), 0.0f);
                glm::quat rotation = FacingRoad(mShop.line.Path().Wrap(mid), side);
                glm::vec2 half(0.5f * size.x, 0.5f * size.z);
                // Each footprint is padded by half the gap, so two neighbours together keep the
                // whole gap.
                Footprint area = Footprint::Of(centre, rotation, half + glm::vec2(0.5f * design.gap));
                if (!BuildingFits(area, centre, rotation, half)) {
                    // A refused plot still moves on by 4 m, which is what ends the loop when
                    // nothing fits.
                    d += 4.0f;
                    continue;
                }
                mShop.taken.push_back(area);
                Building(centre, rotation, size, rng);
                d += size.x + design.gap;
            }
}

// A block of flats or offices: its walls, bands of windows on every storey, a shop front
// with an awning toward the road and plant on the roof. Local -Z faces the road.
void TrackScenery::Building(const glm::vec3& centre, const glm::quat& rotation, const glm::vec3& size, std::mt19937& rng) {
    const TrackMaterials& m = mShop.materials;
    auto place = [&](glm::vec3 local) { return centre + rotation * local; };
    const auto& walls = m.facades[std::uniform_int_distribution<std::size_t>(0, m.facades.size() - 1)(rng)];
    const auto& awning = m.awnings[std::uniform_int_distribution<std::size_t>(0, m.awnings.size() - 1)(rng)];
    const float w = size.x, h = size.y, d = size.z;
    // The only solid part of the building; roof, awning, glass and plant are just drawn.
    mShop.Box(size, place({0.0f, 0.5f * h, 0.0f}), rotation, walls, true);
    mShop.Box({w + 0.3f, 0.5f, d + 0.3f}, place({0.0f, h + 0.25f, 0.0f}), rotation, m.roofGrey);
    mShop.Panel({w - 2.0f, 2.2f}, place({0.0f, 1.5f, -0.5f * d - 0.03f}), rotation, m.windowGlass);
    mShop.Box({w - 1.0f, 0.14f, 1.5f}, place({0.0f, 3.0f, -0.5f * d - 0.75f}), rotation, awning);
    // Counts whole storeys above the 3.8 m ground floor. A height of 12 m gives 8.2 / 3.2, cut to
    // 2, with bands at 4.6 and 7.8 m; below 7 m there are none.
    const int storeys = static_cast<int>((h - 3.8f) / kFloorHeight);
    for (int f = 0; f < storeys; ++f) {
        float y = 4.6f + kFloorHeight * static_cast<float>(f);
        // A band of glass on each face, just proud of the wall.
        mShop.Panel({w - 1.4f, 1.3f}, place({0.0f, y, -0.5f * d - 0.03f}), rotation, m.windowGlass);
        // A panel faces local -Z, so the other three faces need a turn to look outward, and the
        // side faces take their width from the depth.
        mShop.Panel({w - 1.4f, 1.3f}, place({0.0f, y, 0.5f * d + 0.03f}), rotation * Yaw(180.0f), m.windowGlass);
        mShop.Panel({d - 1.4f, 1.3f}, place({0.5f * w + 0.03f, y, 0.0f}), rotation * Yaw(-90.0f), m.windowGlass);
        mShop.Panel({d - 1.4f, 1.3f}, place({-0.5f * w - 0.03f, y, 0.0f}), rotation * Yaw(90.0f), m.windowGlass);
    }
    // The plant stays on the roof: an offset of at most 0.25 of the width plus half its own 0.3
    // reaches 0.4, short of the wall at 0.5.
    float px = Uniform(rng, {-0.25f * w, 0.25f * w}), pz = Uniform(rng, {-0.2f * d, 0.2f * d});
    // Centred at h + 1.2 m with a height of 1.4 m, it stands exactly on the top of the 0.5 m roof
    // slab.
    mShop.Box({0.3f * w, 1.4f, 0.3f * d}, place({px, h + 1.2f, pz}), rotation, m.pole);
}

} // namespace vornask

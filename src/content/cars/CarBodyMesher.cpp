/*
 * Generates the meshes of a car body from a CarShape, sorted by material into CarBodyParts. TopAt,
 * RoofAt, HalfWidthAt and BottomAt describe the outline at a position along the car, and nearly
 * all parts are placed by asking them, so the parts follow when the shape changes. Build lofts the
 * lower body first, then appends the greenhouse, lamps, trim, exhausts and the extras chosen by
 * feature flags. The LoftDetail sets how many stations and corner steps are used and whether boxes
 * get bevels.
 */
#include "content/cars/CarBodyMesher.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/cars/MeshTools.h"
#include "platform/render/MeshBuilder.h"

namespace vornask {
namespace {

constexpr float kEndRound = 0.14f;    // metres: how far the nose and tail round off
constexpr float kArchGap = 0.07f;     // metres between the tyre and its arch

float Smooth(float from, float to, float x) {
    float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A smooth curve through (u, y) points (Catmull-Rom in y), flat beyond its ends.
float Profile(const std::vector<glm::vec2>& line, float u) {
    // The points must be in rising x. An empty line gives 0.
    if (line.empty()) return 0.0f;
    if (u <= line.front().x) return line.front().y;
    if (u >= line.back().x) return line.back().y;
    std::size_t i = 0;
    while (i + 2 < line.size() && u > line[i + 1].x) ++i;
    const glm::vec2 &p1 = line[i], &p2 = line[i + 1];
    // The curve needs a neighbour on each side. At either end of the line the end point stands in
    // for the missing one.
    float p0 = i > 0 ? line[i - 1].y : p1.y, p3 = i + 2 < line.size() ? line[i + 2].y : p2.y;
    // The small floor avoids dividing by zero when two points share the same x.
    float t = (u - p1.x) / std::max(p2.x - p1.x, 1e-5f);
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * (2.0f * p1.y + (-p0 + p2.y) * t + (2.0f * p0 - 5.0f * p1.y + 4.0f * p2.y - p3) * t2 +
                   (-p0 + 3.0f * p1.y - 3.0f * p2.y + p3) * t3);
}

// How much the nose or tail has rounded off `d` metres from the end (a quarter circle).
float EndRound(float d) {
    // At the very end (d = 0) the full 0.14 m is returned, at d = 0.07 about 0.019 m, and nothing
    // from 0.14 m on.
    if (d >= kEndRound) return 0.0f;
    float k = 1.0f - std::max(d, 0.0f) / kEndRound;
    return kEndRound * (1.0f - std::sqrt(std::max(0.0f, 1.0f - k * k)));
}


} // namespace

CarBodyMesher::CarBodyMesher(const CarShape& shape, float wheelCentreY, LoftDetail detail)
    : mShape(shape), mDetail(detail), mWheelY(wheelCentreY), mArchRadius(shape.wheelRadius + kArchGap) {
    const auto& roof = mShape.roofLine;
    // The first and last roof points are the feet of the glass, and the points next to them bound
    // the roof panel. The methods that use these two values run only with at least four roof
    // points.
    if (roof.size() >= 4) {
        mRoofRearZ = Z(roof[1].x);
        mRoofFrontZ = Z(roof[roof.size() - 2].x);
    }
}

float CarBodyMesher::TopAt(float z) const {
    float d = 0.5f * mShape.length - std::abs(z);
    return Profile(mShape.topLine, U(z)) - 0.6f * EndRound(d);
}

float CarBodyMesher::RoofAt(float z) const {
    const auto& roof = mShape.roofLine;
    // Ahead of and behind the roof line, the body's top serves as the roof. Within it the larger
    // value counts, so the roof does not dip into the body.
    if (roof.size() < 2 || U(z) < roof.front().x || U(z) > roof.back().x) return TopAt(z);
    return std::max(Profile(roof, U(z)), TopAt(z));
}

float CarBodyMesher::HalfWidthAt(float z) const {
    float u = U(z);
    float share = 1.0f;
    // The taper eases in from 0.55 and is complete at 1. With noseTaper 0.8 the share is 0.9 at u
    // = 0.775 and 0.8 at u = 1.
    if (u > 0.55f) share = 1.0f + (mShape.noseTaper - 1.0f) * Smooth(0.55f, 1.0f, u);
    if (u < -0.55f) share = 1.0f + (mShape.tailTaper - 1.0f) * Smooth(-0.55f, -1.0f, u);
    return 0.5f * mShape.width * share - 0.5f * EndRound(0.5f * mShape.length - std::abs(z));
}

float CarBodyMesher::BottomAt(float z) const {
    const float half = 0.5f * mShape.length;
    // The underside sweeps up by 0.07 m over the last 0.55 m of each end, on top of its share of
    // the end rounding.
    float bottom = mShape.sill + 0.07f * Smooth(half - 0.55f, half, std::abs(z)) + 0.4f * EndRound(half - std::abs(z));
    for (float axle : {0.5f * mShape.wheelbase, -0.5f * mShape.wheelbase}) {
        float dz = z - axle;
        // Within the arch radius the underside follows a circle round the wheel centre. With a
        // radius of 0.4 and dz = 0.24 it lies 0.32 m above that centre. The max keeps the sill
        // where the circle is lower.
        if (std::abs(dz) < mArchRadius)
            bottom = std::max(bottom, mWheelY + std::sqrt(mArchRadius * mArchRadius - dz * dz));
    }
    // Leaves at least 5 cm of body above a tall arch, so that a section cannot turn upside down.
    return std::min(bottom, TopAt(z) - 0.05f);
}

int CarBodyMesher::Stations(float steps, int least) const {
    int count = std::max(least, static_cast<int>(std::ceil(steps)));
    // A maxStations of 0 or less means no cap, and `least` beats the cap: 42 steps with a cap of
    // 20 give 20, but a cap of 3 with a least of 8 gives 8.
    return mDetail.maxStations > 0 ? std::min(count, std::max(least, mDetail.maxStations)) : count;
}

std::vector<LoftStation> CarBodyMesher::LowerStations() const {
    const float half = 0.5f * mShape.length;
    std::vector<LoftStation> stations;
    int count = Stations(mShape.length / mDetail.lowerStep, 8);
    // The loop includes both ends, giving count + 1 stations in the rising z that BodyLoft
    // expects.
    for (int i = 0; i <= count; ++i) {
        float z = -half + mShape.length * static_cast<float>(i) / static_cast<float>(count);
        float hw = HalfWidthAt(z);
        // The top is 4 cm narrower than the bottom on each side, so the flanks lean in slightly.
        stations.push_back({z, BottomAt(z), TopAt(z), hw - 0.01f, hw - 0.05f, mShape.rounding});
    }
    return stations;
}

// Serves two shells: the glass from the body's top to the roof, and with `roofPanel` a thin
// painted skin over it.
std::vector<LoftStation> CarBodyMesher::GreenhouseStations(float fromZ, float toZ, bool roofPanel) const {
    std::vector<LoftStation> stations;
    int count = Stations((toZ - fromZ) / mDetail.greenhouseStep, 4);
    for (int i = 0; i <= count; ++i) {
        float z = fromZ + (toZ - fromZ) * static_cast<float>(i) / static_cast<float>(count);
        float hw = HalfWidthAt(z);
        float roofHalf = hw * mShape.tumblehome;
        if (roofPanel) {
            float roof = RoofAt(z);
            // The skin is 0.039 m thick and straddles the roof height. Its lower edge is 12 mm
            // wider than the glass on each side, so it covers the upper rim of the glass.
            stations.push_back({z, roof - 0.025f, roof + 0.014f, roofHalf + 0.012f, roofHalf - 0.01f, 0.012f});
        } else {
            // The glass starts 3 cm inside the body, which leaves no gap along the waist.
            float bottom = TopAt(z) - 0.03f;
            stations.push_back({z, bottom, std::max(RoofAt(z), bottom + 0.015f), hw * 0.93f - 0.03f, roofHalf, 0.05f});
        }
    }
    return stations;
}

void CarBodyMesher::AddGreenhouse(CarBodyParts& parts) const {
    const auto& roof = mShape.roofLine;
    // Without four roof points there is no roof panel to bound, so glass, pillars and cabin are
    // all left out.
    if (roof.size() < 4) return;
    // The glass has one corner step fewer than the body, but at least one.
    parts.glass.Append(BodyLoft::Build(GreenhouseStations(Z(roof.front().x), Z(roof.back().x), false), std::max(1, mDetail.corners - 1)));
    parts.paint.Append(BodyLoft::Build(GreenhouseStations(mRoofRearZ, mRoofFrontZ, true), 1));
    AddPillars(parts);
    AddCabin(parts);
}

// What the tinted glass shows inside a closed car: a dark floor, two front seats with head
// rests, the dashboard under the screen and the steering wheel on the left, under the roof.
void CarBodyMesher::AddCabin(CarBodyParts& parts) const {
    const float screenFoot = Z(mShape.roofLine.back().x);
    const float seatZ = 0.5f * (mRoofFrontZ + mRoofRearZ) - 0.05f, deck = TopAt(seatZ);
    const float headroom = RoofAt(seatZ) - deck; // metres from the waist to the roof
    // Under a very low roof the interior is skipped rather than squeezed in.
    if (headroom < 0.15f) return;
    // The seat back takes three quarters of the headroom up to 0.42 m: 0.5 m of headroom gives
    // 0.375 m.
    const float back = std::min(0.42f, headroom * 0.75f);
    // A dark floor over the body's top under the glass, in three steps that follow the waist.
    const float rearZ = Z(mShape.roofLine.front().x), frontZ = Z(mShape.roofLine.back().x);
    for (int i = 0; i < 3; ++i) {
        // Each slab sits at the middle of its third, at 1/6, 1/2 and 5/6 of the glass length, and
        // takes its height and width from there.
        const float z = rearZ + (frontZ - rearZ) * (static_cast<float>(i) + 0.5f) / 3.0f;
        Plain(parts.interior, {HalfWidthAt(z) * 1.7f, 0.02f, (frontZ - rearZ) / 3.0f}, {0.0f, TopAt(z) + 0.012f, z});
    }
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * mShape.width * 0.21f;
        Plain(parts.interior, {0.44f, 0.1f, 0.46f}, {x, deck - 0.05f, seatZ + 0.12f});
        Plain(parts.interior, {0.44f, back, 0.1f}, {x, deck + 0.5f * back - 0.08f, seatZ - 0.12f}, {-10.0f, 0.0f, 0.0f});
        Plain(parts.interior, {0.24f, 0.14f, 0.09f}, {x, deck + back - 0.02f, seatZ - 0.16f});
    }
    // The dashboard sits 60% of the way from the roof's front edge to the foot of the screen.
    const float dashZ = mRoofFrontZ + 0.6f * (screenFoot - mRoofFrontZ);
    Plain(parts.interior, {mShape.width * 0.8f, 0.12f, 0.3f}, {0.0f, TopAt(dashZ) + 0.02f, dashZ});
    // The wheel shares its x with the left seat above, so the two factors of 0.21 must change
    // together.
    parts.interior.Append(MeshBuilder::Torus(0.16f, 0.02f, 12, 4),
                          MeshTools::Pose({-mShape.width * 0.21f, TopAt(dashZ) + 0.12f, dashZ - 0.2f}, {-60.0f, 0.0f, 0.0f}) *
                              MeshTools::AlongZ());
}

void CarBodyMesher::AddPillars(CarBodyParts& parts) const {
    const auto& roof = mShape.roofLine;
    float baseFront = Z(roof.back().x), baseRear = Z(roof.front().x);
    for (float side : {-1.0f, 1.0f}) {
        // The foot uses the same 0.93 share as the bottom of the glass but is inset 1 cm less, and
        // the head ends on the upper edge of the glass. The pillars thus run along the outside of
        // the panes.
        auto foot = [&](float z) { return glm::vec3(side * (HalfWidthAt(z) * 0.93f - 0.02f), TopAt(z) - 0.01f, z); };
        auto head = [&](float z) { return glm::vec3(side * HalfWidthAt(z) * mShape.tumblehome, RoofAt(z), z); };
        Strut(parts.paint, foot(baseFront), head(mRoofFrontZ), 0.07f, 0.06f); // A pillar
        Strut(parts.paint, foot(baseRear), head(mRoofRearZ), 0.08f, 0.07f);   // C pillar
        // The middle pillar stands 8 cm behind the centre of the roof panel.
        float middle = 0.5f * (mRoofFrontZ + mRoofRearZ) - 0.08f;
        Strut(parts.paint, foot(middle), head(middle), 0.06f, 0.09f);         // B pillar
        // Door mirror on a short stalk ahead of the A pillar's foot.
        glm::vec3 mirror = foot(baseFront - 0.12f) + glm::vec3(side * 0.1f, 0.07f, 0.0f);
        Box(parts.paint, {0.1f, 0.08f, 0.15f}, mirror);
        Box(parts.glass, {0.02f, 0.06f, 0.12f}, mirror + glm::vec3(side * 0.045f, 0.0f, -0.02f), glm::vec3(0.0f), 0.005f);
    }
}

void CarBodyMesher::AddLamps(CarBodyParts& parts) const {
    const float half = 0.5f * mShape.length;
    const float noseZ = half - 0.03f, tailZ = -half + 0.03f;
    // The height is read 0.12 m in from the end, where the rounding lowers the top by less than 1
    // mm. At the tip itself it would be 84 mm.
    const float lampY = TopAt(half - 0.12f) - 0.08f;
    const float tailY = TopAt(-half + 0.12f) - 0.07f;
    for (float side : {-1.0f, 1.0f}) {
        float x = side * (HalfWidthAt(noseZ) - 0.24f);
        if (Has(mShape.features, CarFeature::RoundLamps)) {
            parts.headLamp.Append(MeshBuilder::Cylinder(0.085f, 0.09f, 16),
                                  MeshTools::Pose({x, lampY, noseZ}) * MeshTools::AlongZ());
            parts.chrome.Append(MeshBuilder::Torus(0.09f, 0.014f, 16, 6),
                                MeshTools::Pose({x, lampY, noseZ + 0.045f}) * MeshTools::AlongZ());
        } else {
            Box(parts.headLamp, {0.34f, 0.075f, 0.1f}, {x, lampY, noseZ});
        }
        Box(parts.tailLamp, {0.36f, 0.085f, 0.08f}, {side * (HalfWidthAt(tailZ) - 0.22f), tailY, tailZ});
        // Its centre is 0.25 m further in than the tail lamp's. With half widths of 0.18 and 0.05
        // m, a gap of 2 cm is left between them.
        Box(parts.reverseLamp, {0.1f, 0.07f, 0.07f}, {side * (HalfWidthAt(tailZ) - 0.47f), tailY, tailZ});
    }
    Box(parts.trim, {mShape.width * 0.36f, 0.1f, 0.06f}, {0.0f, lampY - 0.05f, noseZ + 0.01f});
}

void CarBodyMesher::AddBumpersAndTrim(CarBodyParts& parts) const {
    const float half = 0.5f * mShape.length;
    const float bumperY = mShape.sill + 0.11f;
    for (float end : {-1.0f, 1.0f}) {
        // The bumper's outer face ends up 3 cm beyond the body, which is where the plate begins.
        float z = end * (half - 0.05f);
        Box(parts.trim, {HalfWidthAt(z) * 1.9f, 0.16f, 0.16f}, {0.0f, bumperY, z}, glm::vec3(0.0f), 0.04f);
        // The front plate is level with the bumper. The rear one is raised by 0.14 m, which just
        // clears the bumper's upper edge.
        Box(parts.plate, {0.46f, 0.11f, 0.02f}, {0.0f, bumperY + (end < 0 ? 0.14f : 0.0f), end * (half + 0.04f)},
               glm::vec3(0.0f), 0.008f);
    }
    // Side skirts between the arches.
    float skirt = mShape.wheelbase - 2.0f * mArchRadius - 0.06f;
    // A short wheelbase leaves little room between the arches, so a skirt of 0.2 m or less is
    // dropped. A wheelbase of 2.5 with arches of 0.4 gives 1.64 m.
    if (skirt > 0.2f)
        for (float side : {-1.0f, 1.0f})
            Box(parts.trim, {0.06f, 0.07f, skirt}, {side * (HalfWidthAt(0.0f) - 0.012f), mShape.sill + 0.03f, 0.0f});
}

void CarBodyMesher::AddExhausts(CarBodyParts& parts) const {
    const float half = 0.5f * mShape.length;
    // Side pipes replace the tail pipes, hence the early return.
    if (Has(mShape.features, CarFeature::SidePipes)) {
        for (float side : {-1.0f, 1.0f})
            parts.chrome.Append(MeshBuilder::Cylinder(0.05f, mShape.wheelbase * 0.45f, 12),
                                MeshTools::Pose({side * (HalfWidthAt(0.0f) + 0.03f), mShape.sill + 0.03f, 0.0f}) *
                                    MeshTools::AlongZ());
        return;
    }
    for (float side : {-1.0f, 1.0f})
        parts.chrome.Append(MeshBuilder::Cylinder(0.045f, 0.2f, 12),
                            MeshTools::Pose({side * 0.4f, mShape.sill + 0.07f, -half - 0.02f}) * MeshTools::AlongZ());
}

// The features are independent of each other. Each block only appends geometry, so any combination
// of flags works and their order does not affect the shape.
void CarBodyMesher::AddExtras(CarBodyParts& parts) const {
    const float half = 0.5f * mShape.length;
    const CarFeature f = mShape.features;
    if (Has(f, CarFeature::Wing)) {
        // The deck height is taken once at the wing's position, and the posts, end plates and
        // blade are all measured up from it.
        float z = -half + 0.32f, deck = TopAt(z);
        for (float side : {-1.0f, 1.0f}) {
            Box(parts.trim, {0.04f, 0.26f, 0.12f}, {side * 0.55f, deck + 0.13f, z});
            Box(parts.trim, {0.02f, 0.14f, 0.36f}, {side * mShape.width * 0.46f, deck + 0.28f, z - 0.02f});
        }
        Box(parts.paint, {mShape.width * 0.92f, 0.035f, 0.34f}, {0.0f, deck + 0.27f, z - 0.02f}, {-6.0f, 0.0f, 0.0f});
    }
    if (Has(f, CarFeature::LipSpoiler)) {
        float z = -half + 0.14f;
        Box(parts.trim, {mShape.width * 0.8f, 0.04f, 0.12f}, {0.0f, TopAt(z) + 0.03f, z}, {-12.0f, 0.0f, 0.0f});
    }
    if (Has(f, CarFeature::BonnetScoop)) {
        float z = Z(0.45f);
        Box(parts.paint, {0.5f, 0.09f, 0.55f}, {0.0f, TopAt(z) + 0.02f, z}, glm::vec3(0.0f), 0.03f);
        Box(parts.trim, {0.4f, 0.05f, 0.02f}, {0.0f, TopAt(z) + 0.04f, z + 0.27f});
    }
    // The roof point check is needed because the constructor sets mRoofFrontZ and mRoofRearZ only
    // for four or more points. The rails below need it too.
    if (Has(f, CarFeature::RoofScoop) && mShape.roofLine.size() >= 4) {
        float z = mRoofFrontZ - 0.25f;
        Box(parts.paint, {0.34f, 0.1f, 0.42f}, {0.0f, RoofAt(z) + 0.04f, z}, glm::vec3(0.0f), 0.03f);
        Box(parts.trim, {0.28f, 0.06f, 0.02f}, {0.0f, RoofAt(z) + 0.05f, z + 0.21f});
    }
    if (Has(f, CarFeature::RoofRails) && mShape.roofLine.size() >= 4) {
        float length = mRoofFrontZ - mRoofRearZ, z = 0.5f * (mRoofFrontZ + mRoofRearZ);
        for (float side : {-1.0f, 1.0f})
            Box(parts.trim, {0.04f, 0.05f, length * 0.95f},
                   {side * HalfWidthAt(z) * mShape.tumblehome * 0.85f, RoofAt(z) + 0.04f, z});
    }
    if (Has(f, CarFeature::MudFlaps))
        for (float axle : {0.5f * mShape.wheelbase, -0.5f * mShape.wheelbase})
            for (float side : {-1.0f, 1.0f})
                Box(parts.trim, {0.22f, 0.2f, 0.015f},
                       {side * 0.5f * mShape.track, mShape.sill + 0.02f, axle - mArchRadius - 0.02f}, glm::vec3(0.0f), 0.004f);
    if (Has(f, CarFeature::RollHoops)) AddOpenCockpit(parts);
    if (Has(f, CarFeature::OpenBed)) AddBed(parts);
    if (Has(f, CarFeature::CargoBox)) AddCargoBox(parts);
    if (Has(f, CarFeature::RoofSign)) AddRoofSign(parts);
}

// A van's or lorry's load box: from behind the cab to the tail, as tall as the cab's
// roof, with a dark floor line and rear doors.
void CarBodyMesher::AddCargoBox(CarBodyParts& parts) const {
    const auto& roof = mShape.roofLine;
    // Two points are enough here, since the box uses the rear end of the roof line and not the
    // roof panel's bounds.
    if (roof.size() < 2) return;
    const float half = 0.5f * mShape.length;
    const float front = Z(roof.front().x) - 0.02f, tail = -half + 0.04f;
    float top = 0.0f;
    // Takes the highest roof point, so the box matches the cab's peak even if the roof slopes.
    for (const glm::vec2& p : roof) top = std::max(top, p.y);
    // Starting 0.12 m below the lower of the two deck heights sinks the box into the body, so a
    // sloping deck shows no gap at either position.
    const float z = 0.5f * (front + tail), bottom = std::min(TopAt(z), TopAt(tail)) - 0.12f;
    const float width = 2.0f * HalfWidthAt(z) + 0.02f, length = front - tail;
    // The box reaches from `bottom` to 0.06 m above the roof. With bottom 0.8 and top 2.0 it is
    // 1.26 m tall and centred at 1.43 m.
    Box(parts.paint, {width, top + 0.06f - bottom, length}, {0.0f, 0.5f * (top + 0.06f + bottom), z}, glm::vec3(0.0f), 0.05f);
    Box(parts.trim, {width + 0.01f, 0.06f, length - 0.1f}, {0.0f, bottom + 0.05f, z});
    Box(parts.trim, {0.03f, top - bottom - 0.2f, 0.02f}, {0.0f, 0.5f * (top + bottom) + 0.03f, tail - 0.005f}); // the doors' seam
}

// A lit sign on the roof (a taxi's): a glowing box on a dark base.
void CarBodyMesher::AddRoofSign(CarBodyParts& parts) const {
    // The sign is placed by the roof panel's bounds, which exist only with four or more points.
    if (mShape.roofLine.size() < 4) return;
    const float z = 0.5f * (mRoofFrontZ + mRoofRearZ), roof = RoofAt(z);
    Box(parts.trim, {0.62f, 0.04f, 0.2f}, {0.0f, roof + 0.03f, z});
    Box(parts.headLamp, {0.56f, 0.16f, 0.16f}, {0.0f, roof + 0.13f, z}, glm::vec3(0.0f), 0.03f);
}

void CarBodyMesher::AddOpenCockpit(CarBodyParts& parts) const {
    // The seats, hoops and tub take their height from the deck at the seats, while the screen uses
    // the body's top at the cowl.
    const float cowl = Z(0.18f), seatZ = Z(-0.2f), deck = TopAt(seatZ);
    // The tub: a dark panel set into the body from the screen back to the hoops.
    Box(parts.interior, {mShape.width * 0.72f, 0.03f, cowl - seatZ + 0.45f}, {0.0f, deck + 0.005f, 0.5f * (cowl + seatZ) - 0.1f});
    // A raked screen in a chrome frame.
    glm::vec3 screen(0.0f, TopAt(cowl) + 0.14f, cowl - 0.06f);
    Box(parts.glass, {mShape.width * 0.78f, 0.3f, 0.02f}, screen, {-35.0f, 0.0f, 0.0f}, 0.01f);
    Box(parts.chrome, {mShape.width * 0.8f, 0.03f, 0.04f}, screen + glm::vec3(0.0f, 0.13f, -0.09f), {-35.0f, 0.0f, 0.0f}, 0.01f);
    for (float side : {-1.0f, 1.0f}) {
        // Seat, back and hoop share this x, and the last box of this method repeats the factor
        // 0.21 to line up with the left seat.
        float x = side * mShape.width * 0.21f;
        Box(parts.interior, {0.44f, 0.12f, 0.46f}, {x, deck + 0.07f, seatZ}, glm::vec3(0.0f), 0.04f);           // seat
        Box(parts.interior, {0.44f, 0.5f, 0.1f}, {x, deck + 0.3f, seatZ - 0.24f}, {-12.0f, 0.0f, 0.0f}, 0.04f); // back
        // A hoop behind each seat: two legs and a top bar.
        for (float leg : {-0.17f, 0.17f})
            Box(parts.chrome, {0.04f, 0.42f, 0.04f}, {x + leg, deck + 0.23f, seatZ - 0.36f}, glm::vec3(0.0f), 0.01f);
        Box(parts.chrome, {0.38f, 0.04f, 0.04f}, {x, deck + 0.44f, seatZ - 0.36f}, glm::vec3(0.0f), 0.01f);
    }
    Box(parts.interior, {0.34f, 0.34f, 0.04f}, {-mShape.width * 0.21f, deck + 0.22f, cowl - 0.25f}, {-60.0f, 0.0f, 0.0f}, 0.02f);
}

void CarBodyMesher::AddBed(CarBodyParts& parts) const {
    const auto& roof = mShape.roofLine;
    if (roof.size() < 2) return;
    const float half = 0.5f * mShape.length, cab = Z(roof.front().x) - 0.04f, tail = -half + 0.06f;
    // One deck height from the middle of the bed serves all its parts, so walls, tailgate and
    // floor stay level even where the body's top slopes.
    const float length = cab - tail, z = 0.5f * (cab + tail), deck = TopAt(z);
    for (float side : {-1.0f, 1.0f})
        Box(parts.paint, {0.06f, 0.22f, length}, {side * (HalfWidthAt(z) - 0.06f), deck + 0.1f, z}, glm::vec3(0.0f), 0.02f);
    Box(parts.paint, {HalfWidthAt(tail) * 2.0f - 0.12f, 0.22f, 0.06f}, {0.0f, deck + 0.1f, tail + 0.03f}, glm::vec3(0.0f), 0.02f);
    Box(parts.interior, {HalfWidthAt(z) * 2.0f - 0.2f, 0.02f, length - 0.08f}, {0.0f, deck + 0.005f, z}, glm::vec3(0.0f), 0.005f);
    Box(parts.trim, {HalfWidthAt(cab) * 2.0f - 0.1f, 0.06f, 0.06f}, {0.0f, deck + 0.24f, cab - 0.02f});
}

// Parts seen only through tinted glass need no bevels: a plain box is 12 triangles.
void CarBodyMesher::Plain(MeshData& into, const glm::vec3& size, const glm::vec3& at, const glm::vec3& euler) const {
    into.Append(MeshBuilder::Box(size), MeshTools::Pose(at, euler));
}

void CarBodyMesher::Box(MeshData& into, const glm::vec3& size, const glm::vec3& at, const glm::vec3& euler, float bevel) const {
    // Without bevels in the detail level the `bevel` argument has no effect.
    into.Append(mDetail.bevels ? MeshBuilder::BevelledBox(size, bevel, 1) : MeshBuilder::Box(size), MeshTools::Pose(at, euler));
}

void CarBodyMesher::Strut(MeshData& into, const glm::vec3& a, const glm::vec3& b, float thickness, float depth) const {
    glm::vec3 d = b - a;
    float length = glm::length(d);
    // Two nearly equal points give no direction, and the division below would fail.
    if (length < 1e-4f) return;
    // The box's Y runs from a to b; its X stays as level as it can.
    glm::vec3 up = d / length;
    glm::vec3 side = glm::cross(up, glm::vec3(0, 0, 1));
    // A strut parallel to Z makes the cross product vanish, so X is used instead.
    if (glm::length(side) < 1e-3f) side = glm::vec3(1, 0, 0);
    side = glm::normalize(side);
    glm::vec3 forward = glm::cross(side, up);
    // The three columns are perpendicular unit vectors and right-handed, as quat_cast needs. For a
    // vertical strut they are the plain X, Y and Z axes.
    glm::mat3 basis(side, up, forward);
    into.Append(mDetail.bevels ? MeshBuilder::BevelledBox({thickness, length, depth}, 0.01f, 1) : MeshBuilder::Box({thickness, length, depth}),
                MeshTools::Pose(0.5f * (a + b), glm::quat_cast(basis)));
}

CarBodyParts CarBodyMesher::Build() const {
    CarBodyParts parts;
    // This assigns while the later steps append to the same paint mesh, so it has to come first or
    // it would discard their work.
    parts.paint = BodyLoft::Build(LowerStations(), mDetail.corners);
    AddGreenhouse(parts);
    AddLamps(parts);
    AddBumpersAndTrim(parts);
    AddExhausts(parts);
    AddExtras(parts);
    return parts;
}

} // namespace vornask

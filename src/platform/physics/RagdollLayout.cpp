// The ragdoll's parts from its joints' positions: the torso boxes and the head, the limb
// capsules, keeping parts that are not jointed apart, the masses, and the joints.
//
// Index
//   proportions ........................... kMassShare, girths, limits
//   distances ............................. PointSegment, SegmentSegment, PointBox, Clearance
//   the torso ............................. Plan (boxes, head)
//   the limbs ............................. Plan (capsules), KeepApart
//   the joints ............................ Plan (axes, limits)
#include "platform/physics/RagdollLayout.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace vornask {
namespace {

using P = RagdollPart;
using Shape = RagdollLayout::Shape;

// ---------------------------------------------------------------- proportions

constexpr std::size_t kParts = kRagdollPartCount;
std::size_t Index(P part) { return static_cast<std::size_t>(part); }

// Shares of the total mass, in RagdollPart order (after published body-segment tables,
// the hands with the lower arms and the feet with the lower legs).
constexpr std::array<float, kParts> kMassShare = {0.18f,  0.32f,  0.08f, 0.027f, 0.022f, 0.027f,
                                                  0.022f, 0.100f, 0.061f, 0.100f, 0.061f};

// Girths as shares of the torso's length (pelvis to neck, about 0.55 m for an adult).
constexpr float kHeadRadius = 0.20f;
// With a torso of 0.55 m and thickness 1, the chest is 0.22 m deep, an upper arm has a radius of
// about 0.05 m and an upper leg one of about 0.08 m.
constexpr float kChestDepth = 0.40f;
constexpr float kPelvisDepth = 0.35f;
constexpr float kUpperArmRadius = 0.09f;
constexpr float kLowerArmRadius = 0.075f;
constexpr float kUpperLegRadius = 0.145f;
constexpr float kLowerLegRadius = 0.10f;
// At this cap a capsule is at most 0.6 of its length wide, which leaves an inner segment of at
// least 0.4 of the length.
constexpr float kMaxRadiusShare = 0.3f; // of a limb's length: a limb stays longer than it is wide

constexpr float kMinLength = 0.01f; // metres: shorter is no part at all
// The floor for narrowing in KeepApart. A limb that reaches it may still overlap its neighbour,
// and the pair is then listed in overlaps.
constexpr float kMinRadius = 0.01f; // metres
constexpr float kGap = 0.005f;      // metres kept between parts that are not jointed

// Joint limits in degrees: character (low twist, high twist, swing 1, swing 2), hinge (min, max).
constexpr glm::vec4 kWaist{-30.0f, 30.0f, 35.0f, 25.0f};
constexpr glm::vec4 kNeck{-60.0f, 60.0f, 40.0f, 30.0f};
constexpr glm::vec4 kShoulder{-45.0f, 45.0f, 80.0f, 60.0f};
constexpr glm::vec4 kHip{-20.0f, 20.0f, 70.0f, 35.0f};
// Angles count from the rest pose: 140 degrees of bending, and 5 the other way. The last two
// values are unused by a hinge.
constexpr glm::vec4 kElbow{-5.0f, 140.0f, 0.0f, 0.0f};
constexpr glm::vec4 kKnee{-5.0f, 140.0f, 0.0f, 0.0f};

// Relies on the enum listing the pelvis, chest and head before the limbs; a new torso part has to
// go ahead of LeftUpperArm.
bool IsLimb(P part) { return Index(part) >= Index(P::LeftUpperArm); }

// ---------------------------------------------------------------- distances

float PointSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 ab = b - a;
    // The clamp holds the nearest point between the ends: for a = (0, 0, 0), b = (2, 0, 0) and p =
    // (3, 1, 0), t is 1.5 before the clamp and 1 after, so the distance is measured to b. A
    // segment of no length uses a and avoids dividing by zero.
    float t = glm::dot(ab, ab) > 0.0f ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Closest distance between segments p1-q1 and p2-q2 (Ericson, Real-Time Collision Detection 5.1.9).
float SegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2) {
    glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    // Segments that have shrunk to points are handled first, because a and e are divisors further
    // down.
    if (a <= 1e-12f && e <= 1e-12f) return glm::length(r);
    if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            // denom falls to zero as the segments become parallel. Many pairs of points are then
            // equally near, so s starts at 0 and t follows from it.
            float b = glm::dot(d1, d2), denom = a * e - b * b;
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t leaves the second segment it is set to that end, and s has to be worked out
            // again for it. For (0,0,0)-(1,0,0) and (2,1,0)-(2,3,0), s is clamped to 1 and t comes
            // out as -0.5; t becomes 0, s stays 1, and the distance is about 1.41.
            if (t < 0.0f) t = 0.0f, s = std::clamp(-c / a, 0.0f, 1.0f);
            else if (t > 1.0f) t = 1.0f, s = std::clamp((b - c) / a, 0.0f, 1.0f);
        }
    }
    return glm::length((p1 + d1 * s) - (p2 + d2 * t));
}

float PointBox(const glm::vec3& p, const RagdollLayout::Part& box) {
    // In the box's own axes, what sticks out past the half size on each axis is the offset to the
    // surface. A point inside gives 0, not a negative depth.
    glm::vec3 local = glm::inverse(box.rotation) * (p - box.center);
    return glm::length(glm::max(glm::abs(local) - box.size * 0.5f, glm::vec3(0.0f)));
}

// A capsule's inner segment (its caps' centres).
void Core(const RagdollLayout::Part& capsule, glm::vec3& a, glm::vec3& b) {
    // size.y is the whole length with both caps, so a capsule 0.3 long with radius 0.05 has cap
    // centres 0.1 either side of its middle. Narrowing a capsule therefore lengthens this segment.
    // At zero the capsule is a ball and both ends meet in its centre.
    glm::vec3 along = capsule.rotation * glm::vec3(0, 1, 0) * std::max(capsule.size.y * 0.5f - capsule.size.x, 0.0f);
    a = capsule.center - along;
    b = capsule.center + along;
}

// How far the capsule's inner segment stays from the surface of a box or sphere.
float Clearance(const RagdollLayout::Part& capsule, const RagdollLayout::Part& other) {
    glm::vec3 a, b;
    Core(capsule, a, b);
    // A sphere keeps its radius in size.x. The result is negative when the segment runs through
    // the sphere, whereas the box branch stops at 0.
    if (other.shape == Shape::Sphere) return PointSegment(other.center, a, b) - other.size.x;
    constexpr int kSamples = 24;
    float nearest = 1e9f;
    // The distance to a box is sampled at 25 evenly spaced points, both ends included: every 0.01
    // m on a segment of 0.24 m.
    for (int i = 0; i <= kSamples; ++i) nearest = std::min(nearest, PointBox(glm::mix(a, b, float(i) / kSamples), other));
    return nearest;
}

// The test for a != b matters because ParentOf gives the pelvis as its own parent. Two parts hung
// from the same parent, such as both upper legs, do not count as jointed and are kept apart.
bool Jointed(P a, P b) { return a != b && (RagdollLayout::ParentOf(a) == b || RagdollLayout::ParentOf(b) == a); }

// A unit vector along `v` made square to the unit vector `n`, or `fallback` when `v` runs along `n`.
glm::vec3 Square(const glm::vec3& v, const glm::vec3& n, const glm::vec3& fallback) {
    // Taking away the share of v along n leaves the square part, which needs n to be of unit
    // length. For v = (1, 0, 0) and n = (0.6, 0.8, 0) that is (0.64, -0.48, 0), normalized to
    // (0.8, -0.6, 0).
    glm::vec3 s = v - n * glm::dot(v, n);
    return glm::length(s) > 1e-4f ? glm::normalize(s) : fallback;
}

// The axis about which a limb along `along` swings (or bends) towards `towards`.
glm::vec3 BendAxis(const glm::vec3& along, const glm::vec3& towards, const glm::vec3& fallback) {
    // By the right-hand rule a positive turn about this axis carries `along` to `towards`. When
    // the two are nearly parallel the cross product has no usable direction, hence the fallback.
    glm::vec3 axis = glm::cross(along, towards);
    return glm::length(axis) > 1e-3f ? glm::normalize(axis) : fallback;
}

// The three axes must be unit vectors, square to each other and right-handed (z = x cross y), or
// the matrix is no rotation and the quaternion means nothing.
glm::quat Basis(const glm::vec3& x, const glm::vec3& y, const glm::vec3& z) {
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

const char* Name(std::size_t i) { return RagdollPartName(static_cast<P>(i)); }

// Narrows limb radii until every limb keeps kGap from each part it is not jointed to.
void KeepApart(RagdollLayout& layout) {
    auto& parts = layout.parts;
    // One sweep may not settle it: narrowing a limb lengthens its inner segment, which can bring
    // it nearer to a part already dealt with.
    for (int pass = 0; pass < 4; ++pass) {
        for (std::size_t i = 0; i < kParts; ++i) {
            if (!IsLimb(static_cast<P>(i))) continue;
            for (std::size_t j = 0; j < kParts; ++j) {
                if (j == i || Jointed(static_cast<P>(i), static_cast<P>(j))) continue;
                RagdollLayout::Part& a = parts[i];
                RagdollLayout::Part& b = parts[j];
                if (b.shape == Shape::Capsule) {
                    // The skip holds for capsules alone. The torso parts and the head come before
                    // the limbs in the order, so skipping every lower j would leave them out.
                    if (j < i) continue; // each pair of limbs once
                    glm::vec3 a0, a1, b0, b1;
                    Core(a, a0, a1);
                    Core(b, b0, b1);
                    float room = SegmentSegment(a0, a1, b0, b1) - kGap;
                    float need = a.size.x + b.size.x;
                    if (room < need) {
                        // Both limbs give way in proportion to their radii. Inner segments 0.105
                        // apart leave room for 0.1; two radii of 0.08 need 0.16, so the share is
                        // 0.625 and each becomes 0.05.
                        float share = std::max(room, 0.0f) / need;
                        a.size.x = std::max(a.size.x * share, kMinRadius);
                        b.size.x = std::max(b.size.x * share, kMinRadius);
                    }
                } else {
                    float room = Clearance(a, b) - kGap;
                    // Against a box or the head just the limb narrows, as the torso's sizes are
                    // taken as given.
                    if (room < a.size.x) a.size.x = std::max(room, kMinRadius);
                }
            }
        }
    }
    // The second sweep measures the final radii without kGap, so a pair that merely lost some of
    // its gap is not listed, while one that still penetrates is.
    for (std::size_t i = 0; i < kParts; ++i) {
        if (!IsLimb(static_cast<P>(i))) continue;
        for (std::size_t j = 0; j < kParts; ++j) {
            if (j == i || Jointed(static_cast<P>(i), static_cast<P>(j))) continue;
            const RagdollLayout::Part& b = layout.parts[j];
            if (b.shape == Shape::Capsule && j < i) continue;
            float overlap;
            if (b.shape == Shape::Capsule) {
                glm::vec3 a0, a1, b0, b1;
                Core(layout.parts[i], a0, a1);
                Core(b, b0, b1);
                overlap = layout.parts[i].size.x + b.size.x - SegmentSegment(a0, a1, b0, b1);
            } else {
                overlap = layout.parts[i].size.x - Clearance(layout.parts[i], b);
            }
            if (overlap > 0.0f) layout.overlaps.push_back(std::string(Name(i)) + " / " + Name(j));
        }
    }
}

} // namespace

// The pelvis is its own parent, which marks the top of the tree. Jointed and the choice of which
// pairs to keep apart follow from this table, as do the bodies that Build connects.
RagdollPart RagdollLayout::ParentOf(RagdollPart part) {
    switch (part) {
    case P::Pelvis: return P::Pelvis;
    case P::Chest: return P::Pelvis;
    case P::Head: return P::Chest;
    case P::LeftUpperArm: return P::Chest;
    case P::LeftLowerArm: return P::LeftUpperArm;
    case P::RightUpperArm: return P::Chest;
    case P::RightLowerArm: return P::RightUpperArm;
    case P::LeftUpperLeg: return P::Pelvis;
    case P::LeftLowerLeg: return P::LeftUpperLeg;
    case P::RightUpperLeg: return P::Pelvis;
    case P::RightLowerLeg: return P::RightUpperLeg;
    }
    return P::Pelvis;
}

// The layout is cleared first, and a failure returns with it partly filled, so it is to be used
// only when the result is true.
bool RagdollLayout::Plan(const Points& points, const RagdollSettings& settings, RagdollLayout& layout,
                         std::string& error) {
    layout = RagdollLayout{};
    auto at = [&points](P part) { return points.origins[Index(part)]; };
    auto& parts = layout.parts;
    // A thickness that is not finite becomes 1, and others are held to 0.1 to 3. It scales the box
    // depths and limb radii, but not the head or the shoulder width.
    const float thickness = std::isfinite(settings.thickness) ? std::clamp(settings.thickness, 0.1f, 3.0f) : 1.0f;

    // ------------------------------------------------------------ the torso
    glm::vec3 pelvis = at(P::Pelvis), chest = at(P::Chest), neck = at(P::Head);
    // The length tests come before the normalizing below, which would divide by zero for bones at
    // one place.
    if (glm::length(chest - pelvis) < kMinLength) {
        error = "the chest bone is at the pelvis bone: the pelvis has no length";
        return false;
    }
    if (glm::length(neck - chest) < kMinLength) {
        error = "the head bone is at the chest bone: the chest has no length";
        return false;
    }
    // Measured along both spine segments, so bending at the waist does not make the girths
    // smaller.
    const float torso = glm::length(chest - pelvis) + glm::length(neck - chest);
    const glm::vec3 forward = glm::normalize(points.forward);

    glm::vec3 chestUp = glm::normalize(neck - chest);
    // The box's up runs along the spine and the root's right is made square to it. If the person
    // lies along that right, up cross forward gives the right instead.
    glm::vec3 chestRight = Square(points.right, chestUp, glm::normalize(glm::cross(chestUp, forward)));
    glm::vec3 chestForward = glm::cross(chestRight, chestUp);
    // Only the distance across the chest counts, so one shoulder being higher adds no width. The
    // absolute value accepts either order of the two arms.
    float shoulders = std::abs(glm::dot(at(P::RightUpperArm) - at(P::LeftUpperArm), chestRight));
    if (shoulders < kMinLength) {
        error = "the upper arm bones are at one place across the chest: the chest has no width";
        return false;
    }
    Part& chestPart = parts[Index(P::Chest)];
    chestPart.shape = Shape::Box;
    chestPart.center = (chest + neck) * 0.5f;
    chestPart.rotation = Basis(chestRight, chestUp, chestForward);
    chestPart.size = {shoulders, glm::length(neck - chest), kChestDepth * torso * thickness};

    glm::vec3 pelvisUp = glm::normalize(chest - pelvis);
    // The pelvis gets axes of its own because the spine may bend at the waist.
    glm::vec3 pelvisRight = Square(points.right, pelvisUp, glm::normalize(glm::cross(pelvisUp, forward)));
    glm::vec3 pelvisForward = glm::cross(pelvisRight, pelvisUp);
    float hips = std::abs(glm::dot(at(P::RightUpperLeg) - at(P::LeftUpperLeg), pelvisRight));
    if (hips < kMinLength) {
        error = "the upper leg bones are at one place across the pelvis: the pelvis has no width";
        return false;
    }
    // This is the planned leg radius, before the cap by limb length and before KeepApart, so the
    // leg itself may end up thinner.
    float legRadius = kUpperLegRadius * torso * thickness;
    float top = glm::dot(chest - pelvis, pelvisUp);
    // The box reaches down to the lowest of the pelvis origin and the two hips, and half a leg
    // radius further. With the chest 0.15 above, the hips 0.05 below and a leg radius of 0.08, it
    // spans -0.09 to 0.15: 0.24 high, its centre 0.03 above the bone.
    float bottom = std::min({0.0f, glm::dot(at(P::LeftUpperLeg) - pelvis, pelvisUp),
                             glm::dot(at(P::RightUpperLeg) - pelvis, pelvisUp)}) - 0.5f * legRadius;
    Part& pelvisPart = parts[Index(P::Pelvis)];
    pelvisPart.shape = Shape::Box;
    pelvisPart.center = pelvis + pelvisUp * ((top + bottom) * 0.5f);
    pelvisPart.rotation = Basis(pelvisRight, pelvisUp, pelvisForward);
    // The added leg radius puts the sides half a radius beyond each hip joint.
    pelvisPart.size = {hips + legRadius, top - bottom, kPelvisDepth * torso * thickness};

    Part& head = parts[Index(P::Head)];
    head.shape = Shape::Sphere;
    head.size = {kHeadRadius * torso, 0.0f, 0.0f};
    // Raising the centre by one radius lets the sphere just touch the neck joint: 0.11 m up for a
    // torso of 0.55 m.
    head.center = neck + chestUp * head.size.x;

    // ------------------------------------------------------------ the limbs
    struct LimbPlan {
        P part;
        glm::vec3 start, end;
        // The radius as a share of the torso's length, before thickness and the cap by length.
        float girth;
    };
    // Without a hand or foot the upper limb is repeated from the lower bone: a knee 0.4 m below
    // the hip puts the end 0.4 m below the knee. `end` indexes the ends in the order ReadPoints
    // fills them.
    auto lowerEnd = [&](int end, P upper, P lower) {
        return points.hasEnd[end] ? points.ends[end] : at(lower) + (at(lower) - at(upper));
    };
    const LimbPlan limbs[] = {
        {P::LeftUpperArm, at(P::LeftUpperArm), at(P::LeftLowerArm), kUpperArmRadius},
        {P::LeftLowerArm, at(P::LeftLowerArm), lowerEnd(0, P::LeftUpperArm, P::LeftLowerArm), kLowerArmRadius},
        {P::RightUpperArm, at(P::RightUpperArm), at(P::RightLowerArm), kUpperArmRadius},
        {P::RightLowerArm, at(P::RightLowerArm), lowerEnd(1, P::RightUpperArm, P::RightLowerArm), kLowerArmRadius},
        {P::LeftUpperLeg, at(P::LeftUpperLeg), at(P::LeftLowerLeg), kUpperLegRadius},
        {P::LeftLowerLeg, at(P::LeftLowerLeg), lowerEnd(2, P::LeftUpperLeg, P::LeftLowerLeg), kLowerLegRadius},
        {P::RightUpperLeg, at(P::RightUpperLeg), at(P::RightLowerLeg), kUpperLegRadius},
        {P::RightLowerLeg, at(P::RightLowerLeg), lowerEnd(3, P::RightUpperLeg, P::RightLowerLeg), kLowerLegRadius},
    };
    for (const LimbPlan& limb : limbs) {
        float length = glm::length(limb.end - limb.start);
        // Written as a negated comparison so that a length that is not a number is refused too.
        if (!(length >= kMinLength)) {
            error = std::string("the ") + RagdollPartName(limb.part) + " has no length: its end is at its bone";
            return false;
        }
        glm::vec3 along = (limb.end - limb.start) / length;
        Part& part = parts[Index(limb.part)];
        part.shape = Shape::Capsule;
        part.center = (limb.start + limb.end) * 0.5f;
        // This is the shortest turn from +Y to the limb. The roll about the limb is left to it,
        // which is no matter for a round capsule.
        part.rotation = glm::rotation(glm::vec3(0, 1, 0), along);
        // A thigh of 0.4 m keeps its 0.08 m radius, as the cap is 0.12; one of 0.2 m is cut to
        // 0.06. The length includes the caps, so the capsule ends exactly at the joints.
        part.size = {std::min(limb.girth * torso * thickness, kMaxRadiusShare * length), length, 0.0f};
        // Holds the limb's direction for now. The joint section reads it to find the bend axes,
        // and for elbows and knees then overwrites it with the hinge axis.
        part.axis = along;
    }
    // Has to wait until all parts have their shapes, since each limb is measured against the
    // others, the torso and the head.
    KeepApart(layout);

    // ------------------------------------------------------------ masses and joints
    float total = std::isfinite(settings.totalMass) && settings.totalMass > 0.0f ? settings.totalMass : 70.0f;
    for (std::size_t i = 0; i < kParts; ++i) {
        // The shares add up to 1, so the parts together weigh the total: of 70 kg the pelvis gets
        // 12.6 and the chest 22.4.
        parts[i].mass = total * kMassShare[i];
        parts[i].parent = ParentOf(static_cast<P>(i));
    }
    auto character = [&](P part, const glm::vec3& twist, const glm::vec3& swing, const glm::vec4& limits) {
        Part& p = parts[Index(part)];
        p.joint = JointKind::Character;
        p.axis = twist;
        // The swing axis is made square to the twist axis, since the bones' placement seldom gives
        // an exact right angle.
        p.swingAxis = Square(swing, twist, glm::normalize(glm::cross(twist, forward)));
        p.limits = limits;
    };
    auto hinge = [&](P part, const glm::vec3& axis, const glm::vec4& limits) {
        Part& p = parts[Index(part)];
        p.joint = JointKind::Hinge;
        p.axis = axis;
        p.limits = limits;
    };
    character(P::Chest, chestUp, chestRight, kWaist);
    // The neck twists about the chest's up, because the head is a sphere with no direction of its
    // own.
    character(P::Head, chestUp, chestRight, kNeck);
    for (P upper : {P::LeftUpperArm, P::RightUpperArm}) {
        // An arm twists about its own length, and a positive swing takes it forwards. Hanging
        // straight down, it swings about the person's left; pointing straight forward, it has no
        // such axis and takes the chest's right.
        glm::vec3 along = parts[Index(upper)].axis;
        character(upper, along, BendAxis(along, forward, chestRight), kShoulder);
    }
    for (P upper : {P::LeftUpperLeg, P::RightUpperLeg}) {
        glm::vec3 along = parts[Index(upper)].axis;
        character(upper, along, BendAxis(along, forward, pelvisRight), kHip);
    }
    // Elbows bend the forearm forwards, knees the shin backwards (positive hinge angles).
    for (P lower : {P::LeftLowerArm, P::RightLowerArm})
        hinge(lower, BendAxis(parts[Index(lower)].axis, forward, -chestRight), kElbow);
    // For a shin pointing down, turning towards the back gives the person's right as the axis, the
    // same as the fallback, so the sense of bending agrees in both cases.
    for (P lower : {P::LeftLowerLeg, P::RightLowerLeg})
        hinge(lower, BendAxis(parts[Index(lower)].axis, -forward, pelvisRight), kKnee);
    return true;
}

} // namespace vornask

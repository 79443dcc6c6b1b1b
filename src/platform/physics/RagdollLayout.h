#pragma once
// RagdollLayout: the arithmetic behind RagdollBuilder, in world space and free of objects.
// From where a humanoid's joints are, it works out each part's shape, mass and joint.
//
// Shapes. The pelvis and the chest are boxes along the spine, the head a sphere resting on
// the neck, the limbs capsules from joint to joint. Girths follow the torso's length
// (pelvis to neck), so a small person is thin in proportion. A limb's radius is then
// narrowed where it would begin inside a part it is not jointed to (an arm hanging beside
// the hips, the two legs), so nothing pushes apart when the bodies wake; what cannot be
// kept apart is listed in `overlaps`.
// Masses. A share of the total each, as a person's weight is shared: the trunk about
// half, the head 8 %, each leg 16 %, each arm 5 %.
// Joints. Character joints at the waist, neck, shoulders and hips; hinges at the elbows
// and knees, bending the way a person's do (the elbows towards the root's forward axis,
// the knees away from it).
#include <array>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/physics/Joint.h"
#include "platform/physics/RagdollBones.h"
#include "platform/physics/RagdollSettings.h"

namespace vornask {

class RagdollLayout {
public:
    enum class Shape { Box, Sphere, Capsule };

    // Where the joints are, all in world space.
    struct Points {
        std::array<glm::vec3, kRagdollPartCount> origins{}; // metres, each part's bone origin
        // metres, the ends of the left and right lower arms, then of the left and right lower legs
        std::array<glm::vec3, 4> ends{};
        std::array<bool, 4> hasEnd{};
        glm::vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1}; // the root's axes, unit
    };

    struct Part {
        Shape shape = Shape::Capsule;
        glm::vec3 center{0.0f};                      // metres, world
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // world: a box's edges; a capsule's length is its Y axis
        glm::vec3 size{0.0f}; // metres: box edges; sphere (radius, 0, 0); capsule (radius, height end to end, 0)
        float mass = 0.0f;    // kg
        // The joint to the part above it (none for the pelvis), at the part's bone origin.
        RagdollPart parent = RagdollPart::Pelvis;
        JointKind joint = JointKind::Character;
        glm::vec3 axis{0.0f};      // world, unit: the twist axis, or the hinge axis (positive: bending)
        glm::vec3 swingAxis{0.0f}; // world, unit: a character joint's swing 1 axis
        glm::vec4 limits{0.0f};    // degrees: character (low twist, high twist, swing 1, swing 2); hinge (min, max, -, -)
    };

    // False (with the reason) when the points do not make a body: a part of no length,
    // shoulders or hips at one place.
    static bool Plan(const Points& points, const RagdollSettings& settings, RagdollLayout& layout, std::string& error);

    static RagdollPart ParentOf(RagdollPart part);

    std::array<Part, kRagdollPartCount> parts{};
    std::vector<std::string> overlaps; // "left lower arm / left upper leg"
};

} // namespace vornask

#pragma once
// PedestrianDesign: what the town's people look like. A person is a low-poly figure of
// eleven parts on a bone hierarchy (pelvis, chest, head, upper and lower arms and legs),
// in one of a few sizes (heights) and colourings (skin, hair, top, trousers or skirt,
// shoes). PedestrianBody gives the proportions of a figure of one height.
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace vornask {

struct PedestrianLook {
    glm::vec4 skin, hair, top, bottom, shoes; // sRGB
};

// Joint positions and part sizes of a figure `height` metres tall, every one a fixed share
// of the height. Bones sit at their joints; a limb hangs down its bone's -Y.
struct PedestrianBody {
    float height = 1.75f; // metres

    float Share(float s) const { return s * height; }
    glm::vec3 Hips() const { return {0.0f, Share(0.53f), 0.0f}; }        // the pelvis bone, in the figure's frame
    glm::vec3 Waist() const { return {0.0f, Share(0.06f), 0.0f}; }      // the chest bone, from the pelvis
    glm::vec3 Neck() const { return {0.0f, Share(0.24f), 0.0f}; }       // the head bone, from the chest
    glm::vec3 Shoulder(float side) const { return {side * Share(0.125f), Share(0.215f), 0.0f}; } // from the chest
    glm::vec3 Hip(float side) const { return {side * Share(0.055f), Share(-0.03f), 0.0f}; }      // from the pelvis
    float UpperArm() const { return Share(0.175f); }  // metres, shoulder to elbow
    float LowerArm() const { return Share(0.19f); }   // elbow to fingertips
    float UpperLeg() const { return Share(0.245f); }  // hip to knee
    float LowerLeg() const { return Share(0.235f); }  // knee to ankle
    glm::vec3 PelvisSize() const { return {Share(0.19f), Share(0.11f), Share(0.12f)}; }
    glm::vec3 ChestSize() const { return {Share(0.21f), Share(0.25f), Share(0.12f)}; }
    float HeadRadius() const { return Share(0.062f); }
    float ArmRadius() const { return Share(0.026f); }
    float LegRadius() const { return Share(0.042f); }
};

class PedestrianDesign {
public:
    static const std::vector<float>& Heights(); // metres
    static const std::vector<PedestrianLook>& Looks();
};

} // namespace vornask

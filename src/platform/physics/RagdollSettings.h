#pragma once
// RagdollSettings: what RagdollBuilder is told besides the bones.
namespace vornask {

struct RagdollSettings {
    float totalMass = 70.0f;  // kg, shared over the parts as a person's weight is
    bool kinematic = true;    // the bodies start kinematic (RagdollBuilder::SetKinematic switches them)
    float thickness = 1.0f;   // 0.1 to 3: scales the limbs' radii and the torso's depth (1: an average build)
    float drag = 0.05f;       // 1/s, each body's linear damping
    float angularDrag = 0.8f; // 1/s, each body's angular damping: a fallen ragdoll settles
};

} // namespace vornask

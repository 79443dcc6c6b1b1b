#pragma once
// Ragdoll: what RagdollBuilder::Build made (or why it made nothing).
#include <string>
#include <vector>

namespace vornask {

class Joint;
class Rigidbody;

struct Ragdoll {
    std::vector<Rigidbody*> bodies; // one per part, in RagdollPart order
    std::vector<Joint*> joints;     // one per part but the pelvis, in RagdollPart order
    std::string error;              // empty when the ragdoll was built

    explicit operator bool() const { return error.empty(); }
};

} // namespace vornask

#pragma once
// NavAgentLink: an agent's place in the navigation system: the system it registered
// with and, once it stands on a mesh, its crowd and its slot there. A copy
// (Instantiate) starts unlinked, so a copy never shares a slot with its original.
namespace vornask {

class NavCrowd;
class NavMeshSystem;

struct NavAgentLink {
    NavAgentLink() = default;
    NavAgentLink(const NavAgentLink&) {}
    NavAgentLink& operator=(const NavAgentLink&) { return *this; }

    NavMeshSystem* system = nullptr; // set while the agent is enabled
    NavCrowd* crowd = nullptr;       // set while it stands on a mesh
    int slot = -1;                   // its index in the crowd
};

} // namespace vornask

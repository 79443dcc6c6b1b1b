/*
 * Turns what is around one traffic car into two settings of its navigation agent: held or free,
 * and how fast. Enabled cars list themselves in the shared sEnabled. Each frame Update describes
 * its own car and its neighbours from that list, fetches the player's car and lets
 * TrafficRoom::Decide judge them together.
 */
#include "content/traffic/TrafficYield.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "content/traffic/TrafficRoom.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"

namespace vornask {
namespace {

constexpr int kSearchEvery = 30; // frames between searches for a missing player's car
constexpr float kCreep = 0.3f;   // m/s: slower than this the car is held instead

glm::vec3 Flat(const glm::vec3& v) {
    glm::vec3 flat(v.x, 0.0f, v.z);
    float length = glm::length(flat);
    // A forward that points straight up or down has no flat direction; +Z stands in, which also
    // avoids dividing by zero.
    return length > 1e-5f ? flat / length : glm::vec3(0.0f, 0.0f, 1.0f);
}

} // namespace

void TrafficYield::OnEnable() { sEnabled->push_back(this); }

void TrafficYield::OnDisable() {
    // The list holds raw pointers, so a car has to leave it when it is disabled.
    std::erase(*sEnabled, this);
    waitingForPlayer = false;
}

GameObject* TrafficYield::Player() {
    GameObject* player = mPlayer.Get();
    if (player && player->ActiveInHierarchy()) return player;
    // After a search sets the count to 30, the next thirty calls without an active car return null
    // and the one after searches again.
    if (mLookAgain-- > 0) return nullptr;
    mLookAgain = kSearchEvery;
    mPlayer = GetEngine().FindWithTag("Player");
    return mPlayer.Get();
}

void TrafficYield::Update() {
    NavMeshAgent* agent = GetComponent<NavMeshAgent>();
    if (!agent) return;
    const Transform& pose = GetTransform();
    TrafficBody self{pose.Position(), Flat(pose.Forward()), halfLength, halfWidth, glm::length(agent->velocity), order};
    static std::vector<TrafficBody> others; // reused: the frame's neighbours of one car at a time
    others.clear();
    for (const TrafficYield* other : *sEnabled) {
        if (other == this) continue;
        const Transform& at = other->GetTransform();
        if (glm::distance(at.Position(), self.position) > kNear) continue;
        const NavMeshAgent* theirs = other->GetComponent<NavMeshAgent>();
        others.push_back({at.Position(), Flat(at.Forward()), other->halfLength, other->halfWidth,
                          theirs ? glm::length(theirs->velocity) : 0.0f, other->order});
    }
    GameObject* player = Player();
    const glm::vec3 playerAt = player ? player->GetTransform().Position() : glm::vec3(0.0f);
    const TrafficPace pace = TrafficRoom::Decide(self, cruise, agent->acceleration, player ? &playerAt : nullptr, others);
    // Creeping along behind a standing car is standing.
    const bool hold = pace.stop || pace.speed < kCreep;
    agent->isStopped = hold;
    // While held, the agent keeps its cruising speed as the limit; isStopped alone does the
    // holding.
    agent->speed = hold ? cruise : pace.speed;
    waitingForPlayer = pace.forPlayer;
    speedNow = self.speed;
}

} // namespace vornask

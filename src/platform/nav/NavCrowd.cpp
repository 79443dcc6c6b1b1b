// The crowd of one navigation mesh: making Detour's crowd (Init, Rebuild), agents coming
// and going (Join, Leave), requests (SetDestination, ResetPath), and the step: settings
// and requests in (Sync), the crowd advanced, outputs out (ReadBack, Remaining).
#include "platform/nav/NavCrowd.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>

#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshQuery.h"

namespace vornask {
namespace {

constexpr int kFirstCapacity = 32;
constexpr float kRadiusRoom = 1.25f;      // a crowd made again for a larger agent leaves this much room
constexpr float kSeparationWeight = 2.0f;
constexpr float kAvoidanceHorizon = 2.5f; // seconds ahead an agent looks for others
constexpr float kBrakingShare = 0.85f;    // of `acceleration` the braking plans on, for a margin
constexpr int kMaxCorners = 64;
constexpr unsigned char kUpdateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                                       DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

glm::vec3 Vec(const float* v) { return {v[0], v[1], v[2]}; }

bool Pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// The crowd's corners end at the path's end (the end is no more than a few turns away).
bool EndInSight(const dtCrowdAgent& ca) {
    return ca.targetState == DT_CROWDAGENT_TARGET_VALID && ca.ncorners > 0 &&
           (ca.cornerFlags[ca.ncorners - 1] & DT_STRAIGHTPATH_END);
}

struct FreeCrowd {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

} // namespace

struct NavCrowd::Impl {
    // What a slot's agent asked for.
    struct Member {
        NavMeshAgent* agent = nullptr;
        bool hasTarget = false;
        NavPolyRef targetRef = 0;
        glm::vec3 target{0.0f};      // metres, on the mesh
        bool coasting = false;       // no braking: heading straight through the end
        glm::vec3 coastTarget{0.0f}; // the path's end it heads through
        glm::vec3 coastHeading{0.0f};
    };

    explicit Impl(const std::shared_ptr<const NavMeshData>& data) : mesh(*data), query(data) {}

    const NavMeshData& mesh;
    NavMeshQuery query;
    std::unique_ptr<dtCrowd, FreeCrowd> crowd;
    std::vector<Member> members; // by crowd slot
    float maxRadius = 0.0f;      // metres

    void Init(int capacity, float radius, const NavMeshData& mesh);
    void Rebuild(int capacity, float radius, const NavMeshData& mesh);
    dtCrowdAgentParams Params(const NavMeshAgent& agent, const Member& member) const;
    void Request(int slot);
    void Sync(int slot);
    void ReadBack(int slot, float step);
    float Remaining(const dtCrowdAgent& ca) const;
};

void NavCrowd::Impl::Init(int capacity, float radius, const NavMeshData& mesh) {
    if (!crowd) crowd.reset(dtAllocCrowd());
    // Detour's crowd only reads the mesh (through its queries), whatever its signature says.
    if (!crowd || !crowd->init(capacity, radius, const_cast<dtNavMesh*>(&mesh.Mesh())))
        throw std::runtime_error("navigation: Detour could not make a crowd of " + std::to_string(capacity) + " agents");
    members.assign(static_cast<std::size_t>(capacity), Member{});
    maxRadius = radius;
}

// Makes the crowd again, bigger, with every agent where it was, at its velocity, heading
// where it was heading.
void NavCrowd::Impl::Rebuild(int capacity, float radius, const NavMeshData& mesh) {
    struct Saved {
        Member member;
        glm::vec3 position, velocity;
    };
    std::vector<Saved> saved;
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i].agent) {
            const dtCrowdAgent* ca = crowd->getAgent(static_cast<int>(i));
            saved.push_back({members[i], Vec(ca->npos), Vec(ca->vel)});
        }
    Init(capacity, radius, mesh);
    for (Saved& s : saved) {
        s.member.coasting = false;
        const dtCrowdAgentParams params = Params(*s.member.agent, s.member);
        const int slot = crowd->addAgent(&s.position.x, &params);
        if (slot < 0) { // cannot happen with the room just made; the agent waits off the mesh
            s.member.agent->mLink.crowd = nullptr;
            s.member.agent->mLink.slot = -1;
            s.member.agent->ClearOutputs();
            continue;
        }
        members[static_cast<std::size_t>(slot)] = s.member;
        s.member.agent->mLink.slot = slot;
        dtCrowdAgent* ca = crowd->getEditableAgent(slot);
        ca->vel[0] = s.velocity.x;
        ca->vel[1] = s.velocity.y;
        ca->vel[2] = s.velocity.z;
        if (s.member.hasTarget) Request(slot);
    }
}

dtCrowdAgentParams NavCrowd::Impl::Params(const NavMeshAgent& agent, const Member& member) const {
    dtCrowdAgentParams p{};
    const float radius = std::max(agent.radius, 0.01f);
    const float acceleration = std::max(agent.acceleration, 0.0f);
    float speed = std::max(agent.speed, 0.0f);
    if (agent.isStopped) {
        speed = 0.0f;
    } else if (agent.autoBraking && member.hasTarget && !member.coasting && acceleration > 0.0f &&
               std::isfinite(agent.remainingDistance)) {
        // Slow down in time to stop at the end: v² = 2·a·d.
        speed = std::min(speed, std::sqrt(2.0f * kBrakingShare * acceleration * agent.remainingDistance));
    }
    p.radius = radius;
    p.height = std::max(agent.height, 0.01f);
    p.maxAcceleration = acceleration;
    p.maxSpeed = speed;
    p.collisionQueryRange = std::max(12.0f * radius, kAvoidanceHorizon * agent.speed);
    p.pathOptimizationRange = 30.0f * radius;
    p.separationWeight = kSeparationWeight;
    p.updateFlags = kUpdateFlags;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = nullptr;
    return p;
}

void NavCrowd::Impl::Request(int slot) {
    Member& m = members[static_cast<std::size_t>(slot)];
    m.coasting = false;
    crowd->requestMoveTarget(slot, m.targetRef, &m.target.x);
}

// Hands the crowd the agent's settings and, while it coasts through the end of its path
// (no automatic braking), the velocity that carries it straight on; once past the end it
// plans its way back.
void NavCrowd::Impl::Sync(int slot) {
    Member& m = members[static_cast<std::size_t>(slot)];
    NavMeshAgent& agent = *m.agent;
    if (m.coasting) {
        const dtCrowdAgent* ca = crowd->getAgent(slot);
        glm::vec3 ahead = m.coastTarget - Vec(ca->npos);
        ahead.y = 0.0f;
        if (agent.autoBraking || agent.isStopped || !m.hasTarget || glm::dot(ahead, m.coastHeading) <= 0.0f) {
            Request(slot);
        } else {
            const glm::vec3 velocity = glm::normalize(ahead) * std::max(agent.speed, 0.0f);
            crowd->requestMoveVelocity(slot, &velocity.x);
        }
    }
    const dtCrowdAgentParams params = Params(agent, m);
    crowd->updateAgentParameters(slot, &params);
}

void NavCrowd::Impl::ReadBack(int slot, float step) {
    Member& m = members[static_cast<std::size_t>(slot)];
    NavMeshAgent& agent = *m.agent;
    const dtCrowdAgent& ca = *crowd->getAgent(slot);
    const glm::vec3 position = Vec(ca.npos);
    agent.mCrowdPosition = mesh.ToGround(position);
    agent.velocity = Vec(ca.vel);
    agent.isOnNavMesh = ca.state != DT_CROWDAGENT_STATE_INVALID;
    if (m.hasTarget && ca.targetState == DT_CROWDAGENT_TARGET_FAILED) m.hasTarget = false; // no way at all
    if (!m.hasTarget) {
        agent.pathPending = false;
        agent.hasPath = false;
        agent.remainingDistance = 0.0f;
        return;
    }
    if (Pending(ca.targetState)) {
        agent.pathPending = true;
        agent.hasPath = false;
        agent.remainingDistance = glm::distance(position, m.target); // the best guess until the path is known
        return;
    }
    agent.pathPending = false;
    agent.hasPath = true;
    agent.remainingDistance = m.coasting ? glm::distance(position, m.coastTarget) : Remaining(ca);

    // No automatic braking: near the end, with nothing left to turn round, carry on
    // straight through it at full speed.
    const float reach = 2.0f * std::max(agent.radius, 0.01f) + 2.0f * agent.speed * step;
    if (!agent.autoBraking && !agent.isStopped && !m.coasting && EndInSight(ca) && agent.remainingDistance <= reach) {
        const glm::vec3 end = Vec(&ca.cornerVerts[(ca.ncorners - 1) * 3]);
        glm::vec3 heading = end - position;
        heading.y = 0.0f;
        if (glm::length(heading) > 1e-3f) {
            m.coasting = true;
            m.coastTarget = end;
            m.coastHeading = glm::normalize(heading);
            const glm::vec3 velocity = m.coastHeading * std::max(agent.speed, 0.0f);
            crowd->requestMoveVelocity(slot, &velocity.x);
        }
    }
}

// Metres along the path from the agent to its end: the crowd's corners when they reach
// the end, else the straight path along the whole corridor.
float NavCrowd::Impl::Remaining(const dtCrowdAgent& ca) const {
    const glm::vec3 position = Vec(ca.npos);
    if (EndInSight(ca)) {
        float length = glm::distance(position, Vec(ca.cornerVerts));
        for (int i = 1; i < ca.ncorners; ++i) length += glm::distance(Vec(&ca.cornerVerts[(i - 1) * 3]), Vec(&ca.cornerVerts[i * 3]));
        return length;
    }
    const dtPathCorridor& corridor = ca.corridor;
    const glm::vec3 end = Vec(corridor.getTarget());
    float corners[kMaxCorners * 3];
    int count = 0;
    if (dtStatusFailed(query.Native().findStraightPath(corridor.getPos(), corridor.getTarget(), corridor.getPath(),
                                                       corridor.getPathCount(), corners, nullptr, nullptr, &count,
                                                       kMaxCorners)) ||
        count == 0)
        return glm::distance(position, end);
    float length = glm::distance(position, Vec(corners));
    for (int i = 1; i < count; ++i) length += glm::distance(Vec(&corners[(i - 1) * 3]), Vec(&corners[i * 3]));
    if (count == kMaxCorners) length += glm::distance(Vec(&corners[(count - 1) * 3]), end); // the rest, at least
    return length;
}

// ---------------------------------------------------------------- NavCrowd

NavCrowd::NavCrowd(NavMeshSurface& surface, std::shared_ptr<const NavMeshData> mesh)
    : mSurface(&surface), mMesh(std::move(mesh)), mImpl(std::make_unique<Impl>(mMesh)) {
    mImpl->Init(kFirstCapacity, std::max(mMesh->Settings().agentRadius, 0.5f), *mMesh);
}

NavCrowd::~NavCrowd() { LeaveAll(); }

std::size_t NavCrowd::AgentCount() const {
    return static_cast<std::size_t>(std::count_if(mImpl->members.begin(), mImpl->members.end(),
                                                  [](const Impl::Member& m) { return m.agent != nullptr; }));
}

bool NavCrowd::Join(NavMeshAgent& agent, const glm::vec3& position) {
    Impl& m = *mImpl;
    NavPolyRef ref = 0;
    glm::vec3 point;
    if (!m.query.Nearest(position, NavMeshAgent::kPlaceReach, ref, point)) return false;
    const int capacity = static_cast<int>(m.members.size());
    const bool full = AgentCount() == m.members.size();
    if (full || agent.radius > m.maxRadius)
        m.Rebuild(full ? 2 * capacity : capacity, std::max(m.maxRadius, kRadiusRoom * agent.radius), *mMesh);
    const dtCrowdAgentParams params = m.Params(agent, Impl::Member{});
    const int slot = m.crowd->addAgent(&point.x, &params);
    if (slot < 0) return false;
    m.members[static_cast<std::size_t>(slot)] = Impl::Member{&agent};
    agent.mLink.crowd = this;
    agent.mLink.slot = slot;
    agent.mCrowdPosition = mMesh->ToGround(point);
    agent.velocity = glm::vec3(0.0f);
    agent.destination = agent.mCrowdPosition;
    agent.pathPending = false;
    agent.hasPath = false;
    agent.remainingDistance = 0.0f;
    agent.isOnNavMesh = true;
    return true;
}

void NavCrowd::Leave(NavMeshAgent& agent) {
    if (agent.mLink.crowd != this) return;
    mImpl->crowd->removeAgent(agent.mLink.slot);
    mImpl->members[static_cast<std::size_t>(agent.mLink.slot)] = Impl::Member{};
    agent.mLink.crowd = nullptr;
    agent.mLink.slot = -1;
    agent.ClearOutputs();
}

std::vector<NavMeshAgent*> NavCrowd::LeaveAll() {
    std::vector<NavMeshAgent*> left;
    for (Impl::Member& m : mImpl->members) {
        if (!m.agent) continue;
        left.push_back(m.agent);
        m.agent->mLink.crowd = nullptr;
        m.agent->mLink.slot = -1;
        m.agent->ClearOutputs();
        m = Impl::Member{};
    }
    return left;
}

bool NavCrowd::SetDestination(NavMeshAgent& agent, const glm::vec3& target) {
    if (agent.mLink.crowd != this) return false;
    Impl& impl = *mImpl;
    const int slot = agent.mLink.slot;
    NavPolyRef ref = 0;
    glm::vec3 point;
    if (!impl.query.Nearest(target, impl.query.ReachFrom(target), ref, point)) return false;
    Impl::Member& m = impl.members[static_cast<std::size_t>(slot)];
    m.hasTarget = true;
    m.targetRef = ref;
    m.target = point;
    impl.Request(slot);
    agent.destination = mMesh->ToGround(point);
    agent.pathPending = true;
    agent.remainingDistance = glm::distance(Vec(impl.crowd->getAgent(slot)->npos), point);
    return true;
}

void NavCrowd::ResetPath(NavMeshAgent& agent) {
    if (agent.mLink.crowd != this) return;
    Impl::Member& m = mImpl->members[static_cast<std::size_t>(agent.mLink.slot)];
    m.hasTarget = false;
    m.coasting = false;
    mImpl->crowd->resetMoveTarget(agent.mLink.slot);
    agent.pathPending = false;
    agent.hasPath = false;
    agent.remainingDistance = 0.0f;
}

void NavCrowd::Step(float step) {
    Impl& m = *mImpl;
    float largest = 0.0f;
    for (const Impl::Member& member : m.members)
        if (member.agent) largest = std::max(largest, member.agent->radius);
    if (largest > m.maxRadius) m.Rebuild(static_cast<int>(m.members.size()), kRadiusRoom * largest, *mMesh);
    for (std::size_t i = 0; i < m.members.size(); ++i)
        if (m.members[i].agent) m.Sync(static_cast<int>(i));
    m.crowd->update(step, nullptr);
    for (std::size_t i = 0; i < m.members.size(); ++i)
        if (m.members[i].agent) m.ReadBack(static_cast<int>(i), step);
}

} // namespace vornask

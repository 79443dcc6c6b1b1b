#pragma once
// What the navigation tests share: a small test road (an L of quads: north along x = 0,
// then east along z = 60, 8 m wide), its navigation mesh (built once), and a headless
// engine with the mesh installed and helpers to place agents and run game time.
#include <functional>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshSystem.h"
#include "support/TestEngine.h"

namespace vornask::test {

constexpr float kHalfWidth = 4.0f;   // metres: half the road's width
constexpr float kCornerZ = 60.0f;    // metres: the middle of the east leg
constexpr float kEastEnd = 60.0f;    // metres: where the east leg ends
constexpr float kTestRadius = 0.5f;  // metres: the radius the mesh is built for

// Quads of `step` metres from (x0, z0) to (x1, z1), facing up.
inline void AddStrip(NavMeshSource& source, float x0, float z0, float x1, float z1, float step = 4.0f) {
    const bool alongZ = (z1 - z0) >= (x1 - x0);
    const float length = alongZ ? z1 - z0 : x1 - x0;
    for (float a = 0.0f; a < length - 1e-3f; a += step) {
        const float b = std::min(a + step, length);
        const float qx0 = alongZ ? x0 : x0 + a, qx1 = alongZ ? x1 : x0 + b;
        const float qz0 = alongZ ? z0 + a : z0, qz1 = alongZ ? z0 + b : z1;
        source.AddQuad({qx0, 0.0f, qz0}, {qx0, 0.0f, qz1}, {qx1, 0.0f, qz1}, {qx1, 0.0f, qz0});
    }
}

inline NavMeshSource LRoad() {
    NavMeshSource source;
    AddStrip(source, -kHalfWidth, 0.0f, kHalfWidth, kCornerZ - kHalfWidth);                    // north leg
    AddStrip(source, -kHalfWidth, kCornerZ - kHalfWidth, kHalfWidth, kCornerZ + kHalfWidth);  // the corner
    AddStrip(source, kHalfWidth, kCornerZ - kHalfWidth, kEastEnd, kCornerZ + kHalfWidth);     // east leg
    return source;
}

inline NavMeshSettings TestSettings() {
    NavMeshSettings settings;
    settings.cellSize = 0.2f;
    settings.agentRadius = kTestRadius;
    settings.tileSize = 16.0f; // several tiles, so the tiles' seams are crossed
    settings.threads = 2;
    return settings;
}

inline std::shared_ptr<const NavMeshData> LRoadMesh() {
    static const std::shared_ptr<const NavMeshData> mesh = NavMeshBuilder::Build(LRoad(), TestSettings());
    return mesh;
}

inline float Flat(const glm::vec3& v) { return glm::length(glm::vec2(v.x, v.z)); }
inline float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return Flat(a - b); }

struct NavScene {
    TestEngine t;
    Engine& engine = t.Get();

    explicit NavScene(bool withMesh = true) {
        if (withMesh) Surface();
    }

    NavMeshSurface& Surface(std::shared_ptr<const NavMeshData> mesh = LRoadMesh()) {
        GameObject& object = engine.CreateObject("NavMesh");
        return object.AddComponent<NavMeshSurface>(std::move(mesh));
    }

    NavMeshAgent& Agent(const std::string& name, glm::vec3 position, float speed = 5.0f) {
        GameObject& object = engine.CreateObject(name);
        object.GetTransform().SetPosition(position);
        NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
        agent.speed = speed;
        return agent;
    }

    static glm::vec3 Where(const NavMeshAgent& agent) { return agent.GetGameObject().GetTransform().Position(); }

    // Game seconds at the test frame rate.
    void Run(float seconds) { t.StepSeconds(seconds); }
    // Frames until `done` (checked before each frame, as a component's Update would) or
    // `seconds` have passed; whether it came true.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds / kStep);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine.Frame(kStep);
        }
        return done();
    }
    static bool Arrived(const NavMeshAgent& agent) { return !agent.pathPending && agent.hasPath && agent.remainingDistance < 0.5f; }
};

} // namespace vornask::test

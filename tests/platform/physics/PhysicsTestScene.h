#pragma once
// Small helpers for the physics tests: a headless engine with a floor, and a component
// that logs the trigger and collision events its object receives.
#include <string>
#include <vector>

#include "support/TestEngine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace vornask::test {

// Logs "TriggerEnter:<other object>" and "CollisionEnter:<other object>" lines.
class ContactLog : public Component {
    VORNASK_COMPONENT(ContactLog)
public:
    std::vector<std::string> lines;
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider& other) override { lines.push_back("TriggerEnter:" + other.GetGameObject().Name()); }
    void OnCollisionEnter(const Collision& collision) override {
        lines.push_back("CollisionEnter:" + collision.gameObject->Name());
        collisions.push_back(collision);
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
};

struct PhysicsScene {
    TestEngine t;
    Engine& engine = t.Get();

    PhysicsWorld& World() { return PhysicsWorld::Of(engine); }

    // A static box whose top face is at y = top.
    GameObject& Floor(float top = 0.0f, glm::vec3 size = glm::vec3(100.0f, 1.0f, 100.0f)) {
        GameObject& floor = engine.CreateObject("Floor");
        floor.GetTransform().SetPosition(glm::vec3(0.0f, top - size.y * 0.5f, 0.0f));
        floor.AddComponent<BoxCollider>(size);
        return floor;
    }

    // A dynamic body with one collider of type C on its own object.
    template <class C, class... A> Rigidbody& Body(const std::string& name, glm::vec3 position, float mass, A&&... shape) {
        GameObject& object = engine.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<C>(std::forward<A>(shape)...);
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.mass = mass;
        return body;
    }

    // Game seconds at the test frame rate.
    void Run(float seconds) { t.StepSeconds(seconds); }
};

} // namespace vornask::test

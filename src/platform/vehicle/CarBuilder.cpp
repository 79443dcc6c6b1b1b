/*
 * Turns a CarBlueprint into a tree of objects and components, and can collect the pointers to
 * those parts again later. Spawn and BuildTemplate differ only in the root they create; both pass
 * it to Build, which adds a wheel at each corner through AddWheel. Wheel order and child names
 * come from one table, so the index of a wheel means the same corner in building and in finding.
 */
#include "platform/vehicle/CarBuilder.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleWheel.h"

namespace vornask {
namespace {

constexpr std::array<const char*, 4> kWheelNames{"FL", "FR", "RL", "RR"};

// Returns the collider and hands the VehicleWheel back through visual. The index decides the
// corner: below 2 is front, even is left. Index 2 is thus rear left, and with the default
// blueprint its mount sits at x = -0.78, z = -1.3.
WheelCollider& AddWheel(GameObject& wheels, GameObject& models, const CarBlueprint& blueprint, int index, VehicleWheel*& visual) {
    const bool front = index < 2, left = index % 2 == 0;
    const float track = front ? blueprint.frontTrack : blueprint.rearTrack;
    GameObject& mount = wheels.CreateChild(kWheelNames[index]);
    mount.GetTransform().SetLocalPosition(
        glm::vec3((left ? -0.5f : 0.5f) * track, blueprint.mountHeight, (front ? 0.5f : -0.5f) * blueprint.wheelbase));
    WheelCollider& wheel = mount.AddComponent<WheelCollider>();
    wheel.radius = blueprint.wheelRadius;
    wheel.mass = blueprint.wheelMass;
    wheel.suspensionDistance = blueprint.suspensionDistance;
    wheel.suspensionSpring = blueprint.spring * (front ? 1.0f : blueprint.rearSpringShare);
    wheel.suspensionDamper = blueprint.damper;
    // The preload carries what the spring does not at its rest compression.
    const float load = blueprint.WheelLoad(front);
    // With the default front load of about 3056 N and spring of 38000 N/m, a compression of 0.05 m
    // carries 1900 N and leaves about 1156 N of preload. A spring that carries more than the load
    // gets zero, not a negative preload.
    if (blueprint.staticCompression > 0.0f)
        wheel.suspensionPreload = std::max(load - wheel.suspensionSpring * blueprint.staticCompression, 0.0f);
    wheel.nominalLoad = load;
    wheel.loadSensitivity = blueprint.loadSensitivity;
    wheel.rollingResistance = blueprint.rollingResistance;
    wheel.forceAppPointDistance = blueprint.forceAppPointDistance;
    wheel.forwardFriction = front ? blueprint.frontForward : blueprint.rearForward;
    wheel.sidewaysFriction = front ? blueprint.frontSideways : blueprint.rearSideways;
    wheel.driveSlipWeight = blueprint.driveSlipWeight;
    GameObject& model = models.CreateChild(kWheelNames[index]);
    visual = &mount.AddComponent<VehicleWheel>();
    visual->wheelModel = &model;
    return wheel;
}

} // namespace

CarParts CarBuilder::Build(GameObject& root, const CarBlueprint& blueprint) {
    CarParts parts;
    parts.root = &root;
    root.SetTag(blueprint.tag);
    root.AddComponent<BoxCollider>(blueprint.bodySize);
    // A zero width leaves the cabin out. Half the sum of both heights rests the cabin on the body:
    // 0.5 m up by default, so its underside meets the body's top at 0.275 m.
    if (blueprint.cabinSize.x > 0.0f) {
        GameObject& cabin = root.CreateChild("Cabin");
        cabin.GetTransform().SetLocalPosition(
            glm::vec3(0.0f, 0.5f * (blueprint.bodySize.y + blueprint.cabinSize.y), blueprint.cabinOffset));
        cabin.AddComponent<BoxCollider>(blueprint.cabinSize);
    }
    GameObject& com = root.CreateChild("COM");
    com.GetTransform().SetLocalPosition(blueprint.centreOfMass);
    GameObject& wheels = root.CreateChild("Wheels");
    GameObject& models = root.CreateChild("WheelModels");
    for (int i = 0; i < 4; ++i) parts.wheels[i] = &AddWheel(wheels, models, blueprint, i, parts.visuals[i]);

    parts.body = &root.AddComponent<Rigidbody>();
    parts.body->mass = blueprint.mass;
    // The same point as the COM marker above; change both together.
    parts.body->centerOfMass = blueprint.centreOfMass;
    parts.body->angularDrag = 0.1f;
    parts.controller = &root.AddComponent<VehicleController>();
    parts.controller->maxspeed = blueprint.maxspeed;
    parts.controller->tuning = blueprint.tuning;
    parts.controller->COM = &com;
    return parts;
}

CarParts CarBuilder::Spawn(Engine& engine, const CarBlueprint& blueprint, const glm::vec3& position, const glm::quat& rotation) {
    GameObject& root = engine.CreateObject(blueprint.name);
    root.GetTransform().SetPositionAndRotation(position, rotation);
    return Build(root, blueprint);
}

// The parts Build returns belong to the template, so they are dropped; call Find on a copy to get
// its own.
GameObject& CarBuilder::BuildTemplate(Engine& engine, const CarBlueprint& blueprint) {
    GameObject& root = engine.CreateTemplate(blueprint.name);
    Build(root, blueprint);
    return root;
}

CarParts CarBuilder::Find(GameObject& root) {
    CarParts parts;
    parts.root = &root;
    parts.body = root.GetComponent<Rigidbody>();
    parts.controller = root.GetComponent<VehicleController>();
    // Looks wheels up by the path Build gave them; a mount that is not found leaves its entries
    // null.
    for (int i = 0; i < 4; ++i)
        if (GameObject* mount = root.FindChild(std::string("Wheels/") + kWheelNames[i])) {
            parts.wheels[i] = mount->GetComponent<WheelCollider>();
            parts.visuals[i] = mount->GetComponent<VehicleWheel>();
        }
    return parts;
}

} // namespace vornask

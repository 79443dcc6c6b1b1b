#pragma once
// CarBuilder: makes a drivable car from a CarBlueprint. The hierarchy:
//   <name>            Rigidbody, BoxCollider (body), VehicleController; tag from the blueprint
//     Cabin           BoxCollider
//     COM             the centre-of-mass marker (VehicleController.COM)
//     Wheels/FL FR RL RR   WheelCollider + VehicleWheel (front left, front right, rear left, rear right)
//     WheelModels/FL FR RL RR  the visual wheels the VehicleWheels pose (meshes go under them)
// Build into a template (CreateTemplate) to Instantiate copies, or spawn one straight away.
#include <array>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/vehicle/CarBlueprint.h"

namespace vornask {

class Engine;
class GameObject;
class Rigidbody;
class VehicleController;
class VehicleWheel;
class WheelCollider;

struct CarParts {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    VehicleController* controller = nullptr;
    std::array<WheelCollider*, 4> wheels{};   // FL, FR, RL, RR
    std::array<VehicleWheel*, 4> visuals{};
};

class CarBuilder {
public:
    // Adds the car's components and children to an existing (empty) object.
    static CarParts Build(GameObject& root, const CarBlueprint& blueprint);
    static CarParts Spawn(Engine& engine, const CarBlueprint& blueprint, const glm::vec3& position,
                          const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    static GameObject& BuildTemplate(Engine& engine, const CarBlueprint& blueprint);
    // The parts of a car made by CarBuilder (a copy of a template included).
    static CarParts Find(GameObject& root);
};

} // namespace vornask

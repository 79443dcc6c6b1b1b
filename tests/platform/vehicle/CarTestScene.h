#pragma once
// Small helpers for the car tests: a headless engine with the Input service, flat
// ground or the test oval, the test car, and measures taken while driving.
#include <cmath>
#include <memory>

#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/OvalTrack.h"
#include "platform/vehicle/VehicleController.h"
#include "support/TestEngine.h"

namespace vornask::test {

struct CarScene {
    TestEngine t;
    Engine& engine = t.Get();
    std::shared_ptr<Input> input = std::make_shared<Input>();

    CarScene() { engine.GetServices().Set<Input>(input); }

    // A flat static plate, top at y = 0.
    GameObject& Ground(float size = 3000.0f) {
        GameObject& ground = engine.CreateObject("Ground");
        ground.GetTransform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
        ground.AddComponent<BoxCollider>(glm::vec3(size, 1.0f, size));
        return ground;
    }

    // The test car at a place on the ground, settled on its wheels.
    CarParts Car(const glm::vec3& at = glm::vec3(0.0f), const glm::quat& heading = glm::quat(1, 0, 0, 0),
                 const CarBlueprint& blueprint = CarBlueprint::TestCar()) {
        CarParts car = CarBuilder::Spawn(engine, blueprint, at + glm::vec3(0.0f, 0.6f, 0.0f), heading);
        t.StepSeconds(0.5f);
        return car;
    }

    void Seconds(float seconds) { t.StepSeconds(seconds); }
    void Frame() { t.Step(); }
    void Axis(const char* name, float value) { input->SetAxis(name, value); }
    void Key(const char* name, bool down) { input->SetKey(name, down); }
    void ReleaseAll() {
        for (const auto& axis : Input::DrivingAxes()) input->SetAxis(axis, 0.0f);
    }
    // Throttle until the car reaches a speed (km/h); false if it does not within the time.
    bool SpeedUpTo(const VehicleController& car, float kmh, float maxSeconds = 20.0f) {
        Axis("throttle", 1.0f);
        for (int i = 0; i < static_cast<int>(maxSeconds * 60.0f); ++i) {
            if (car.speed >= kmh) return true;
            Frame();
        }
        return car.speed >= kmh;
    }
};

// The angle (degrees, 0..180) between a car's heading and its travel on the ground plane.
inline float GroundSlipAngle(const Rigidbody& body) {
    glm::vec3 v = body.Velocity(), f = body.GetTransform().Forward();
    v.y = f.y = 0.0f;
    if (glm::length(v) < 1e-3f || glm::length(f) < 1e-3f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(v), glm::normalize(f)), -1.0f, 1.0f)));
}

} // namespace vornask::test

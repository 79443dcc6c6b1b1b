// Physics costs: one fixed step of a car alone, of a car among 30 boxes, of 30 cars, of 16
// ragdolls knocked over at once, and eight bot-driven cars lapping the test oval headless
// (simulated seconds per wall second, one core).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RagdollBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AutoDriver.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/OvalTrack.h"
#include "platform/vehicle/VehicleController.h"

namespace vornask {
namespace {

constexpr float kFixedStep = 0.02f;        // seconds: one frame of this length runs one fixed step
constexpr float kFrameStep = 1.0f / 60.0f; // seconds

void QuietLog() {
    Log::SetStderr(false);
    Log::SetLevel(LogLevel::Error);
}

// A bot-driven test car on the oval at a distance along it.
VehicleController& BotCar(Engine& engine, const OvalTrack& track, float along, float lateral = 0.0f,
                          const DrivePath* path = nullptr) {
    CarBlueprint blueprint = CarBlueprint::TestCar();
    blueprint.name = "Car " + std::to_string(static_cast<int>(along));
    CarParts car = CarBuilder::Spawn(engine, blueprint, track.StartPosition(along, lateral) + glm::vec3(0.0f, 0.6f, 0.0f),
                                     track.StartRotation(along));
    AutoDriver::Engage(*car.controller, path ? *path : track.path);
    return *car.controller;
}

// Runs the scene until its cars are up to speed, so the measured steps are steady driving.
void WarmUp(Engine& engine, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFixedStep); ++i) engine.Frame(kFixedStep);
}

// One bot-driven car lapping among 30 boxes stacked in threes along the straights
// (the car drives past them). One frame = one fixed step. range(0) = 1 keeps the boxes
// awake (the worst case: 30 resting contacts solved every step); 0 lets them sleep, as
// scenery does.
void BM_PhysicsStepCarAndThirtyBoxes(benchmark::State& state) {
    const bool awake = state.range(0) != 0;
    std::vector<Rigidbody*> boxes;
    QuietLog();
    Engine engine;
    OvalTrack track = OvalTrack::Build(engine);
    for (int stack = 0; stack < 10; ++stack)
        for (int level = 0; level < 3; ++level) {
            GameObject& box = engine.CreateObject("Box");
            float side = stack % 2 ? 1.0f : -1.0f;
            box.GetTransform().SetPosition(
                track.StartPosition(10.0f + 45.0f * stack, side * (track.layout.width * 0.5f + 2.0f)) +
                glm::vec3(0.0f, 0.5f + level * 1.0f, 0.0f));
            box.AddComponent<BoxCollider>(glm::vec3(1.0f));
            boxes.push_back(&box.AddComponent<Rigidbody>());
            boxes.back()->mass = 20.0f;
        }
    BotCar(engine, track, 5.0f);
    WarmUp(engine, 8.0f);
    for (auto _ : state) {
        if (awake)
            for (Rigidbody* box : boxes) box->WakeUp();
        engine.Frame(kFixedStep);
    }
    state.counters["bodies"] = static_cast<double>(PhysicsWorld::Of(engine).BodyCount());
}
BENCHMARK(BM_PhysicsStepCarAndThirtyBoxes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One bot-driven car lapping the oval among range(0) static boxes (scenery: kerbs, posts,
// buildings) placed in rows outside the road, grouped under a few parents as scenes do.
void BM_PhysicsStepCarAmongScenery(benchmark::State& state) {
    QuietLog();
    Engine engine;
    OvalTrack track = OvalTrack::Build(engine);
    const int count = static_cast<int>(state.range(0));
    GameObject* group = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 100 == 0) group = &engine.CreateObject("Block " + std::to_string(i / 100));
        GameObject& prop = group->CreateChild("Prop");
        float along = track.path.Length() * i / count;
        float side = i % 2 ? 1.0f : -1.0f;
        prop.GetTransform().SetPosition(track.StartPosition(along, side * (track.layout.width * 0.5f + 3.0f + (i % 7))) +
                                        glm::vec3(0.0f, 1.0f, 0.0f));
        prop.AddComponent<BoxCollider>(glm::vec3(1.0f, 2.0f, 1.0f));
    }
    BotCar(engine, track, 5.0f);
    WarmUp(engine, 8.0f);
    for (auto _ : state) engine.Frame(kFixedStep);
    state.counters["colliders"] = static_cast<double>(PhysicsWorld::Of(engine).ColliderCount());
}
BENCHMARK(BM_PhysicsStepCarAmongScenery)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// One bot-driven car lapping the oval alone: the car's own step (the controller, its four
// wheels and the world's step of one body).
void BM_PhysicsStepOneCar(benchmark::State& state) {
    QuietLog();
    Engine engine;
    OvalTrack track = OvalTrack::Build(engine);
    BotCar(engine, track, 5.0f);
    WarmUp(engine, 8.0f);
    for (auto _ : state) engine.Frame(kFixedStep);
}
BENCHMARK(BM_PhysicsStepOneCar)->Unit(benchmark::kMicrosecond);

// 30 bot-driven cars, each lapping its own copy of the oval side by side on one ground.
void BM_PhysicsStepThirtyCars(benchmark::State& state) {
    QuietLog();
    Engine engine;
    OvalTrackLayout layout;
    OvalTrack track = OvalTrack::Build(engine, layout);
    const float spacing = 2.0f * (layout.radius + layout.width);
    GameObject& ground = engine.CreateObject("WideGround");
    ground.GetTransform().SetPosition(glm::vec3(spacing * 15.0f, -0.5f, 0.0f));
    ground.AddComponent<BoxCollider>(glm::vec3(spacing * 32.0f, 1.0f, 800.0f));
    std::vector<std::unique_ptr<DrivePath>> paths;
    for (int i = 0; i < 30; ++i) {
        std::vector<glm::vec3> points = track.path.Points();
        for (glm::vec3& p : points) p.x += spacing * i;
        paths.push_back(std::make_unique<DrivePath>(std::move(points), true));
        OvalTrack shifted = track;
        shifted.path = *paths.back();
        BotCar(engine, shifted, 5.0f + 13.0f * i, 0.0f, paths.back().get());
    }
    WarmUp(engine, 8.0f);
    for (auto _ : state) engine.Frame(kFixedStep);
    state.counters["cars"] = 30;
}
BENCHMARK(BM_PhysicsStepThirtyCars)->Unit(benchmark::kMillisecond);

// A person's bones as a pedestrian template might carry them: 1.75 m tall, feet at the
// root, facing +Z, arms hanging, each bone under the one above.
GameObject& Skeleton(GameObject& root, RagdollBones& b) {
    auto bone = [&root](GameObject& parent, const char* name, glm::vec3 at) -> GameObject& {
        GameObject& child = parent.CreateChild(name);
        child.GetTransform().SetPosition(root.GetTransform().TransformPoint(at));
        return child;
    };
    b.pelvis = &bone(root, "Pelvis", {0, 1.0f, 0});
    b.chest = &bone(*b.pelvis, "Chest", {0, 1.2f, 0});
    b.head = &bone(*b.chest, "Head", {0, 1.5f, 0});
    b.leftUpperArm = &bone(*b.chest, "LeftUpperArm", {-0.19f, 1.45f, 0});
    b.leftLowerArm = &bone(*b.leftUpperArm, "LeftLowerArm", {-0.2f, 1.15f, 0});
    b.leftHand = &bone(*b.leftLowerArm, "LeftHand", {-0.2f, 0.85f, 0});
    b.rightUpperArm = &bone(*b.chest, "RightUpperArm", {0.19f, 1.45f, 0});
    b.rightLowerArm = &bone(*b.rightUpperArm, "RightLowerArm", {0.2f, 1.15f, 0});
    b.rightHand = &bone(*b.rightLowerArm, "RightHand", {0.2f, 0.85f, 0});
    b.leftUpperLeg = &bone(*b.pelvis, "LeftUpperLeg", {-0.1f, 0.95f, 0});
    b.leftLowerLeg = &bone(*b.leftUpperLeg, "LeftLowerLeg", {-0.1f, 0.52f, 0});
    b.leftFoot = &bone(*b.leftLowerLeg, "LeftFoot", {-0.1f, 0.05f, 0});
    b.rightUpperLeg = &bone(*b.pelvis, "RightUpperLeg", {0.1f, 0.95f, 0});
    b.rightLowerLeg = &bone(*b.rightUpperLeg, "RightLowerLeg", {0.1f, 0.52f, 0});
    b.rightFoot = &bone(*b.rightLowerLeg, "RightFoot", {0.1f, 0.05f, 0});
    return root;
}

// 16 standing ragdolls (11 bodies, 10 joints each) on a ground plane, all knocked over at
// once as a car would (3 m/s forwards, a little up) and left to fall, land and tumble. One
// iteration is one fixed step; every 1.6 s of game time the ragdolls are replaced by fresh
// standing copies (untimed), so every measured step is of ragdolls falling or landing, none
// of them asleep. Counters: the median and worst step, milliseconds.
void BM_PhysicsStepSixteenRagdollsFalling(benchmark::State& state) {
    QuietLog();
    Engine engine;
    GameObject& ground = engine.CreateObject("Ground");
    ground.GetTransform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
    ground.AddComponent<BoxCollider>(glm::vec3(200.0f, 1.0f, 200.0f));
    GameObject& person = engine.CreateTemplate("Pedestrian");
    RagdollBones bones;
    if (!RagdollBuilder::Build(Skeleton(person, bones), bones)) {
        state.SkipWithError("the ragdoll was not built");
        return;
    }
    std::vector<GameObject*> crowd;
    auto standUp = [&] {
        for (GameObject* p : crowd) engine.Destroy(*p);
        crowd.clear();
        engine.Frame(kFixedStep); // the old ones go
        for (int i = 0; i < 16; ++i) {
            glm::vec3 at(2.5f * static_cast<float>(i % 4), 0.02f, 2.5f * static_cast<float>(i / 4));
            glm::quat facing = glm::angleAxis(glm::radians(23.0f * static_cast<float>(i)), glm::vec3(0, 1, 0));
            crowd.push_back(&engine.Instantiate(person, at, facing));
        }
        engine.Frame(kFixedStep); // in the world, kinematic
        for (GameObject* p : crowd) {
            RagdollBuilder::SetKinematic(*p, false);
            for (Rigidbody* body : p->GetComponentsInChildren<Rigidbody>())
                body->SetVelocity(p->GetTransform().Forward() * 3.0f + glm::vec3(0.0f, 1.0f, 0.0f));
        }
    };
    constexpr int kStepsPerFall = 80; // 1.6 s: over, down, a bounce and a roll
    std::vector<double> steps;
    int step = kStepsPerFall;
    for (auto _ : state) {
        if (step == kStepsPerFall) {
            state.PauseTiming();
            standUp();
            step = 0;
            state.ResumeTiming();
        }
        auto begin = std::chrono::steady_clock::now();
        engine.Frame(kFixedStep);
        steps.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        ++step;
    }
    std::sort(steps.begin(), steps.end());
    if (!steps.empty()) {
        state.counters["median_ms"] = steps[steps.size() / 2];
        state.counters["max_ms"] = steps.back();
    }
    state.counters["bodies"] = static_cast<double>(PhysicsWorld::Of(engine).BodyCount());
    state.counters["joints"] = static_cast<double>(PhysicsWorld::Of(engine).ActingJointCount());
}
BENCHMARK(BM_PhysicsStepSixteenRagdollsFalling)->Unit(benchmark::kMillisecond);

// Eight bot-driven cars lapping the oval together, headless at 60 frames a second: each
// iteration simulates 10 s; the rate counter is simulated seconds per wall second.
void BM_EightBotsLappingTheOval(benchmark::State& state) {
    QuietLog();
    Engine engine;
    OvalTrack track = OvalTrack::Build(engine);
    std::vector<VehicleController*> cars;
    for (int i = 0; i < 8; ++i) cars.push_back(&BotCar(engine, track, 5.0f + track.path.Length() / 8.0f * i));
    const int frames = 600;
    for (auto _ : state)
        for (int i = 0; i < frames; ++i) engine.Frame(kFrameStep);
    state.counters["sim_seconds_per_second"] =
        benchmark::Counter(frames * kFrameStep * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    int laps = 0;
    for (VehicleController* car : cars) laps += car->GetComponent<AutoDriver>()->laps;
    state.counters["laps"] = laps;
}
BENCHMARK(BM_EightBotsLappingTheOval)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace
} // namespace vornask

BENCHMARK_MAIN();

// Physics costs: one fixed step of a car alone, of a car among 30 boxes, of 30 cars, and
// eight bot-driven cars lapping the test oval headless (simulated seconds per wall second,
// one core).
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

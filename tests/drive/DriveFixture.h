#pragma once
// DriveFixture: a headless engine with the game's services (stores in a fresh temporary
// data directory) and builders for the few objects a drive test needs: the profile, a
// "Player" car whose speed reading and velocity the test sets, text widgets, the scorer.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "support/TestEngine.h"

namespace vornask {
class CarBodiesHolder;
class GameObject;
class HealthManager;
class Image;
class MiniGameController;
class PlayerInventory;
class Rigidbody;
class ScoreManager;
class Text;
class VehicleController;
} // namespace vornask

namespace vornask::test {

// A car body whose speed the test sets: the vehicle controller is switched off, so its
// `speed` reading holds what the test writes, and the body glides without gravity.
struct TestCar {
    GameObject* object = nullptr;
    Rigidbody* body = nullptr;
    VehicleController* controller = nullptr;

    // Heading stays +Z; the travel turns `angleDegrees` away from it on the ground plane.
    void Slide(float angleDegrees, float speedKmh);
    // Travel along `direction` (any length) at `speedKmh`.
    void Travel(const glm::vec3& direction, float speedKmh);
};

// The drive scene's controllers around a player car: the scorer, the health manager with
// its bar and flash, the drive controller with its panels, and the car's two bodies.
struct DriveRig {
    TestCar car;
    CarBodiesHolder* bodies = nullptr;
    ScoreManager* scorer = nullptr;
    HealthManager* health = nullptr;
    Image* bar = nullptr;
    GameObject* flash = nullptr;
    MiniGameController* controller = nullptr;
    GameObject* saveMe = nullptr;
    GameObject* results = nullptr;
    GameObject* loading = nullptr;
    GameObject* pauseMenu = nullptr;
    GameObject* pauseButton = nullptr;
    GameObject* timeText = nullptr;
    GameObject* driftScript = nullptr;
    GameObject* doubleCoins = nullptr;
    Text* endingScore = nullptr;
    Text* endingCash = nullptr;
    Text* best = nullptr;
};

class DriveFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Engine& E() { return run->Get(); }
    PlayerInventory& Profile();
    TestCar Car(const std::string& name = "Car", const std::string& tag = "Player");
    Text& Label(const std::string& name, const std::string& text = "");
    // A scorer with its three HUD texts and a finish panel.
    ScoreManager& Scorer(std::int32_t coinsdivider = 100);
    // The controllers for a car of `healthPoints`; they start in the next frame.
    DriveRig Rig(std::int32_t healthPoints = 5);
    // Game seconds at the test frame rate (time scale 1).
    void Run(float seconds) { run->StepSeconds(seconds); }
    void Frames(int count) { run->Step(count); }

    std::string dataDir;
    std::unique_ptr<TestEngine> run;
};

} // namespace vornask::test

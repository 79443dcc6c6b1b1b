/*
 * Builds the small world the drive tests run in: a temporary data directory, an engine with the
 * game's services installed, and helpers that fill it with a car, a scorer or a whole drive. SetUp
 * has to come first, since the helpers create their objects in that engine. Rig ties the others
 * together, making the profile, car and scorer, then the HUD, the health manager and last the
 * controller that refers to them. The pointers it hands back belong to engine objects and are dead
 * once TearDown drops the engine.
 */
#include "DriveFixture.h"

#include <cmath>

#include <unistd.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "app/GameServices.h"
#include "drive/CarBodiesHolder.h"
#include "drive/HealthManager.h"
#include "drive/MiniGameController.h"
#include "drive/ScoreManager.h"
#include "flow/PlayerInventory.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace vornask::test {

// The angle is measured from +Z towards +X: 0 is straight ahead for an unturned car, 45 gives
// equal parts of both, and 90 is fully sideways.
void TestCar::Slide(float angleDegrees, float speedKmh) {
    float a = glm::radians(angleDegrees);
    Travel(glm::vec3(std::sin(a), 0.0f, std::cos(a)), speedKmh);
}

// Sets the body's velocity and the controller's speed together so that they agree. 100 km/h
// becomes 27.8 m/s on the body and stays 100 on the controller. The direction may have any length
// except zero, which cannot be normalised.
void TestCar::Travel(const glm::vec3& direction, float speedKmh) {
    body->SetVelocity(glm::normalize(direction) * (speedKmh / 3.6f));
    controller->speed = speedKmh;
}

void DriveFixture::SetUp() {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal. A directory for each test keeps stored prefs from leaking into the
    // next.
    char pattern[] = "/tmp/vornask-drive-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dataDir = pattern;
    run = std::make_unique<TestEngine>();
    GameServices::Install(run->Get(), dataDir);
}

void DriveFixture::TearDown() {
    // The engine goes before the directory, so nothing in it is still using the files when they
    // are deleted. With the error code, a failed removal does not throw.
    run.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

PlayerInventory& DriveFixture::Profile() {
    // An existing profile is reused, so a test that has already asked for one and the rig work on
    // the same cash and scores.
    if (PlayerInventory* existing = PlayerInventory::Instance()) return *existing;
    return E().CreateObject("PlayerInventory").AddComponent<PlayerInventory>();
}

TestCar DriveFixture::Car(const std::string& name, const std::string& tag) {
    TestCar car;
    car.object = &E().CreateObject(name);
    car.object->SetTag(tag);
    car.object->AddComponent<BoxCollider>(glm::vec3(1.8f, 1.0f, 4.3f));
    car.body = &car.object->AddComponent<Rigidbody>();
    // Car creates no ground, so with gravity on the car would fall and gain speed of its own.
    car.body->useGravity = false;
    car.body->mass = 1200.0f;
    car.controller = &car.object->AddComponent<VehicleController>();
    // Switched off so that its own update does not replace the speed that Slide and Travel write.
    car.controller->SetEnabled(false);
    car.controller->speed = 0.0f;
    return car;
}

Text& DriveFixture::Label(const std::string& name, const std::string& text) {
    Text& label = E().CreateObject(name).AddComponent<Text>();
    label.text = text;
    return label;
}

ScoreManager& DriveFixture::Scorer(std::int32_t coinsdivider) {
    Text& score = Label("ScoreText");
    Text& total = Label("TotalScoreText");
    Text& multiplier = Label("ScoreMultiplierText");
    GameObject& panel = E().CreateObject("LevelComplete");
    panel.SetActive(false);
    Text& totalShown = panel.CreateChild("total_score").AddComponent<Text>();
    Text& coinsShown = panel.CreateChild("Coins_Reward").AddComponent<Text>();
    GameObject& xcoins = panel.CreateChild("2x Coins");
    // Fields set in the scene come before the scorer wakes: an inactive holder keeps
    // Awake back until they are filled in.
    GameObject& holder = E().CreateObject("ScoreManager");
    holder.SetActive(false);
    ScoreManager& scorer = holder.AddComponent<ScoreManager>();
    scorer.ScoreText = &score;
    scorer.TotalScoreText = &total;
    scorer.ScoreMultiplierText = &multiplier;
    scorer.levelcomplete = &panel;
    scorer.total_score = &totalShown;
    scorer.Coins_Reward = &coinsShown;
    // Both pairs of result fields share the same two labels, so a value written through either
    // shows in one place.
    scorer.total_score1 = &totalShown;
    scorer.Coins_Reward1 = &coinsShown;
    scorer.xcoinsbutton = &xcoins;
    scorer.coinsdivider = coinsdivider;
    holder.SetActive(true);
    return scorer;
}

DriveRig DriveFixture::Rig(std::int32_t healthPoints) {
    DriveRig rig;
    // The health points are set before the health manager exists, so it finds them when it starts.
    Profile().CurrentHealthPoints = healthPoints;
    rig.car = Car("PlayerCar");
    rig.bodies = &rig.car.object->AddComponent<CarBodiesHolder>();
    GameObject& normal = rig.car.object->CreateChild("Body");
    GameObject& damaged = rig.car.object->CreateChild("DamagedBody");
    damaged.SetActive(false);
    rig.bodies->NormalBody = &normal;
    rig.bodies->DamagedBody = &damaged;
    rig.scorer = &Scorer();

    GameObject& hud = E().CreateObject("HUD");
    GameObject& barObject = hud.CreateChild("HealthBar");
    rig.bar = &barObject.AddComponent<Image>();
    AnimatorTween red;
    red.name = red.parameter = "Red";
    barObject.AddComponent<Animator>().tweens.push_back(red);
    rig.flash = &hud.CreateChild("GameOverFlash");
    rig.flash->SetActive(false);
    // This holder is active from the beginning, unlike the scorer's and the controller's, so its
    // fields are filled in after it wakes but before the first frame.
    rig.health = &E().CreateObject("HealthManager").AddComponent<HealthManager>();
    rig.health->HealthBarFiller = rig.bar;
    rig.health->GameOverFlash = rig.flash;

    // Panels start hidden unless asked otherwise. The pause button, the drift script and the
    // double cash button start visible, so that a test can see them being switched off.
    auto panel = [&](const std::string& name, bool active = false) {
        GameObject& object = hud.CreateChild(name);
        object.SetActive(active);
        return &object;
    };
    rig.saveMe = panel("SaveMePopup");
    rig.results = panel("ResultScreen");
    rig.loading = panel("LoadingCanvas");
    rig.pauseMenu = panel("PauseMenu");
    rig.pauseButton = panel("PauseButton", true);
    rig.timeText = panel("TimeText");
    // The text sits on the panel object itself, so one object both shows or hides the countdown
    // and holds its number.
    rig.timeText->AddComponent<Text>();
    rig.driftScript = panel("DriftScript", true);
    rig.doubleCoins = panel("DoubleCoins", true);
    // The result labels are children of a hidden screen. Their text can be set and read before the
    // screen opens.
    rig.endingScore = &rig.results->CreateChild("Score").AddComponent<Text>();
    rig.endingCash = &rig.results->CreateChild("Cash").AddComponent<Text>();
    rig.best = &rig.results->CreateChild("Best").AddComponent<Text>();

    GameObject& holder = E().CreateObject("MiniGameController");
    holder.SetActive(false); // the scene's values are in place before it wakes
    MiniGameController& controller = holder.AddComponent<MiniGameController>();
    controller.SaveMePopup = rig.saveMe;
    controller.ResultScreen = rig.results;
    controller.EndingScoreText = rig.endingScore;
    controller.EndingCashText = rig.endingCash;
    controller.HScore = rig.best;
    controller.DoubleCoinsButton = rig.doubleCoins;
    controller.PauseMenu = rig.pauseMenu;
    controller.pausebutton = rig.pauseButton;
    controller.LoadingCanvasObject = rig.loading;
    controller.driftscript = rig.driftScript;
    controller.timetext = rig.timeText;
    holder.SetActive(true);
    rig.controller = &controller;
    return rig;
}

} // namespace vornask::test

#include "drive/SlowMoTrigger.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "drive/DriveUtil.h"
#include "drive/MiniGameController.h"
#include "drive/ScoreManager.h"
#include "flow/PlayerInventory.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace vornask {
namespace {

constexpr float kSlowMoSpeed = 80.0f; // km/h; the car must be faster than this
constexpr float kSlowMoLength = 0.2f; // seconds of game time
// The viewpoint camera looks at the car from no farther than this, so the car fills a
// good part of the frame, and no nearer, so all of it stays in the frame.
constexpr float kViewMaxDistance = 12.0f; // metres
constexpr float kViewMinDistance = 6.0f;  // metres
constexpr float kFocusHeight = 0.2f;      // metres above the car's centre of mass: the middle of its body
constexpr float kViewMinHeight = 1.5f;    // metres above the focus the camera stays at least
constexpr float kViewMaxHeight = 6.0f;    // and at most

float SpeedOf(const GameObject* car) {
    const auto* controller = car ? car->GetComponent<VehicleController>() : nullptr;
    return controller ? controller->speed : 0.0f;
}

void SetChaseCamera(GameObject* camera, bool following) {
    if (!camera) return;
    if (auto* chase = camera->GetComponent<VehicleCamera>()) chase->SetEnabled(following);
}

} // namespace

void SlowMoTrigger::OnTriggerEnter(Collider& other) {
    if (!DriveUtil::IsPlayer(other)) return;
    GameObject& car = DriveUtil::EnteringObject(other);
    PlayerCar = &car;
    if (!WantsSlowMotion(car)) return;
    Time& time = GetEngine().GetTime();
    if (time.TimeScale() != kSlowScale) time.SetTimeScale(kSlowScale);
    DetachCamera();
    if (MiniGameController* controller = MiniGameController::Instance()) controller->PlaySlowMoSoundEffect();
    Invoke("ReturnFromSlowMo", kSlowMoLength, [this] { ReturnFromSlowMo(); });
}

bool SlowMoTrigger::WantsSlowMotion(const GameObject& car) const {
    ScoreManager* scorer = ScoreManager::instance->Get();
    PlayerInventory* profile = PlayerInventory::Instance();
    bool slowMoOn = profile ? profile->GetSlowMo() == 1 : true; // on unless switched off
    return SpeedOf(&car) > kSlowMoSpeed && scorer && scorer->isDrifting && slowMoOn;
}

// The camera leaves the car for a viewpoint; without a chase camera or a viewpoint the
// scene slows down all the same and the camera keeps following.
void SlowMoTrigger::DetachCamera() {
    Engine& engine = GetEngine();
    chaseCam = engine.FindWithTag("VHCCam");
    SlowMoCams.clear();
    for (GameObject* view : engine.FindAllWithTag("SlowMoCam")) SlowMoCams.emplace_back(view);
    if (!chaseCam || SlowMoCams.empty()) return;
    SetChaseCamera(chaseCam.Get(), false);
    RandomPick = engine.RandomRange(0, static_cast<int>(SlowMoCams.size()));
    startTime = static_cast<float>(engine.GetTime().RealtimeSinceStartup());
    journeyLength = glm::distance(chaseCam->GetTransform().Position(), Framed(Viewpoint()->GetTransform().Position()));
    isStartLerping = true;
}

// What the camera looks at: the middle of the car's body.
std::optional<glm::vec3> SlowMoTrigger::Focus() const {
    const GameObject* car = PlayerCar.Get();
    if (!car) return std::nullopt;
    if (const auto* body = car->GetComponent<Rigidbody>()) return body->WorldCenterOfMass() + glm::vec3(0.0f, kFocusHeight, 0.0f);
    return car->GetTransform().Position() + glm::vec3(0.0f, kFocusHeight, 0.0f);
}

// A place for the camera: in the direction of `place` from the car (seen from above), at
// the place's own height above the car within 1.5 to 6 m, and 6 to 12 m from the car;
// the place itself when there is no car to look at.
glm::vec3 SlowMoTrigger::Framed(const glm::vec3& place) const {
    std::optional<glm::vec3> focus = Focus();
    if (!focus) return place;
    const glm::vec3 away = place - *focus;
    const float height = std::clamp(away.y, kViewMinHeight, kViewMaxHeight);
    const float distance = std::clamp(glm::length(glm::vec3(away.x, height, away.z)), kViewMinDistance, kViewMaxDistance);
    glm::vec3 across(away.x, 0.0f, away.z);
    const float acrossLength = glm::length(across);
    across = acrossLength > 1e-3f ? across / acrossLength : glm::vec3(0.0f, 0.0f, -1.0f);
    return *focus + across * std::sqrt(std::max(distance * distance - height * height, 0.0f)) + glm::vec3(0.0f, height, 0.0f);
}

GameObject* SlowMoTrigger::Viewpoint() const {
    if (RandomPick < 0 || static_cast<std::size_t>(RandomPick) >= SlowMoCams.size()) return nullptr;
    return SlowMoCams[static_cast<std::size_t>(RandomPick)].Get();
}

// Each frame from where the camera stands: it closes in faster than linearly and
// arrives once 3 × elapsed real seconds reach the journey's length. All the way it aims
// at the car, so the car stays in the middle of the frame; without a car it turns to
// the viewpoint's own rotation.
void SlowMoTrigger::Update() {
    GameObject* camera = chaseCam.Get();
    GameObject* view = Viewpoint();
    if (!isStartLerping || !camera || !view) return;
    float elapsed = static_cast<float>(GetEngine().GetTime().RealtimeSinceStartup()) - startTime;
    float t = journeyLength > 0.0f ? std::clamp(elapsed * speed * 6.0f / journeyLength, 0.0f, 1.0f) : 1.0f;
    Transform& pose = camera->GetTransform();
    // The glide keeps its distance too: a straight line to the viewpoint may pass the car.
    const glm::vec3 position = Framed(glm::mix(pose.Position(), Framed(view->GetTransform().Position()), t));
    if (std::optional<glm::vec3> focus = Focus()) {
        pose.SetPosition(position);
        pose.LookAt(*focus);
    } else {
        pose.SetPositionAndRotation(position, glm::slerp(pose.Rotation(), view->GetTransform().Rotation(), t));
    }
}

void SlowMoTrigger::ReturnFromSlowMo() {
    isStartLerping = false;
    SetChaseCamera(chaseCam.Get(), true);
    GetEngine().GetTime().SetTimeScale(1.0f);
    ScoreManager* scorer = ScoreManager::instance->Get();
    if (scorer && PlayerCar && SpeedOf(PlayerCar.Get()) >= scorer->DriftSpeed) scorer->IncreaseMultiplier();
}

} // namespace vornask

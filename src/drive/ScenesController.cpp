/*
 * Puts the chosen car into the drive scene and connects it to the camera and the scorer. Start
 * calls SpawnCar, which picks a template from the CarsHolder on the drive controller's object by
 * the index kept in SharedObject, then schedules DelayedAttachments to apply the saved wheel
 * settings. The controller and its car list must exist by then, or no car is spawned.
 */
#include "drive/ScenesController.h"

#include "drive/CarsHolder.h"
#include "drive/MiniGameController.h"
#include "drive/ScoreManager.h"
#include "flow/SharedObject.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleWheel.h"

namespace vornask {

void ScenesController::Awake() { ClaimSingleton(_instance, *this); }

void ScenesController::Start() { SpawnCar(); }

namespace {

CarsHolder* CarList() {
    MiniGameController* controller = MiniGameController::Instance();
    return controller ? controller->GetComponent<CarsHolder>() : nullptr;
}

} // namespace

std::int32_t ScenesController::ChosenIndex() const {
    SharedObject* record = SharedObject::Instance();
    // Without a shared record the car at index 0 is used.
    return record ? record->CarIndex : 0;
}

std::int32_t ScenesController::ChosenCarHealthPoints() const {
    CarsHolder* holder = CarList();
    std::int32_t index = ChosenIndex();
    // A missing list or an index outside it gives 0 quietly, while PickTemplate logs an error for
    // a bad index.
    if (!holder || index < 0 || static_cast<std::size_t>(index) >= holder->healthPoints.size()) return 0;
    return holder->healthPoints[static_cast<std::size_t>(index)];
}

GameObject* ScenesController::PickTemplate() const {
    CarsHolder* holder = CarList();
    if (!holder) {
        Log::Error("No car list (CarsHolder on the drive controller's object); no car spawned");
        return nullptr;
    }
    std::int32_t index = ChosenIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= holder->cars.size() || !holder->cars[index]) {
        Log::Error("Car index ", index, " is not in the drive's car list of ", holder->cars.size());
        return nullptr;
    }
    return holder->cars[static_cast<std::size_t>(index)].Get();
}

GameObject* ScenesController::SpawnCar() {
    // Later calls return tempCar instead of spawning a second car. The flag is set before the
    // template is picked, so a failed pick is not retried.
    if (spawned) return tempCar.Get();
    spawned = true;
    GameObject* carTemplate = PickTemplate();
    if (!carTemplate) return nullptr;
    Engine& engine = GetEngine();
    glm::vec3 position(0.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    if (CarPos) {
        position = CarPos->GetTransform().Position();
        rotation = CarPos->GetTransform().Rotation();
    }
    GameObject& car = engine.Instantiate(*carTemplate, position, rotation);
    tempCar = &car;
    if (GameplayCamera)
        if (auto* chase = GameplayCamera->GetComponent<VehicleCamera>())
            chase->playerCar = car.GetComponent<VehicleController>();
    if (ScoreManagerObject)
        if (auto* scorer = ScoreManagerObject->GetComponent<ScoreManager>()) scorer->PlayerCar = &car;
    // Switched on only after the camera and the scorer have been given the car.
    if (GameplayCanvasObject) GameplayCanvasObject->SetActive(true);
    // DelayedAttachments checks tempCar again, since the car may be gone 0.2 s later.
    Invoke("DelayedAttachments", 0.2f, [this] { DelayedAttachments(); });
    return &car;
}

void ScenesController::DelayedAttachments() {
    GameObject* car = tempCar.Get();
    SharedObject* record = SharedObject::Instance();
    if (!car || !record) return;
    for (WheelCollider* wheel : car->GetComponentsInChildren<WheelCollider>()) {
        wheel->suspensionDistance = record->CarSuspension;
        if (auto* visual = wheel->GetComponent<VehicleWheel>()) {
            // Camber is set before WheelAlign so that the call sees the new value. Wheels without
            // a VehicleWheel get only the suspension distance.
            visual->camber = record->CarCamber;
            visual->WheelAlign();
        }
    }
}

// Works on vhccameraa, a separate reference from the GameplayCamera that SpawnCar connects.
void ScenesController::heightinc() {
    if (!vhccameraa) return;
    if (auto* chase = vhccameraa->GetComponent<VehicleCamera>()) chase->TPSHeight = 2.0f;
}

} // namespace vornask

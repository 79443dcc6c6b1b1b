#pragma once
// ScenesController: sets a drive scene up. When it starts it spawns the car chosen in the
// garage (SharedObject.CarIndex in the drive controller's CarsHolder) at CarPos, hands it
// to the chase camera and the drift scorer, shows the HUD, and 0.2 seconds later gives
// every wheel the suspension distance and camber chosen in the garage.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"

namespace vornask {

class ScenesController : public Component {
    VORNASK_COMPONENT(ScenesController, GameplayCanvasObject, CarPos, GameplayCamera, ScoreManagerObject, vhccameraa)
public:
    static inline RunStatic<Ref<ScenesController>> _instance;
    static ScenesController* Instance() { return _instance->Get(); }

    Ref<GameObject> GameplayCanvasObject; // the drive HUD
    Ref<GameObject> CarPos;               // spawn marker
    Ref<GameObject> GameplayCamera;       // carries the chase camera
    Ref<GameObject> ScoreManagerObject;   // carries the drift scorer
    Ref<GameObject> vhccameraa;           // carries the VehicleCamera heightinc raises

    void Awake() override;
    void Start() override;

    void heightinc();
    // Spawns the player car once (the drive controller asks for it when it starts first);
    // returns it, or null when the car list has no such car.
    GameObject* SpawnCar();
    // The chosen car's own health points from the car list; 0 when the list has none.
    std::int32_t ChosenCarHealthPoints() const;

private:
    std::int32_t ChosenIndex() const;
    GameObject* PickTemplate() const;
    void DelayedAttachments();

    Ref<GameObject> tempCar;
    bool spawned = false;
};

} // namespace vornask

#pragma once
// HealthManager: the player car's health in a drive. Each accepted hit takes 1/N of the
// health bar (N: the car's health points) and starts a cooldown of `timeout` seconds of
// game time in which further hits cost nothing; a bar at 0.05 or less wrecks the car,
// and the drive controller takes over. A second chance gives one hit's worth back.
// N is the profile's current health points (set by the garage when a car is picked), or,
// when the drive started without the garage, the chosen car's own from the car list.
#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"
#include "platform/ui/Image.h"

namespace vornask {

class HealthManager : public Component {
    VORNASK_COMPONENT(HealthManager, HealthBarFiller, CurrentCarHealthPoints, canRecieveDamage, timer, timeout,
                      GameOverFlash)
public:
    static inline RunStatic<Ref<HealthManager>> _instance;
    static HealthManager* Instance() { return _instance->Get(); }

    Ref<Image> HealthBarFiller;          // fill = remaining share of health; Animator trigger "Red"
    float CurrentCarHealthPoints = 0.0f; // N, from the profile (else the car list) when the drive starts
    bool canRecieveDamage = true;
    float timer = 2.0f;   // seconds of game time since the last accepted hit
    float timeout = 2.0f; // length of the damage cooldown
    Ref<GameObject> GameOverFlash;

    void Awake() override;
    void Start() override;
    void Update() override;

    void GotHit();
    void Respawn();

private:
    void FullyDamaged();
};

} // namespace vornask

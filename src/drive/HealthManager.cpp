#include "drive/HealthManager.h"

#include <algorithm>

#include "drive/DriveUtil.h"
#include "drive/MiniGameController.h"
#include "drive/ScenesController.h"
#include "drive/ScoreManager.h"
#include "flow/PlayerInventory.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Animator.h"

namespace vornask {
namespace {

constexpr float kWreckedAt = 0.05f; // a bar at or below this share is a wreck

} // namespace

void HealthManager::Awake() { ClaimSingleton(_instance, *this); }

void HealthManager::Start() {
    PlayerInventory* profile = PlayerInventory::Instance();
    std::int32_t points = profile ? profile->CurrentHealthPoints : 0;
    // The garage sets the profile's points when a car is picked there; a drive started
    // without it takes the chosen car's own points from the drive's car list.
    if (points <= 0)
        if (ScenesController* setup = ScenesController::Instance()) points = setup->ChosenCarHealthPoints();
    if (points <= 0) Log::Warning("The car has no health points and takes no damage");
    CurrentCarHealthPoints = static_cast<float>(std::max(points, 0));
}

void HealthManager::Update() {
    if (timer < timeout) timer += GetEngine().GetTime().DeltaTime();
    else canRecieveDamage = true;
}

void HealthManager::GotHit() {
    if (CurrentCarHealthPoints == 0.0f || !canRecieveDamage) return;
    Image* bar = HealthBarFiller.Get();
    if (!bar) return;
    if (auto* animator = bar->GetComponent<Animator>()) animator->SetTrigger("Red");
    float share = 1.0f / CurrentCarHealthPoints;
    Log::Debug("Health ratio: ", share);
    bar->SetFillAmount(bar->fillAmount - share);
    timer = 0.0f;
    canRecieveDamage = false;
    if (ScoreManager* scorer = ScoreManager::instance->Get()) scorer->DropScore();
    if (bar->fillAmount <= kWreckedAt) FullyDamaged();
}

void HealthManager::FullyDamaged() {
    DriveUtil::SetActive(GameOverFlash, true);
    if (MiniGameController* controller = MiniGameController::Instance()) controller->GameOver();
}

void HealthManager::Respawn() {
    Image* bar = HealthBarFiller.Get();
    if (!bar || CurrentCarHealthPoints == 0.0f) return;
    bar->SetFillAmount(bar->fillAmount + 1.0f / CurrentCarHealthPoints);
}

} // namespace vornask

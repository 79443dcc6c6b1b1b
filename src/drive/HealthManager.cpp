#include "drive/HealthManager.h"

#include "drive/DriveUtil.h"
#include "drive/MiniGameController.h"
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
    if (PlayerInventory* profile = PlayerInventory::Instance())
        CurrentCarHealthPoints = static_cast<float>(profile->CurrentHealthPoints);
    else Log::Warning("No profile: the car has no health points and takes no damage");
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
    Log::Info("Health ratio: ", share);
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

/*
 * Turns each unpaused frame of the drive into either growth of the open drift or progress towards
 * its bank. Update passes the car to ScoreFrame, which calls Drifting or NotDrifting, and the
 * latter banks once the timeout is reached. ScoreCounter and ScoreMultiplier describe the open
 * drift, TotalScoreCounter what has been banked. DropScore and wastescore clear the open drift
 * from outside this loop and hold scoring back, through DriftPenalty and letsgo, until their
 * delayed calls run. The complete method banks first, then reads the total back from its label to
 * work out the payout.
 */
#include "drive/ScoreManager.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "drive/DriveUtil.h"
#include "drive/carcollide.h"
#include "flow/PlayerInventory.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/Units.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "rewards/AdCalls.h"
#include "rewards/LeaderboardPanel.h"

namespace vornask {
namespace {

constexpr std::int32_t kPointsPerRung = 5000;
constexpr std::int32_t kLastRungFrom = 9; // the ladder climbs while the multiplier is 9 or less
const Color kWastedColor{1.0f, 0.0f, 0.0f, 1.0f};
const Color kNormalColor{0.0f, 0.0f, 0.0f, 1.0f};

// The scene may have no carcollide; drifts then score without smoke.
void Smoke(bool on) {
    carcollide* smoke = carcollide::ins->Get();
    if (!smoke) return;
    if (on) smoke->smokeon();
    else smoke->smokeoff();
}

} // namespace

void ScoreManager::Awake() {
    PlayerCar = GetEngine().FindWithTag("Player");
    letsgo = true;
    for (const Ref<Text>* label : {&ScoreText, &TotalScoreText, &ScoreMultiplierText})
        if (Text* t = label->Get()) t->GetGameObject().SetActive(true);
    ClaimSingleton(instance, *this);
}

// Drops the height first, so climbing or falling does not count as sliding, and takes the absolute
// cross product, so left and right slides measure alike. Heading (0, 0, 1) with velocity (10, 0,
// 10) gives cross -10 and dot 10, hence 45 degrees. A standing car has no direction of travel and
// yields 0.
float ScoreManager::DriftAngle(const glm::vec3& forward, const glm::vec3& velocity) {
    glm::vec2 a(forward.x, forward.z), b(velocity.x, velocity.z);
    if (glm::length(a) == 0.0f || glm::length(b) == 0.0f) return 0.0f;
    // atan2 of the cross and dot products stays exact near 0 and 180 where acos does not.
    double cross = static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
    double dot = static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y;
    return static_cast<float>(units::RadiansToDegrees(std::atan2(std::abs(cross), dot)));
}

float ScoreManager::CarSpeed(const GameObject& car) const {
    // The controller's own speed comes first. Without one, the body's metres per second are
    // converted, because DriftSpeed is in km/h: 10 m/s counts as 36.
    if (const auto* controller = car.GetComponent<VehicleController>()) return controller->speed;
    const auto* body = car.GetComponent<Rigidbody>();
    return body ? units::MsToKmh(body->Speed()) : 0.0f;
}

void ScoreManager::Update() {
    GameObject* car = PlayerCar.Get();
    if (!letsgo || !car) return;
    // A paused game (time scale 0) scores nothing: the car stands still in game time.
    if (GetEngine().GetTime().DeltaTime() <= 0.0f) return;
    ScoreFrame(*car);
}

void ScoreManager::ScoreFrame(GameObject& car) {
    const auto* body = car.GetComponent<Rigidbody>();
    // Without a Rigidbody the velocity is zero, so DriftAngle returns 0 and the car stays below
    // the default offset.
    glm::vec3 velocity = body ? body->Velocity() : glm::vec3(0.0f);
    float angle = DriftAngle(car.GetTransform().Forward(), velocity);
    float speed = CarSpeed(car);
    // DriftPenalty sends even a sliding car to NotDrifting, so the bank timeout keeps running
    // during the penalty.
    if (angle > DriftAngleOffset && speed >= DriftSpeed && !DriftPenalty) Drifting(speed);
    else NotDrifting(GetEngine().GetTime().DeltaTime());
}

void ScoreManager::Drifting(float speed) {
    Smoke(true);
    if (!isDrifting) Log::Debug("smoking"); // once a drift, not every frame
    StartCounterTimeout = false;
    isDrifting = true;
    // Restarting the timeout lets a short straight stretch join two slides into one drift: after 2
    // seconds without sliding, the points and multiplier are still there.
    ScoreCounterTimeout = 0.0f;
    // The sum is cut to a whole number, so the fraction is lost each frame: at 87 km/h a count of
    // 100 becomes 108.
    ScoreCounter = static_cast<std::int32_t>(speed / 10.0f + static_cast<float>(ScoreCounter));
    // The threshold grows with the multiplier: 1 climbs at 5000 points, 2 at 10000 and 9 at 45000.
    // A single frame climbs one rung at most.
    if (ScoreCounter >= kPointsPerRung * ScoreMultiplier && ScoreMultiplier <= kLastRungFrom) IncreaseMultiplier();
    ShowDrift();
}

void ScoreManager::NotDrifting(float step) {
    if (isDrifting) Log::Debug("smoking cancel");
    StartCounterTimeout = true;
    isDrifting = false;
    // The threshold is crossed once per drift. Afterwards the timeout stays at or above it, and
    // this block is skipped until Drifting sets it back to 0.
    if (ScoreCounterTimeout < TimeoutThreshold) {
        ScoreCounterTimeout += step;
        if (ScoreCounterTimeout >= TimeoutThreshold) Bank(true);
    }
}

void ScoreManager::ShowDrift() {
    DriveUtil::SetText(ScoreText, std::to_string(ScoreCounter));
    DriveUtil::SetText(ScoreMultiplierText, ScoreMultiplier >= 2 ? "X" + std::to_string(ScoreMultiplier) : "");
}

// The ladder's limit is checked in Drifting, not here; SlowMoTrigger calls this directly for its
// bonus step.
void ScoreManager::IncreaseMultiplier() {
    ++ScoreMultiplier;
    Invoke("ReturnToNormalAnimation", 1.0f, [] {}); // the HUD's pulse; nothing to undo here
}

// Moves the open drift into the total and resets it to 0 points at multiplier 1, so a repeated
// call with nothing new adds 0. A drift of 6000 points at X2 adds 12000.
void ScoreManager::Bank(bool smokeOff) {
    if (smokeOff) Smoke(false);
    TotalScoreCounter = DriveUtil::WrapAdd(TotalScoreCounter, DriveUtil::WrapMul(ScoreCounter, ScoreMultiplier));
    Invoke("ReturnTotalScoreScale", 1.0f, [] {}); // the total's pulse; nothing to undo here
    ScoreCounter = 0;
    ScoreMultiplier = 1;
    DriveUtil::SetText(TotalScoreText, std::to_string(TotalScoreCounter));
    DriveUtil::SetText(ScoreText, "");
    DriveUtil::SetText(ScoreMultiplierText, "");
}

void ScoreManager::EndCounting() {
    // Placed past the threshold so that NotDrifting skips its own bank until a new drift restarts
    // the timeout.
    ScoreCounterTimeout = TimeoutThreshold + 1.0f;
    Invoke("ReturnTotalScoreScale", 1.0f, [] {});
    TotalScoreCounter = DriveUtil::WrapAdd(TotalScoreCounter, DriveUtil::WrapMul(ScoreCounter, ScoreMultiplier));
    ScoreCounter = 0;
    ScoreMultiplier = 1;
    DriveUtil::SetText(TotalScoreText, std::to_string(TotalScoreCounter));
    DriveUtil::SetText(ScoreText, "");
}

void ScoreManager::DropScore() {
    DriftPenalty = true;
    ScoreCounter = 0;
    ScoreMultiplier = 1;
    // Scoring stays blocked until this call runs. Clearing the counters again also discards a
    // multiplier step that SlowMoTrigger may have added meanwhile.
    Invoke("ReturnDriftPenalty", 1.0f, [this] {
        DriveUtil::SetText(ScoreText, "");
        DriftPenalty = false;
        ScoreCounter = 0;
        ScoreMultiplier = 1;
    });
}

void ScoreManager::wastescore() {
    // Stops Update from redrawing the labels: the counters are already reset, but the lost points
    // stay readable in red until the delayed call clears them.
    letsgo = false;
    ScoreCounter = 0;
    ScoreMultiplier = 1;
    DriveUtil::SetColor(ScoreText, kWastedColor);
    DriveUtil::SetColor(ScoreMultiplierText, kWastedColor);
    Invoke("colorchange", 1.01f, [this] {
        DriveUtil::SetText(ScoreText, "");
        DriveUtil::SetText(ScoreMultiplierText, "");
        DriveUtil::SetColor(ScoreText, kNormalColor);
        DriveUtil::SetColor(ScoreMultiplierText, kNormalColor);
        letsgo = true;
    });
}

std::int32_t ScoreManager::BankedTotal() const {
    // The label wins over the counter when there is one, so its text must be current before this
    // is called.
    return TotalScoreText ? DriveUtil::TextInt(TotalScoreText) : TotalScoreCounter;
}

void ScoreManager::Pay(std::int32_t coins) {
    if (PlayerInventory* profile = PlayerInventory::Instance()) profile->UpdateCash(coins);
    else Log::Warning("No profile: ", coins, " coins of the finish are not stored");
}

// Behind the finish panel the player drives no more: the car rolls to a stop.
void ScoreManager::StopPlayerCar() {
    if (GameObject* car = PlayerCar.Get())
        if (auto* controller = car->GetComponent<VehicleController>()) controller->canControl = false;
}

// A drive pays out once: the car can still cross the finish after the results show.
void ScoreManager::complete() {
    if (mCompleted) return;
    mCompleted = true;
    mPaidTwice = false;
    // Has to come before the total is read: it adds the drift still open and rewrites
    // TotalScoreText, which the panel and BankedTotal both use.
    Bank(false);
    DriveUtil::SetActive(levelcomplete, true);
    if (TotalScoreText) DriveUtil::SetText(total_score, TotalScoreText->text);
    std::int32_t total = BankedTotal();
    // Guards the integer division below, which pays whole coins only: a total of 250 with a
    // divider of 100 pays 2.
    if (coinsdivider <= 0) {
        Log::Error("coinsdivider is ", coinsdivider, "; the finish pays nothing");
        coinscollected = 0;
    } else {
        coinscollected = total > coinsdivider ? total / coinsdivider : 0;
    }
    Log::Info("Finish: total ", total, " pays ", coinscollected, " coins");
    LeaderboardPanel::Record(*this, TotalScoreCounter);
    DriveUtil::SetText(Coins_Reward, std::to_string(coinscollected));
    Pay(coinscollected);
    if (PlayerInventory* profile = PlayerInventory::Instance()) profile->UpdateScore(total);
    StopPlayerCar();
}

// Unlike complete, this banks nothing first, so the points of a drift still open are not paid, and
// neither the leaderboard nor the best score is updated.
void ScoreManager::fail() {
    mPaidTwice = false;
    DriveUtil::SetActive(levelcomplete, true);
    if (TotalScoreText) DriveUtil::SetText(total_score1, TotalScoreText->text);
    if (coinsdivider <= 0) {
        Log::Error("coinsdivider is ", coinsdivider, "; the ending pays nothing");
        coinscollected = 0;
    } else {
        coinscollected = BankedTotal() / coinsdivider;
    }
    DriveUtil::SetText(Coins_Reward1, std::to_string(coinscollected));
    Pay(coinscollected);
    StopPlayerCar();
}

void ScoreManager::xcoins() {
    if (AdCalls* ads = AdCalls::instance->Get()) ads->RewardVideo("2x Coins");
}

// A finish is paid a second time once, however many rewards arrive.
void ScoreManager::actual2x() {
    if (mPaidTwice) return;
    mPaidTwice = true;
    // The amount comes from the label that complete filled in. With 250 on it, Pay adds another
    // 250 and the label then shows 500.
    std::int32_t coins = DriveUtil::TextInt(Coins_Reward);
    Pay(coins);
    DriveUtil::SetText(Coins_Reward, std::to_string(DriveUtil::WrapMul(coins, 2)));
    DriveUtil::SetActive(xcoinsbutton, false);
}

} // namespace vornask

#pragma once
// ScoreManager: the drift scorer of a drive scene. Every frame in which the player car
// slides more than DriftAngleOffset degrees off its heading at DriftSpeed km/h or more
// adds speed / 10 points to the current drift and may raise the multiplier (one rung per
// 5000 points, up to 10). TimeoutThreshold seconds of game time without drifting bank
// the drift (points × multiplier) into the drive's total. A collision wastes the drift
// (wastescore), damage drops it (DropScore); the finish (complete) banks and pays the
// total out in cash, keeps it as the best score if it beats it, and takes the car out of
// the player's hands; a "2x Coins" video pays it again (actual2x).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"
#include "platform/ui/Text.h"

namespace vornask {

class ScoreManager : public Component {
    VORNASK_COMPONENT(ScoreManager, PlayerCar, DriftAngleOffset, DriftSpeed, TimeoutThreshold, ScoreText,
                      TotalScoreText, ScoreMultiplierText, ScoreCounter, ScoreMultiplier, TotalScoreCounter,
                      isDrifting, coinsdivider, coinscollected, levelcomplete, total_score, Coins_Reward,
                      total_score1, Coins_Reward1, xcoinsbutton)
public:
    static inline RunStatic<Ref<ScoreManager>> instance;

    Ref<GameObject> PlayerCar;
    float DriftAngleOffset = 30.0f; // degrees; the angle must exceed it
    float DriftSpeed = 20.0f;       // km/h; a speed equal to it counts
    float TimeoutThreshold = 3.0f;  // seconds of game time without drifting before a bank
    Ref<Text> ScoreText;
    Ref<Text> TotalScoreText;
    Ref<Text> ScoreMultiplierText;
    std::int32_t ScoreCounter = 0;
    std::int32_t ScoreMultiplier = 1;
    std::int32_t TotalScoreCounter = 0;
    bool isDrifting = false;
    std::int32_t coinsdivider = 0;   // score points per coin of payout; the scene sets it (positive)
    std::int32_t coinscollected = 0;
    Ref<GameObject> levelcomplete;   // the finish panel
    Ref<Text> total_score;
    Ref<Text> Coins_Reward;
    Ref<Text> total_score1;
    Ref<Text> Coins_Reward1;
    Ref<GameObject> xcoinsbutton;

    void Awake() override;
    void Update() override;

    void IncreaseMultiplier();
    void EndCounting();
    void DropScore();
    void wastescore();
    void complete();
    void fail();
    void xcoins();
    void actual2x();

    // The drift angle of a heading against a velocity on the ground plane, in degrees
    // (0..180; 0 when either has no horizontal length).
    static float DriftAngle(const glm::vec3& forward, const glm::vec3& velocity);

private:
    void ScoreFrame(GameObject& car);
    void Drifting(float speed);
    void NotDrifting(float step);
    void Bank(bool smokeOff);
    void ShowDrift();
    void Pay(std::int32_t coins);
    void StopPlayerCar();
    std::int32_t BankedTotal() const;
    float CarSpeed(const GameObject& car) const;

    bool mCompleted = false;          // the finish has paid this drive
    bool mPaidTwice = false;          // the "2x Coins" reward has paid this ending
    float ScoreCounterTimeout = 0.0f; // seconds since the car last drifted
    bool StartCounterTimeout = false;
    bool DriftPenalty = false;
    bool letsgo = true;
};

} // namespace vornask

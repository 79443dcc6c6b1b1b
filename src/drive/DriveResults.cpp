/*
 * The order of the steps matters: the total is read from the scorer, copied into the controller's
 * EndingScore and EndingCash, sent on to the leaderboard, the texts and the profile, and only then
 * are the scorer's counters cleared. The double payment comes later and works from EndingCash
 * alone.
 */
#include "drive/DriveResults.h"

#include <cstdint>
#include <string>

#include "drive/DriveUtil.h"
#include "drive/HealthManager.h"
#include "drive/MiniGameController.h"
#include "drive/ScoreManager.h"
#include "flow/PlayerInventory.h"
#include "platform/core/Log.h"
#include "rewards/AdCalls.h"
#include "rewards/LeaderboardPanel.h"

namespace vornask {
namespace {

constexpr float kCashPerPoint = 0.01f;

} // namespace

void DriveResults::Show(MiniGameController& owner) {
    // New results can be doubled again; PayDoubleCash sets this on its first call.
    mCashDoubled = false;
    DriveUtil::SetActive(owner.SaveMePopup, false);
    ScoreManager* scorer = ScoreManager::instance->Get();
    if (scorer) scorer->EndCounting();
    std::int32_t total = scorer ? scorer->TotalScoreCounter : 0;
    // The cast drops the fraction: a total of 1299 makes 12.99 and pays 12.
    owner.EndingCash = static_cast<std::int32_t>(static_cast<float>(total) * kCashPerPoint);
    owner.EndingScore = total;
    LeaderboardPanel::Record(owner, total);
    DriveUtil::SetText(owner.EndingScoreText, std::to_string(owner.EndingScore));
    DriveUtil::SetText(owner.EndingCashText, std::to_string(owner.EndingCash));
    // The call holds `owner` by reference, so the controller has to be alive when it runs.
    owner.Invoke("DelayedResultScreenDisplay", 1.0f, [&owner] {
        if (HealthManager* health = HealthManager::Instance()) DriveUtil::SetActive(health->GameOverFlash, false);
        DriveUtil::SetActive(owner.ResultScreen, true);
    });
    if (PlayerInventory* profile = PlayerInventory::Instance()) {
        profile->UpdateScore(owner.EndingScore);
        // Read after UpdateScore, so that the best score shown can already be this drive's.
        DriveUtil::SetText(owner.HScore, std::to_string(profile->GetHeighestScore()));
        profile->UpdateCash(owner.EndingCash);
    } else {
        Log::Warning("No profile: the drive's score and cash are not stored");
    }
    ResetDriveValues();
    if (AdCalls* ads = AdCalls::instance->Get()) ads->Admob_VideoNet();
}

void DriveResults::ResetDriveValues() {
    if (ScoreManager* scorer = ScoreManager::instance->Get()) {
        scorer->ScoreCounter = 0;
        scorer->TotalScoreCounter = 0;
        scorer->ScoreMultiplier = 1;
        DriveUtil::SetText(scorer->ScoreText, "");
        // The HUD's total keeps the drive's total: it shows under the results.
    }
    if (HealthManager* health = HealthManager::Instance())
        if (Image* bar = health->HealthBarFiller.Get()) bar->SetFillAmount(1.0f);
}

void DriveResults::AskForDoubleCash() {
    if (AdCalls* ads = AdCalls::instance->Get()) ads->RewardVideo("DOUBLE CASH");
}

void DriveResults::PayDoubleCash(MiniGameController& owner) {
    if (mCashDoubled) return;
    mCashDoubled = true;
    // EndingCash is still the single amount here. With 12 the profile gets 12 more and the screen
    // then shows 24; doubling first would pay 24 on top of the first 12.
    if (PlayerInventory* profile = PlayerInventory::Instance()) profile->UpdateCash(owner.EndingCash);
    owner.EndingCash = DriveUtil::WrapMul(owner.EndingCash, 2);
    DriveUtil::SetText(owner.EndingCashText, std::to_string(owner.EndingCash));
    DriveUtil::SetActive(owner.DoubleCoinsButton, false);
}

} // namespace vornask

/*
 * Saves drive totals to the profile under the scene's name and fills the leaderboard labels from
 * the same profile. Show only activates the object; the refresh follows from OnEnable, so the
 * labels are read again on each enable.
 */
#include "rewards/LeaderboardPanel.h"

#include "drive/DriveInfoHud.h"
#include "flow/PlayerInventory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace vornask {

void LeaderboardPanel::Record(const Component& drive, std::int32_t total) {
    const Scene* scene = drive.GetGameObject().GetScene();
    PlayerInventory* profile = PlayerInventory::Instance();
    if (!scene || !profile) {
        Log::Debug("Leaderboard: the drive's total ", total, " is not kept (no track or no profile)");
        return;
    }
    // A row shows this total only if its track text equals the scene name used here.
    profile->UpdateTrackBest(scene->Name(), total);
}

void LeaderboardPanel::OnEnable() { Refresh(); }

void LeaderboardPanel::Show() { GetGameObject().SetActive(true); }

void LeaderboardPanel::Hide() { GetGameObject().SetActive(false); }

void LeaderboardPanel::Refresh() {
    PlayerInventory* profile = PlayerInventory::Instance();
    for (const LeaderboardRow& row : rows) {
        Text* label = row.score.Get();
        // A row without a score label is skipped whole, its lap label included.
        if (!label) continue;
        label->text = profile && profile->HasTrackBest(row.track) ? std::to_string(profile->GetTrackBest(row.track))
                                                                  : NoScoreText;
        // Lap times are stored in milliseconds: 83400 becomes 83.4 seconds before formatting.
        if (Text* lap = row.lap.Get())
            lap->text = profile && profile->HasTrackLap(row.track)
                            ? DriveInfoHud::LapClock(static_cast<float>(profile->GetTrackLap(row.track)) / 1000.0f)
                            : NoScoreText;
    }
}

} // namespace vornask

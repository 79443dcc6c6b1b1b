#pragma once
// LeaderboardPanel: the local leaderboard, this game's stand-in for a platform one: the
// player's best drift total on each track, kept in the profile under
// PlayerInventory::TRACK_BEST_KEY followed by the track's drive scene name, and written
// when a drive ends (Record: at the finish and in a wreck's results). Each row names a
// track's drive scene and the label that shows its best; a track not yet driven shows
// NoScoreText (and so does a track without a finished lap in its lap label). The rows are read from the profile each time the panel is enabled.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace vornask {

class Text;

struct LeaderboardRow {
    std::string track; // the drive scene's name
    Ref<Text> score;   // shows the best total
    Ref<Text> lap;     // shows the best lap time ("1:23.4"), when the row has the label
};

class LeaderboardPanel : public Component {
    VORNASK_COMPONENT(LeaderboardPanel, NoScoreText)
public:
    std::vector<LeaderboardRow> rows;
    std::string NoScoreText = "—"; // a track not yet driven

    // Keeps `total` as the best of the track `drive` runs on (its scene) when it beats it.
    static void Record(const Component& drive, std::int32_t total);

    void OnEnable() override;
    void Show();
    void Hide();
    void Refresh();
};

} // namespace vornask

#pragma once
// TrackBestLabel: a TV channel's line of personal bests for its track: the best lap, the
// best drift total and the day the lap was driven ("Best lap 1:23.4  ·  12340 pts  ·
// 2026-12-25"), or "No best yet" before the first finished drive. Read from the profile
// each time it is enabled (the TV's channels are re-shown as the player turns to them).
// It writes its English text and the raw text of the Arabic twin (ArabicText), and the
// language switch shows one of them.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"
#include "platform/ui/text/ArabicText.h"

namespace vornask {

class TrackBestLabel : public Component {
    VORNASK_COMPONENT(TrackBestLabel, track, english, arabic)
public:
    std::string track; // the drive scene's name
    Ref<Text> english;
    Ref<ArabicText> arabic;

    void OnEnable() override;
    void Refresh();
};

} // namespace vornask

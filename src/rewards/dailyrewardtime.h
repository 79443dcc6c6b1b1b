#pragma once
// dailyrewardtime: the calendar's countdown label, on its object's own Text. It shows
// "COLLECT" once a whole day has passed since the last calendar claim ("date" in the
// plain store), else the time left until then as h:mm, rounded up to the minute: 24:00
// right after a claim, 0:01 in the last minute. It reads the store when it is enabled
// (before any claim it keeps its scene text) and when a claim calls catchme; it does
// not count down on its own.
//
// `ins` is the label that has started (claims refresh it through ins). `arabic`, scene
// data, is the label's Arabic twin (optional), a text object beside it: while the
// player's language is Arabic the twin shows the reading ("استلم" for COLLECT) and the
// label's own text is empty, otherwise the other way round. (The label itself stays
// active in both languages, since it must hear its enables and claims.)
//
// The time left is h:mm with the minutes carried (a plain "23 - hours : 60 - minutes"
// would read 23:60 and 22:5). A stored date that is not a date keeps the text (logged),
// a clock set back counts the day from now (RewardClock), and a claim made before any
// label has started refreshes nothing.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"
#include "platform/ui/text/ArabicText.h"
#include "rewards/RewardClock.h"

namespace vornask {

class dailyrewardtime : public Component {
    VORNASK_COMPONENT(dailyrewardtime, arabic, oldDate, currentDate)
public:
    static inline RunStatic<Ref<dailyrewardtime>> ins;

    static constexpr const char* kKey = "date";
    static constexpr const char* kCollect = "COLLECT";
    static constexpr const char* kCollectArabic = "استلم";

    Ref<ArabicText> arabic;
    RewardDateTime oldDate;
    RewardDateTime currentDate;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    // Shows the reading now (also before any claim: then "COLLECT").
    void catchme();

    // The text for a time since the last claim: "COLLECT", or the time left as h:mm.
    static std::string Reading(Clock::Duration elapsed);

private:
    void Show(const std::string& text);
    static bool ArabicChosen();

    std::string mSceneText; // the label's text as the scene made it
};

} // namespace vornask

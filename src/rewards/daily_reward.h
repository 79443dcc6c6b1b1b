#pragma once
// daily_reward: the garage's hourly panel. A free bonus of 50 cash can be collected once
// an hour (the time of the last one is "datetimeold" in the plain store), and a chain of
// five rewarded-video buttons pays 50, 100, 250, 300 and 350 cash: each press that counts
// (VideoClaim) closes its button and opens the next one after a countdown of 29 seconds
// of game time; the fifth leads back to the first. The video rewards arrive through the
// advertising controller's reward table; the bonus goes straight to the garage's cash.
//
// Scene data: `buttton`, the free button, whose first child holds the label with the
// minutes still to wait; `buttons`, the five video buttons, each with its countdown label
// in its second child; `inconvenience`, the notice shown when no video could start.
//
// Opening the panel (OnEnable): the chain starts again at its first button; then, if a
// bonus has been collected, the free button opens once 60 whole minutes have passed, or
// shows the minutes still to wait (60 - m, as it stood when the panel opened).
//
// Delayed and repeating calls: "attheend" hides the notice 1 s after it shows;
// "continueif" starts "second11", one countdown step, at once and then every second
// (so the label shows 29 on the press and 0 when the next button opens).
//
// Guards beyond those rules:
// - a press counts only when its own request started a video or was granted at once (not
//   because some earlier video of the run started);
// - opening the panel also stops a countdown left from before and resets it to 30, so two
//   countdowns never run at once and every press waits its 29 s;
// - the countdown label hides when its button opens; the wait label when the bonus can
//   be collected;
// - a stored time that is not a date reads as never collected, and a clock set back
//   makes the wait count from now (RewardClock): nothing is granted early, and the
//   wait never exceeds an hour once the clock reads right;
// - the bonus reaches the profile when no garage controller exists.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "rewards/RewardClock.h"

namespace vornask {

class daily_reward : public Component {
    VORNASK_COMPONENT(daily_reward, buttton, buttons, timee, buttonnum, inconvenience, currentDate, oldDate)
public:
    static constexpr const char* kKey = "datetimeold";
    static constexpr std::int32_t kBonus = 50;        // cash
    static constexpr std::int64_t kWaitMinutes = 60;  // between two bonuses
    static constexpr std::int32_t kCountdown = 30;    // seconds; the label starts at one less
    static constexpr float kNoticeSeconds = 1.0f;
    static constexpr std::array<const char*, 5> kVideoRewards{"CASH 50", "CASH 100", "CASH 250", "CASH 300",
                                                              "CASH 350"};

    Ref<GameObject> buttton;          // the free bonus button
    std::vector<Ref<Button>> buttons; // the video chain, five
    std::int32_t timee = kCountdown;  // seconds of the countdown
    std::int32_t buttonnum = 0;       // the button whose countdown runs
    Ref<GameObject> inconvenience;    // "no video" notice
    RewardDateTime currentDate;       // working values of the hourly test
    RewardDateTime oldDate;

    void OnEnable() override;

    void button(); // the free bonus
    void button1();
    void button2();
    void button3();
    void button4();
    void button5();

    bool CountdownRunning() const { return timeeactive; }

private:
    void PressVideo(std::size_t index);
    void continueif();
    void second11();
    void attheend();

    bool timeeactive = false;
};

} // namespace vornask

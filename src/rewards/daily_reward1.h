#pragma once
// daily_reward1: the garage's seven-day calendar. One claim a day, each paid for by a
// rewarded video: days 1 to 6 pay 100, 200, 500, 750, 1000 and 1200 cash, day 7 the car
// "Car_10" ("Last_Car"), or "CASH 5000" when that car is owned already; after day 7 the
// calendar starts over. The next day opens once a whole day has passed since the last
// claim, however much longer the player waits (missed days are not lost).
//
// Stored (plain store): "date", the time of the last claim (date text form), and
// "current_button", the next day's index plus 1 (2..7 after days 1..6, 1 after day 7;
// 0, as missing, before any claim). `current_button` is that value minus 1.
//
// Scene data: `buttons`, days 1..7; each button's first child shows while the day can be
// claimed, its second child once it has been claimed. `you_have` is the notice that the
// day-7 car is owned, `adsunavilable` the notice that no video could start.
//
// Opening the calendar (OnEnable) draws it from the stored state alone: claimed days look
// normal but do not react (their Button component is off) and show their claimed mark;
// the next day can be claimed when a whole day has passed, or at once before any claim.
// A claim that counts (VideoClaim) stores the time and the next day, marks its button
// and refreshes the countdown label (dailyrewardtime).
//
// Delayed calls: "myfunc" hides `you_have` and "myfunc2" hides `adsunavilable`, each
// 1.5 s after it shows.
//
// Guards beyond those rules:
// - a claim counts only when its own request started a video or was granted at once; a
//   refused request stores nothing, so the same day stays claimable;
// - every opening resets all seven buttons before marking the claimed ones, so a calendar
//   that starts over within a run opens its first day again, and claimed days show their
//   mark after a relaunch too;
// - a stored "date" that is not a date is logged and read as missing: the next day can
//   be claimed (not day 1 again); a "current_button" outside 0..7 is logged and read as 0;
// - a clock set back makes the wait count from now (RewardClock), so nothing is granted
//   early and the calendar waits at most a day once the clock reads right.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "rewards/RewardClock.h"

namespace vornask {

class daily_reward1 : public Component {
    VORNASK_COMPONENT(daily_reward1, buttons, current_button, you_have, adsunavilable, currentDate, oldDate)
public:
    static constexpr const char* kDateKey = "date";
    static constexpr const char* kDayKey = "current_button";
    static constexpr const char* kLastCar = "Car_10";          // the day-7 car's template
    static constexpr const char* kLastCarReward = "Last_Car";
    static constexpr const char* kOwnedCarReward = "CASH 5000";
    static constexpr float kNoticeSeconds = 1.5f;
    static constexpr std::array<const char*, 6> kDayRewards{"CASH 100", "CASH 200", "CASH 500",
                                                            "CASH 750", "CASH 1000", "CASH 1200"};
    static constexpr std::size_t kDays = 7;

    std::vector<Ref<Button>> buttons;  // days 1..7
    std::int32_t current_button = 0;   // index of the next day to claim
    Ref<GameObject> you_have;          // "you own the car already" notice
    Ref<GameObject> adsunavilable;     // "no video" notice
    RewardDateTime currentDate;        // working values of the daily test
    RewardDateTime oldDate;

    void OnEnable() override;

    void button(); // day 1
    void button1();
    void button2();
    void button3();
    void button4();
    void button5(); // day 6
    void button6(); // day 7

private:
    void Claim(std::size_t day); // 0-based
    void Refused(); // no video could start: the notice, and nothing stored
    void Record(std::size_t day, std::int32_t nextStored);
    void myfunc();
    void myfunc2();
};

} // namespace vornask

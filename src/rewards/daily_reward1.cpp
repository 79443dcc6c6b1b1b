/*
 * Draws the calendar from two stored values and turns a press on a day into a stored claim.
 * OnEnable reads the day and the time; the button handlers ask VideoClaim for the reward and then
 * go to Record, which writes both values, or to Refused, which writes neither. The next day is
 * worked out at the next opening, as Record leaves current_button as it was. Both notices hide
 * themselves through delayed calls.
 */
#include "rewards/daily_reward1.h"

#include "flow/PlayerInventory.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "rewards/RewardWidgets.h"
#include "rewards/Vibration.h"
#include "rewards/VideoClaim.h"
#include "rewards/dailyrewardtime.h"

namespace vornask {
namespace {

constexpr std::size_t kClaimable = 0; // children of each day's button
constexpr std::size_t kClaimed = 1;

void SetButtonEnabled(const Ref<Button>& button, bool enabled) {
    if (button) button->SetEnabled(enabled);
}

} // namespace

void daily_reward1::OnEnable() {
    for (const Ref<Button>& day : buttons) {
        RewardWidgets::SetInteractable(day, false);
        // A claim switches the Button component off, so it is switched on again here; otherwise a
        // day claimed in the last round could not be pressed in the new one.
        SetButtonEnabled(day, true);
        RewardWidgets::ShowChild(day, kClaimable, false);
        RewardWidgets::ShowChild(day, kClaimed, false);
    }
    std::int32_t stored = 0;
    if (PrefStore* prefs = GetEngine().GetServices().Get<PrefStore>()) stored = prefs->GetInt(kDayKey);
    if (stored < 0 || stored > static_cast<std::int32_t>(kDays)) {
        Log::Warning("daily_reward1: the stored \"", kDayKey, "\" (", stored, ") is not a day of the calendar; read as 0");
        stored = 0;
    }
    // A stored 4 means days 1 to 3 are claimed: current_button is 3, the loop marks indices 2, 1
    // and 0, and index 3 is the next day. Stored 0 gives -1 and stored 1 gives 0, and both leave
    // the loop nothing to mark.
    current_button = stored - 1;
    for (std::int32_t i = current_button - 1; i >= 0; --i) {
        const Ref<Button>& day = buttons.size() > static_cast<std::size_t>(i) ? buttons[static_cast<std::size_t>(i)]
                                                                               : Ref<Button>();
        RewardWidgets::SetInteractable(day, true);
        RewardWidgets::ShowChild(day, kClaimable, false);
        RewardWidgets::ShowChild(day, kClaimed, true);
        SetButtonEnabled(day, false);
    }

    RewardClock clock(GetEngine());
    currentDate = clock.Now();
    std::optional<Clock::Duration> elapsed = clock.Since(kDateKey, currentDate, oldDate, "daily_reward1");
    // Before the first claim (or with no readable date) the next day can be claimed now.
    if (elapsed && RewardClock::WholeDays(*elapsed) <= 0) return;
    // Turns the -1 of a calendar without claims into index 0.
    const std::size_t next = current_button > 0 ? static_cast<std::size_t>(current_button) : 0;
    if (next >= buttons.size()) return;
    RewardWidgets::ShowChild(buttons[next], kClaimable, true);
    RewardWidgets::SetInteractable(buttons[next], true);
}

void daily_reward1::button() { Claim(0); }
void daily_reward1::button1() { Claim(1); }
void daily_reward1::button2() { Claim(2); }
void daily_reward1::button3() { Claim(3); }
void daily_reward1::button4() { Claim(4); }
void daily_reward1::button5() { Claim(5); }

// day runs from 0 to 5, as kDayRewards has six entries; day 7 goes through button6. The next index
// is day + 1 and the store holds one more than that, hence + 2: day 2 (index 1) stores 3.
void daily_reward1::Claim(std::size_t day) {
    if (!VideoClaim::Request(kDayRewards[day])) {
        Refused();
        return;
    }
    Record(day, static_cast<std::int32_t>(day) + 2);
}

void daily_reward1::button6() {
    // Ownership is looked up under the template's name with the suffix added: "Car_10(Clone)".
    const std::string garageName = std::string(kLastCar) + "(Clone)";
    PlayerInventory* profile = PlayerInventory::Instance();
    bool counted = false;
    if (profile && profile->IsCarBought(garageName)) {
        // Shown before the request is made, so this notice appears even when the request is
        // refused, then together with the other one.
        RewardWidgets::SetActive(you_have, true);
        Vibration::Vibrate(GetEngine(), you_have.Get());
        counted = VideoClaim::Request(kOwnedCarReward);
        CancelInvoke("myfunc");
        Invoke("myfunc", kNoticeSeconds, [this] { myfunc(); });
    } else {
        counted = VideoClaim::Request(kLastCarReward);
    }
    if (!counted) {
        Refused();
        return;
    }
    Record(kDays - 1, 1); // the calendar starts over at day 1 after the next whole day
}

void daily_reward1::Refused() {
    RewardWidgets::SetActive(adsunavilable, true);
    Vibration::Vibrate(GetEngine(), adsunavilable.Get());
    CancelInvoke("myfunc2"); // a second refusal keeps the notice up its full time
    Invoke("myfunc2", kNoticeSeconds, [this] { myfunc2(); });
}

void daily_reward1::Record(std::size_t day, std::int32_t nextStored) {
    RewardClock clock(GetEngine());
    currentDate = clock.Now();
    clock.Store(kDateKey, currentDate);
    if (PrefStore* prefs = GetEngine().GetServices().Get<PrefStore>()) prefs->SetInt(kDayKey, nextStored);
    if (day < buttons.size()) {
        RewardWidgets::ShowChild(buttons[day], kClaimable, false);
        RewardWidgets::ShowChild(buttons[day], kClaimed, true);
        SetButtonEnabled(buttons[day], false);
    }
    // Has to come after the new time is stored, because the label reads the store again; called
    // earlier, it would show the reading of the previous claim.
    if (dailyrewardtime* label = dailyrewardtime::ins->Get()) label->catchme();
}

void daily_reward1::myfunc() { RewardWidgets::SetActive(you_have, false); }
void daily_reward1::myfunc2() { RewardWidgets::SetActive(adsunavilable, false); }

} // namespace vornask

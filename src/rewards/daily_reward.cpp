/*
 * Runs two separate sources of cash on one panel. The free bonus goes through the store: button
 * writes the time of the collection, and OnEnable reads it back to decide whether the free button
 * is open. The video chain lives in the component's fields: PressVideo points buttonnum at the
 * next button and starts a repeating second11, which counts timee down, opens that button and
 * stops itself. OnEnable puts the chain back to its first button and a full countdown, so progress
 * along the chain ends when the panel is opened again.
 */
#include "rewards/daily_reward.h"

#include <string>

#include "flow/PlayerInventory.h"
#include "garage/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "rewards/RewardWidgets.h"
#include "rewards/Vibration.h"
#include "rewards/VideoClaim.h"

namespace vornask {
namespace {

constexpr std::size_t kWaitLabel = 0;      // child of the free button
constexpr std::size_t kCountdownLabel = 1; // child of each video button

} // namespace

void daily_reward::OnEnable() {
    timeeactive = false;
    // A countdown of the chain that opening discards must not go on beside a new one.
    CancelInvoke("second11");
    timee = kCountdown;
    // Index 0 alone starts open. The loop also hides a countdown label that was still showing when
    // the panel closed in mid-count.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        RewardWidgets::SetInteractable(buttons[i], i == 0);
        RewardWidgets::ShowChild(buttons[i], kCountdownLabel, false);
    }

    RewardClock clock(GetEngine());
    currentDate = clock.Now();
    std::optional<Clock::Duration> elapsed = clock.Since(kKey, currentDate, oldDate, "daily_reward");
    if (!elapsed) return; // never collected: the free button keeps its scene state
    const std::int64_t minutes = RewardClock::WholeMinutes(*elapsed);
    GameObject* wait = RewardWidgets::Child(buttton.Get(), kWaitLabel);
    if (minutes >= kWaitMinutes) {
        RewardWidgets::SetInteractable(buttton.Get(), true);
        if (wait) wait->SetActive(false);
        return;
    }
    if (wait) wait->SetActive(true);
    // Whole minutes round the wait up: 59 min 59 s after a bonus counts as 59, so the label shows
    // 60 - 59 = 1.
    RewardWidgets::SetChildText(buttton.Get(), kWaitLabel, std::to_string(kWaitMinutes - minutes));
    RewardWidgets::SetInteractable(buttton.Get(), false);
}

void daily_reward::button() {
    if (UIManager* garage = UIManager::Instance()) garage->UpdateCash(kBonus);
    else if (PlayerInventory* profile = PlayerInventory::Instance()) profile->UpdateCash(kBonus);
    RewardClock clock(GetEngine());
    currentDate = clock.Now();
    // The stored time is what keeps the button closed at later openings; the lines below only draw
    // the same state on the panel that is open now.
    clock.Store(kKey, currentDate);
    if (GameObject* wait = RewardWidgets::Child(buttton.Get(), kWaitLabel)) wait->SetActive(true);
    RewardWidgets::SetChildText(buttton.Get(), kWaitLabel, std::to_string(kWaitMinutes));
    RewardWidgets::SetInteractable(buttton.Get(), false);
}

void daily_reward::button1() { PressVideo(0); }
void daily_reward::button2() { PressVideo(1); }
void daily_reward::button3() { PressVideo(2); }
void daily_reward::button4() { PressVideo(3); }
void daily_reward::button5() { PressVideo(4); }

// index must be below 5, the size of kVideoRewards. The scene's list may be shorter, so buttons is
// tested before each use.
void daily_reward::PressVideo(std::size_t index) {
    if (!VideoClaim::Request(kVideoRewards[index])) {
        RewardWidgets::SetActive(inconvenience, true);
        Vibration::Vibrate(GetEngine(), inconvenience.Get());
        CancelInvoke("attheend"); // a second refusal keeps the notice up its full time
        Invoke("attheend", kNoticeSeconds, [this] { attheend(); });
        return;
    }
    if (index < buttons.size()) RewardWidgets::SetInteractable(buttons[index], false);
    // The remainder turns the chain into a ring: index 1 gives 2 % 5 = 2, index 4 gives 5 % 5 = 0.
    buttonnum = static_cast<std::int32_t>((index + 1) % kVideoRewards.size());
    if (static_cast<std::size_t>(buttonnum) < buttons.size())
        RewardWidgets::ShowChild(buttons[static_cast<std::size_t>(buttonnum)], kCountdownLabel, true);
    timeeactive = true;
    continueif();
}

void daily_reward::continueif() {
    CancelInvoke("second11"); // one countdown at a time
    InvokeRepeating("second11", 0.0f, 1.0f, [this] { second11(); });
}

void daily_reward::second11() {
    const std::size_t at = static_cast<std::size_t>(buttonnum);
    const Ref<Button> next = at < buttons.size() ? buttons[at] : Ref<Button>();
    if (timeeactive) {
        // The subtraction comes before the text, so the first step takes 30 to 29; the 30th step
        // reaches 0 and goes on to the opening code below.
        --timee;
        if (next) RewardWidgets::SetChildText(&next->GetGameObject(), kCountdownLabel, std::to_string(timee));
    }
    if (timee > 0) return;
    RewardWidgets::SetInteractable(next, true);
    RewardWidgets::ShowChild(next, kCountdownLabel, false);
    // Back to the state OnEnable leaves, so the next press counts a full 30 steps again.
    timeeactive = false;
    timee = kCountdown;
    CancelInvoke("second11");
}

void daily_reward::attheend() { RewardWidgets::SetActive(inconvenience, false); }

} // namespace vornask

#pragma once
// RewardPanelFixture: a headless run with a real profile and stores (FlowFixture), the
// advertising controller on fake networks whose videos the test loads and plays to an
// end, the run's clock pinned by the test, and the three reward panels as small object
// trees laid out as the components expect them (buttons and their marked children,
// notices, the countdown label, the offers ladder). The panels start closed; Open and
// Close show and hide them. Relaunch(after) ends the run, moves the clock on and builds
// everything again on the same data directory.
#include <chrono>
#include <memory>
#include <string>

#include "flow/FlowFixture.h"
#include "platform/services/Clock.h"
#include "support/FakeAdNetworks.h"

namespace vornask {
class AdCalls;
class Button;
class GameObject;
class Input;
class PlayerInventory;
class PrefStore;
class Text;
class VideoAd;
class daily_reward;
class daily_reward1;
class dailyrewardtime;
} // namespace vornask

namespace vornask::test {

class RewardPanelFixture : public FlowFixture {
protected:
    // 2024-03-10 12:00 UTC, three hours east of it where the player is.
    static Clock::TimePoint Start();
    static constexpr std::chrono::hours kLocalOffset{3};

    void SetUp() override;

    void Relaunch(Clock::Duration after = Clock::Duration::zero());
    void Step(int frames = 1) { run->Step(frames); }
    void StepSeconds(float seconds) { run->StepSeconds(seconds); }
    void AdvanceClock(Clock::Duration by);
    Clock::TimePoint Now() const { return now; }

    // The next rewarded request finds a video ready; Watch plays the shown one to its end.
    void VideoReady();
    void Watch();
    void Skip();
    // Ads refused on this device: every request is granted at once.
    void RefusedDevice();
    Input& Gamepad(); // an input state with a gamepad connected

    std::int32_t Cash();
    PrefStore& Prefs();
    void StoreDate(const std::string& key, Clock::TimePoint utc);

    void OpenHourly() { Show(hourlyPanel, true); }
    void CloseHourly() { Show(hourlyPanel, false); }
    void OpenCalendar() { Show(calendarPanel, true); }
    void CloseCalendar() { Show(calendarPanel, false); }
    void OpenOffers() { Show(offersPanel, true); }

    // The parts, by what the panels call them.
    Button& Free();               // the free bonus button
    GameObject& FreeWait();       // its first child, the minutes label
    std::string FreeWaitText();
    Button& Video(int index);     // 0..4
    GameObject& Countdown(int index);
    std::string CountdownText(int index);
    Button& Day(int index);       // 0..6
    GameObject& Claimable(int index);
    GameObject& Claimed(int index);
    std::string LabelText();      // the countdown label's text
    Button& Offer(int index);     // 0..4

    FakeAdNetworks fakes;
    AdCalls* ads = nullptr;
    PlayerInventory* profile = nullptr;
    daily_reward* hourly = nullptr;
    daily_reward1* calendar = nullptr;
    dailyrewardtime* label = nullptr;
    VideoAd* offers = nullptr;
    GameObject* hourlyPanel = nullptr;
    GameObject* calendarPanel = nullptr;
    GameObject* offersPanel = nullptr;
    GameObject* inconvenience = nullptr;
    GameObject* adsunavilable = nullptr;
    GameObject* youHave = nullptr;

private:
    void Launch();
    void BuildHourly();
    void BuildCalendar();
    void BuildOffers();
    void Show(GameObject* panel, bool shown);

    Clock::TimePoint now;
    std::shared_ptr<Input> mInput;
};

} // namespace vornask::test

/*
 * Builds the world that the reward tests play in and gives them short ways to act on it and look
 * at it. Launch pins the clock, installs the fake networks, creates the profile and the ad
 * controller, and then builds the three panels; SetUp and Relaunch both go through it. The
 * builders and the accessors at the end share an unwritten layout: labels are found by child index
 * and buttons by their place in a list, so a change to the order of creation has to be made in
 * both.
 */
#include "RewardPanelFixture.h"

#include "content/ui/UiBuilder.h"
#include "flow/PlayerInventory.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/DeviceInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/text/ArabicText.h"
#include "rewards/AdCalls.h"
#include "rewards/DateText.h"
#include "rewards/VideoAd.h"
#include "rewards/cpManager.h"
#include "rewards/daily_reward.h"
#include "rewards/daily_reward1.h"
#include "rewards/dailyrewardtime.h"

namespace vornask::test {
namespace {

// Switched off before anything is added, so the builders can fill in a component's fields while
// its panel is still closed.
GameObject& Panel(Engine& engine, const std::string& name) {
    GameObject& panel = engine.CreateObject(name);
    panel.SetActive(false);
    return panel;
}

Text& AddText(GameObject& parent, const std::string& name, const std::string& text, bool shown = true) {
    GameObject& object = parent.CreateChild(name);
    Text& label = object.AddComponent<Text>();
    label.text = text;
    object.SetActive(shown);
    return label;
}

Button& AddButton(GameObject& parent, const std::string& name, bool interactable) {
    GameObject& object = parent.CreateChild(name);
    object.AddComponent<RectTransform>();
    Button& button = object.AddComponent<Button>();
    button.interactable = interactable;
    return button;
}

// The place is off the origin, so a notice that is moved or put back can be told from one at zero.
GameObject& AddNotice(GameObject& parent, const std::string& name) {
    GameObject& notice = parent.CreateChild(name);
    notice.AddComponent<RectTransform>().anchoredPosition = {40.0f, 25.0f};
    AddText(notice, "Text", name);
    notice.SetActive(false);
    return notice;
}

} // namespace

// With the three-hour offset the player's clock reads 15:00, so the local day ends 9 hours later,
// at 21:00 UTC, and not at UTC midnight.
Clock::TimePoint RewardPanelFixture::Start() {
    using namespace std::chrono;
    return Clock::TimePoint{sys_days{year{2024} / March / 10} + hours{12}};
}

void RewardPanelFixture::SetUp() {
    FlowFixture::SetUp();
    now = Start();
    Launch();
}

// The object pointers kept from the run before are stale once Restart returns; Launch fills them
// in again.
void RewardPanelFixture::Relaunch(Clock::Duration after) {
    Restart();
    // The old input was installed in the services of the run that has ended. Were it kept, Gamepad
    // would find it and skip installing one in the new run.
    mInput.reset();
    // Moved before Launch, so the new components see the later time from their first frame.
    now += after;
    Launch();
}

void RewardPanelFixture::Launch() {
    Clock* clock = E().GetServices().Get<Clock>();
    ASSERT_NE(clock, nullptr);
    // Pinned before any component exists, so none of them can read the real time.
    clock->Set(now);
    clock->SetLocalOffset(kLocalOffset);
    // Fresh fakes for each launch: requests and videos of an earlier run do not carry over.
    fakes = FakeAdNetworks{};
    fakes.Install(E());
    profile = &E().CreateObject("PlayerInventory").AddComponent<PlayerInventory>();
    E().CreateObject("cpManager").AddComponent<cpManager>();
    ads = &E().CreateObject("AdCalls").AddComponent<AdCalls>();
    ads->Admob_Rewarded_Android = "unit/rewarded";
    BuildHourly();
    BuildCalendar();
    BuildOffers();
    // One frame runs before the network reports that it is ready, so the components meet a
    // start-up that is still pending.
    Step();
    fakes.first->CompleteStartUp();
}

void RewardPanelFixture::BuildHourly() {
    GameObject& panel = Panel(E(), "Hourly");
    hourlyPanel = &panel;
    Button& free = AddButton(panel, "Free", true);
    // The first child of the free button, which is where FreeWait looks for it.
    AddText(free.GetGameObject(), "Wait", "60", false);
    inconvenience = &AddNotice(panel, "Inconvenience");
    hourly = &panel.AddComponent<daily_reward>();
    hourly->buttton = &free.GetGameObject();
    hourly->inconvenience = inconvenience;
    UiBuilder::Bind(free, *hourly, &daily_reward::button);
    // Entry i belongs to video button i, so Video1 calls button1. The plain button method is the
    // free bonus, bound above.
    void (daily_reward::*const presses[])() = {&daily_reward::button1, &daily_reward::button2, &daily_reward::button3,
                                               &daily_reward::button4, &daily_reward::button5};
    for (int i = 0; i < 5; ++i) {
        // Only the first video starts out pressable.
        Button& video = AddButton(panel, "Video" + std::to_string(i + 1), i == 0);
        UiBuilder::Bind(video, *hourly, presses[i]);
        AddText(video.GetGameObject(), "Amount", daily_reward::kVideoRewards[static_cast<std::size_t>(i)]);
        // Must be added after Amount: Countdown reads child 1.
        AddText(video.GetGameObject(), "Countdown", "", false);
        hourly->buttons.emplace_back(video);
    }
}

void RewardPanelFixture::BuildCalendar() {
    GameObject& panel = Panel(E(), "Calendar");
    calendarPanel = &panel;
    adsunavilable = &AddNotice(panel, "AdsUnavailable");
    youHave = &AddNotice(panel, "YouHave");
    calendar = &panel.AddComponent<daily_reward1>();
    calendar->adsunavilable = adsunavilable;
    calendar->you_have = youHave;
    // The names run one behind the days: Day1 calls button, Day2 calls button1 and Day7 calls
    // button6.
    void (daily_reward1::*const claims[])() = {&daily_reward1::button,  &daily_reward1::button1, &daily_reward1::button2,
                                               &daily_reward1::button3, &daily_reward1::button4, &daily_reward1::button5,
                                               &daily_reward1::button6};
    for (int i = 0; i < 7; ++i) {
        Button& day = AddButton(panel, "Day" + std::to_string(i + 1), false);
        UiBuilder::Bind(day, *calendar, claims[i]);
        // Claimable has to be child 0 and Claimed child 1. Both start hidden, so whichever a test
        // finds shown was switched on by the calendar.
        AddText(day.GetGameObject(), "Claimable", "Claim", false);
        AddText(day.GetGameObject(), "Claimed", "Done", false);
        calendar->buttons.emplace_back(day);
    }
    GameObject& next = panel.CreateChild("NextTime");
    next.AddComponent<Text>().text = "--"; // the scene's text
    // Sits on the same object as the Text, which is how LabelText finds the text from the
    // component.
    label = &next.AddComponent<dailyrewardtime>();
    Text& twin = AddText(panel, "NextTimeAr", "");
    label->arabic = &twin.GetGameObject().AddComponent<ArabicText>();
}

void RewardPanelFixture::BuildOffers() {
    GameObject& panel = Panel(E(), "Offers");
    offersPanel = &panel;
    offers = &panel.AddComponent<VideoAd>();
    void (VideoAd::*const asks[])() = {&VideoAd::RewardVideo1, &VideoAd::RewardVideo2, &VideoAd::RewardVideo3,
                                       &VideoAd::RewardVideo4, &VideoAd::RewardVideo5};
    for (int i = 0; i < 5; ++i) {
        Button& offer = AddButton(panel, "Offer" + std::to_string(i + 1), false);
        UiBuilder::Bind(offer, *offers, asks[i]);
        // This list holds the objects and not their Button components, so Offer has to look the
        // component up.
        offers->VideoAdBtns.emplace_back(offer.GetGameObject());
    }
}

void RewardPanelFixture::Show(GameObject* panel, bool shown) { panel->SetActive(shown); }

// Both the kept time and the run's clock move, since Relaunch counts on from the kept one. No
// frame runs here, so per-frame work waits for the next Step.
void RewardPanelFixture::AdvanceClock(Clock::Duration by) {
    now += by;
    E().GetServices().Get<Clock>()->Set(now);
}

void RewardPanelFixture::VideoReady() {
    // A rewarded request must have been made already. The assertion leaves this helper only, and
    // the test that called it goes on.
    ASSERT_NE(fakes.first->LastRewarded(), nullptr);
    fakes.first->LastRewarded()->loaded = true;
}

// Watch and Skip act on the latest rewarded request without a null check, so call them only after
// one has been made.
void RewardPanelFixture::Watch() { fakes.first->LastRewarded()->Finish(); }
void RewardPanelFixture::Skip() { fakes.first->LastRewarded()->Skip(); }

void RewardPanelFixture::RefusedDevice() {
    DeviceInfo* device = E().GetServices().Get<DeviceInfo>();
    device->OverrideOperatingSystem("Android OS 8.1.0 / API-27");
    device->OverrideSystemMemory(1024);
}

Input& RewardPanelFixture::Gamepad() {
    // Made at the first call and reused until Relaunch, so a test can call this repeatedly in one
    // run and keep getting the same input.
    if (!mInput) {
        mInput = std::make_shared<Input>();
        E().GetServices().Set<Input>(mInput);
    }
    mInput->SetGamepadConnected(true);
    return *mInput;
}

std::int32_t RewardPanelFixture::Cash() { return profile->GetCash(); }
PrefStore& RewardPanelFixture::Prefs() { return *E().GetServices().Get<PrefStore>(); }

// Takes UTC and stores the text form the game uses: 2024-01-01 00:00 is kept as
// -8584975396854775808.
void RewardPanelFixture::StoreDate(const std::string& key, Clock::TimePoint utc) {
    Prefs().SetString(key, DateText::Write(utc));
}

Button& RewardPanelFixture::Free() { return *hourly->buttton->GetComponent<Button>(); }
GameObject& RewardPanelFixture::FreeWait() { return hourly->buttton->Child(0); }
std::string RewardPanelFixture::FreeWaitText() { return FreeWait().GetComponent<Text>()->text; }
// The index counts from 0, so Video(0) is the object named Video1; at() throws on an index outside
// the list.
Button& RewardPanelFixture::Video(int index) { return *hourly->buttons.at(static_cast<std::size_t>(index)); }
GameObject& RewardPanelFixture::Countdown(int index) { return Video(index).GetGameObject().Child(1); }
std::string RewardPanelFixture::CountdownText(int index) { return Countdown(index).GetComponent<Text>()->text; }
Button& RewardPanelFixture::Day(int index) { return *calendar->buttons.at(static_cast<std::size_t>(index)); }
GameObject& RewardPanelFixture::Claimable(int index) { return Day(index).GetGameObject().Child(0); }
GameObject& RewardPanelFixture::Claimed(int index) { return Day(index).GetGameObject().Child(1); }
std::string RewardPanelFixture::LabelText() { return label->GetComponent<Text>()->text; }
Button& RewardPanelFixture::Offer(int index) {
    return *offers->VideoAdBtns.at(static_cast<std::size_t>(index))->GetComponent<Button>();
}

} // namespace vornask::test

/*
 * Turns the stored time of the last claim into text. OnEnable and catchme both read the clock and
 * the store and pass the outcome of Reading to Show, which chooses the text object; they differ
 * before any claim, when OnEnable falls back on the text saved by Awake. That text must be saved
 * before the first Show overwrites it.
 */
#include "rewards/dailyrewardtime.h"

#include <cstdio>

#include "flow/PlayerInventory.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace vornask {
namespace {

constexpr std::int64_t kDayMinutes = 24 * 60;

} // namespace

void dailyrewardtime::Awake() {
    if (const Text* label = GetComponent<Text>()) mSceneText = label->text;
}

void dailyrewardtime::Start() { ins = Ref<dailyrewardtime>(this); }

void dailyrewardtime::OnEnable() {
    RewardClock clock(GetEngine());
    currentDate = clock.Now();
    std::optional<Clock::Duration> elapsed = clock.Since(kKey, currentDate, oldDate, "dailyrewardtime");
    Show(elapsed ? Reading(*elapsed) : mSceneText); // never claimed: the scene's text (in the player's language)
}

void dailyrewardtime::catchme() {
    RewardClock clock(GetEngine());
    currentDate = clock.Now();
    std::optional<Clock::Duration> elapsed = clock.Since(kKey, currentDate, oldDate, "dailyrewardtime");
    Show(elapsed ? Reading(*elapsed) : std::string(kCollect));
}

std::string dailyrewardtime::Reading(Clock::Duration elapsed) {
    if (RewardClock::WholeDays(elapsed) >= 1) return kCollect;
    // 90 minutes after a claim, 1440 - 90 = 1350 minutes are left, shown as 22:30.
    std::int64_t left = kDayMinutes - RewardClock::WholeMinutes(elapsed);
    if (left > kDayMinutes) left = kDayMinutes; // never more than a day to wait
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(left / 60), static_cast<long long>(left % 60));
    return text;
}

bool dailyrewardtime::ArabicChosen() {
    PlayerInventory* profile = PlayerInventory::Instance();
    // Language 0 counts as Arabic only once a language has been selected.
    return profile && profile->IsLanguageSelected() && profile->GetLanguageSelected() == 0;
}

void dailyrewardtime::Show(const std::string& reading) {
    ArabicText* twin = arabic.Get();
    const bool inArabic = twin && ArabicChosen();
    // Without a twin the label carries the reading in every language.
    if (Text* label = GetComponent<Text>()) label->text = inArabic ? std::string() : reading;
    if (twin) {
        // Only the collect text has an Arabic form; a time or any other scene text goes to the
        // twin unchanged.
        twin->rawText = !inArabic ? std::string() : reading == kCollect ? std::string(kCollectArabic) : reading;
        twin->Apply();
    }
}

} // namespace vornask

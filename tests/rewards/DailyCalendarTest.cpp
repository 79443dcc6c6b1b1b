// The seven-day calendar and its countdown label: what opening shows for every stored
// state, claims through finished videos across relaunches, day 7 with and without the
// car, claims that do not count, and the label's readings.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "RewardPanelFixture.h"
#include "flow/PlayerInventory.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/text/ArabicText.h"
#include "rewards/AdCalls.h"
#include "rewards/DateText.h"
#include "rewards/daily_reward1.h"
#include "rewards/dailyrewardtime.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

using namespace std::chrono_literals;

class DailyCalendarTest : public RewardPanelFixture {
protected:
    // Opens the calendar and lets the label start.
    void Open() {
        OpenCalendar();
        Step();
    }
    // Claims day `index` with a video played to its end.
    void ClaimWatched(int index) {
        VideoReady();
        Day(index).Click();
        Watch();
    }
    bool LooksClaimed(int index) {
        return Day(index).interactable && !Day(index).IsEnabled() && !Claimable(index).ActiveSelf() &&
               Claimed(index).ActiveSelf();
    }
    int ClaimableDay() {
        int found = -1;
        for (int i = 0; i < 7; ++i)
            if (Day(i).interactable && Day(i).IsEnabled()) found = found == -1 ? i : -2;
        if (found >= 0 && !Claimable(found).ActiveSelf()) return -3; // open but not marked
        return found;
    }
    bool Logged(const std::string& part) {
        for (const std::string& line : run->Problems())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

// --- Opening ----------------------------------------------------------------------------

struct OpenCase {
    const char* name;
    std::optional<int> storedDay;         // "current_button"
    std::optional<Clock::Duration> ago;   // since the last claim ("date")
    const char* dateText;                 // a stored "date" that is not a date, instead
    int claimable;                        // the one day open (-1: none)
    int claimedDays;                      // days 1..n look claimed
    const char* label;
};

class CalendarOpens : public DailyCalendarTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(CalendarOpens, ShowsWhatTheStoredStateSays) {
    const OpenCase& c = GetParam();
    if (c.storedDay) Prefs().SetInt(daily_reward1::kDayKey, *c.storedDay);
    if (c.ago) StoreDate(daily_reward1::kDateKey, Now() - *c.ago);
    if (c.dateText) Prefs().SetString(daily_reward1::kDateKey, c.dateText);
    Open();
    EXPECT_EQ(ClaimableDay(), c.claimable);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(LooksClaimed(i), i < c.claimedDays) << "day " << i + 1;
        if (i != c.claimable) {
            EXPECT_FALSE(Claimable(i).ActiveSelf()) << "day " << i + 1;
        }
    }
    EXPECT_EQ(LabelText(), c.label);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CalendarOpens,
    ::testing::Values(
        OpenCase{"FirstLaunch", std::nullopt, std::nullopt, nullptr, 0, 0, "--"},
        OpenCase{"Day1ClaimedJustNow", 2, 0s, nullptr, -1, 1, "24:00"},
        OpenCase{"Day3Claimed23h59mAgo", 4, 23h + 59min, nullptr, -1, 3, "0:01"},
        OpenCase{"Day3ClaimedADayAgo", 4, 24h, nullptr, 3, 3, "COLLECT"},
        OpenCase{"Day3ClaimedAWeekAgo", 4, 7 * 24h, nullptr, 3, 3, "COLLECT"}, // missed days are not lost
        OpenCase{"Day6Claimed", 7, 30h, nullptr, 6, 6, "COLLECT"},
        OpenCase{"Day7Claimed23hAgo", 1, 23h, nullptr, -1, 0, "1:00"},
        OpenCase{"Day7ClaimedADayAgo", 1, 25h, nullptr, 0, 0, "COLLECT"},
        OpenCase{"DateNotADate", 4, std::nullopt, "soon", 3, 3, "--"},
        OpenCase{"DayBeyondTheCalendar", 9, 30h, nullptr, 0, 0, "COLLECT"},
        OpenCase{"NegativeDay", -3, 30h, nullptr, 0, 0, "COLLECT"},
        OpenCase{"ClockSetBack", 2, -5h, nullptr, -1, 1, "24:00"}),
    CaseName());

TEST_F(DailyCalendarTest, BadStoredValuesAreLoggedAndTheClockSetBackCountsFromNow) {
    Prefs().SetString(daily_reward1::kDateKey, "soon");
    Open();
    EXPECT_TRUE(Logged("\"date\""));
    CloseCalendar();
    Prefs().SetInt(daily_reward1::kDayKey, 12);
    StoreDate(daily_reward1::kDateKey, Now() + 3 * 24h); // claimed while the clock ran ahead
    Open();
    EXPECT_TRUE(Logged("current_button"));
    EXPECT_EQ(Prefs().GetString(daily_reward1::kDateKey), DateText::Write(Now()));
    EXPECT_EQ(ClaimableDay(), -1);
    // A day from the opening that saw the clock behind, not three days and one.
    Relaunch(24h);
    Open();
    EXPECT_EQ(ClaimableDay(), 0);
}

// --- Claims -----------------------------------------------------------------------------

TEST_F(DailyCalendarTest, Day1ThenDay2ADayLaterPay100Then200) {
    Open();
    std::int32_t before = Cash();
    ClaimWatched(0);
    EXPECT_EQ(ads->_reward, "CASH 100");
    EXPECT_EQ(Cash(), before + 100);
    EXPECT_EQ(Prefs().GetString(daily_reward1::kDateKey), DateText::Write(Now()));
    EXPECT_EQ(Prefs().GetInt(daily_reward1::kDayKey), 2);
    EXPECT_TRUE(LooksClaimed(0));
    EXPECT_EQ(LabelText(), "24:00");

    Relaunch(23h + 59min);
    Open();
    EXPECT_EQ(ClaimableDay(), -1);
    EXPECT_EQ(LabelText(), "0:01");

    Relaunch(1min);
    Open();
    EXPECT_TRUE(LooksClaimed(0));
    ASSERT_EQ(ClaimableDay(), 1);
    ClaimWatched(1);
    EXPECT_EQ(ads->_reward, "CASH 200");
    EXPECT_EQ(Cash(), before + 300);
    EXPECT_EQ(Prefs().GetInt(daily_reward1::kDayKey), 3);
}

TEST_F(DailyCalendarTest, EachDayRequestsItsReward) {
    const char* expected[] = {"CASH 100", "CASH 200", "CASH 500", "CASH 750", "CASH 1000", "CASH 1200", "Last_Car"};
    for (int day = 0; day < 7; ++day) {
        Open();
        ASSERT_EQ(ClaimableDay(), day);
        ClaimWatched(day);
        EXPECT_EQ(ads->_reward, expected[day]);
        EXPECT_EQ(Prefs().GetInt(daily_reward1::kDayKey), day == 6 ? 1 : day + 2);
        CloseCalendar();
        AdvanceClock(24h);
    }
    EXPECT_TRUE(profile->IsCarBought("Car_10(Clone)"));
}

// After day 7 the calendar starts over within the same run: day 1 opens and takes presses.
TEST_F(DailyCalendarTest, AfterDay7TheCalendarStartsOverInTheSameRun) {
    Prefs().SetInt(daily_reward1::kDayKey, 7);
    StoreDate(daily_reward1::kDateKey, Now() - 24h);
    Open();
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(LooksClaimed(i)) << i;
    ASSERT_EQ(ClaimableDay(), 6);
    ClaimWatched(6);
    EXPECT_EQ(Prefs().GetInt(daily_reward1::kDayKey), 1);
    CloseCalendar();
    AdvanceClock(24h);
    Open();
    ASSERT_EQ(ClaimableDay(), 0);
    for (int i = 1; i < 7; ++i) EXPECT_FALSE(Claimed(i).ActiveSelf()) << i;
    std::int32_t before = Cash();
    ClaimWatched(0);
    EXPECT_EQ(Cash(), before + 100);
}

TEST_F(DailyCalendarTest, Day7WithTheCarOwnedPaysCashAndSaysSoForASecondAndAHalf) {
    profile->BuyCar(daily_reward1::kLastCar);
    Prefs().SetInt(daily_reward1::kDayKey, 7);
    StoreDate(daily_reward1::kDateKey, Now() - 25h);
    Open();
    std::int32_t before = Cash();
    ClaimWatched(6);
    EXPECT_EQ(ads->_reward, "CASH 5000");
    EXPECT_EQ(Cash(), before + 350); // what the reward table pays for it
    EXPECT_EQ(Prefs().GetInt(daily_reward1::kDayKey), 1);
    EXPECT_TRUE(youHave->ActiveSelf());
    StepSeconds(1.4f);
    EXPECT_TRUE(youHave->ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(youHave->ActiveSelf());
    Relaunch(24h);
    Open();
    EXPECT_EQ(ClaimableDay(), 0);
}

// A refused request stores nothing, even after an earlier video of the run started.
TEST_F(DailyCalendarTest, ARefusedClaimStoresNothingAndTheDayStaysClaimable) {
    Open();
    VideoReady();
    ads->RewardVideo("CASH 150"); // some other video of this run
    Watch();
    ASSERT_TRUE(*AdCalls::isadactivated);
    std::int32_t before = Cash();
    Day(0).Click(); // nothing loaded
    EXPECT_EQ(Prefs().GetString(daily_reward1::kDateKey), "");
    EXPECT_EQ(Prefs().GetInt(daily_reward1::kDayKey), 0);
    EXPECT_EQ(ClaimableDay(), 0);
    EXPECT_TRUE(adsunavilable->ActiveSelf());
    StepSeconds(1.4f);
    EXPECT_TRUE(adsunavilable->ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(adsunavilable->ActiveSelf());
    EXPECT_EQ(Cash(), before);
    ClaimWatched(0); // the same day, now with a video
    EXPECT_EQ(Cash(), before + 100);
}

TEST_F(DailyCalendarTest, WhenAdsAreRefusedOnTheDeviceTheClaimIsGrantedAndRecordedOnce) {
    RefusedDevice();
    Open();
    std::int32_t before = Cash();
    Day(0).Click();
    EXPECT_EQ(Cash(), before + 100);
    EXPECT_EQ(Prefs().GetInt(daily_reward1::kDayKey), 2);
    EXPECT_FALSE(adsunavilable->ActiveSelf());
    CloseCalendar();
    Open();
    EXPECT_EQ(ClaimableDay(), -1); // not again the same day
}

// A claim before the label has ever started refreshes nothing and loses nothing.
TEST_F(DailyCalendarTest, AClaimBeforeTheLabelStartedIsStoredAndRefreshesNothing) {
    OpenCalendar(); // no frame yet: the label has not started
    ASSERT_EQ(dailyrewardtime::ins->Get(), nullptr);
    VideoReady();
    Day(0).Click();
    EXPECT_EQ(Prefs().GetInt(daily_reward1::kDayKey), 2);
    EXPECT_EQ(LabelText(), "--");
    Step();
    EXPECT_EQ(dailyrewardtime::ins->Get(), label);
}

// --- The countdown label ----------------------------------------------------------------

struct ReadingCase {
    const char* name;
    Clock::Duration elapsed;
    const char* text;
};

class LabelReads : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(LabelReads, TheTimeLeftAsHoursAndMinutes) { EXPECT_EQ(dailyrewardtime::Reading(GetParam().elapsed), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Table, LabelReads,
                         ::testing::Values(ReadingCase{"JustClaimed", 0s, "24:00"},
                                           ReadingCase{"AMinuteOn", 1min, "23:59"},
                                           ReadingCase{"AnHourOn", 60min, "23:00"},
                                           ReadingCase{"SingleDigitMinutes", 115min, "22:05"},
                                           ReadingCase{"PartMinutesRoundUp", 115min + 59s, "22:05"},
                                           ReadingCase{"LastMinute", 23h + 59min, "0:01"},
                                           ReadingCase{"LastSecond", 23h + 59min + 59s, "0:01"},
                                           ReadingCase{"ADay", 24h, "COLLECT"},
                                           ReadingCase{"AMonth", 30 * 24h, "COLLECT"}),
                         CaseName());

TEST_F(DailyCalendarTest, InArabicTheTwinCarriesTheReading) {
    profile->SetLanguage(0);
    Open();
    EXPECT_EQ(LabelText(), "");
    EXPECT_EQ(label->arabic->rawText, "--"); // before any claim: the scene's text
    ClaimWatched(0);
    EXPECT_EQ(label->arabic->rawText, "24:00");
    CloseCalendar();
    AdvanceClock(24h);
    Open();
    EXPECT_EQ(label->arabic->rawText, dailyrewardtime::kCollectArabic);
    EXPECT_FALSE(label->arabic->GetComponent<Text>()->text.empty());
    profile->SetLanguage(1);
    CloseCalendar();
    Open();
    EXPECT_EQ(LabelText(), "COLLECT");
    EXPECT_EQ(label->arabic->rawText, "");
}

} // namespace
} // namespace vornask::test

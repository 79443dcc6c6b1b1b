// The wall clock: running with the system clock, shifted, pinned and advanced; the local
// offset, fixed or from the system's zone; ISO-8601 texts in and out.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

#include "platform/services/Clock.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// The calendar types do not check the date, so callers must pass one that exists. The sum has
// whole seconds; tests that need a fraction add it themselves.
Clock::TimePoint Utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return Clock::TimePoint{sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s}};
}

// How far a clock reads from the system clock now (a running clock keeps pace with it).
Clock::Duration Ahead(const Clock& clock) { return clock.UtcNow() - system_clock::now(); }

TEST(Clock, RunsWithTheSystemClockUntilShiftedOrPinned) {
    Clock clock;
    EXPECT_FALSE(clock.Pinned());
    // The two clocks are read one after the other, so the readings differ slightly; a second of
    // tolerance absorbs that.
    EXPECT_LT(abs(Ahead(clock)), 1s);

    clock.Shift(24h);
    EXPECT_LT(abs(Ahead(clock) - 24h), 1s);
    // On a running clock Advance adds to the shift: 24 h less 59 min leaves it 23 h 1 min ahead.
    clock.Advance(-59min);
    EXPECT_LT(abs(Ahead(clock) - 23h - 1min), 1s);

    clock.Set(Utc(2024, 3, 10, 12));
    EXPECT_TRUE(clock.Pinned());
    EXPECT_EQ(clock.UtcNow(), Utc(2024, 3, 10, 12));
    EXPECT_EQ(clock.UtcNow(), Utc(2024, 3, 10, 12)); // it stands still
    // On a pinned clock Advance moves the pinned instant and leaves it pinned: 12:00:00 becomes
    // 12:01:30, and two hours back from there is 10:01:30.
    clock.Advance(90s);
    EXPECT_EQ(clock.UtcNow(), Utc(2024, 3, 10, 12, 1, 30));
    clock.Advance(-2h);
    EXPECT_EQ(clock.UtcNow(), Utc(2024, 3, 10, 10, 1, 30));

    clock.Shift(-1h); // running again, behind the system clock
    EXPECT_FALSE(clock.Pinned());
    // Shift sets the distance from the system clock afresh: the clock is one hour behind, with
    // nothing left of the earlier 23 h 1 min or of the pinned instant.
    EXPECT_LT(abs(Ahead(clock) + 1h), 1s);
}

TEST(Clock, LocalTimeIsTheInstantPlusTheOffset) {
    Clock clock;
    clock.Set(Utc(2024, 3, 10, 22, 30));
    clock.SetLocalOffset(3h);
    EXPECT_EQ(clock.LocalOffset(), 3h);
    // 22:30 UTC plus three hours is 01:30 on the 11th, so the date has to carry over as well.
    EXPECT_EQ(clock.LocalNow(), Utc(2024, 3, 11, 1, 30)); // past midnight where the player is
    clock.SetLocalOffset(-30h);
    // The setter clamps -30 h to -18 h without an error, whereas the parser refuses a text whose
    // offset is too wide.
    EXPECT_EQ(clock.LocalOffset(), -18h); // kept to the widest real offset
}

// A POSIX zone string needs no zone database: "VDT-3" is three hours east of UTC.
class SystemZone : public ::testing::Test {
protected:
    void SetUp() override {
        const char* was = getenv("TZ");
        // Copied at once, because setenv may invalidate the pointer from getenv. An unset TZ
        // leaves saved empty, which TearDown must tell apart from a set one.
        if (was) saved = was;
        setenv("TZ", "VDT-3", 1);
        // Makes the C library read TZ again; without it the earlier zone could stay in effect.
        tzset();
    }
    void TearDown() override {
        if (saved) setenv("TZ", saved->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    std::optional<std::string> saved;
};

TEST_F(SystemZone, TheOffsetFollowsTheSystemZoneUnlessFixed) {
    Clock clock;
    clock.Set(Utc(2024, 7, 1));
    // The zone string names no summer time, so a July date has the same three hours as any other.
    EXPECT_EQ(Clock::SystemOffsetAt(Utc(2024, 7, 1)), 3h);
    EXPECT_EQ(clock.LocalOffset(), 3h);
    // A fixed offset wins over the zone until UseSystemZone drops it.
    clock.SetLocalOffset(-5h);
    EXPECT_EQ(clock.LocalOffset(), -5h);
    clock.UseSystemZone();
    EXPECT_EQ(clock.LocalOffset(), 3h);
}

struct IsoCase {
    const char* name;
    const char* text;
    Clock::TimePoint utc;
    // Empty both for "Z" and for a text without a zone, so the two cannot be told apart by this
    // value.
    std::optional<seconds> zone; // an explicit numeric offset
};

class IsoParse : public ::testing::TestWithParam<IsoCase> {};

// Texts without a zone are local times at the offset the caller gives (here +02:00).
TEST_P(IsoParse, ReadsTheInstantAndTheZone) {
    Clock::TimePoint utc;
    std::optional<seconds> zone;
    std::string error;
    // The 2 h serves texts that name no zone; where the text has its own offset, that one decides.
    ASSERT_TRUE(Clock::ParseIso8601(GetParam().text, 2h, utc, zone, error)) << error;
    EXPECT_EQ(utc, GetParam().utc);
    EXPECT_EQ(zone, GetParam().zone);
}

// UTC is the written time minus the offset. "15:00-0530" gives 20:30, since subtracting a negative
// offset adds. "2024-03-01T01:00+03:00" falls back to 22:00 on 29 February, 2024 being a leap
// year. The bare date is midnight at +02:00, which is 22:00 UTC the day before.
INSTANTIATE_TEST_SUITE_P(
    Table, IsoParse,
    ::testing::Values(IsoCase{"Utc", "2024-03-10T15:04:05Z", Utc(2024, 3, 10, 15, 4, 5), std::nullopt},
                      IsoCase{"NoSeconds", "2024-03-10T15:04Z", Utc(2024, 3, 10, 15, 4), std::nullopt},
                      IsoCase{"East", "2024-03-10T15:00:00+03:00", Utc(2024, 3, 10, 12), 3h},
                      IsoCase{"WestNoColon", "2024-03-10T15:00-0530", Utc(2024, 3, 10, 20, 30), -5h - 30min},
                      IsoCase{"HoursOnly", "2024-03-10T15:00+05", Utc(2024, 3, 10, 10), 5h},
                      IsoCase{"AcrossMidnight", "2024-03-01T01:00+03:00", Utc(2024, 2, 29, 22), 3h},
                      IsoCase{"Fraction", "2024-03-10T15:00:00.25Z", Utc(2024, 3, 10, 15) + 250ms, std::nullopt},
                      IsoCase{"LocalTime", "2024-03-10T15:00", Utc(2024, 3, 10, 13), std::nullopt},
                      IsoCase{"DateOnlyIsLocalMidnight", "2024-03-10", Utc(2024, 3, 9, 22), std::nullopt}),
    CaseName());

struct BadIsoCase {
    const char* name;
    const char* text;
};

class IsoRejects : public ::testing::TestWithParam<BadIsoCase> {};

TEST_P(IsoRejects, SaysWhatIsWrong) {
    Clock::TimePoint utc;
    std::optional<seconds> zone;
    std::string error;
    EXPECT_FALSE(Clock::ParseIso8601(GetParam().text, 0s, utc, zone, error));
    // The message has to quote the rejected text, so that a bad value can be found where it was
    // typed.
    EXPECT_NE(error.find(GetParam().text), std::string::npos) << error;
}

// Several rows have the right shape and fail on value alone, such as 30 February or hour 24. Where
// the system clock counts nanoseconds in 64 bits it reaches back only to 1677, so 1601 must be
// refused before it overflows.
INSTANTIATE_TEST_SUITE_P(Table, IsoRejects,
                         ::testing::Values(BadIsoCase{"Empty", ""}, BadIsoCase{"NoDay", "2024-02-30"},
                                           BadIsoCase{"NoMonth", "2024-13-01"}, BadIsoCase{"ShortYear", "24-03-10"},
                                           BadIsoCase{"Hour24", "2024-03-10T24:00Z"},
                                           BadIsoCase{"Minute60", "2024-03-10T10:60Z"},
                                           BadIsoCase{"SpaceForT", "2024-03-10 10:00"},
                                           BadIsoCase{"Trailing", "2024-03-10T10:00Zjunk"},
                                           BadIsoCase{"EmptyFraction", "2024-03-10T10:00:00.Z"},
                                           BadIsoCase{"OffsetTooWide", "2024-03-10T10:00+19:00"},
                                           BadIsoCase{"BeyondTheClock", "1601-01-01T00:00Z"},
                                           BadIsoCase{"Words", "tomorrow"}),
                         CaseName());

TEST(Clock, FormatsWholeSecondsWithTheOffset) {
    // The fraction is cut and not rounded: 5.9 seconds print as 05. A zero offset prints as "Z".
    EXPECT_EQ(Clock::FormatIso8601(Utc(2024, 3, 10, 15, 4, 5) + 900ms, 0s), "2024-03-10T15:04:05Z");
    // The offset is added before printing, so the text shows local time: 22:00 on 29 February
    // becomes 01:00 on 1 March.
    EXPECT_EQ(Clock::FormatIso8601(Utc(2024, 2, 29, 22), 3h), "2024-03-01T01:00:00+03:00");
    EXPECT_EQ(Clock::FormatIso8601(Utc(2024, 3, 10, 20, 30), -5h - 30min), "2024-03-10T15:00:00-05:30");
    // What it writes it reads back.
    Clock::TimePoint utc;
    std::optional<seconds> zone;
    std::string error;
    // The text reads 15:59:59-08:00. The 0s given for local times must not be used, because the
    // text carries its own offset.
    ASSERT_TRUE(Clock::ParseIso8601(Clock::FormatIso8601(Utc(1999, 12, 31, 23, 59, 59), -8h), 0s, utc, zone, error));
    EXPECT_EQ(utc, Utc(1999, 12, 31, 23, 59, 59));
    EXPECT_EQ(zone, -8h);
}

} // namespace
} // namespace vornask::test

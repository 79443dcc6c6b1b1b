// The stored form of reward times: known texts, the round trip, the kind bits, and texts
// that are not dates.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "rewards/DateText.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

Clock::TimePoint Utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return Clock::TimePoint{sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s}};
}

struct KnownCase {
    const char* name;
    Clock::TimePoint utc;
    const char* text; // as the game stores it (a local time: the sign bit set)
};

class KnownDates : public ::testing::TestWithParam<KnownCase> {};

TEST_P(KnownDates, WriteAndReadTheStoredText) {
    EXPECT_EQ(DateText::Write(GetParam().utc), GetParam().text);
    EXPECT_EQ(DateText::Read(GetParam().text), GetParam().utc);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KnownDates,
    ::testing::Values(KnownCase{"NewYear2024", Utc(2024, 1, 1), "-8584975396854775808"},
                      KnownCase{"UnixEpoch", Utc(1970, 1, 1), "-8602016068854775808"},
                      KnownCase{"MorningOfJune2019", Utc(2019, 6, 15, 8, 30), "-8586410194854775808"},
                      KnownCase{"OneTickLater", Utc(2024, 1, 1) + 100ns, "-8584975396854775807"},
                      KnownCase{"LeapDay", Utc(2024, 2, 29, 23, 59, 59), "-8584923556864775808"}),
    CaseName());

TEST(DateText, RoundTripKeepsTheInstantToTheTick) {
    for (Clock::TimePoint utc : {Utc(1999, 12, 31, 23, 59, 59), Utc(2024, 3, 10, 12) + 123456789ns, Utc(2200, 1, 1)}) {
        std::optional<Clock::TimePoint> back = DateText::Read(DateText::Write(utc));
        ASSERT_TRUE(back);
        using Tick = duration<std::int64_t, std::ratio<1, 10000000>>;
        EXPECT_EQ(*back, Clock::TimePoint(floor<Tick>(utc))); // below a tick is dropped
        EXPECT_EQ(DateText::Write(utc).front(), '-'); // always written as a local time
    }
}

// The two kind bits are cleared whatever they say: a UTC-kind or unspecified text of the
// same ticks reads as the same instant.
TEST(DateText, ReadIgnoresTheKindBits) {
    const DateText::Ticks ticks = DateText::ToTicks(Utc(2024, 1, 1));
    EXPECT_EQ(ticks, 638'396'640'000'000'000);
    const std::uint64_t utcKind = static_cast<std::uint64_t>(ticks) | (std::uint64_t{1} << 62);
    const std::uint64_t bothBits = static_cast<std::uint64_t>(ticks) | DateText::kKindBits;
    for (std::uint64_t bits : {static_cast<std::uint64_t>(ticks), utcKind, bothBits})
        EXPECT_EQ(DateText::Read(std::to_string(static_cast<std::int64_t>(bits))), Utc(2024, 1, 1)) << bits;
}

// What a decimal 64-bit reader takes: spaces around, a leading sign.
TEST(DateText, ReadTakesSpacesAndASign) {
    EXPECT_EQ(DateText::Read("  -8584975396854775808\n"), Utc(2024, 1, 1));
    EXPECT_EQ(DateText::Read("+638396640000000000"), Utc(2024, 1, 1));
}

struct GarbageCase {
    const char* name;
    std::string text;
};

class NotADate : public ::testing::TestWithParam<GarbageCase> {};

TEST_P(NotADate, ReadsAsNothing) { EXPECT_FALSE(DateText::Read(GetParam().text)); }

std::string Signed(std::uint64_t bits) { return std::to_string(static_cast<std::int64_t>(bits)); }

INSTANTIATE_TEST_SUITE_P(
    Table, NotADate,
    ::testing::Values(GarbageCase{"Empty", ""}, GarbageCase{"Spaces", "   "}, GarbageCase{"Word", "yesterday"},
                      GarbageCase{"TrailingLetters", "638396640000000000x"},
                      GarbageCase{"Decimal", "6383966400.5"}, GarbageCase{"Hex", "0x8dc0ad4b3b38000"},
                      GarbageCase{"TwoSigns", "+-638396640000000000"}, GarbageCase{"DoubleMinus", "--5"},
                      GarbageCase{"SpaceInside", "638396 640000000000"},
                      GarbageCase{"Beyond64Bits", "99999999999999999999"},
                      GarbageCase{"PastYear9999", Signed((DateText::kMaxTicks + 1) | DateText::kLocalBit)},
                      GarbageCase{"BeforeTheClock", "-9223372036854775808"}, // year 1: beyond the clock
                      GarbageCase{"NulInside", std::string("6383966400\0" "00000000", 19)}),
    CaseName());

} // namespace
} // namespace vornask::test

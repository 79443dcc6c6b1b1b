#pragma once
// DateText: the stored form of a reward's date and time (the plain-store keys
// "datetimeold" and "date"). Stored profiles carry this form, so it is written and read
// exactly so: a signed 64-bit integer in decimal, counting ticks of 100 ns since
// 0001-01-01 00:00:00 UTC, with bit 63 set to mark a local time (which makes the text
// start with a minus sign); bit 62 is the other half of that two-bit kind field.
//
// - Write takes the instant of the claim: the local time converted to UTC is the
//   instant itself, so the ticks are the instant's UTC ticks, with the local bit set.
//   (The system clock cannot hold instants outside years 1678..2262.)
// - Read clears the two kind bits and takes the rest as UTC ticks, whatever kind the
//   text says. It accepts what a decimal 64-bit integer reader accepts (surrounding
//   spaces, a leading sign) and nothing else: an empty text, other characters, a number
//   beyond 64 bits, ticks beyond 9999-12-31, or a date outside what the system clock
//   holds (years 1678 to 2262) read as nothing (nullopt).
// The local reading of an instant is the instant plus the clock's local offset (Clock).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/Clock.h"

namespace vornask {

class DateText {
public:
    using Ticks = std::int64_t; // 100 ns since 0001-01-01 00:00:00 UTC

    static constexpr Ticks kTicksPerSecond = 10'000'000;
    static constexpr Ticks kUnixEpoch = 621'355'968'000'000'000;  // 1970-01-01 00:00:00
    static constexpr Ticks kMaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    static constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63;
    static constexpr std::uint64_t kKindBits = std::uint64_t{3} << 62;

    static std::string Write(Clock::TimePoint utc);
    static std::optional<Clock::TimePoint> Read(std::string_view text);

    static Ticks ToTicks(Clock::TimePoint utc); // rounded down to a whole tick
    static Clock::TimePoint FromTicks(Ticks ticks);
};

} // namespace vornask

#pragma once
// Clock: the run's wall clock, "now" as UTC and as local time, for what waits hours and
// days (the hourly bonus, the daily calendar). Game time (platform/core/Time.h) measures
// a session; this is the calendar time the device shows, which goes on while the game
// is closed.
//
// By default it reads the system clock and the system's time zone (the offset from UTC
// that localtime_r gives for the instant). Tests and automation can
// - shift it: it keeps running with the system clock, a fixed amount ahead or behind
//   (the command line's --clock-offset, so a launch starts hours or days later);
// - set it: "now" is pinned to an instant and stands still until it is set again or
//   advanced, so a test reads the same instant however long it runs;
// - advance it by an amount, backwards too, in either mode;
// - fix the local offset instead of following the system's zone.
//
// Local time is the UTC instant plus the local offset, kept on the same time_point type
// (a wall-clock reading, not an instant). Readings never throw. The main thread owns it.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace vornask {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Duration = TimePoint::duration;

    static constexpr std::chrono::hours kMaxOffset{18}; // the widest local offset accepted, either way

    TimePoint UtcNow() const;
    std::chrono::seconds LocalOffset() const; // east of UTC, at the current instant
    TimePoint LocalNow() const { return UtcNow() + LocalOffset(); }

    // Pins "now" to `utc`.
    void Set(TimePoint utc);
    // Moves "now" by `by` (negative: back); a running clock keeps running from there.
    void Advance(Duration by);
    // Runs with the system clock, `by` ahead of it (negative: behind); unpins.
    void Shift(Duration by);
    bool Pinned() const { return mPinned.has_value(); }

    // The local offset from now on (at most kMaxOffset either way), or the system's zone again.
    void SetLocalOffset(std::chrono::seconds offset);
    void UseSystemZone() { mLocalOffset.reset(); }

    // The system zone's offset from UTC at an instant (0 when the zone cannot be read).
    static std::chrono::seconds SystemOffsetAt(TimePoint utc);

    // ISO-8601 date and time: "YYYY-MM-DD", or "YYYY-MM-DDTHH:MM[:SS[.fraction]]" followed
    // by "Z", "+HH:MM", "-HH:MM", "+HHMM" or "+HH" (or by nothing: the local time at the
    // clock's current offset). Years 1900 to 2200 (a system clock of nanoseconds reaches
// from 1678 to 2262). `zone` receives an explicit numeric offset
    // ("Z" and none leave it empty). False with a reason on anything else.
    static bool ParseIso8601(std::string_view text, std::chrono::seconds localOffset, TimePoint& utc,
                             std::optional<std::chrono::seconds>& zone, std::string& error);
    // "2024-03-10T15:04:05+03:00" (whole seconds; "Z" for offset 0).
    static std::string FormatIso8601(TimePoint utc, std::chrono::seconds offset);

private:
    std::optional<TimePoint> mPinned;
    Duration mShift{};
    std::optional<std::chrono::seconds> mLocalOffset;
};

} // namespace vornask

#pragma once
// RewardClock: what the time-gated reward panels share: "now" from the run's wall clock
// (Clock; the system clock when the run has none), dates kept in the plain store in the
// date text form (DateText), and the time elapsed since one.
//
// Reading a stored date:
// - an empty text means never;
// - a text that is not a date is logged (a warning naming the panel and the key) and
//   also read as never, so the panel still opens;
// - a date later than now means the clock has been set back since it was stored (or it
//   was stored while the clock ran ahead). The negative time grants nothing: the stored
//   date is moved to now and stored again, so the wait counts from now and never lasts
//   longer than one full wait once the clock reads right.
// Elapsed time is the difference of the two instants (UTC), so a change of the local
// offset (a summer-time switch, a journey) neither shortens nor lengthens a wait.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Inspector.h"
#include "platform/services/Clock.h"

namespace vornask {

class Engine;

// A date and time as the panels hold it: the instant and the local offset it was read with.
struct RewardDateTime {
    Clock::TimePoint utc{};
    std::chrono::seconds offset{0};
};
// The inspector shows one as ISO-8601 local time.
void WriteCustomField(FieldSink& sink, const char* name, const RewardDateTime& value);

class RewardClock {
public:
    explicit RewardClock(Engine& engine) : mEngine(engine) {}

    RewardDateTime Now() const;
    // Stores the instant under `key` in the date text form; false when it could not be stored.
    bool Store(const std::string& key, const RewardDateTime& when) const;
    // The time from the date under `key` (read into `stored`) to `now`, by the rules above;
    // nullopt for never. `who` names the panel in log lines.
    std::optional<Clock::Duration> Since(const std::string& key, const RewardDateTime& now, RewardDateTime& stored,
                                         const char* who) const;

    // Whole minutes and whole days of a time, the fraction dropped.
    static std::int64_t WholeMinutes(Clock::Duration elapsed);
    static std::int64_t WholeDays(Clock::Duration elapsed);

private:
    Engine& mEngine;
};

} // namespace vornask

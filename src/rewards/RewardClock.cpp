/*
 * Turns stored date texts into waiting times for the reward panels. Now supplies the instant that
 * a panel passes to Store when it claims and to Since when it asks how long ago that was;
 * WholeMinutes and WholeDays round the answer down. Since is const but can still write to the
 * store, when it meets a date in the future.
 */
#include "rewards/RewardClock.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "rewards/DateText.h"

namespace vornask {

void WriteCustomField(FieldSink& sink, const char* name, const RewardDateTime& value) {
    // A default-constructed value, the clock's epoch, stands for no date and is written as null.
    if (value.utc == Clock::TimePoint{}) sink.Null(name);
    else sink.String(name, Clock::FormatIso8601(value.utc, value.offset));
}

RewardDateTime RewardClock::Now() const {
    if (const Clock* clock = mEngine.GetServices().Get<Clock>()) return {clock->UtcNow(), clock->LocalOffset()};
    const Clock system;
    return {system.UtcNow(), system.LocalOffset()};
}

bool RewardClock::Store(const std::string& key, const RewardDateTime& when) const {
    PrefStore* prefs = mEngine.GetServices().Get<PrefStore>();
    return prefs && prefs->SetString(key, DateText::Write(when.utc));
}

std::optional<Clock::Duration> RewardClock::Since(const std::string& key, const RewardDateTime& now,
                                                  RewardDateTime& stored, const char* who) const {
    const PrefStore* prefs = mEngine.GetServices().Get<PrefStore>();
    if (!prefs) return std::nullopt;
    const std::string text = prefs->GetString(key);
    if (text.empty()) return std::nullopt;
    std::optional<Clock::TimePoint> read = DateText::Read(text);
    if (!read) {
        Log::Warning(who, ": the stored \"", key, "\" is not a date (\"", text, "\"); read as never claimed");
        return std::nullopt;
    }
    // Reached only with a readable date; on the nullopt paths above, the caller's value stays as
    // it was.
    stored = {*read, now.offset};
    if (*read <= now.utc) return now.utc - *read;
    Log::Info(who, ": the clock reads ", Clock::FormatIso8601(now.utc, now.offset), ", before the stored \"", key,
              "\" (", Clock::FormatIso8601(*read, now.offset), "); the wait counts from now");
    // With 12:00 stored and the clock at 10:00, the stored date becomes 10:00 and the result is
    // zero; asked again at 10:30, it gives 30 minutes.
    stored = now;
    Store(key, now);
    return Clock::Duration::zero();
}

std::int64_t RewardClock::WholeMinutes(Clock::Duration elapsed) {
    // 119 seconds give 1.
    return std::chrono::duration_cast<std::chrono::minutes>(elapsed).count();
}

std::int64_t RewardClock::WholeDays(Clock::Duration elapsed) {
    // Days are spans of 24 hours, not calendar dates: 47 hours give 1, even across two midnights.
    return std::chrono::duration_cast<std::chrono::days>(elapsed).count();
}

} // namespace vornask

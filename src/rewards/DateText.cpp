#include "rewards/DateText.h"

#include <charconv>

namespace vornask {
namespace {

using TickDuration = std::chrono::duration<DateText::Ticks, std::ratio<1, DateText::kTicksPerSecond>>;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

} // namespace

DateText::Ticks DateText::ToTicks(Clock::TimePoint utc) {
    // The system clock's whole range (years 1678..2262) lies inside years 1..9999.
    return std::chrono::floor<TickDuration>(utc.time_since_epoch()).count() + kUnixEpoch;
}

Clock::TimePoint DateText::FromTicks(Ticks ticks) {
    return Clock::TimePoint{std::chrono::duration_cast<Clock::Duration>(TickDuration{ticks - kUnixEpoch})};
}

std::string DateText::Write(Clock::TimePoint utc) {
    const std::uint64_t bits = static_cast<std::uint64_t>(ToTicks(utc)) | kLocalBit;
    return std::to_string(static_cast<std::int64_t>(bits));
}

std::optional<Clock::TimePoint> DateText::Read(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    if (text.empty() || (plus && (text.front() == '+' || text.front() == '-'))) return std::nullopt;
    std::int64_t value = 0;
    auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    const Ticks ticks = static_cast<Ticks>(static_cast<std::uint64_t>(value) & ~kKindBits);
    if (ticks > kMaxTicks) return std::nullopt;
    // A system clock of nanoseconds reaches only years 1678..2262; ticks beyond that are
    // dates this game never wrote, and read as nothing rather than as a wrapped instant.
    using namespace std::chrono;
    constexpr Ticks kClockSpan = duration_cast<TickDuration>(Clock::Duration::max()).count();
    if (ticks - kUnixEpoch > kClockSpan || ticks - kUnixEpoch < -kClockSpan) return std::nullopt;
    return FromTicks(ticks);
}

} // namespace vornask

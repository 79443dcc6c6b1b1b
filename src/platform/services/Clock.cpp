/*
 * Turns three pieces of state, a pinned instant, a shift and a fixed local offset, into time
 * readings, and converts instants to and from ISO-8601 text. Readings are computed when asked: a
 * pinned instant wins over the system clock plus the shift, and a fixed offset wins over the
 * system zone. The parser walks the text with one cursor that small helpers advance as they match,
 * then subtracts the offset to reach UTC; the formatter adds it back.
 */
#include "platform/services/Clock.h"

#include <time.h>

#include <cstdio>

namespace vornask {
namespace {

using std::chrono::seconds;

// Reads exactly `count` decimal digits at `at`, moving past them.
bool Digits(std::string_view text, std::size_t& at, int count, int& out) {
    // The length is checked first, so a text that is too short leaves both `at` and `out`
    // untouched. A non-digit found later also leaves `at` in place, but `out` may then hold the
    // digits before it.
    if (at + static_cast<std::size_t>(count) > text.size()) return false;
    out = 0;
    for (int i = 0; i < count; ++i) {
        char c = text[at + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    at += static_cast<std::size_t>(count);
    return true;
}

// Moves past `c` only when it comes next, so the same call serves for required characters and,
// where the caller carries on after false, for optional ones.
bool Expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

// "Z", "+HH:MM", "-HHMM", "+HH" at `at`; `explicitZone` is false for "Z".
bool ReadZone(std::string_view text, std::size_t& at, seconds& offset, bool& explicitZone) {
    if (Expect(text, at, 'Z')) {
        offset = seconds{0};
        explicitZone = false;
        return true;
    }
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return false;
    int sign = text[at++] == '-' ? -1 : 1;
    int hours = 0, minutes = 0;
    if (!Digits(text, at, 2, hours)) return false;
    // Minutes may be missing only at the very end: "+03" passes, while "+03:" and "+035" fail in
    // the second Digits call.
    if (at < text.size()) {
        Expect(text, at, ':');
        if (!Digits(text, at, 2, minutes)) return false;
    }
    if (minutes > 59) return false;
    // The sign covers hours and minutes together: "-03:30" gives -(10800 + 1800) = -12600 seconds.
    // Hours are not limited here; ParseIso8601 rejects offsets beyond kMaxOffset.
    offset = seconds{sign * (hours * 3600 + minutes * 60)};
    explicitZone = true;
    return true;
}

} // namespace

Clock::TimePoint Clock::UtcNow() const {
    if (mPinned) return *mPinned;
    return std::chrono::system_clock::now() + mShift;
}

// The system zone is asked about the clock's own reading, so pinning or shifting past a
// daylight-saving change can change the offset too.
std::chrono::seconds Clock::LocalOffset() const {
    if (mLocalOffset) return *mLocalOffset;
    return SystemOffsetAt(UtcNow());
}

void Clock::Set(TimePoint utc) { mPinned = utc; }

void Clock::Advance(Duration by) {
    if (mPinned) *mPinned += by;
    else mShift += by;
}

// Replaces an earlier shift, where Advance adds to it: Shift by one hour twice is one hour ahead,
// Advance by one hour twice is two.
void Clock::Shift(Duration by) {
    mPinned.reset();
    mShift = by;
}

void Clock::SetLocalOffset(std::chrono::seconds offset) {
    const seconds limit = kMaxOffset;
    if (offset > limit) offset = limit;
    if (offset < -limit) offset = -limit;
    mLocalOffset = offset;
}

std::chrono::seconds Clock::SystemOffsetAt(TimePoint utc) {
    time_t instant = std::chrono::system_clock::to_time_t(utc);
    struct tm local {};
    if (!localtime_r(&instant, &local)) return seconds{0};
    return seconds{local.tm_gmtoff};
}

bool Clock::ParseIso8601(std::string_view text, std::chrono::seconds localOffset, TimePoint& utc,
                         std::optional<std::chrono::seconds>& zone, std::string& error) {
    using namespace std::chrono;
    std::size_t at = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    long long fraction = 0; // nanoseconds
    bool dateOk = Digits(text, at, 4, y) && Expect(text, at, '-') && Digits(text, at, 2, mo) && Expect(text, at, '-') &&
                  Digits(text, at, 2, d);
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // ok() rejects days the month does not have, such as 2023-02-29.
    if (!dateOk || y < 1900 || y > 2200 || !date.ok()) {
        error = "'" + std::string(text) + "' is not an ISO-8601 date (YYYY-MM-DD, years 1900 to 2200)";
        return false;
    }
    seconds offset = localOffset;
    bool explicitZone = false;
    if (at < text.size()) {
        bool timeOk = Expect(text, at, 'T') && Digits(text, at, 2, h) && Expect(text, at, ':') && Digits(text, at, 2, mi);
        if (timeOk && Expect(text, at, ':')) {
            timeOk = Digits(text, at, 2, s);
            if (timeOk && (Expect(text, at, '.') || Expect(text, at, ','))) {
                int places = 0;
                while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                    // Digits past the ninth are consumed but dropped, which truncates to
                    // nanoseconds and keeps `fraction` from overflowing.
                    if (places < 9) fraction = fraction * 10 + (text[at] - '0');
                    ++places;
                    ++at;
                }
                // Scales shorter fractions to nanoseconds: ".25" has two places, so 25 is
                // multiplied by ten seven times, giving 250000000.
                for (int p = places; p < 9; ++p) fraction *= 10;
                timeOk = places > 0;
            }
        }
        if (timeOk && at < text.size()) timeOk = ReadZone(text, at, offset, explicitZone) && at == text.size();
        if (!timeOk || h > 23 || mi > 59 || s > 59) {
            error = "'" + std::string(text) + "' is not an ISO-8601 time (YYYY-MM-DDTHH:MM[:SS] and Z or +HH:MM)";
            return false;
        }
        if (offset > seconds{kMaxOffset} || offset < -seconds{kMaxOffset}) {
            error = "'" + std::string(text) + "' has an offset beyond 18 hours";
            return false;
        }
    }
    // The fields are a wall-clock reading, so 15:04 at +03:00 becomes 12:04 UTC, and a date alone
    // means midnight at `localOffset`. `utc` and `zone` are written only from here on, so a failed
    // parse leaves them as they were.
    const auto wall = sys_days{date} + hours{h} + minutes{mi} + seconds{s} + nanoseconds{fraction};
    utc = time_point_cast<Duration>(wall - offset);
    zone.reset();
    if (explicitZone) zone = offset;
    return true;
}

std::string Clock::FormatIso8601(TimePoint utc, std::chrono::seconds offset) {
    using namespace std::chrono;
    // floor rounds towards the past, also before 1970, so the time left after taking off the day
    // is never negative.
    const auto wall = floor<seconds>(utc) + offset;
    const auto day = floor<days>(wall);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{wall - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    std::string out = text;
    if (offset == seconds{0}) return out + "Z";
    // The sign is taken off before dividing: -5400 seconds gives '-', 5400 / 3600 = 1 and 90 % 60
    // = 30, printed as "-01:30".
    long long total = offset.count();
    char sign = total < 0 ? '-' : '+';
    if (total < 0) total = -total;
    std::snprintf(text, sizeof text, "%c%02lld:%02lld", sign, total / 3600, (total / 60) % 60);
    return out + text;
}

} // namespace vornask

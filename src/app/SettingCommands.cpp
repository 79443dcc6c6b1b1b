/*
 * Checks settings given as text and applies them to the ad simulation, the device information or
 * the clock. Each Apply method compares the key with the names it knows, has the value checked and
 * only then writes to its target. A refused setting thus changes nothing and leaves a reason in
 * `error`. The numeric values, apart from the clock's ISO-8601 time, pass through Number.
 */
#include "app/SettingCommands.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/ads/AdSimulation.h"
#include "platform/services/Clock.h"
#include "platform/services/DeviceInfo.h"

namespace vornask {
namespace {

constexpr double kMaxClockMove = 100.0 * 366.0 * 86400.0; // seconds: a century, either way

// Accepts the text only if all of it is one number within the bounds: '5s', ' 5' and '+5' are
// refused. `out` can be written even when the result is false, so callers pass a local or ignore
// it on failure.
bool Number(const std::string& text, double low, double high, double& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [stop, error] = std::from_chars(first, last, out);
    // from_chars also reads 'inf' and 'nan', which the isfinite test turns away.
    return !text.empty() && error == std::errc() && stop == last && std::isfinite(out) && out >= low && out <= high;
}

// Parses into a local first, so the simulation's field keeps its old value when the text is
// refused.
bool Seconds(const std::string& key, const std::string& text, float& out, std::string& error) {
    double value = 0.0;
    if (!Number(text, 0.0, 3600.0, value)) {
        error = "ad " + key + " needs seconds from 0 to 3600, not '" + text + "'";
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

} // namespace

bool SettingCommands::Split(const std::string& text, std::string& key, std::string& value) {
    // Only the first '=' splits: 'a=b=c' gives key 'a' and value 'b=c'. 'os=' is valid with an
    // empty value, '=x' is not.
    std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) return false;
    key = text.substr(0, equals);
    value = text.substr(equals + 1);
    return true;
}

bool SettingCommands::ApplyAd(AdSimulation& simulation, const std::string& key, const std::string& value,
                              std::string& error) {
    double number = 0.0;
    if (key == "fill") {
        if (!Number(value, 0.0, 1.0, number)) {
            error = "ad fill needs a share from 0 to 1, not '" + value + "'";
            return false;
        }
        simulation.fillRate = static_cast<float>(number);
        return true;
    }
    if (key == "latency") return Seconds(key, value, simulation.loadLatency, error);
    if (key == "init") return Seconds(key, value, simulation.initLatency, error);
    if (key == "video") return Seconds(key, value, simulation.videoLength, error);
    if (key == "close") return Seconds(key, value, simulation.interstitialCloseDelay, error);
    if (key == "fail") {
        if (value != "on" && value != "off") {
            error = "ad fail needs on or off, not '" + value + "'";
            return false;
        }
        simulation.failShows = value == "on";
        return true;
    }
    if (key == "seed") {
        // A double holds each 32-bit integer exactly, so the cast below loses nothing. '1e3'
        // passes as 1000, while 1.5 fails the floor test.
        if (!Number(value, 0.0, std::numeric_limits<std::uint32_t>::max(), number) || number != std::floor(number)) {
            error = "ad seed needs a whole number, not '" + value + "'";
            return false;
        }
        simulation.seed = static_cast<std::uint32_t>(number);
        return true;
    }
    error = "unknown ad setting '" + key + "' (fill, latency, init, video, close, fail, seed)";
    return false;
}

bool SettingCommands::ApplyDevice(DeviceInfo& device, const std::string& key, const std::string& value,
                                  std::string& error) {
    if (key == "os") {
        device.OverrideOperatingSystem(value);
        return true;
    }
    if (key == "memory") {
        double megabytes = 0.0;
        // The upper bound, 16777216, keeps the cast to int in range.
        if (!Number(value, 0.0, 1 << 24, megabytes) || megabytes != std::floor(megabytes)) {
            error = "device memory needs whole megabytes, not '" + value + "'";
            return false;
        }
        device.OverrideSystemMemory(static_cast<int>(megabytes));
        return true;
    }
    error = "unknown device setting '" + key + "' (os, memory)";
    return false;
}

bool SettingCommands::ClockSeconds(const std::string& text, double& seconds, std::string& error) {
    if (!Number(text, -kMaxClockMove, kMaxClockMove, seconds)) {
        error = "the clock moves by a number of seconds (at most 100 years either way), not '" + text + "'";
        return false;
    }
    return true;
}

bool SettingCommands::ApplyClock(Clock& clock, const std::string& key, const std::string& value, std::string& error) {
    if (key == "advance") {
        // ClockSeconds may write its output even when it fails, so the clock is moved only after
        // it succeeds.
        double seconds = 0.0;
        if (!ClockSeconds(value, seconds, error)) return false;
        clock.Advance(std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(seconds)));
        return true;
    }
    if (key == "set") {
        Clock::TimePoint utc;
        std::optional<std::chrono::seconds> zone;
        // Parsing comes first, so a malformed time changes neither the clock nor its offset.
        if (!Clock::ParseIso8601(value, clock.LocalOffset(), utc, zone, error)) return false;
        clock.Set(utc);
        // The local offset is replaced only when the parser reported a zone. Otherwise the present
        // one stays.
        if (zone) clock.SetLocalOffset(*zone);
        return true;
    }
    error = "unknown clock setting '" + key + "' (advance, set)";
    return false;
}

} // namespace vornask

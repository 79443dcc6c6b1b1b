#pragma once
// SettingCommands: the run-time settings that scripts and the command line may change,
// as text: how the local ad networks behave (`ads KEY VALUE`, `--ad KEY=VALUE`), what
// the device reports (`device KEY VALUE`, `--device KEY=VALUE`) and the wall clock
// (`clock advance SECONDS`, `clock set ISO-8601`, `--clock-offset SECONDS`).
//
//   ad keys:     fill 0..1, latency SECONDS, init SECONDS, video SECONDS, close SECONDS,
//                fail on|off, seed N
//   device keys: os TEXT, memory MB
//   clock keys:  advance SECONDS (negative: back), set ISO-8601 (pins the clock there)
#include <string>

namespace vornask {

class Clock;
class DeviceInfo;
struct AdSimulation;

class SettingCommands {
public:
    // False with a reason when the key is unknown or the value out of range; nothing changes then.
    static bool ApplyAd(AdSimulation& simulation, const std::string& key, const std::string& value, std::string& error);
    static bool ApplyDevice(DeviceInfo& device, const std::string& key, const std::string& value, std::string& error);
    static bool ApplyClock(Clock& clock, const std::string& key, const std::string& value, std::string& error);
    // A signed number of seconds the clock may move (at most 100 years either way).
    static bool ClockSeconds(const std::string& text, double& seconds, std::string& error);
    // Splits "KEY=VALUE"; false when there is no '=' or no key.
    static bool Split(const std::string& text, std::string& key, std::string& value);
};

} // namespace vornask

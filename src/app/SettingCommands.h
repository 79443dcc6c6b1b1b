#pragma once
// SettingCommands: the run-time settings that scripts and the command line may change,
// as text: how the local ad networks behave (`ads KEY VALUE`, `--ad KEY=VALUE`) and what
// the device reports (`device KEY VALUE`, `--device KEY=VALUE`).
//
//   ad keys:     fill 0..1, latency SECONDS, init SECONDS, video SECONDS, close SECONDS,
//                fail on|off, seed N
//   device keys: os TEXT, memory MB
#include <string>

namespace vornask {

class DeviceInfo;
struct AdSimulation;

class SettingCommands {
public:
    // False with a reason when the key is unknown or the value out of range; nothing changes then.
    static bool ApplyAd(AdSimulation& simulation, const std::string& key, const std::string& value, std::string& error);
    static bool ApplyDevice(DeviceInfo& device, const std::string& key, const std::string& value, std::string& error);
    // Splits "KEY=VALUE"; false when there is no '=' or no key.
    static bool Split(const std::string& text, std::string& key, std::string& value);
};

} // namespace vornask

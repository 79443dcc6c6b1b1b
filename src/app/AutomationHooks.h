#pragma once
// AutomationHooks: facilities that automation reaches when the build provides them
// (rendering, the car's bot driver, the preference stores, the ad and device settings, the
// wall clock). An empty hook makes its command report that the facility is not available.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace vornask {

struct AutomationHooks {
    // Writes a PNG of what the player sees; false with a reason on failure.
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    // Hands the player car to the bot driver (or takes it back); false with a reason.
    std::function<bool(bool on, std::string& error)> bot;
    // A stored preference (secure: the encrypted store), nullopt when missing.
    std::function<std::optional<nlohmann::json>(bool secure, const std::string& key)> readPref;
    // Stores a preference (an integer, a number or a string) and reads back what the store
    // holds now into `stored`; false with a reason.
    std::function<bool(bool secure, const std::string& key, const nlohmann::json& value, nlohmann::json& stored,
                       std::string& error)>
        writePref;
    // Changes how the local ad networks behave, or what the device reports (see
    // SettingCommands for the keys); false with a reason.
    std::function<bool(const std::string& key, const std::string& value, std::string& error)> adSetting;
    std::function<bool(const std::string& key, const std::string& value, std::string& error)> deviceSetting;
    // Moves or pins the wall clock (SettingCommands' clock keys); false with a reason.
    std::function<bool(const std::string& key, const std::string& value, std::string& error)> clockSetting;
    // The wall clock's reading: {"utc", "local" (ISO-8601), "pinned"}; nullopt without a clock.
    std::function<std::optional<nlohmann::json>()> clockReading;
};

} // namespace vornask

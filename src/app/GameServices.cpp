/*
 * Fills the engine's service registry for one launch and gives automation a set of callbacks into
 * it. Install creates the general services and adds the systems that poll them, InstallAds sets up
 * the ad simulation and the optional switch server, and AddAutomationHooks stores lambdas that
 * look a service up again on each call. A hook whose service is absent therefore answers with an
 * error or an empty value. The hooks and the back-button subscription hold the engine by
 * reference, so it must outlive them.
 */
#include "app/GameServices.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "app/GameVersion.h"
#include "app/SettingCommands.h"
#include "drive/DriveUtil.h"
#include "platform/ads/AdMetadata.h"
#include "platform/ads/AdSimulation.h"
#include "platform/ads/AdSwitchSource.h"
#include "platform/ads/LocalAdNetworks.h"
#include "flow/PlayerInventory.h"
#include "platform/core/Log.h"
#include "platform/net/WebClient.h"
#include "platform/net/WebPollSystem.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefDatabase.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/SecurePrefStore.h"
#include "platform/services/Analytics.h"
#include "platform/services/Application.h"
#include "platform/services/Clock.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/GalleryPicker.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/ScreenToast.h"
#include "platform/services/ServicePollSystem.h"
#include "platform/services/ShareSheet.h"
#include "platform/input/SdlClipboard.h"
#include "platform/vehicle/BotControl.h"
#include "platform/input/Input.h"
#include "platform/ui/BackButton.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/PointerInputSystem.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/Screen.h"

namespace vornask {
namespace {

// The visitor passes on the alternative the variant holds, so an integer preference becomes a JSON
// integer, a float a JSON floating-point number and a string a JSON string.
nlohmann::json ToJson(const PrefValue& value) {
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

// Whether the player reads Arabic, once a language is chosen.
bool PlayerReadsArabic() {
    // Language index 0 counts as Arabic only after a choice was made. Without an inventory
    // instance the answer is no.
    PlayerInventory* profile = PlayerInventory::Instance();
    return profile && profile->IsLanguageSelected() && profile->GetLanguageSelected() == 0;
}

// The share sheet (the clipboard and a toast) and the gallery picker, with the system
// that moves them on once a frame.
void InstallShareAndGallery(Engine& engine) {
    Services& services = engine.GetServices();
    auto clipboard = std::make_shared<SdlClipboard>();
    services.Set<Clipboard>(clipboard);
    auto toast = std::make_shared<ScreenToast>(engine);
    services.Set<ScreenToast>(toast);
    // The sheet gets the same clipboard and toast objects that were just registered. The language
    // test is handed over as a function, so its answer is not fixed at install time.
    services.Set<ShareSheet>(std::make_shared<ShareSheet>(clipboard, toast, PlayerReadsArabic));
    auto gallery = std::make_shared<GalleryPicker>(engine, PlayerReadsArabic);
    services.Set<GalleryPicker>(gallery);
    engine.AddSystem(std::make_unique<ServicePollSystem>(toast, gallery));
}

} // namespace

constexpr const char* kAppIdentifier = "org.vornask.drift";

// Order matters here: a service must exist before another is built from it, as with the database
// before both stores and the router before the pointer system.
void GameServices::Install(Engine& engine, const std::string& dataDir, const ServiceOptions& options) {
    Services& services = engine.GetServices();
    auto device = std::make_shared<DeviceInfo>(GameVersion(), kAppIdentifier);
    // Overrides are applied in list order before the device is registered. A bad one is logged and
    // skipped, and the launch goes on with the rest.
    for (const std::string& setting : options.device) {
        std::string key, value, error;
        // ApplyDevice runs only when Split succeeded, since key and value are filled by Split.
        if (!SettingCommands::Split(setting, key, value) || !SettingCommands::ApplyDevice(*device, key, value, error))
            Log::Warning("Ignoring the device setting '", setting, "': ", error);
    }
    services.Set<DeviceInfo>(device);
    auto clock = std::make_shared<Clock>();
    // An offset of exactly zero leaves the clock alone and logs nothing.
    if (options.clockOffset != 0.0) {
        // The offset goes through a duration of double seconds so that fractions survive. The cast
        // then truncates towards zero to the clock's own tick.
        clock->Shift(std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(options.clockOffset)));
        Log::Info("The clock runs ", options.clockOffset, " s ahead: ",
                  Clock::FormatIso8601(clock->UtcNow(), clock->LocalOffset()));
    }
    services.Set<Clock>(clock);
    // The size limit is read from a default AnalyticsSettings, because aggregate initialisation
    // must name it to reach the last field, the on/off switch.
    services.Set<Analytics>(std::make_shared<Analytics>(
        AnalyticsSettings{dataDir + "/analytics.jsonl", AnalyticsSettings{}.maxBytes, options.analytics}));
    auto web = std::make_shared<WebClient>();
    services.Set<WebClient>(web);
    engine.AddSystem(std::make_unique<WebPollSystem>(web));
    // Both stores are built on this one database object, so plain and secure preferences share it.
    auto database = std::make_shared<PrefDatabase>(dataDir);
    services.Set<PrefDatabase>(database);
    services.Set<PrefStore>(std::make_shared<PrefStore>(database));
    services.Set<SecurePrefStore>(std::make_shared<SecurePrefStore>(database));
    services.Set<AdMetadata>(std::make_shared<AdMetadata>());
    services.Set<LinkOpener>(std::make_shared<LinkOpener>());
    services.Set<Application>(std::make_shared<Application>());
    services.Set<Screen>(std::make_shared<Screen>());
    InstallShareAndGallery(engine);
    auto router = std::make_shared<PointerRouter>(engine);
    services.Set<PointerRouter>(router);
    // A run without an Input service still has the router but gets neither pointer input nor focus
    // navigation.
    if (auto input = services.GetShared<Input>()) {
        engine.AddSystem(std::make_unique<PointerInputSystem>(input, router));
        // The subscription has to come before the move below, which leaves this pointer null.
        auto navigator = std::make_unique<FocusNavigator>(input);
        // Back presses the back button of the screen that shows.
        navigator->BackPressed().Subscribe(
            [&engine](BackControl control) { BackButton::PressTopmost(engine, control); });
        engine.AddSystem(std::move(navigator));
    }
}

void GameServices::InstallAds(Engine& engine, const AdServiceOptions& options) {
    Services& services = engine.GetServices();
    // The settings are applied before the networks are installed, so the simulation already holds
    // them when Install receives it.
    auto simulation = std::make_shared<AdSimulation>();
    for (const std::string& setting : options.settings) {
        std::string key, value, error;
        if (!SettingCommands::Split(setting, key, value) || !SettingCommands::ApplyAd(*simulation, key, value, error))
            Log::Warning("Ignoring the ad setting '", setting, "': ", error);
    }
    // The ads speak the player's language once one is chosen.
    LocalAdNetworks::Install(engine, simulation, HouseAdCatalogue::LoadDefault(), [] {
        PlayerInventory* profile = PlayerInventory::Instance();
        return profile && profile->IsLanguageSelected() && profile->GetLanguageSelected() == 0;
    });
    // With no server named, no AdSwitchSource is registered here at all.
    if (!options.switchServer.empty()) {
        Log::Info("Ad switches come from ", options.switchServer);
        services.Set<AdSwitchSource>(std::make_shared<AdSwitchSource>(AdSwitchSource{options.switchServer}));
    }
}

void GameServices::AddAutomationHooks(Engine& engine, AutomationHooks& hooks) {
    // The simulation is looked up on each call rather than captured, so this hook may be filled in
    // before or after the ads are installed.
    hooks.adSetting = [&engine](const std::string& key, const std::string& value, std::string& error) {
        AdSimulation* simulation = engine.GetServices().Get<AdSimulation>();
        if (!simulation) {
            error = "no ad networks in this run";
            return false;
        }
        return SettingCommands::ApplyAd(*simulation, key, value, error);
    };
    hooks.deviceSetting = [&engine](const std::string& key, const std::string& value, std::string& error) {
        DeviceInfo* device = engine.GetServices().Get<DeviceInfo>();
        if (!device) {
            error = "no device information in this run";
            return false;
        }
        return SettingCommands::ApplyDevice(*device, key, value, error);
    };
    hooks.clockSetting = [&engine](const std::string& key, const std::string& value, std::string& error) {
        Clock* clock = engine.GetServices().Get<Clock>();
        if (!clock) {
            error = "no clock in this run";
            return false;
        }
        return SettingCommands::ApplyClock(*clock, key, value, error);
    };
    hooks.clockReading = [&engine]() -> std::optional<nlohmann::json> {
        // The same instant is formatted twice, with a zero offset and with the clock's own. The
        // two UtcNow calls are separate reads, so a running clock can move between them.
        const Clock* clock = engine.GetServices().Get<Clock>();
        if (!clock) return std::nullopt;
        return nlohmann::json{{"utc", Clock::FormatIso8601(clock->UtcNow(), std::chrono::seconds{0})},
                              {"local", Clock::FormatIso8601(clock->UtcNow(), clock->LocalOffset())},
                              {"pinned", clock->Pinned()}};
    };
    hooks.bot = [&engine](bool on, std::string& error) { return BotControl::Set(engine, kPlayerTag, on, error); };
    hooks.readPref = [&engine](bool secure, const std::string& key) -> std::optional<nlohmann::json> {
        Services& services = engine.GetServices();
        // The casts give both branches of the conditional one type, PrefStorage*. A null service
        // stays null through them, which the next check relies on.
        PrefStorage* store = secure ? static_cast<PrefStorage*>(services.Get<SecurePrefStore>())
                                    : static_cast<PrefStorage*>(services.Get<PrefStore>());
        if (!store) return std::nullopt;
        // A key that is not there gives the same empty result as a missing store.
        std::optional<PrefValue> value = store->Peek(key);
        if (!value) return std::nullopt;
        return ToJson(*value);
    };
    // The JSON type picks the preference type: 5 is stored as an integer, 5.0 as a float and "5"
    // as a string. On failure `stored` is left untouched and `error` says why.
    hooks.writePref = [&engine](bool secure, const std::string& key, const nlohmann::json& value,
                                nlohmann::json& stored, std::string& error) {
        Services& services = engine.GetServices();
        PrefStorage* store = secure ? static_cast<PrefStorage*>(services.Get<SecurePrefStore>())
                                    : static_cast<PrefStorage*>(services.Get<PrefStore>());
        if (!store) {
            error = "no preference store in this run";
            return false;
        }
        bool written = false;
        // This test must precede is_number(), which is also true for integers and would store them
        // as floats.
        if (value.is_number_integer()) {
            // The value is read with 64 bits so that the range check happens before narrowing:
            // 2147483647 passes, 2147483648 is refused.
            std::int64_t number = value.get<std::int64_t>();
            if (number < INT32_MIN || number > INT32_MAX) {
                error = "an integer preference holds 32 bits";
                return false;
            }
            written = store->SetInt(key, static_cast<std::int32_t>(number));
        } else if (value.is_number()) {
            const double number = value.get<double>();
            // The range is checked in double, because converting a value beyond float's range is
            // undefined. 1e39 is refused here.
            if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
                error = "a number preference is a 32-bit float, at most 3.4e38 in size";
                return false;
            }
            written = store->SetFloat(key, static_cast<float>(number));
        } else if (value.is_string()) {
            written = store->SetString(key, value.get<std::string>());
        } else {
            // Booleans, null, arrays and objects end up here.
            error = "a preference is an integer, a number or a string";
            return false;
        }
        if (!written) {
            error = "the store did not take it (see the log)";
            return false;
        }
        // What the store holds now (a number becomes the nearest 32-bit float).
        std::optional<PrefValue> now = store->Peek(key);
        // The reply is read back from the store, not echoed from the request: 0.1 comes back as
        // about 0.100000001. It is null if the key cannot be read.
        stored = now ? ToJson(*now) : nlohmann::json(nullptr);
        return true;
    };
}

} // namespace vornask

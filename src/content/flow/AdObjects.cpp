/*
 * Creates the remote switches and the advertising controller in a scene, the first filled from a
 * JSON file and the second from fixed values. LoadSwitches takes the server and the backend flag
 * from the file, lets a given source override both, and then builds every address from the server
 * that results. Build ignores the result of the load, so both objects exist even when the file
 * cannot be used.
 */
#include "content/flow/AdObjects.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/ads/AdSwitchSource.h"
#include "platform/core/AssetDirectory.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "rewards/AdCalls.h"
#include "rewards/cpManager.h"

namespace vornask {
namespace {

// A missing key gives an empty text, which Link turns into no address. A value of another type
// throws, and LoadSwitches catches that and rejects the file.
std::string Text(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return {};
    if (!it->is_string()) throw std::runtime_error(std::string("\"") + key + "\" must be a text");
    return it->get<std::string>();
}

// A path on the switch server, or nothing when no server is named.
std::string Link(const std::string& server, const std::string& path) { return server.empty() || path.empty() ? "" : server + path; }

void ConfigureController(AdCalls& ads) {
    ads.VideoNetIdAndroid = "vornask-drift";
    ads.Admob_Interstitial_Android = "vornask/interstitial";
    ads.Admob_Banner_Android1 = "vornask/banner-top";
    ads.Admob_Banner_Android2 = "vornask/banner-bottom";
    ads.Admob_Rewarded_Android = "vornask/rewarded";
    ads.Admob_Native_Android = "vornask/native";
    ads._bannerType = AdSizes::Banner;
    ads._bannerPosition1 = AdPosition::Bottom;
    ads._bannerPosition2 = AdPosition::Top;
    ads.TwoBanners = false; // a second strip at the top would cover the drift readout
}

} // namespace

std::string AdObjects::SwitchFile() {
    return AssetDirectory::Path("ads/remote-switches.json");
}

bool AdObjects::LoadSwitches(const std::string& file, const AdSwitchSource* source, cpManager& switches) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("Ad switches: cannot read ", file);
        return false;
    }
    try {
        nlohmann::json doc = nlohmann::json::parse(in);
        if (!doc.is_object()) throw std::runtime_error("the file is not a JSON object");
        std::string server = Text(doc, "server");
        // The default covers an absent key only; a value that is not a boolean throws and ends in
        // the catch below.
        bool backend = doc.value("isAdBackendCall", false);
        // This must come before any Link call, since the addresses are joined to whichever server
        // is chosen here. A null source or an empty server keeps the file's own values.
        if (source && !source->server.empty()) {
            server = source->server;
            backend = true;
        }
        std::vector<Links> links;
        if (auto it = doc.find("crossPromotion"); it != doc.end()) {
            if (!it->is_array()) throw std::runtime_error("\"crossPromotion\" must be a list");
            for (const nlohmann::json& entry : *it) {
                if (!entry.is_object()) throw std::runtime_error("a \"crossPromotion\" entry must be an object");
                // Text and image are paths on the server, while the link is kept as written. Link
                // adds no separator, so one of the two parts has to bring the slash.
                links.push_back({Text(entry, "name"), Link(server, Text(entry, "text")), Link(server, Text(entry, "image")),
                                 Text(entry, "link"), nullptr});
            }
        }
        switches.isAdBackendCall = backend;
        switches.IntersitialAdLink = Link(server, Text(doc, "interstitialSwitch"));
        switches.bannerAdLink = Link(server, Text(doc, "bannerSwitch"));
        // The entries keep the file's order, which matters because CrossPromoTiles picks them by
        // index.
        switches._links = std::move(links);
        return true;
    } catch (const std::exception& error) {
        Log::Error("Ad switches: ", file, ": ", error.what());
        return false;
    }
}

void AdObjects::Build(Scene& scene) {
    GameObject& switchesObject = scene.CreateObject("cpManager");
    cpManager& switches = switchesObject.AddComponent<cpManager>();
    LoadSwitches(SwitchFile(), scene.GetEngine().GetServices().Get<AdSwitchSource>(), switches);
    GameObject& adsObject = scene.CreateObject("AdCalls");
    ConfigureController(adsObject.AddComponent<AdCalls>());
}

} // namespace vornask

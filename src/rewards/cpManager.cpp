/*
 * Fetches remote texts and images in four independent sequences and keeps the results in public
 * fields. Each sequence follows the same path: Send starts a request, Done waits for it, and
 * Succeeded decides whether the answer may be stored. The two list sequences handle one entry at a
 * time and go on to the next after a failure. Number texts, the application version among them,
 * pass through ParseSwitchNumber, which rejects a text rather than reading part of it.
 */
#include "rewards/cpManager.h"

#include <charconv>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Sequence.h"
#include "platform/core/Singleton.h"
#include "platform/net/WebClient.h"
#include "platform/services/DeviceInfo.h"

namespace vornask {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Sends one request and waits for it; null when the run makes no web requests.
std::shared_ptr<WebRequest> Send(Engine& engine, const std::string& url, WebBodyKind kind) {
    WebClient* web = engine.GetServices().Get<WebClient>();
    // An entry with an empty address takes this way too and is skipped without a log line.
    if (!web || url.empty()) return nullptr;
    return kind == WebBodyKind::Text ? web->GetText(url) : web->GetImage(url);
}

Until Done(const std::shared_ptr<WebRequest>& request) {
    // The condition keeps its own share of the request, so it stays valid while waiting. A null
    // request counts as done; otherwise the sequence would wait forever.
    return Until{[request] { return !request || request->IsDone(); }};
}

bool Succeeded(const std::shared_ptr<WebRequest>& request, const char* what) {
    if (!request) return false;
    if (request->IsNetworkError()) {
        Log::Info("Ad switches: the ", what, " request to ", request->Url(), " failed (", request->Error(), ")");
        return false;
    }
    return true;
}

} // namespace

// Trims white space, then requires the whole remainder to be one finite number: " 2 " gives 2,
// while "1.2.3" stops after 1.2 and is rejected.
std::optional<float> cpManager::ParseSwitchNumber(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    if (begin == end) return std::nullopt;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    // from_chars accepts a minus sign but not a plus sign. A lone "+" leaves an empty range, which
    // it reports as an error.
    if (*first == '+') ++first; // a leading plus sign is a number too
    float value = 0.0f;
    auto [stop, error] = std::from_chars(first, last, value, std::chars_format::general);
    // The finite test is needed because from_chars also reads "inf" and "nan" without an error.
    if (error != std::errc() || stop != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

void cpManager::Awake() {
    ReplaceSingleton(instance, *this);
    GetEngine().MarkPersistent(GetGameObject());
}

void cpManager::Start() {
    StartSequence("GetTexture", GetTexture());
    StartSequence("GetText", GetText());
    StartSequence("checkIntersitialAds", checkIntersitialAds());
    StartSequence("checkBannerAds", checkBannerAds());
    const DeviceInfo* device = GetEngine().GetServices().Get<DeviceInfo>();
    std::string version = device ? device->AppVersion() : std::string();
    // A version such as "1.3" becomes 1.3; one with three parts, such as "1.2.3", is no number and
    // leaves versionID as it was.
    if (std::optional<float> number = ParseSwitchNumber(version)) versionID = *number;
    else Log::Debug("Ad switches: the application version \"", version, "\" is not a number");
}

Sequence cpManager::GetTexture() {
    for (std::size_t i = 0; i < _links.size(); ++i) {
        std::shared_ptr<WebRequest> request = Send(GetEngine(), _links[i].ImageUrl, WebBodyKind::Image);
        co_await Done(request);
        if (!Succeeded(request, "cross-promotion image")) continue;
        // The index is tested again because _links is public and may have shrunk during the wait.
        // An answer without a usable texture keeps the old one.
        if (request->GetTexture() && i < _links.size()) _links[i].CpTexture = request->GetTexture();
    }
}

Sequence cpManager::GetText() {
    for (std::size_t i = 0; i < _links.size(); ++i) {
        std::shared_ptr<WebRequest> request = Send(GetEngine(), _links[i].TextUrl, WebBodyKind::Text);
        co_await Done(request);
        // The size test guards the write below in the same way, after the wait.
        if (!Succeeded(request, "cross-promotion link") || i >= _links.size()) continue;
        Log::Debug(request->Text());
        _links[i].Link = request->Text();
    }
}

Sequence cpManager::checkIntersitialAds() {
    std::shared_ptr<WebRequest> request = Send(GetEngine(), IntersitialAdLink, WebBodyKind::Text);
    co_await Done(request);
    if (!Succeeded(request, "interstitial switch")) co_return;
    Log::Debug(request->Text());
    // The raw text is kept even when it does not parse; only IntersitialID then holds its earlier
    // value.
    getIntersitialStatus = request->Text();
    if (std::optional<float> number = ParseSwitchNumber(getIntersitialStatus)) IntersitialID = *number;
    else Log::Info("Ad switches: the interstitial switch is not a number; it stays at ", IntersitialID);
}

Sequence cpManager::checkBannerAds() {
    std::shared_ptr<WebRequest> request = Send(GetEngine(), bannerAdLink, WebBodyKind::Text);
    co_await Done(request);
    if (!Succeeded(request, "banner switch")) co_return;
    Log::Debug(request->Text());
    // Stored exactly as received, without trimming, so a trailing line break stays part of the
    // word.
    getBannerStatus = request->Text();
}

} // namespace vornask

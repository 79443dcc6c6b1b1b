#pragma once
// LocalAdLoader: the local first network's native ad loader. Each LoadAd fetches a house
// ad (after the load latency, from a frame poll) and hands a new LocalNativeAd to
// OnUnifiedNativeAdLoaded, or the network's message to OnAdFailedToLoad. Loads made one
// after another each answer; a loader its holder drops hears nothing more.
#include <memory>
#include <string>

#include "platform/ads/FirstAdNetwork.h"

namespace vornask {

class AdRuntime;

class LocalAdLoader final : public AdLoader, public std::enable_shared_from_this<LocalAdLoader> {
public:
    LocalAdLoader(std::weak_ptr<AdRuntime> runtime, std::string unitId)
        : mRuntime(std::move(runtime)), mUnitId(std::move(unitId)) {}

    void LoadAd(const AdRequest& request) override;

private:
    std::weak_ptr<AdRuntime> mRuntime;
    std::string mUnitId;
};

} // namespace vornask

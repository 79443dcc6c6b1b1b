#pragma once
// SecondAdNetwork: the second ad network's interface: a default interstitial placement
// and named rewarded placements under one game identifier. It reports each show's end
// through its listeners' OnVideoNetDidFinish (Failed, Skipped or Finished). Callbacks
// come on the main thread. A listener removes itself before it goes away.
#include <string>

#include "platform/ads/AdTypes.h"

namespace vornask {

class SecondAdListener {
public:
    virtual ~SecondAdListener() = default;
    virtual void OnVideoNetReady(const std::string& placementId) { (void)placementId; }
    virtual void OnVideoNetDidStart(const std::string& placementId) { (void)placementId; }
    virtual void OnVideoNetDidError(const std::string& message) { (void)message; }
    virtual void OnVideoNetDidFinish(const std::string& placementId, ShowResult result) = 0;
};

class SecondAdNetwork {
public:
    static constexpr const char* kDefaultPlacement = "video";

    virtual ~SecondAdNetwork() = default;
    virtual void AddListener(SecondAdListener& listener) = 0;
    virtual void RemoveListener(SecondAdListener& listener) = 0;
    // Starts the network; its placements begin loading.
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsTestMode() const = 0;

    virtual bool IsReady() const = 0; // the default placement
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void Show() = 0; // the default placement (an interstitial)
    virtual void Show(const std::string& placementId) = 0;
};

} // namespace vornask

#pragma once
// LocalBannerView: the local first network's banner. LoadAd fetches a house ad (after the
// load latency, from a frame poll); a filled load shows the strip at once at the view's
// position and size (AdBannerStrip.h) and fires OnAdLoaded, a reload shows the new ad on
// the same strip; a LoadAd while one is in flight is ignored (that one answers). Destroy
// removes the strip for good: later loads do nothing. A view its holder drops removes its
// strip too.
#include <memory>
#include <string>

#include "platform/ads/FirstAdNetwork.h"
#include "platform/core/Ref.h"

namespace vornask {

class AdRuntime;
class GameObject;
struct HouseAd;

class LocalBannerView final : public BannerView, public std::enable_shared_from_this<LocalBannerView> {
public:
    LocalBannerView(std::weak_ptr<AdRuntime> runtime, std::string unitId, AdSizes size, AdPosition position);
    ~LocalBannerView() override;

    void LoadAd(const AdRequest& request) override;
    void Destroy() override;
    bool IsShown() const override;

    AdSizes Size() const { return mSize; }
    AdPosition Position() const { return mPosition; }
    // The strip on the screen, or null.
    GameObject* Strip() const { return mStrip.Get(); }

private:
    void Loaded(const HouseAd& ad);
    void RemoveStrip();

    std::weak_ptr<AdRuntime> mRuntime;
    std::string mUnitId;
    AdSizes mSize;
    AdPosition mPosition;
    Ref<GameObject> mStrip;
    bool mLoading = false;
    bool mDestroyed = false;
};

} // namespace vornask

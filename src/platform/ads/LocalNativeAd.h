#pragma once
// LocalNativeAd: a native ad of the local first network: a house ad's icon (a texture
// drawn in code, HouseAdIcon.h) and its headline. The headline is in the player's
// language when it is asked for, in logical order (a Text shows it as it stands, with
// displayOrder off). Each registration of an icon object counts one impression.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/FirstAdNetwork.h"
#include "platform/ads/HouseAd.h"

namespace vornask {

class LocalNativeAd final : public UnifiedNativeAd {
public:
    LocalNativeAd(HouseAd ad, std::shared_ptr<Texture> icon, std::function<bool()> arabic)
        : mAd(std::move(ad)), mIcon(std::move(icon)), mArabic(std::move(arabic)) {}

    std::shared_ptr<Texture> GetIconTexture() const override { return mIcon; }
    std::string GetHeadlineText() const override { return mAd.Title(mArabic && mArabic()); }
    bool RegisterIconImageGameObject(GameObject& object) override;

    const HouseAd& Ad() const { return mAd; }
    int Impressions() const { return mImpressions; }

private:
    HouseAd mAd;
    std::shared_ptr<Texture> mIcon;
    std::function<bool()> mArabic;
    int mImpressions = 0;
};

} // namespace vornask

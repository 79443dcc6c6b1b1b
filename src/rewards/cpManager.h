#pragma once
// cpManager: the publisher's remote switches. At start it fetches, once, an interstitial
// switch (a decimal number), a banner switch (a word) and, for each cross-promotion
// entry, an image and a text holding the entry's target link. It only stores what it
// fetched; AdCalls reads the switches when it decides to load and show interstitials and
// banners. The newest instance is the shared one; it survives scene loads.
//
// Remote input is not trusted: a request that failed (no answer, a time-out, a status
// that is not 2xx, a body over its limit) leaves the field it would have set as it was;
// a switch text that is not a plain decimal number (empty, huge, HTML) leaves the
// number as it was and is logged once; numbers parse the same in every locale.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/RunStatic.h"

namespace vornask {

class Sequence;
class Texture;

// One cross-promotion entry.
struct Links {
    std::string name;    // a label for whoever edits the list; never read
    std::string TextUrl; // a text document whose whole content is the entry's target link
    std::string ImageUrl;
    std::string Link;    // the target link: the fetched TextUrl content once a fetch succeeds
    std::shared_ptr<Texture> CpTexture; // the fetched image; null until a fetch succeeds
};

class cpManager : public Component {
    VORNASK_COMPONENT(cpManager, isAdBackendCall, IntersitialAdLink, getIntersitialStatus, bannerAdLink,
                      getBannerStatus, IntersitialID, versionID)
public:
    static inline RunStatic<Ref<cpManager>> instance;

    std::vector<Links> _links;
    bool isAdBackendCall = false;
    std::string IntersitialAdLink;
    std::string getIntersitialStatus; // raw text of the interstitial switch
    std::string bannerAdLink;
    std::string getBannerStatus;      // raw text of the banner switch: "true" or "True" allows banners
    float IntersitialID = 0.0f;       // interstitials are on while this is above versionID
    float versionID = 0.0f;           // the application's version read as a number

    void Awake() override;
    void Start() override;

    // A decimal number as the switches are written ("1.3", " 2 "); empty when the text
    // is anything else or outside the float range.
    static std::optional<float> ParseSwitchNumber(const std::string& text);

private:
    Sequence GetTexture();
    Sequence GetText();
    Sequence checkIntersitialAds();
    Sequence checkBannerAds();
};

} // namespace vornask

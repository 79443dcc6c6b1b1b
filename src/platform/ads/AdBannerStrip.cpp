/*
 * Lays out a banner strip for a house ad and later dresses it with a particular ad. Build creates
 * the strip under the overlay, places it by size and position, and adds the icon, badge and title
 * as named children. Fill finds those children again by name and writes colours, icon and wording
 * into them, so names changed in one must change in the other. Build has to come first; the strip
 * object itself carries everything between the two.
 */
#include "platform/ads/AdBannerStrip.h"

#include "platform/ads/AdWidgets.h"
#include "platform/ads/AdWords.h"
#include "platform/ads/HouseAd.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace vornask {
namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kInk{0.06f, 0.07f, 0.1f, 1.0f};
constexpr Color kBadgeFace{0.96f, 0.96f, 0.98f, 1.0f};
constexpr float kIconSize = 76.0f; // canvas units
constexpr float kMargin = 12.0f;
constexpr glm::vec2 kBadgeSize{64.0f, 36.0f};

// A child pinned to the left or right edge of the strip, centred vertically.
GameObject& AtEdge(GameObject& strip, const std::string& name, float x, glm::vec2 size, bool right) {
    GameObject& object = strip.CreateChild(name);
    RectTransform& rect = object.AddComponent<RectTransform>();
    // Anchor and pivot share the same edge point, so x is the gap between the strip's edge and the
    // child's near side. On the right it is negated to lead inwards: the badge's 12 + 8 becomes
    // -20.
    rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(right ? 1.0f : 0.0f, 0.5f);
    rect.anchoredPosition = {right ? -x : x, 0.0f};
    rect.sizeDelta = size;
    return object;
}

} // namespace

glm::vec2 AdBannerStrip::Anchor(AdPosition position) {
    switch (position) {
    case AdPosition::Top: return {0.5f, 1.0f};
    case AdPosition::Bottom: return {0.5f, 0.0f};
    case AdPosition::TopLeft: return {0.0f, 1.0f};
    case AdPosition::TopRight: return {1.0f, 1.0f};
    case AdPosition::BottomLeft: return {0.0f, 0.0f};
    case AdPosition::BottomRight: return {1.0f, 0.0f};
    case AdPosition::Center: return {0.5f, 0.5f};
    }
    // Reached only by a value outside the cases above, which then lands at the bottom centre.
    return {0.5f, 0.0f};
}

GameObject& AdBannerStrip::Build(GameObject& overlay, const std::string& name, AdSizes size, AdPosition position) {
    GameObject& strip = overlay.CreateChild(name);
    RectTransform& rect = strip.AddComponent<RectTransform>();
    const glm::vec2 at = Anchor(position);
    if (size == AdSizes::SmartBanner) { // the full width, at the position's height
        rect.anchorMin = {0.0f, at.y};
        rect.anchorMax = {1.0f, at.y};
        // The pivot takes the anchor's height, so the strip grows inwards from the top or bottom
        // edge. The zero width below adds nothing to the full stretch of the anchors.
        rect.pivot = {0.5f, at.y};
        rect.sizeDelta = {0.0f, kSmartHeight};
    } else {
        rect.Place(at, {0.0f, 0.0f}, kBannerSize);
    }
    AdWidgets::AddImage(strip, size == AdSizes::SmartBanner ? "" : "rounded-panel", kWhite, true);

    AtEdge(strip, "Icon", kMargin, glm::vec2(kIconSize), false).AddComponent<RawImage>().raycastTarget = false;
    GameObject& badge = AtEdge(strip, "Badge", kMargin + 8.0f, kBadgeSize, true);
    AdWidgets::AddImage(badge, "rounded-panel", kBadgeFace, false);
    AdWidgets::MakeText(badge, "Text", {0, 0}, kBadgeSize, 24, kInk).wrap = false;
    GameObject& title = AtEdge(strip, "Title", 2 * kMargin + kIconSize, {0.0f, 80.0f}, false);
    RectTransform& titleRect = *title.GetComponent<RectTransform>();
    titleRect.anchorMax = {1.0f, 0.5f}; // from beside the icon to before the badge
    titleRect.pivot = {0.0f, 0.5f};
    // With stretched anchors this is added to the strip's width: -(36 + 76 + 64 + 8) = -184.
    // Starting at 100, the title ends 84 short of the right edge, just where the badge (20 in, 64
    // wide) begins.
    titleRect.sizeDelta = {-(3 * kMargin + kIconSize + kBadgeSize.x + 8.0f), 80.0f};
    Text& text = title.AddComponent<Text>();
    text.fontSize = 34;
    text.raycastTarget = false;
    text.wrap = false;
    text.horizontalOverflow = TextOverflow::Truncate;
    return strip;
}

void AdBannerStrip::Fill(GameObject& strip, const HouseAd& ad, std::shared_ptr<Texture> icon, bool arabic) {
    // Replaces the plain white given in Build. Parts that are not found are skipped, and the rest
    // is still filled.
    if (Image* face = strip.GetComponent<Image>()) face->color = ad.Deep();
    if (GameObject* o = strip.FindChild("Icon"))
        if (RawImage* raw = o->GetComponent<RawImage>()) raw->texture = std::move(icon);
    if (GameObject* o = strip.FindChild("Title"))
        if (Text* title = o->GetComponent<Text>()) {
            title->color = ad.text;
            title->alignment = arabic ? TextAlignment::Right : TextAlignment::Left; // Arabic reads from the right
            AdWords::Write(*title, {ad.titleEnglish, ad.titleArabic}, arabic);
        }
    if (GameObject* o = strip.FindChild("Badge/Text"))
        if (Text* label = o->GetComponent<Text>()) AdWords::Write(*label, AdWords::Ad(), arabic);
}

} // namespace vornask

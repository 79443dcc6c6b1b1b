/*
 * Builds the pop-up that advertises other games, together with the short notice shown after a tile
 * is pressed. Build makes the canvas, card and row, then fills the row in two passes: catalogue
 * tiles first, then tiles for the remote entries. Both passes record their tiles in one
 * CrossPromoTiles component on the row, which the first pass creates and the second relies on. A
 * press on a tile opens its link, closes the pop-up and shows the notice. Where an ad controller
 * exists, the pop-up is registered with it, and closing then goes through that controller.
 */
#include "content/garage/GarageCrossPromo.h"

#include "content/garage/CrossPromoTiles.h"
#include "content/ui/UiPalette.h"
#include "platform/ads/HouseAdCatalogue.h"
#include "platform/ads/HouseAdIcon.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/services/LinkOpener.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "rewards/AdCalls.h"
#include "rewards/CrossPromoManager.h"
#include "rewards/CrossPromotion.h"
#include "rewards/CustomOpenLink.h"
#include "rewards/DisableAdUi.h"
#include "rewards/LoadCp.h"
#include "rewards/cpManager.h"

namespace vornask {
namespace {

// The width is also passed to CrossPromoTiles and the height sizes the row, so a change here
// carries through to both.
constexpr glm::vec2 kTileSize{320.0f, 400.0f};
constexpr glm::vec2 kIconSize{200.0f, 200.0f};
// Pixels of a drawn icon; equal to the side in kIconSize, which gives one pixel per canvas unit.
constexpr int kIconPixels = 200;

// A tile: a button of the game's own colours with its picture at the top.
Button& MakeTile(GameObject& row, const std::string& name, const Color& face, RawImage** picture) {
    // No offset is given, so each tile starts at the row's centre; its object is later listed in
    // CrossPromoTiles along with the tile width. `picture` must not be null, as it is written
    // without a test.
    GameObject& tile = row.CreateChild(name);
    UiBuilder::PlaceWidget(tile, UiPlace::At({0, 0}, kTileSize));
    Image& back = tile.AddComponent<Image>();
    back.sprite = "rounded-panel";
    back.color = face;
    Button& button = tile.AddComponent<Button>();
    GameObject& icon = tile.CreateChild("Icon");
    UiBuilder::PlaceWidget(icon, UiPlace::At({0, 70}, kIconSize));
    RawImage& image = icon.AddComponent<RawImage>();
    // The picture lies over the button's face and has to let presses through.
    image.raycastTarget = false;
    *picture = &image;
    return button;
}

// After a tile's press: the pop-up closes (through the ad controller's window when it has
// one) and the pointer to the browser shows for a moment.
void CloseAndShowOpening(const Ref<GameObject>& popup, const Ref<GameObject>& opening) {
    // The controller's own closing call is used only if its window is this very pop-up; with no
    // controller, or one that holds another window, the pop-up is hidden directly. Both Refs are
    // tested, since either object may be gone by the time of the press.
    if (AdCalls* ads = AdCalls::instance->Get(); ads && ads->CrossAdsParent == popup) ads->CloseCrossPromoWindow();
    else if (popup) popup->SetActive(false);
    if (opening) opening->SetActive(true);
}

} // namespace

GameObject& GarageCrossPromo::Build(Scene& scene, GarageTexts& t, GameObject* menuColumn) {
    GameObject& canvas = UiBuilder::MakeCanvas(scene, "CrossPromotion", kSortingOrder);
    CrossPromoManager& manager = canvas.AddComponent<CrossPromoManager>();

    GameObject& popup = UiBuilder::MakeGroup(canvas, "Popup", "dim-overlay");
    GameObject& card = UiBuilder::MakeImage(popup, "Card", "rounded-panel", UiPlace::At({0, 20}, {1480, 700})).GetGameObject();
    card.GetComponent<Image>()->color = UiPalette::kCard;
    t.Label(card, "Title", {"More games from Vornask", "ألعاب أخرى من فورناسك"}, UiPlace::At({0, 275}, {1300, 90}),
            56.0f);

    // A child of the canvas and not of the pop-up, so it can stay visible after the pop-up has
    // closed.
    GameObject& opening = canvas.CreateChild("Opening");
    UiBuilder::PlaceWidget(opening, Anchored({0.5f, 1.0f}, {0, -280}, {760, 100}));
    Image& pill = opening.AddComponent<Image>();
    pill.sprite = "rounded-panel";
    pill.color = UiPalette::kCard;
    pill.raycastTarget = false;
    t.Label(opening, "Text", {"Opening the page...", "جارٍ فتح الصفحة..."}, UiPlace::Fill(), 38.0f);
    opening.AddComponent<DisableAdUi>();
    // Hidden until CloseAndShowOpening switches it on.
    opening.SetActive(false);

    GameObject& row = card.CreateChild("Tiles");
    UiBuilder::PlaceWidget(row, UiPlace::At({0, 10}, {1400, kTileSize.y}));
    // HouseTiles must run first: it adds the CrossPromoTiles component that RemoteTiles
    // dereferences without a test.
    HouseTiles(row, t, popup, opening);
    RemoteTiles(row, t, popup, opening);

    Button& close = t.MakeSecondary(card, "Close", {"Not now", "ليس الآن"}, UiPlace::At({0, -265}, {340, 100}));
    // The same choice as after a tile's press, but without the notice, as no page is being opened.
    close.AddListener([ref = Ref<GameObject>(popup)] {
        if (AdCalls* ads = AdCalls::instance->Get(); ads && ads->CrossAdsParent == ref) ads->CloseCrossPromoWindow();
        else if (ref) ref->SetActive(false);
    });
    // Built hidden; the manager and the ad controller get the object so that they can show it.
    popup.SetActive(false);
    manager.CrossPromoPopup = &popup;
    // The ad controller's cross-promotion window is this pop-up while the garage is up.
    if (AdCalls* ads = scene.GetEngine().FindObjectOfType<AdCalls>(true)) ads->CrossAdsParent = &popup;

    if (menuColumn) {
        Button& games = t.MakeSecondary(*menuColumn, "OurGames", {"Our games", "ألعابنا"}, UiPlace::At({0, -425}, {460, 100}));
        CrossPromotion& promotion = games.GetGameObject().AddComponent<CrossPromotion>();
        // A list with this pop-up as its one entry, for the component that the menu button calls.
        promotion.AdsArray = {Ref<GameObject>(popup)};
        UiBuilder::Bind(games, promotion, &CrossPromotion::CallCrossPromoAd);
    }
    return popup;
}

void GarageCrossPromo::HouseTiles(GameObject& row, GarageTexts& t, GameObject& popup, GameObject& opening) {
    // Reuses a component already on the row, so the row never carries two from here.
    CrossPromoTiles* tiles = row.GetComponent<CrossPromoTiles>();
    if (!tiles) tiles = &row.AddComponent<CrossPromoTiles>();
    tiles->tileWidth = kTileSize.x;
    // The frame is the card's transform, so the row must already hang under the card when this
    // runs.
    tiles->frame = row.Parent()->GetComponent<RectTransform>();
    // The catalogue lives only until this function returns, so the press listener below captures
    // Refs and keeps no reference to `ad`.
    const HouseAdCatalogue catalogue = HouseAdCatalogue::LoadDefault();
    int index = 0;
    for (const HouseAd& ad : catalogue.Ads()) {
        // Other games with a page to open; the game's own cars and tracks are not promoted here.
        if (ad.kind != HouseAdKind::Promo || !LinkOpener::IsWebLink(ad.link)) continue;
        RawImage* picture = nullptr;
        // The counter rises only for entries that pass the filter, so names have no gaps: if the
        // first entry is skipped, the second becomes "House1".
        Button& tile = MakeTile(row, "House" + std::to_string(++index), ad.background, &picture);
        picture->texture = HouseAdIcon::Draw(ad, kIconPixels);
        Text& title = t.Label(tile.GetGameObject(), "Title", {ad.titleEnglish.c_str(), ad.titleArabic.c_str()},
                              UiPlace::At({0, -70}, {300, 60}), 36.0f);
        title.color = ad.text;
        Text& line = t.Label(tile.GetGameObject(), "Line", {ad.lineEnglish.c_str(), ad.lineArabic.c_str()},
                             UiPlace::At({0, -145}, {290, 90}), 24.0f);
        line.color = ad.text;
        // Shaped Arabic is in display order, which breaks into lines in the wrong order:
        // the Arabic line stays one line, made smaller to fit.
        if (GameObject* twin = tile.GetGameObject().FindChild("LineAr"))
            if (Text* arabic = twin->GetComponent<Text>()) {
                // With wrapping off, the text may shrink from 24, the size its label was made
                // with, down to 14.
                arabic->wrap = false;
                arabic->bestFit = true;
                arabic->minFontSize = 14.0f;
                arabic->maxFontSize = 24.0f;
            }
        CustomOpenLink& link = tile.GetGameObject().AddComponent<CustomOpenLink>();
        link.AndroidLink = ad.link;
        tile.AddListener([link = Ref<CustomOpenLink>(link), popup = Ref<GameObject>(popup), opening = Ref<GameObject>(opening)] {
            // The link is opened before the pop-up that contains this tile is closed.
            if (link) link->ButtonPress();
            CloseAndShowOpening(popup, opening);
        });
        tiles->houseTiles.emplace_back(tile.GetGameObject());
    }
}

void GarageCrossPromo::RemoteTiles(GameObject& row, GarageTexts& t, GameObject& popup, GameObject& opening) {
    CrossPromoTiles& tiles = *row.GetComponent<CrossPromoTiles>();
    // With no cpManager in the scene the count is 0 and no remote tiles are made. The number is
    // read once here, so links added afterwards get no tile.
    const cpManager* switches = row.GetEngine().FindObjectOfType<cpManager>(true);
    const std::size_t count = switches ? switches->_links.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        RawImage* picture = nullptr;
        Button& tile = MakeTile(row, "Remote" + std::to_string(i + 1), UiPalette::kSecondary, &picture);
        // The picture fills the tile above its caption.
        if (RectTransform* place = picture->GetGameObject().GetComponent<RectTransform>()) {
            // The enlarged picture covers -105 to 185 in height, and the caption below covers -185
            // to -115, which leaves 10 units between them.
            place->anchoredPosition = {0.0f, 40.0f};
            place->sizeDelta = {290.0f, 290.0f};
        }
        t.Label(tile.GetGameObject(), "Caption", {"Play now", "العب الآن"}, UiPlace::At({0, -150}, {300, 70}), 36.0f);
        LoadCp& load = tile.GetGameObject().AddComponent<LoadCp>();
        // CpID counts from 0 while the object names count from 1: "Remote1" carries entry 0.
        load.CpID = static_cast<std::int32_t>(i);
        tile.AddListener([load = Ref<LoadCp>(load), popup = Ref<GameObject>(popup), opening = Ref<GameObject>(opening)] {
            if (load) load->OpenLink();
            CloseAndShowOpening(popup, opening);
        });
        tile.GetGameObject().SetActive(false); // until its image arrives
        // Keeps the tile, its still empty picture and the entry's index together, so an arriving
        // image can be matched to its tile.
        tiles.remoteTiles.push_back({&tile.GetGameObject(), picture, static_cast<int>(i)});
    }
}

} // namespace vornask

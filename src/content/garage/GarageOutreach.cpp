/*
 * Creates the sharing, platform and photo helpers as scene objects, and adds the ad slot, the
 * photo button and the local leaderboard to the garage's interface. Build reaches existing widgets
 * through the controller's BaseUI, LeaderboardButtonObject and CanvasMainmenu, so these need to be
 * set before it runs. A missing top bar or leaderboard button only skips what hangs on it, and the
 * rest is still built.
 */
#include "content/garage/GarageOutreach.h"

#include "content/flow/GameLinks.h"
#include "content/garage/GarageCrossPromo.h"
#include "content/garage/GarageTv.h"
#include "content/ui/UiPalette.h"
#include "garage/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ReadingRow.h"
#include "rewards/AdCalls.h"
#include "rewards/GamecenterManager.h"
#include "rewards/LeaderboardPanel.h"
#include "rewards/NativeAd.h"
#include "rewards/PhotoLoader.h"
#include "rewards/ShareManager.h"

namespace vornask {
namespace {

const Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
constexpr glm::vec2 kNativeAdSize{150.0f, 150.0f};

} // namespace

void GarageOutreach::Build(Scene& scene, UIManager& g, GarageTexts& t, GameObject& canvas) {
    scene.CreateObject("ShareManager").AddComponent<ShareManager>().GameSmartLink = GameLinks::RatePage();
    scene.CreateObject("GamecenterManager").AddComponent<GamecenterManager>();
    if (GameObject* bar = g.BaseUI ? g.BaseUI->FindChild("TopBar") : nullptr) {
        NativeAdSlot(*bar, t);
        PhotoButton(scene, *bar, t);
    }
    GameObject& board = Leaderboard(canvas, t);
    // The fold-out's leaderboard button asks the platform holder (which does nothing)
    // and opens the local leaderboard.
    if (GameObject* button = g.LeaderboardButtonObject.Get())
        if (Button* press = button->GetComponent<Button>())
            press->AddListener([ref = Ref<LeaderboardPanel>(board.GetComponent<LeaderboardPanel>())] {
                // The panel is reached through a Ref, so a press after it is gone does nothing.
                if (ref) ref->Show();
            });
    // Stays null if the main menu has not been built yet, and is passed on to GarageCrossPromo
    // either way. The path follows the names set in GarageMainMenu.
    GameObject* menu = g.CanvasMainmenu ? g.CanvasMainmenu->FindChild("MainMenu/Column") : nullptr;
    GarageCrossPromo::Build(scene, t, menu);
}

void GarageOutreach::NativeAdSlot(GameObject& bar, GarageTexts& t) {
    GameObject& slot = bar.CreateChild("NativeAd");
    // The icon is 150 high around -400, so its top is at -325, below the button row that ends at
    // -256 - 42 = -298.
    UiBuilder::PlaceWidget(slot, Anchored({0, 1}, {110, -400}, kNativeAdSize));
    RawImage& icon = slot.AddComponent<RawImage>();
    icon.raycastTarget = false;
    // The "Ad" badge over the icon's corner, shown with the ad.
    GameObject& badge = slot.CreateChild("AdsText");
    // Measured from the slot's top left corner: the badge covers x from -2 to 74 and y from 0 down
    // to -36.
    UiBuilder::PlaceWidget(badge, Anchored({0, 1}, {36, -18}, {76, 36}));
    Image& back = badge.AddComponent<Image>();
    back.sprite = "rounded-panel";
    back.color = kGold;
    back.raycastTarget = false;
    Text& word = t.Label(badge, "Text", {"Ad", "إعلان"}, UiPlace::Fill(), 24.0f);
    word.color = UiPalette::kCard;
    badge.SetActive(false);
    // The badge is already hidden when NativeAd receives it, so it does not show before there is
    // an ad.
    slot.AddComponent<NativeAd>().AdsText = &badge;
}

void GarageOutreach::PhotoButton(Scene& scene, GameObject& bar, GarageTexts& t) {
    PhotoLoader& photos = scene.CreateObject("PhotoLoader").AddComponent<PhotoLoader>();
    // Shares its row with the Daily and Free cash buttons. Free cash ends at 342 + 108 = 450 and
    // this one starts at 545 - 85 = 460, so widening either by more than a few units makes them
    // touch.
    Button& button = t.MakeSecondary(bar, "PhotoButton", {"Photo", "صورة"}, Anchored({0, 1}, {545, -256}, {170, 84}));
    UiBuilder::Bind(button, photos, &PhotoLoader::PickImageDelayed);
}

GameObject& GarageOutreach::Leaderboard(GameObject& canvas, GarageTexts& t) {
    GameObject& panel = UiBuilder::MakeGroup(canvas, "Leaderboard", "dim-overlay");
    LeaderboardPanel& board = panel.AddComponent<LeaderboardPanel>();
    GameObject& card = UiBuilder::MakeImage(panel, "Card", "rounded-panel", UiPlace::At({0, 30}, {1000, 640})).GetGameObject();
    card.GetComponent<Image>()->color = UiPalette::kCard;
    t.Label(card, "Title", {"Leaderboard", "المتصدرون"}, UiPlace::At({0, 245}, {900, 90}), 60.0f);
    t.Label(card, "Subtitle", {"Your best lap and drift total on each track", "أفضل لفة وأفضل مجموع انجراف لك في كل مسار"},
            UiPlace::At({0, 170}, {900, 60}), 32.0f)
        .color = UiPalette::kBodyText;
    // Row centres step down by 100 with rows 80 high: 80, -20, -120. A fourth row at -220 would
    // run into the Close button at -240, so more tracks need a taller card or a smaller step.
    float y = 80.0f;
    for (const GarageTv::Track& track : GarageTv::Tracks()) {
        GameObject& row = card.CreateChild(std::string("Row") + track.scene);
        UiBuilder::PlaceWidget(row, UiPlace::At({0, y}, {860, 80}));
        row.AddComponent<ReadingRow>(); // the track, its best lap, its best total
        Image& stripe = row.AddComponent<Image>();
        stripe.sprite = "rounded-panel";
        stripe.color = UiPalette::kSecondary;
        stripe.raycastTarget = false;
        // Within the 860 wide row the name covers -420 to -40, the lap -30 to 150 and the total
        // 180 to 400, so the three columns do not overlap.
        t.Label(row, "Track", track.name, UiPlace::At({-230, 0}, {380, 70}), 38.0f);
        Text& lap = UiBuilder::MakeText(row, "BestLap", "", UiPlace::At({60, 0}, {180, 70}));
        lap.fontSize = 38.0f;
        lap.color = UiPalette::kBodyText;
        Text& best = UiBuilder::MakeText(row, "Best", "", UiPlace::At({290, 0}, {220, 70}));
        best.fontSize = 42.0f;
        best.color = kGold;
        // The total's label comes before the lap's in the row entry, the reverse of their order on
        // screen. Both are Text pointers, so swapping them would still compile.
        board.rows.push_back({track.scene, &best, &lap});
        y -= 100.0f;
    }
    board.NoScoreText = "—";
    Button& close = t.MakeSecondary(card, "Close", {"Close", "إغلاق"}, UiPlace::At({0, -240}, {300, 96}));
    UiBuilder::Bind(close, board, &LeaderboardPanel::Hide);
    // Hidden last, once the rows and the Close button are in place; the fold-out's button brings
    // it up through Show.
    panel.SetActive(false);
    return panel;
}

} // namespace vornask

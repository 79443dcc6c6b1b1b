/*
 * Builds the TV canvas where the player browses the tracks, plays them and buys the locked ones.
 * One table of tracks drives it: PrepareMaps draws a picture for each entry, and Build makes a
 * channel panel for each in the same order and registers it with TvChannels, which the arrow
 * buttons call, while the Play and Buy buttons call TVSwitch. The view, the channel flicker and
 * the cash popup are left inactive at the end of Build, and the garage controller receives the
 * view and the cash text.
 */
#include "content/garage/GarageTv.h"

#include "content/garage/TrackMapPicture.h"
#include "content/garage/TvChannels.h"
#include "garage/TrackBestLabel.h"
#include "content/tracks/TrackLoader.h"
#include "content/ui/UiPalette.h"
#include "garage/NOTENOUGH.h"
#include "garage/TVSwitch.h"
#include "garage/UIManager.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ReadingRow.h"
#include "settings/LanguageRepresnter.h"

namespace vornask {
namespace {

const Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
constexpr glm::vec2 kScreenSize{1100.0f, 600.0f}; // canvas units: about the TV's screen seen from its pose
constexpr glm::vec2 kMapSize{1000.0f, 540.0f};    // canvas units, behind the channel's texts
// Half of kMapSize on both axes, so one pixel covers 2 x 2 canvas units and the map is not
// distorted. Change the two together to keep the proportions.
constexpr glm::ivec2 kMapPixels{500, 270};

} // namespace

// The order here is the channel order and also the order of the pictures from PrepareMaps. A price
// of 0 means a free track with no lock overlay; the letter decides in Build which TVSwitch field
// receives the overlay.
const std::vector<GarageTv::Track>& GarageTv::Tracks() {
    static const std::vector<Track> tracks = {
        {"MainGameSceneCityBig", "city_loop.json", "", {"City Loop", "حلقة المدينة"}, 0},
        {"MainGameScene", "drift_park.json", "b", {"Drift Park", "حديقة الانجراف"}, TVSwitch::kTrackBPrice},
        {"MainGameSceneCity", "city_blocks.json", "c", {"City Blocks", "أحياء المدينة"}, TVSwitch::kTrackCPrice}};
    return tracks;
}

// The first call draws the pictures and later calls only copy the list of shared pointers, so
// every caller shares the same textures. A call from another thread during the drawing waits for
// it to finish, as C++ guarantees for a local static.
std::vector<std::shared_ptr<Texture>> GarageTv::PrepareMaps() {
    // Drawn once a process, like the garage's meshes: the track files do not change.
    static const std::vector<std::shared_ptr<Texture>> maps = [] {
        std::vector<std::shared_ptr<Texture>> made;
        for (const Track& track : Tracks())
            made.push_back(TrackMapPicture::Make(TrackLoader::TrackFile(track.file), kMapPixels.x, kMapPixels.y));
        return made;
    }();
    return maps;
}

GameObject& GarageTv::Build(Scene& scene, UIManager& g, GarageTexts& t, GameObject& loadingScreen,
                            const std::vector<std::shared_ptr<Texture>>& maps) {
    GameObject& canvas = UiBuilder::MakeCanvas(scene, "TvCanvas", 1);
    LanguageRepresnter& representer = canvas.AddComponent<LanguageRepresnter>();
    // Has to come before the first label: from here on, English texts go into this canvas's own
    // list. The helper keeps pointing at it after Build returns, so a caller making texts for
    // another canvas must call ListInto again.
    t.ListInto(representer.EnglishTexts);

    GameObject& view = UiBuilder::MakeGroup(canvas, "TvView");
    TVSwitch& tv = view.AddComponent<TVSwitch>();
    tv.LoadingCanvas = &loadingScreen;
    TvChannels& channels = view.AddComponent<TvChannels>();
    channels.tv = &tv;

    GameObject& screen = view.CreateChild("Screen");
    UiBuilder::PlaceWidget(screen, UiPlace::At({0, 40}, kScreenSize));
    const auto& tracks = Tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        // Channel numbers start at 1 while the table starts at 0: entry 0 becomes "Channel1" and
        // takes maps[0]. If the list of maps is shorter than the table, the remaining channels get
        // a null texture instead of a read past the end.
        GameObject& panel = Channel(screen, static_cast<int>(i) + 1, tracks[i], tv, t, i < maps.size() ? maps[i] : nullptr);
        channels.channels.push_back({&panel, tracks[i].scene, tracks[i].letter});
        // Only a priced track has this child, so a free one is skipped. A further priced track
        // needs its own letter and a matching branch here, or TVSwitch never gets its overlay.
        if (GameObject* overlay = panel.FindChild("LockOverlay")) {
            if (std::string(tracks[i].letter) == "b") tv.trackblock = overlay;
            if (std::string(tracks[i].letter) == "c") tv.trackclock = overlay;
        }
    }
    // The flicker of a channel change (the TV hides it half a second later).
    Image& flicker = UiBuilder::MakeImage(screen, "ChannelStatic", "loading-background", UiPlace::Fill());
    flicker.color = {0.8f, 0.85f, 0.9f, 0.55f};
    // Lets presses pass through to the channel below while the flicker is showing.
    flicker.raycastTarget = false;
    flicker.GetGameObject().SetActive(false);
    tv.ChannelsTexts = {Ref<GameObject>(flicker.GetGameObject())};

    // The screen reaches 550 units to each side of the centre and this button spans -745 to -615,
    // which leaves a gap of 65 units; the next button mirrors it.
    Button& previous = UiBuilder::MakeButton(view, "PreviousChannel", "", UiPlace::At({-680, 40}, {130, 130}));
    // The icon ignores presses so that they land on the button underneath it.
    UiBuilder::MakeImage(previous.GetGameObject(), "Icon", "arrow-left", UiPlace::At({0, 0}, {80, 80})).raycastTarget = false;
    Button& next = UiBuilder::MakeButton(view, "NextChannel", "", UiPlace::At({680, 40}, {130, 130}));
    UiBuilder::MakeImage(next.GetGameObject(), "Icon", "arrow-right", UiPlace::At({0, 0}, {80, 80})).raycastTarget = false;
    UiBuilder::Bind(previous, channels, &TvChannels::Previous);
    UiBuilder::Bind(next, channels, &TvChannels::Next);

    Button& back = t.MakeSecondary(view, "Back", {"Back", "رجوع"}, Anchored({0, 0}, {170, 90}, {260, 100}));
    UiBuilder::Bind(back, g, &UIManager::ReturnFromTVToSelection);

    // Anchored at the middle of the top edge: the offset becomes (0, -70) + (0, 45) = (0, -25), so
    // the panel's top stays 25 units below the screen's edge.
    Image& cashBack = UiBuilder::MakeImage(view, "CashPanel", "rounded-panel", Anchored({0.5f, 1}, {0, -70}, {340, 90}));
    cashBack.color = UiPalette::kCard;
    cashBack.raycastTarget = false;
    UiBuilder::MakeImage(cashBack.GetGameObject(), "Coin", "coin", UiPlace::At({-125, 0}, {60, 60})).raycastTarget = false;
    Text& cash = UiBuilder::MakeText(cashBack.GetGameObject(), "StoreCash", "0", UiPlace::At({25, 0}, {230, 80}));
    cash.fontSize = 46.0f;
    cash.color = kGold;
    g.StoreCash = &cash;

    // Created after the screen under the same parent, so it is drawn over the channels.
    GameObject& popup = view.CreateChild("NotEnough");
    UiBuilder::PlaceWidget(popup, UiPlace::At({0, 40}, {700, 220}));
    Image& card = popup.AddComponent<Image>();
    card.sprite = "rounded-panel";
    card.color = UiPalette::kCard;
    t.Label(popup, "Title", {"Not enough cash!", "لا يكفي المال!"}, UiPlace::At({0, 0}, {640, 100}), 56.0f);
    popup.AddComponent<NOTENOUGH>();
    popup.SetActive(false);
    tv.notenough = &popup;

    // Hidden only after everything is built; the controller reaches the whole TV interface through
    // this single object in TVUI.
    view.SetActive(false);
    g.TVUI = {Ref<GameObject>(view)};
    return view;
}

// Children are drawn in the order they are made, so the sequence matters: map first, then the
// texts and Play, then the lock overlay, then the track's name.
GameObject& GarageTv::Channel(GameObject& screen, int number, const Track& track, TVSwitch& tv, GarageTexts& t,
                              std::shared_ptr<Texture> map) {
    GameObject& panel = screen.CreateChild("Channel" + std::to_string(number));
    UiBuilder::PlaceWidget(panel, UiPlace::Fill());
    Image& back = panel.AddComponent<Image>();
    back.sprite = "rounded-panel";
    back.color = {0.05f, 0.09f, 0.16f, 0.92f};
    panel.AddComponent<ReadingRow>(); // "Channel" and its number
    // The track's road from above, behind the texts.
    GameObject& mapObject = panel.CreateChild("TrackMap");
    // 540 units high and shifted down by 10, the map spans -280 to 260 and stays inside the 600
    // unit high screen.
    UiBuilder::PlaceWidget(mapObject, UiPlace::At({0, -10}, kMapSize));
    RawImage& picture = mapObject.AddComponent<RawImage>();
    picture.texture = std::move(map);
    picture.color = {1.0f, 1.0f, 1.0f, 0.55f};
    picture.raycastTarget = false;
    Text& channel = t.Label(panel, "ChannelLabel", {"Channel", "القناة"}, UiPlace::At({-60, 230}, {240, 60}), 34.0f);
    channel.color = UiPalette::kBodyText;
    // A plain text without an Arabic twin: the same digit object stays beside the word in both
    // languages.
    Text& digit = UiBuilder::MakeText(panel, "Number", std::to_string(number), UiPlace::At({90, 230}, {80, 60}));
    digit.fontSize = 40.0f;
    digit.color = kGold;
    // A priced track shows its cost in the overlay below instead.
    if (track.price == 0) t.Label(panel, "Price", {"Free", "مجاني"}, UiPlace::At({0, 0}, {400, 70}), 40.0f).color = kGold;
    // The player's bests on this track, read from the profile each time the channel shows.
    Text& best = t.Label(panel, "PersonalBest", {"No best yet", "لا يوجد رقم قياسي بعد"}, UiPlace::At({0, -75}, {900, 56}), 32.0f);
    best.color = UiPalette::kBodyText;
    TrackBestLabel& bests = panel.AddComponent<TrackBestLabel>();
    // The scene name is the key under which the bests are looked up, so it has to match the one in
    // the track table.
    bests.track = track.scene;
    bests.english = &best;
    // Relies on Twin naming the Arabic object with the suffix "Ar". Renaming the label above
    // without changing this lookup would leave the Arabic side unset.
    if (GameObject* twin = panel.FindChild("PersonalBestAr")) bests.arabic = twin->GetComponent<ArabicText>();
    Button& play = t.MakeButton(panel, "Play", {"Play", "العب"}, UiPlace::At({0, -170}, {400, 120}));
    UiBuilder::Bind(play, tv, &TVSwitch::Play);

    if (track.price > 0) {
        // Over the whole channel, so that its play button is out of reach until bought.
        GameObject& overlay = panel.CreateChild("LockOverlay");
        UiBuilder::PlaceWidget(overlay, UiPlace::Fill());
        overlay.AddComponent<ReadingRow>(); // the lock and its word, the coin and the price
        Image& shade = overlay.AddComponent<Image>();
        shade.sprite = "rounded-panel";
        shade.color = {0.02f, 0.03f, 0.05f, 0.82f};
        // The lock beside its word, under the track name.
        UiBuilder::MakeImage(overlay, "Lock", "lock", UiPlace::At({-100, 15}, {64, 64})).color = kGold;
        t.Label(overlay, "Locked", {"Locked", "مقفل"}, UiPlace::At({40, 15}, {220, 60}), 36.0f);
        UiBuilder::MakeImage(overlay, "Coin", "coin", UiPlace::At({-70, -65}, {56, 56})).raycastTarget = false;
        Text& price = UiBuilder::MakeText(overlay, "Price", std::to_string(track.price), UiPlace::At({30, -65}, {180, 70}));
        price.fontSize = 46.0f;
        price.color = kGold;
        Button& buy = t.MakeButton(overlay, "Buy", {"Buy", "شراء"}, UiPlace::At({0, -180}, {360, 110}));
        // Buy takes no track argument, so TVSwitch itself has to know which channel is showing.
        UiBuilder::Bind(buy, tv, &TVSwitch::buytrack);
    }
    // Last, so a locked channel's shade does not dim it.
    t.Label(panel, "TrackName", track.name, UiPlace::At({0, 110}, {900, 120}), 84.0f);
    return panel;
}

} // namespace vornask

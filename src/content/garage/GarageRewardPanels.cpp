// Index: Build (the top-bar buttons, the watcher); DailyPanel (backdrop, card, title,
// close, notices); Calendar (seven day tiles, the countdown label); Hourly (the free
// bonus, the chain of five videos); FreeCashPanel (the five offers).
#include "content/garage/GarageRewardPanels.h"

#include <array>
#include <string>

#include "content/garage/VideoAdWatcher.h"
#include "content/ui/UiPalette.h"
#include "platform/core/Scene.h"
#include "platform/ui/ReadingRow.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/ArabicText.h"
#include "rewards/VideoAd.h"
#include "rewards/daily_reward.h"
#include "rewards/daily_reward1.h"
#include "rewards/dailyrewardtime.h"

namespace vornask {
namespace {

const Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
const Color kClaimedGreen{0.36f, 0.82f, 0.45f, 1.0f};
const Color kTile{0.16f, 0.2f, 0.29f, 1.0f};
// Labels on a closed button are drawn at half strength; these stay readable there.
const Color kBrightGold{1.0f, 0.92f, 0.45f, 1.0f};

// Both panels' cards stop above the banner strip (100 units high along the bottom).
constexpr glm::vec2 kDailyCard{1560, 860};
constexpr float kDailyCardY = 50.0f;
constexpr glm::vec2 kOffersCard{1320, 640};
constexpr float kOffersCardY = 60.0f;

void ShowOnClick(Button& button, GameObject& object, bool show) {
    button.AddListener([ref = Ref<GameObject>(object), show] {
        if (ref) ref->SetActive(show);
    });
}

// A full-screen panel: a dim backdrop that takes every press, and a card.
GameObject& Overlay(GameObject& canvas, const char* name, glm::vec2 cardSize, float cardY) {
    GameObject& panel = canvas.CreateChild(name);
    UiBuilder::PlaceWidget(panel, UiPlace::Fill());
    panel.AddComponent<Image>().sprite = "dim-overlay";
    Image& card = UiBuilder::MakeImage(panel, "Card", "rounded-panel", UiPlace::At({0, cardY}, cardSize));
    card.color = UiPalette::kCard;
    return panel;
}

// A caption's Arabic twin leans against its number as the caption does (the reading
// row mirrors its place and side).
void TwinAlignedAs(Text& english) {
    GameObject* parent = english.GetGameObject().Parent();
    GameObject* twin = parent ? parent->FindChild(english.GetGameObject().Name() + "Ar") : nullptr;
    if (Text* text = twin ? twin->GetComponent<Text>() : nullptr) text->alignment = english.alignment;
}

Text& Number(GameObject& parent, const std::string& name, const std::string& text, UiPlace place, float size,
             Color color) {
    Text& label = UiBuilder::MakeText(parent, name, text, place);
    label.fontSize = size;
    label.color = color;
    return label;
}

// A notice card, hidden; it takes no presses, so what it covers stays in reach.
GameObject& Notice(GameObject& panel, const std::string& name, Words words, GarageTexts& t) {
    GameObject& notice = panel.CreateChild(name);
    UiBuilder::PlaceWidget(notice, UiPlace::At({0, 62}, {1000, 118}));
    Image& card = notice.AddComponent<Image>();
    card.sprite = "rounded-panel";
    card.color = {0.55f, 0.16f, 0.12f, 0.97f};
    card.raycastTarget = false;
    t.Label(notice, "Text", words, UiPlace::At({0, 0}, {940, 100}), 36.0f);
    notice.SetActive(false);
    return notice;
}

struct DayTile {
    Words day;
    const char* amount; // what the tile shows it pays
};

const std::array<DayTile, daily_reward1::kDays> kDayTiles{{{{"Day 1", "اليوم 1"}, "100"},
                                                           {{"Day 2", "اليوم 2"}, "200"},
                                                           {{"Day 3", "اليوم 3"}, "500"},
                                                           {{"Day 4", "اليوم 4"}, "750"},
                                                           {{"Day 5", "اليوم 5"}, "1000"},
                                                           {{"Day 6", "اليوم 6"}, "1200"},
                                                           {{"Day 7", "اليوم 7"}, nullptr}}};
constexpr std::array<void (daily_reward1::*)(), daily_reward1::kDays> kDayOperations{
    &daily_reward1::button,  &daily_reward1::button1, &daily_reward1::button2, &daily_reward1::button3,
    &daily_reward1::button4, &daily_reward1::button5, &daily_reward1::button6};

constexpr std::array<const char*, 5> kChainAmounts{"+50", "+100", "+250", "+300", "+350"};
constexpr std::array<void (daily_reward::*)(), 5> kChainOperations{&daily_reward::button1, &daily_reward::button2,
                                                                   &daily_reward::button3, &daily_reward::button4,
                                                                   &daily_reward::button5};

constexpr std::array<const char*, 5> kOfferAmounts{"+150", "+250", "+350", "+500", "+750"};
constexpr std::array<void (VideoAd::*)(), 5> kOfferOperations{&VideoAd::RewardVideo1, &VideoAd::RewardVideo2,
                                                              &VideoAd::RewardVideo3, &VideoAd::RewardVideo4,
                                                              &VideoAd::RewardVideo5};

// A tile-shaped button with its face; its children come from the caller in order.
Button& Tile(GameObject& parent, const std::string& name, UiPlace place, Color face) {
    GameObject& object = parent.CreateChild(name);
    UiBuilder::PlaceWidget(object, place);
    Image& back = object.AddComponent<Image>();
    back.sprite = "rounded-panel";
    back.color = face;
    return object.AddComponent<Button>();
}

} // namespace

void GarageRewardPanels::Build(Scene& scene, GameObject& canvas, GarageTexts& texts) {
    GameObject& daily = DailyPanel(canvas, texts);
    GameObject& offers = FreeCashPanel(canvas, texts);
    GameObject* bar = canvas.FindChild("BaseUI/TopBar");
    if (!bar) return;
    // Under the best score, clear of the car's name and the right-hand buttons.
    ShowOnClick(texts.MakeSecondary(*bar, "DailyButton", {"Daily", "يومي"}, Anchored({0, 1}, {122, -256}, {204, 84})),
                daily, true);
    ShowOnClick(texts.MakeSecondary(*bar, "FreeCashButton", {"Free cash", "مال مجاني"},
                                    Anchored({0, 1}, {342, -256}, {216, 84})),
                offers, true);
    // The cash store's cash comes from the video offers too, never for nothing.
    if (GameObject* store = canvas.FindChild("CashStore")) {
        Button& videos = texts.MakeButton(*store, "FreeCashVideos", {"Watch videos for cash", "شاهد فيديوهات مقابل المال"},
                                          UiPlace::At({0, -50}, {560, 110}));
        ShowOnClick(videos, *store, false);
        ShowOnClick(videos, offers, true);
    }
    GameObject& watch = scene.CreateObject("RewardOffersWatch");
    watch.AddComponent<VideoAdWatcher>().offers = offers.GetComponent<VideoAd>();
}

GameObject& GarageRewardPanels::DailyPanel(GameObject& canvas, GarageTexts& t) {
    GameObject& panel = Overlay(canvas, "DailyRewards", kDailyCard, kDailyCardY);
    t.Label(panel, "Title", {"Daily rewards", "المكافآت اليومية"}, UiPlace::At({0, 415}, {900, 90}), 56.0f);
    ShowOnClick(t.MakeSecondary(panel, "Close", {"Close", "إغلاق"}, UiPlace::At({640, 415}, {220, 80})), panel, false);
    Calendar(panel, t);
    Hourly(panel, t);
    // The notices last, over everything they are about.
    GameObject& inconvenience =
        Notice(panel, "Inconvenience", {"The video could not start. Try again soon.", "تعذّر تشغيل الفيديو. حاول مرة أخرى قريباً."}, t);
    GameObject& unavailable = Notice(panel, "AdsUnavailable",
                                     {"No video right now: the day stays open for you.", "لا يوجد فيديو الآن: يبقى اليوم متاحاً لك."}, t);
    GameObject& owned = Notice(panel, "YouHave", {"You own this car already: cash instead.", "لديك هذه السيارة بالفعل: إليك المال بدلاً منها."}, t);
    if (GameObject* hourly = panel.FindChild("Hourly")) hourly->GetComponent<daily_reward>()->inconvenience = &inconvenience;
    if (GameObject* calendar = panel.FindChild("Calendar")) {
        daily_reward1& days = *calendar->GetComponent<daily_reward1>();
        days.adsunavilable = &unavailable;
        days.you_have = &owned;
    }
    panel.SetActive(false);
    return panel;
}

void GarageRewardPanels::Calendar(GameObject& panel, GarageTexts& t) {
    GameObject& group = UiBuilder::MakeGroup(panel, "Calendar");
    group.AddComponent<ReadingRow>(); // day 1 first, the caption before the countdown
    daily_reward1& days = group.AddComponent<daily_reward1>();
    t.Label(group, "Caption", {"Seven days: one video a day", "سبعة أيام: فيديو واحد كل يوم"},
            UiPlace::At({0, 338}, {1200, 56}), 34.0f)
        .color = UiPalette::kBodyText;
    const glm::vec2 size{190, 206};
    for (std::size_t i = 0; i < kDayTiles.size(); ++i) {
        const float x = -624.0f + 208.0f * static_cast<float>(i);
        Button& tile = Tile(group, "Day" + std::to_string(i + 1), UiPlace::At({x, 196}, size), kTile);
        GameObject& object = tile.GetGameObject();
        object.AddComponent<ReadingRow>(); // the coin, then the amount
        // First child: the day can be claimed; second: it has been.
        Image& claim = UiBuilder::MakeImage(object, "Claimable", "rounded-panel", UiPlace::At({0, -72}, {166, 50}));
        claim.color = UiPalette::kPrimary;
        claim.raycastTarget = false;
        t.Label(claim.GetGameObject(), "Text", {"Claim", "استلم"}, UiPlace::Fill(), 32.0f);
        claim.GetGameObject().SetActive(false);
        Image& done = UiBuilder::MakeImage(object, "Claimed", "check", UiPlace::At({0, -72}, {54, 54}));
        done.color = kClaimedGreen;
        done.raycastTarget = false;
        done.GetGameObject().SetActive(false);
        t.Label(object, "Day", kDayTiles[i].day, UiPlace::At({0, 70}, {180, 50}), 32.0f).color = UiPalette::kBodyText;
        if (kDayTiles[i].amount) {
            UiBuilder::MakeImage(object, "Coin", "coin", UiPlace::At({-48, 8}, {40, 40})).raycastTarget = false;
            Number(object, "Amount", kDayTiles[i].amount, UiPlace::At({22, 8}, {110, 56}), 40.0f, kGold);
        } else {
            t.Label(object, "Amount", {"New car", "سيارة جديدة"}, UiPlace::At({0, 8}, {180, 56}), 34.0f).color = kGold;
        }
        UiBuilder::Bind(tile, days, kDayOperations[i]);
        tile.interactable = false;
        days.buttons.emplace_back(tile);
    }

    // The countdown label: the caption, then the reading leaning against it (the row
    // mirrors both, places and sides, right to left).
    Text& caption = t.Label(group, "NextCaption", {"Next day:", "اليوم التالي:"}, UiPlace::At({-124, 60}, {300, 60}), 36.0f);
    caption.color = UiPalette::kBodyText;
    caption.alignment = TextAlignment::Right;
    TwinAlignedAs(caption);
    Text& reading = Number(group, "NextTime", dailyrewardtime::kCollect, UiPlace::At({162, 60}, {240, 64}), 44.0f, kGold);
    reading.alignment = TextAlignment::Left;
    Text& arabic = GarageTexts::ArabicLabel(group, "NextTimeAr", "", UiPlace::At({162, 60}, {240, 64}));
    arabic.fontSize = 44.0f;
    arabic.color = kGold;
    arabic.alignment = TextAlignment::Left;
    reading.GetGameObject().AddComponent<dailyrewardtime>().arabic = arabic.GetGameObject().GetComponent<ArabicText>();
}

void GarageRewardPanels::Hourly(GameObject& panel, GarageTexts& t) {
    GameObject& group = UiBuilder::MakeGroup(panel, "Hourly");
    group.AddComponent<ReadingRow>(); // the free bonus, then the chain from its first video
    daily_reward& hourly = group.AddComponent<daily_reward>();

    t.Label(group, "BonusCaption", {"Free bonus every hour", "مكافأة مجانية كل ساعة"}, UiPlace::At({-560, -28}, {420, 56}),
            32.0f)
        .color = UiPalette::kBodyText;
    Button& bonus = Tile(group, "FreeBonus", UiPlace::At({-560, -150}, {340, 150}), UiPalette::kPrimary);
    GameObject& free = bonus.GetGameObject();
    free.AddComponent<ReadingRow>(); // the coin, then the words
    // First child: the minutes still to wait, with its caption before it, under the
    // button. The number is centred in a narrow box, so it sits as close to its caption
    // whichever side the caption reads from.
    Text& wait = Number(free, "Wait", "60", UiPlace::At({118, -112}, {70, 56}), 42.0f, kBrightGold);
    wait.GetGameObject().AddComponent<ReadingRow>();
    Text& waitCaption = t.Label(wait.GetGameObject(), "Caption", {"Minutes to wait:", "دقائق الانتظار:"},
                                UiPlace::At({-195, 0}, {300, 56}), 32.0f);
    waitCaption.color = Color{};
    waitCaption.alignment = TextAlignment::Right;
    TwinAlignedAs(waitCaption);
    wait.GetGameObject().SetActive(false);
    UiBuilder::MakeImage(free, "Coin", "coin", UiPlace::At({-100, 0}, {64, 64})).raycastTarget = false;
    t.Label(free, "Text", {"Free +50", "مجاناً +50"}, UiPlace::At({40, 0}, {220, 80}), 42.0f);
    UiBuilder::Bind(bonus, hourly, &daily_reward::button);
    hourly.buttton = &free;

    t.Label(group, "ChainCaption", {"Watch videos: each one opens the next", "شاهد الفيديوهات: كل فيديو يفتح التالي"},
            UiPlace::At({140, -28}, {940, 56}), 32.0f)
        .color = UiPalette::kBodyText;
    for (std::size_t i = 0; i < kChainAmounts.size(); ++i) {
        const float x = -240.0f + 190.0f * static_cast<float>(i);
        Button& video = Tile(group, "Video" + std::to_string(i + 1), UiPlace::At({x, -150}, {170, 150}),
                             UiPalette::kSecondary);
        GameObject& object = video.GetGameObject();
        object.AddComponent<ReadingRow>(); // the play sign, then the amount
        Number(object, "Amount", kChainAmounts[i], UiPlace::At({16, 22}, {130, 60}), 42.0f, Color{});
        // Second child: the countdown in seconds until this button opens.
        Number(object, "Countdown", "29", UiPlace::At({0, -44}, {150, 54}), 42.0f, kBrightGold).GetGameObject().SetActive(false);
        UiBuilder::MakeImage(object, "Play", "play", UiPlace::At({-56, 22}, {34, 34})).raycastTarget = false;
        UiBuilder::Bind(video, hourly, kChainOperations[i]);
        video.interactable = i == 0;
        hourly.buttons.emplace_back(video);
    }
}

GameObject& GarageRewardPanels::FreeCashPanel(GameObject& canvas, GarageTexts& t) {
    GameObject& panel = Overlay(canvas, "FreeCash", kOffersCard, kOffersCardY);
    panel.AddComponent<ReadingRow>(); // the offers from the first; the rest is centred
    VideoAd& ladder = panel.AddComponent<VideoAd>();
    t.Label(panel, "Title", {"Free cash", "مال مجاني"}, UiPlace::At({0, 300}, {900, 90}), 56.0f);
    t.Label(panel, "Caption",
            {"One video for each offer; the next one opens after each reward.",
             "فيديو لكل عرض؛ يُفتح العرض التالي بعد كل مكافأة."},
            UiPlace::At({0, 212}, {1200, 60}), 32.0f)
        .color = UiPalette::kBodyText;
    for (std::size_t i = 0; i < kOfferAmounts.size(); ++i) {
        const float x = -488.0f + 244.0f * static_cast<float>(i);
        Button& offer = Tile(panel, "Offer" + std::to_string(i + 1), UiPlace::At({x, 30}, {220, 220}), kTile);
        GameObject& object = offer.GetGameObject();
        object.AddComponent<ReadingRow>(); // the play sign, then "Watch"
        UiBuilder::MakeImage(object, "Coin", "coin", UiPlace::At({0, 52}, {64, 64})).raycastTarget = false;
        Number(object, "Amount", kOfferAmounts[i], UiPlace::At({0, -12}, {200, 60}), 46.0f, kGold);
        UiBuilder::MakeImage(object, "Play", "play", UiPlace::At({-40, -70}, {30, 30})).raycastTarget = false;
        t.Label(object, "Watch", {"Watch", "شاهد"}, UiPlace::At({16, -70}, {120, 44}), 30.0f);
        UiBuilder::Bind(offer, ladder, kOfferOperations[i]);
        offer.interactable = false; // the ladder opens its rung when it starts
        ladder.VideoAdBtns.emplace_back(object);
    }
    ShowOnClick(t.MakeSecondary(panel, "Close", {"Close", "إغلاق"}, UiPlace::At({0, -180}, {300, 90})), panel, false);
    panel.SetActive(false);
    return panel;
}

} // namespace vornask

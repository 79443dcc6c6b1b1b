// Index: Build; TopBar (menu, cash, best score, music, sound); FoldOut (leaderboard,
// share, rate, more games); Selection (arrows, name, lock); StatBars; Purchase (price,
// buy, or, videos, test drive, play); Customise (paint, rims, tuning); Popups (flash,
// not enough cash, cash store).
#include "content/garage/GarageCarPanel.h"

#include "content/drive/PointerEvents.h"
#include "content/garage/PurchaseRow.h"
#include "content/garage/ShownCarName.h"
#include "content/ui/UiPalette.h"
#include "garage/NOTENOUGH.h"
#include "garage/UIManager.h"
#include "garage/buttonsanim.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ReadingRow.h"

namespace vornask {
namespace {

const Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
const Color kBarTrough{0.08f, 0.1f, 0.14f, 0.85f};
// The bottom row of buttons sits clear of the banner strip along the bottom edge.
constexpr float kBottomRowY = 200.0f;

// The centre is an offset from the anchor point, with y growing upwards: anchor {0, 1} with centre
// {130, -70} lies 130 right of and 70 below the top left corner.
UiPlace Corner(glm::vec2 anchor, glm::vec2 centre, glm::vec2 size) { return Anchored(anchor, centre, size); }

// Puts the background and the Button on one object and the symbol on a child at 62% of the size,
// so a 90-unit button gets a 55.8-unit icon. `face`, when given, receives the symbol's Image,
// which lets the caller hand it on for later sprite changes.
Button& IconButton(GameObject& parent, const std::string& name, const char* icon, UiPlace place, Image** face = nullptr) {
    GameObject& object = parent.CreateChild(name);
    UiBuilder::PlaceWidget(object, place);
    Image& back = object.AddComponent<Image>();
    back.sprite = "rounded-panel";
    back.color = UiPalette::kSecondary;
    Button& button = object.AddComponent<Button>();
    Image& symbol = UiBuilder::MakeImage(object, "Icon", icon, UiPlace::At({0, 0}, place.size * 0.62f));
    // The symbol lies over the background, so it must let presses through to the object that
    // carries the Button.
    symbol.raycastTarget = false;
    if (face) *face = &symbol;
    return button;
}

// Shows or hides an object when a button is pressed.
void ShowOnClick(Button& button, GameObject& object, bool show) {
    // The listener keeps a Ref and tests it on each press, because it may outlive this call and
    // the object; an empty Ref makes the press do nothing.
    button.AddListener([ref = Ref<GameObject>(object), show] {
        if (ref) ref->SetActive(show);
    });
}

// The fold-out switch: a button whose pressed look (its first child, a brighter face)
// replaces its own face while it is held.
Button& FoldSwitch(GameObject& parent, GarageTexts& texts, UiPlace place) {
    GameObject& object = parent.CreateChild("MoreButton");
    UiBuilder::PlaceWidget(object, place);
    PointerEvents& events = object.AddComponent<PointerEvents>(); // before the button: it passes presses on
    Image& face = object.AddComponent<Image>();
    face.sprite = "rounded-panel";
    face.color = UiPalette::kSecondary;
    Button& button = object.AddComponent<Button>();
    // Made before the label for two reasons: the pressed look has to be the first child, and later
    // siblings draw on top, so the word stays readable over the brighter face.
    Image& pressed = UiBuilder::MakeImage(object, "Pressed", "rounded-panel", UiPlace::Fill());
    pressed.color = {1.0f, 0.62f, 0.3f, 1.0f};
    pressed.raycastTarget = false;
    pressed.GetGameObject().SetActive(false);
    texts.Label(object, "Text", {"More", "المزيد"}, UiPlace::Fill(), 38.0f);
    buttonsanim& look = object.AddComponent<buttonsanim>();
    // PointerEvents reports the press and the release, and these two handlers pass them to the
    // buttonsanim on the same object. Button clicks stay separate: the caller binds those to the
    // returned Button.
    events.OnDown([ref = Ref<buttonsanim>(look)] {
        if (ref) ref->mousedown();
    });
    events.OnUp([ref = Ref<buttonsanim>(look)] {
        if (ref) ref->mousup();
    });
    return button;
}

} // namespace

// Order matters here. Popups finds the cash button by the path BaseUI/TopBar/GetCash, so TopBar
// must have run first and the name "BaseUI" is part of that lookup. The popups go under the canvas
// and not under the base, which draws them over the interface and keeps them independent of BaseUI
// being hidden.
GameObject& GarageCarPanel::Build(GameObject& canvas, UIManager& garage, GarageTexts& texts) {
    GameObject& base = UiBuilder::MakeGroup(canvas, "BaseUI");
    garage.BaseUI = &base;
    TopBar(base, garage, texts);
    FoldOut(base, garage, texts);
    Selection(base, garage);
    StatBars(base, garage, texts);
    Purchase(base, garage, texts);
    Customise(base, garage, texts);
    Popups(canvas, garage, texts);
    return base;
}

void GarageCarPanel::TopBar(GameObject& base, UIManager& g, GarageTexts& t) {
    // The whole bar reads in order (menu, cash, the cash store; the best score; the reward
    // buttons under it), so right to left it starts at the top right corner.
    GameObject& bar = base.CreateChild("TopBar");
    // The bar covers its whole parent, so the corner anchors used for its children are the corners
    // of the full interface and not of a strip. GarageBackButtons reaches the menu button through
    // the names "TopBar" and "MenuButton"; renaming either one loses the back key here.
    UiBuilder::PlaceWidget(bar, UiPlace::Fill());
    bar.AddComponent<ReadingRow>();
    Button& menu = t.MakeSecondary(bar, "MenuButton", {"Menu", "القائمة"}, Corner({0, 1}, {130, -70}, {210, 90}));
    menu.AddListener([ref = Ref<UIManager>(g)] { // back to the main menu over the garage
        if (ref && ref->CanvasMainmenu) ref->CanvasMainmenu->SetActive(true);
    });

    Image& cashBack = UiBuilder::MakeImage(bar, "CashPanel", "rounded-panel", Corner({0, 1}, {440, -70}, {340, 90}));
    cashBack.color = UiPalette::kCard;
    cashBack.raycastTarget = false;
    cashBack.GetGameObject().AddComponent<ReadingRow>(); // the coin, then the amount
    UiBuilder::MakeImage(cashBack.GetGameObject(), "Coin", "coin", UiPlace::At({-125, 0}, {60, 60})).raycastTarget = false;
    Text& cash = UiBuilder::MakeText(cashBack.GetGameObject(), "CurrentCashText", "0", UiPlace::At({25, 0}, {230, 80}));
    cash.fontSize = 46.0f;
    cash.color = kGold;
    // The controller gets the text itself; the "0" above is a placeholder until the amount is
    // written.
    g.CurrentCashText = &cash;
    IconButton(bar, "GetCash", "coin", Corner({0, 1}, {670, -70}, {90, 90})); // opens the cash store (Popups)

    // The best score sits on a card of its own, readable over the showroom behind it.
    Image& bestBack = UiBuilder::MakeImage(bar, "BestPanel", "rounded-panel", Corner({0, 1}, {235, -162}, {430, 72}));
    bestBack.color = UiPalette::kCard;
    bestBack.raycastTarget = false;
    // Label and score are children of the bar, not of the card, and are made after it so that they
    // draw on top. Across, the label covers 30 to 190 and the score 190 to 410, inside the card's
    // 20 to 450; moving the card means moving all three.
    t.Label(bar, "BestLabel", {"Best", "الأفضل"}, Corner({0, 1}, {110, -160}, {160, 60}), 32.0f).color = UiPalette::kBodyText;
    Text& best = UiBuilder::MakeText(bar, "TopScore", "0", Corner({0, 1}, {300, -160}, {220, 60}));
    best.fontSize = 36.0f;
    best.color = kGold;
    // The field is a list; assigning it whole leaves exactly this one text in it.
    g.GarageTopScoreText = {Ref<Text>(best)};

    Image* musicIcon = nullptr;
    Image* soundIcon = nullptr;
    // IconButton writes the symbol's address into musicIcon or soundIcon while the argument is
    // evaluated, so these calls must come before the two pointers are stored in the controller.
    UiBuilder::Bind(IconButton(bar, "MusicButton", "music", Corner({1, 1}, {-490, -70}, {90, 90}), &musicIcon), g,
                    &UIManager::MusicButtonToggle);
    UiBuilder::Bind(IconButton(bar, "SoundButton", "sound", Corner({1, 1}, {-380, -70}, {90, 90}), &soundIcon), g,
                    &UIManager::SoundsButtonToggle);
    g.MusicImage = musicIcon;
    g.SoundsImage = soundIcon;
    // These are sprite names for the two states of each icon. The "on" names match the sprites the
    // buttons were built with, so the icons start out showing sound and music as on.
    g.MusicOn = "music";
    g.MusicOff = "music-off";
    g.SoundOn = "sound";
    g.SoundOff = "sound-off";
}

void GarageCarPanel::FoldOut(GameObject& base, UIManager& g, GarageTexts& t) {
    // Folded, the buttons wait under the "More" button (drawn after them, so on top and
    // taking the presses); out ("Normal") they stand in a column below it.
    // Right to left the "More" button and its column go to the left edge, as the top bar
    // goes to the right.
    GameObject& group = base.CreateChild("FoldOut");
    UiBuilder::PlaceWidget(group, UiPlace::Fill());
    group.AddComponent<ReadingRow>();
    const glm::vec2 home{-170, -70};          // the "More" button's centre from the top right
    const glm::vec2 size{300, 86};
    // Corner takes a button's centre, while the tweens below set the pivot's position, hence the
    // added half size. The folded pivot is (-170 + 150, -70 + 43) = (-20, -27).
    const glm::vec2 toPivot = 0.5f * size;    // the pivot is the button's top right corner
    // One row of the table: object name, both captions and the controller method that a press
    // calls.
    struct Line {
        const char* name;
        Words words;
        void (UIManager::*operation)();
    };
    const Line lines[] = {{"LeaderboardButton", {"Leaderboard", "المتصدرون"}, &UIManager::LeaderboardButton},
                          {"ShareButton", {"Share", "مشاركة"}, &UIManager::ShareButtonForCash},
                          {"RateButton", {"Rate us", "قيّمنا"}, &UIManager::RateUS},
                          {"MoreGamesButton", {"More games", "ألعاب أخرى"}, &UIManager::MoreGames}};
    int row = 0;
    for (const Line& line : lines) {
        // All four buttons are built at the same folded spot; the tweens are what spread them out.
        Button& button = t.MakeSecondary(group, line.name, line.words, Corner({1, 1}, home, size));
        UiBuilder::Bind(button, g, line.operation);
        Animator& animator = button.GetGameObject().AddComponent<Animator>();
        AnimatorTween out;
        // The tween and the parameter that triggers it share one string. Code that sets the
        // parameter has to use exactly the same text, and the same goes for "Reverese" below.
        out.name = out.parameter = "Normal";
        out.duration = 0.25f;
        // Steps down 100 units per row, with `row` raised before use. The first button's pivot
        // goes to (-20, -127) and the fourth's to (-20, -427). At 86 units of height this leaves
        // 14 between neighbours.
        out.anchoredPosition = home + toPivot + glm::vec2(0, -100.0f * static_cast<float>(++row));
        AnimatorTween back;
        back.name = back.parameter = "Reverese";
        back.duration = 0.2f;
        back.anchoredPosition = home + toPivot;
        animator.tweens = {out, back};
        // `row` was already raised for the tween, so 1 means the first button. That one has a
        // field of its own in the controller; the other three are appended to OtherLines in table
        // order.
        if (row == 1) g.LeaderboardButtonObject = &button.GetGameObject();
        else g.OtherLines.emplace_back(button.GetGameObject());
    }
    // Bound to the controller's OtherButton, which receives the click; no tween is started from
    // here.
    UiBuilder::Bind(FoldSwitch(group, t, Corner({1, 1}, home, {300, 90})), g, &UIManager::OtherButton);
}

// The arrows hang on the left and right edges at 42% of the height. With centres 90 units in and a
// width of 130, each keeps 25 units clear of its edge.
void GarageCarPanel::Selection(GameObject& base, UIManager& g) {
    Button& left = IconButton(base, "PreviousCar", "arrow-left", Corner({0, 0.42f}, {90, 0}, {130, 130}));
    Button& right = IconButton(base, "NextCar", "arrow-right", Corner({1, 0.42f}, {-90, 0}, {130, 130}));
    UiBuilder::Bind(left, g, &UIManager::SwitchLeftSelection);
    UiBuilder::Bind(right, g, &UIManager::SwitchRightSelection);
    Text& name = UiBuilder::MakeText(base, "CarName", "", Corner({0.5f, 1}, {0, -80}, {900, 100}));
    name.fontSize = 64.0f;
    // The text starts empty and, unlike the lock below, is not handed to the controller; the
    // component added here sits on the text's own object.
    name.GetGameObject().AddComponent<ShownCarName>();
    Image& lock = UiBuilder::MakeImage(base, "LockImage", "lock", Corner({0.5f, 1}, {0, -170}, {80, 80}));
    lock.color = kGold;
    lock.raycastTarget = false;
    // Left visible here; the controller holds the image and can switch it for the car being shown.
    g.LockImage = &lock;
}

void GarageCarPanel::StatBars(GameObject& base, UIManager& g, GarageTexts& t) {
    GameObject& panel = base.CreateChild("StatBars");
    // Centre {310, 190} with size {520, 220} puts the card 50 to 570 from the left edge and 80 to
    // 300 above the bottom.
    UiBuilder::PlaceWidget(panel, Corner({0, 0}, {310, 190}, {520, 220}));
    panel.AddComponent<ReadingRow>(); // labels, then bars that fill along the reading
    Image& card = panel.AddComponent<Image>();
    card.sprite = "rounded-panel";
    card.color = {UiPalette::kCard.r, UiPalette::kCard.g, UiPalette::kCard.b, 0.8f};
    card.raycastTarget = false;
    // Besides caption and height, a row holds the addresses of three controller fields, so one
    // loop can build both bars and store each image where it belongs.
    struct Bar {
        const char* name;
        Words words;
        float y;
        Ref<Image>*line, *box, *fill;
    };
    // The `y` values are offsets from the card's centre. The lowest part, the health line, reaches
    // down to -90, within the card's lower edge at -110.
    Bar bars[] = {{"Speed", {"Speed", "السرعة"}, 45.0f, &g.SpeedLineFiller, &g.SpeedBoxFiller, &g.StoreSpeedFiller},
                  {"Health", {"Health", "المتانة"}, -55.0f, &g.HealthLineFiller, &g.HealthBoxFiller, &g.StoreHealthFiller}};
    for (const Bar& bar : bars) {
        Text& label = t.Label(panel, std::string(bar.name) + "Label", bar.words, UiPlace::At({-170, bar.y}, {150, 60}), 32.0f);
        label.color = UiPalette::kBodyText;
        // Builds one part of a bar and returns it for the matching field. The frame is made before
        // the filling: 320 by 40 against 312 by 32 leaves a 4-unit rim visible all round. The thin
        // line runs 32 units below the bar's centre.
        auto image = [&panel, &bar](const char* part, const char* sprite, glm::vec2 at, glm::vec2 size, Color color) {
            Image& made = UiBuilder::MakeImage(panel, std::string(bar.name) + part, sprite, UiPlace::At(at, size));
            made.color = color;
            made.raycastTarget = false;
            // All three parts start empty, the frame included, so nothing of a bar shows until its
            // fillAmount is raised.
            made.fillAmount = 0.0f;
            return &made;
        };
        *bar.line = image("LineFiller", "bar-fill", {70, bar.y - 32}, {320, 6}, UiPalette::kBodyText);
        *bar.box = image("BoxFiller", "bar-frame", {70, bar.y}, {320, 40}, Color{1, 1, 1, 1});
        *bar.fill = image("Filler", "bar-fill", {70, bar.y}, {312, 32}, UiPalette::kPrimary);
    }
}

// The drive button and the purchase options share the bottom middle of the screen and overlap.
// Neither is hidden here; the controller receives both objects and has to show one or the other.
void GarageCarPanel::Purchase(GameObject& base, UIManager& g, GarageTexts& t) {
    Button& play = t.MakeButton(base, "PlayButton", {"Drive", "انطلق"}, Corner({0.5f, 0}, {0, kBottomRowY}, {440, 130}));
    UiBuilder::Bind(play, g, &UIManager::PlaySelectButton);
    g.PlayButton = &play.GetGameObject();

    GameObject& options = base.CreateChild("PurchaseOptionsHolder");
    UiBuilder::PlaceWidget(options, Corner({0.5f, 0}, {0, kBottomRowY + 10}, {1000, 150}));
    options.AddComponent<ReadingRow>(); // buy, or, watch video
    // At y 120 the price panel covers 80 to 160, above the holder's own top edge at 75, so it
    // stands over the row of buttons while still hiding and showing with it.
    Image& priceBack = UiBuilder::MakeImage(options, "PricePanel", "rounded-panel", UiPlace::At({0, 120}, {320, 80}));
    priceBack.color = UiPalette::kCard;
    priceBack.raycastTarget = false;
    UiBuilder::MakeImage(priceBack.GetGameObject(), "Coin", "coin", UiPlace::At({-115, 0}, {54, 54})).raycastTarget = false;
    Text& price = UiBuilder::MakeText(priceBack.GetGameObject(), "CoinsPriceText", "0", UiPlace::At({25, 0}, {230, 70}));
    price.fontSize = 44.0f;
    price.color = kGold;
    g.CoinsPriceText = &price;

    // Buy covers -370 to -50 and the video button 50 to 370, which leaves a 100-unit gap around
    // the middle for the "or".
    Button& buy = t.MakeButton(options, "BuyWithCash", {"Buy", "شراء"}, UiPlace::At({-210, 0}, {320, 120}));
    UiBuilder::Bind(buy, g, &UIManager::PurchaseWithCoins);
    Button& video = t.MakeSecondary(options, "VideoButton", {"Watch video", "شاهد فيديو"}, UiPlace::At({210, 0}, {320, 120}));
    video.GetGameObject().AddComponent<ReadingRow>(); // its "or" stays between the two
    UiBuilder::Bind(video, g, &UIManager::PurchaseWithVideos);
    // A small counter near the video button's top right corner, a child of the button so that both
    // show and hide together.
    Text& videos = UiBuilder::MakeText(video.GetGameObject(), "VideosPriceText", "", UiPlace::At({125, 45}, {70, 40}));
    videos.fontSize = 28.0f;
    videos.color = kGold;
    g.VideoButton = &video.GetGameObject();
    g.VideosPriceText = &videos;
    // The word between the options (the garage controller shows one of the two) belongs to
    // the video option: a car sold for cash only shows no dangling "or".
    Text& orEnglish = UiBuilder::MakeText(video.GetGameObject(), "OrTextEnglish", "or", UiPlace::At({-210, 0}, {120, 80}));
    orEnglish.fontSize = 40.0f;
    // The word is placed 210 units left of the video button's centre, which is x 0 of the row (210
    // - 210). It lies outside the button's face, so it must not catch presses there.
    orEnglish.raycastTarget = false;
    Text& orArabic = GarageTexts::ArabicLabel(video.GetGameObject(), "OrTextArabic", "أو", UiPlace::At({-210, 0}, {120, 80}));
    orArabic.fontSize = 40.0f;
    orArabic.raycastTarget = false;
    // Both words stand in the same place, so one has to be off from the start; English is the one
    // left on until the controller chooses.
    orArabic.GetGameObject().SetActive(false);
    g.OrTextEnglish = &orEnglish;
    g.OrTextArabic = &orArabic;
    g.PurchaseOptionsHolder = &options;
    PurchaseRow& row = options.AddComponent<PurchaseRow>();
    row.buy = buy.GetGameObject().GetComponent<RectTransform>();
    row.video = &video.GetGameObject();
    // Repeats the x at which Buy was placed above. The two values have to change together.
    row.pairedX = -210.0f;

    Button& test = t.MakeSecondary(base, "TestDrive", {"Test drive", "تجربة القيادة"}, Corner({1, 0}, {-240, kBottomRowY}, {380, 110}));
    UiBuilder::Bind(test, g, &UIManager::testdrive);
    // Kept as an object and not as a Button, so that the controller can switch the whole control
    // on and off.
    g.testbutton = &test.GetGameObject();
}

void GarageCarPanel::Customise(GameObject& base, UIManager& g, GarageTexts& t) {
    // Shown only while the car on the stand is owned.
    GameObject& tools = base.CreateChild("CustomiseButtons");
    // This strip runs from 730 to 30 units off the right edge and so covers the place of the test
    // drive button (430 to 50). The two are alternatives for one corner and must not be shown at
    // once.
    UiBuilder::PlaceWidget(tools, Corner({1, 0}, {-380, kBottomRowY}, {700, 110}));
    tools.AddComponent<ReadingRow>();
    // Three buttons 210 wide at -235, 0 and 235 leave 25 units between neighbours.
    UiBuilder::Bind(t.MakeSecondary(tools, "Paint", {"Paint", "الطلاء"}, UiPlace::At({-235, 0}, {210, 100})), g,
                    &UIManager::ColorSelection);
    UiBuilder::Bind(t.MakeSecondary(tools, "Rims", {"Rims", "الجنوط"}, UiPlace::At({0, 0}, {210, 100})), g,
                    &UIManager::RimsSettings);
    UiBuilder::Bind(t.MakeSecondary(tools, "Tuning", {"Tuning", "الضبط"}, UiPlace::At({235, 0}, {210, 100})), g,
                    &UIManager::CarSettingsMode);
    g.LockedObjects = {Ref<GameObject>(tools)};
}

void GarageCarPanel::Popups(GameObject& canvas, UIManager& g, GarageTexts& t) {
    // A translucent white sheet over the whole canvas. It ignores presses, so the interface under
    // it keeps working while it shows, and it starts hidden.
    Image& flash = UiBuilder::MakeImage(canvas, "SwitchFlasher", "", UiPlace::Fill());
    flash.color = {1.0f, 1.0f, 1.0f, 0.35f};
    flash.raycastTarget = false;
    flash.GetGameObject().SetActive(false);
    g.SwitchFlasher = &flash.GetGameObject();

    // Carries no button of its own and binds nothing to close it; the controller receives the
    // object and the text for the amount.
    GameObject& popup = canvas.CreateChild("NotEnoughCashPopup");
    UiBuilder::PlaceWidget(popup, UiPlace::At({0, 0}, {760, 300}));
    popup.AddComponent<ReadingRow>(); // "You have", then the cash
    Image& card = popup.AddComponent<Image>();
    card.sprite = "rounded-panel";
    card.color = UiPalette::kCard;
    t.Label(popup, "Title", {"Not enough cash!", "لا يكفي المال!"}, UiPlace::At({0, 60}, {700, 100}), 56.0f);
    t.Label(popup, "YouHave", {"You have", "لديك"}, UiPlace::At({-90, -60}, {260, 70}), 36.0f).color = UiPalette::kBodyText;
    Text& have = UiBuilder::MakeText(popup, "RewardPanelCashText", "0", UiPlace::At({130, -60}, {220, 70}));
    have.fontSize = 44.0f;
    have.color = kGold;
    g.RewardPanelCashText = &have;
    popup.AddComponent<NOTENOUGH>();
    popup.SetActive(false);
    g.NotEnoughCashPopup = &popup;

    // GarageBackButtons looks for this screen's "Close" under the name "CashStore", so both names
    // are part of that path.
    GameObject& store = canvas.CreateChild("CashStore");
    UiBuilder::PlaceWidget(store, UiPlace::Fill());
    store.AddComponent<ReadingRow>(); // "Your cash", then the cash; the rest is centred
    store.AddComponent<Image>().sprite = "dim-overlay";
    // The card is a sibling of the texts and the button, not their parent. It has to be created
    // before them, or it would be drawn over them.
    Image& storeCard = UiBuilder::MakeImage(store, "Card", "rounded-panel", UiPlace::At({0, 0}, {900, 560}));
    storeCard.color = UiPalette::kCard;
    t.Label(store, "Title", {"Get cash", "احصل على المال"}, UiPlace::At({0, 190}, {800, 100}), 60.0f);
    t.Label(store, "MyCashLabel", {"Your cash", "نقودك"}, UiPlace::At({-110, 80}, {300, 70}), 36.0f).color = UiPalette::kBodyText;
    Text& mine = UiBuilder::MakeText(store, "MyCash", "0", UiPlace::At({150, 80}, {240, 70}));
    mine.fontSize = 46.0f;
    mine.color = kGold;
    g.MyCash = &mine;
    // Closing hides the whole store object, backdrop included, and leaves the interface beneath as
    // it was.
    ShowOnClick(t.MakeSecondary(store, "Close", {"Close", "إغلاق"}, UiPlace::At({0, -190}, {300, 96})), store, false);
    store.SetActive(false);
    // TopBar built this button without a listener because the store did not exist yet. If the path
    // no longer matches, the lookup is skipped silently and the button does nothing.
    if (GameObject* open = canvas.FindChild("BaseUI/TopBar/GetCash"))
        if (Button* button = open->GetComponent<Button>()) ShowOnClick(*button, store, true);
}

} // namespace vornask

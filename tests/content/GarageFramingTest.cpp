// What the player sees in the garage, worked out on the 1920x1080 reference canvas: the
// car and its wheels projected through the main camera once a customise view has
// settled, against the panel that view opens; and the garage's own layout (the best
// score and the wall sign, the main-menu column, the TV's lock, the Buy button, the
// settings card), each a named row with the rectangles it keeps apart or in line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "content/SceneCatalog.h"
#include "content/flow/PersistentObjects.h"
#include "drive/CarBodiesHolder.h"
#include "flow/FlowFixture.h"
#include "garage/UIManager.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

constexpr float kWidth = Canvas::kReferenceWidth, kHeight = Canvas::kReferenceHeight;
const UiRect kScreen{{0.0f, 0.0f}, {kWidth, kHeight}};

bool Apart(const UiRect& a, const UiRect& b) {
    return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
}
bool Inside(const UiRect& inner, const UiRect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x && inner.max.y <= outer.max.y;
}
std::string Show(const UiRect& r) {
    return "(" + std::to_string(static_cast<int>(r.min.x)) + "," + std::to_string(static_cast<int>(r.min.y)) + ")-(" +
           std::to_string(static_cast<int>(r.max.x)) + "," + std::to_string(static_cast<int>(r.max.y)) + ")";
}

class GarageFramingTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        PersistentObjects::Create(E());
        SceneCatalog::RegisterAll(E().Scenes());
        run->LoadNow("Garage");
        run->Step();
        Click("CanvasMainmenu/LanguagePopup/English");
    }
    UiRect Rect(const std::string& path) { return At(path).GetComponent<RectTransform>()->WorldRect(); }
    UIManager& Garage() { return *UIManager::Instance(); }

    // A world point on the canvas (bottom-left origin), through the main camera.
    glm::vec2 OnCanvas(const glm::vec3& point) {
        Camera& camera = *Camera::Main(E());
        glm::vec4 clip = camera.ProjectionMatrix(kWidth / kHeight) * camera.ViewMatrix() * glm::vec4(point, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / std::max(clip.w, 1e-4f);
        return {(ndc.x * 0.5f + 0.5f) * kWidth, (ndc.y * 0.5f + 0.5f) * kHeight};
    }
public:
    UiRect Grow(UiRect box, const glm::vec3& point) {
        const glm::vec2 p = OnCanvas(point);
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
        return box;
    }
protected:
    // The screen box of every mesh drawn under an object (its bounds' corners projected).
    UiRect ScreenBox(GameObject& root) {
        UiRect box{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
        for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
            if (!renderer->mesh || !renderer->GetGameObject().ActiveInHierarchy()) continue;
            const Bounds& b = renderer->mesh->LocalBounds();
            const glm::mat4 toWorld = renderer->GetGameObject().GetTransform().LocalToWorld();
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 local{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y, corner & 4 ? b.max.z : b.min.z};
                box = Grow(box, glm::vec3(toWorld * glm::vec4(local, 1.0f)));
            }
        }
        return box;
    }
    // The front wheel nearest the camera (the one a close-up is about).
    GameObject& NearFrontWheel() {
        const glm::vec3 eye = Camera::Main(E())->GetTransform().Position();
        GameObject* nearest = nullptr;
        for (const auto& mount : Garage().CurrentSelectedCar->GetComponent<CarBodiesHolder>()->Wheels) {
            const std::string side = mount->Parent() ? mount->Parent()->Name() : "";
            if (side != "FL" && side != "FR") continue;
            if (!nearest || glm::distance(mount->GetTransform().Position(), eye) <
                                glm::distance(nearest->GetTransform().Position(), eye))
                nearest = mount.Get();
        }
        return *nearest;
    }
};

// ---------------------------------------------------------------- customise views

struct ViewCase {
    const char* name;
    const char* button; // under GarageCanvas/BaseUI/CustomiseButtons
    const char* panel;  // under GarageCanvas
    bool wholeCarClear; // the whole car in the picture beside the panel, not only the wheel
    float wheelShare;   // least height of the near front wheel, share of the screen's
};

class CustomiseViewTest : public GarageFramingTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(CustomiseViewTest, FramesTheCarBesideItsPanel) {
    const ViewCase& view = GetParam();
    Click("CanvasMainmenu/MainMenu/Column/Play");
    Click(std::string("GarageCanvas/BaseUI/CustomiseButtons/") + view.button);
    run->StepSeconds(3.0f); // the camera settles and the panel shows
    const UiRect panel = Rect(std::string("GarageCanvas/") + view.panel);
    ASSERT_TRUE(At(std::string("GarageCanvas/") + view.panel).ActiveInHierarchy());
    const UiRect car = ScreenBox(*Garage().CurrentSelectedCar);
    const UiRect wheel = ScreenBox(NearFrontWheel());
    EXPECT_TRUE(Inside(wheel, kScreen)) << "wheel " << Show(wheel);
    EXPECT_TRUE(Apart(wheel, panel)) << "wheel " << Show(wheel) << " panel " << Show(panel);
    EXPECT_GE(wheel.Size().y, view.wheelShare * kHeight) << "wheel " << Show(wheel);
    if (view.wholeCarClear) {
        EXPECT_TRUE(Inside(car, kScreen)) << "car " << Show(car);
        EXPECT_TRUE(Apart(car, panel)) << "car " << Show(car) << " panel " << Show(panel);
    }
}

INSTANTIATE_TEST_SUITE_P(Garage, CustomiseViewTest,
                         ::testing::Values(
                             // The whole car, nose included, left of the paint panel.
                             ViewCase{"Paint", "Paint", "ColorPicker", true, 0.08f},
                             // Low by the front wheel, which stays clear of the sliders.
                             ViewCase{"Tuning", "Tuning", "CarSettingsMenu", false, 0.16f},
                             // The wheel close up and the whole car above the rims panel.
                             ViewCase{"Rims", "Rims", "RimsSettingsMenu", true, 0.11f}),
                         CaseName());

// ---------------------------------------------------------------- layout

// The wall sign's rectangle on the screen from the resting camera (1 canvas unit of a
// world canvas is 1 cm).
UiRect SignOnScreen(GarageFramingTest& test, GameObject& sign) {
    const RectTransform& rect = *sign.GetComponent<RectTransform>();
    const glm::mat4 toWorld = sign.GetTransform().LocalToWorld();
    const glm::vec2 half = rect.sizeDelta * 0.005f; // metres
    UiRect box{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    for (glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)})
        box = test.Grow(box, glm::vec3(toWorld * glm::vec4(corner * half, 0.0f, 1.0f)));
    return box;
}

struct ApartCase {
    const char* name;
    bool garage;      // in the garage (else on the main menu)
    const char* a;    // a widget, or "sign" for the wall sign
    const char* b;
};

class LayoutApartTest : public GarageFramingTest, public ::testing::WithParamInterface<ApartCase> {
public:
    UiRect Place(const std::string& what) { return what == "sign" ? SignOnScreen(*this, At("WorldCanvas")) : Rect(what); }
};

TEST_P(LayoutApartTest, KeepsTheseApart) {
    const ApartCase& c = GetParam();
    if (c.garage) Click("CanvasMainmenu/MainMenu/Column/Play");
    const UiRect a = Place(c.a), b = Place(c.b);
    EXPECT_TRUE(Apart(a, b)) << Show(a) << " " << Show(b);
}

INSTANTIATE_TEST_SUITE_P(
    Garage, LayoutApartTest,
    ::testing::Values(
        // The best score's card and the top bar's buttons leave the wall sign readable.
        ApartCase{"BestAndSign", true, "GarageCanvas/BaseUI/TopBar/BestPanel", "sign"},
        ApartCase{"RewardButtonsAndSign", true, "GarageCanvas/BaseUI/TopBar/FreeCashButton", "sign"},
        ApartCase{"CarNameAndSign", true, "GarageCanvas/BaseUI/CarName", "sign"},
        // The sign is not seen through (or behind) the main menu's column.
        ApartCase{"ColumnAndSign", false, "CanvasMainmenu/MainMenu/Column", "sign"},
        // A locked channel's lock sits under its track's name, not across it.
        ApartCase{"TvLockAndTrackName", true, "TvCanvas/TvView/Screen/Channel2/LockOverlay/Lock",
                  "TvCanvas/TvView/Screen/Channel2/TrackName"},
        ApartCase{"TvLockedAndTrackName", true, "TvCanvas/TvView/Screen/Channel2/LockOverlay/Locked",
                  "TvCanvas/TvView/Screen/Channel2/TrackName"}),
    CaseName());

// Rows that read in order: in English `first` is left of `second`; with Arabic chosen
// the row is mirrored and `first` stands right of `second`.
struct OrderCase {
    const char* name;
    const char* open; // the button that shows the row ("" the settings screen, "garage" the garage view)
    const char* first;
    const char* second;
};

class ReadingOrderTest : public GarageFramingTest, public ::testing::WithParamInterface<OrderCase> {
protected:
    void Show(bool arabic) {
        if (arabic) {
            Click("CanvasMainmenu/MainMenu/Column/Settings");
            Click("CanvasMainmenu/SettingsPanel/ArabicButton");
            Click("CanvasMainmenu/SettingsPanel/Close");
        }
        const OrderCase& c = GetParam();
        if (std::string(c.open).empty()) {
            Click("CanvasMainmenu/MainMenu/Column/Settings");
            return;
        }
        if (std::string(c.open).rfind("CanvasMainmenu/", 0) == 0) { // a card of the main menu itself
            Click(c.open);
            return;
        }
        Click("CanvasMainmenu/MainMenu/Column/Play");
        if (std::string(c.open) == "garage") return;
        Click(c.open);
        run->StepSeconds(1.5f); // a mode's panel shows a second after it opens
    }
};

TEST_P(ReadingOrderTest, RunsLeftToRightInEnglish) {
    Show(false);
    EXPECT_LT(Rect(GetParam().first).Center().x, Rect(GetParam().second).Center().x);
}

TEST_P(ReadingOrderTest, RunsRightToLeftInArabic) {
    Show(true);
    EXPECT_GT(Rect(GetParam().first).Center().x, Rect(GetParam().second).Center().x);
}

INSTANTIATE_TEST_SUITE_P(
    Garage, ReadingOrderTest,
    ::testing::Values(
        OrderCase{"QualityLabelBeforeChoices", "", "CanvasMainmenu/SettingsPanel/QualityLabel", "CanvasMainmenu/SettingsPanel/Low"},
        OrderCase{"LowBeforeHigh", "", "CanvasMainmenu/SettingsPanel/Low", "CanvasMainmenu/SettingsPanel/High"},
        OrderCase{"AssistOffBeforeHigh", "", "CanvasMainmenu/SettingsPanel/AssistOff", "CanvasMainmenu/SettingsPanel/AssistHigh"},
        OrderCase{"GhostLabelBeforeOn", "", "CanvasMainmenu/SettingsPanel/GhostLabel", "CanvasMainmenu/SettingsPanel/GhostOn"},
        OrderCase{"NorthUpBeforeTurning", "", "CanvasMainmenu/SettingsPanel/MapNorthUp", "CanvasMainmenu/SettingsPanel/MapTurns"},
        OrderCase{"PaintBeforeTuning", "garage", "GarageCanvas/BaseUI/CustomiseButtons/Paint",
                  "GarageCanvas/BaseUI/CustomiseButtons/Tuning"},
        OrderCase{"PreviousRimBeforeNext", "GarageCanvas/BaseUI/CustomiseButtons/Rims",
                  "GarageCanvas/RimsSettingsMenu/PreviousRim", "GarageCanvas/RimsSettingsMenu/NextRim"},
        OrderCase{"MatteBeforePearl", "GarageCanvas/BaseUI/CustomiseButtons/Paint", "GarageCanvas/ColorPicker/FinishMatte",
                  "GarageCanvas/ColorPicker/FinishPearl"},
        OrderCase{"ChannelLabelBeforeNumber", "GarageCanvas/BaseUI/PlayButton", "TvCanvas/TvView/Screen/Channel1/ChannelLabel",
                  "TvCanvas/TvView/Screen/Channel1/Number"},
        OrderCase{"TvLockBeforeLocked", "GarageCanvas/BaseUI/PlayButton", "TvCanvas/TvView/Screen/Channel2/LockOverlay/Lock",
                  "TvCanvas/TvView/Screen/Channel2/LockOverlay/Locked"},
        OrderCase{"BuyBeforeVideo", "garage", "GarageCanvas/BaseUI/PurchaseOptionsHolder/BuyWithCash",
                  "GarageCanvas/BaseUI/PurchaseOptionsHolder/VideoButton"},
        OrderCase{"SpeedLabelBeforeBar", "garage", "GarageCanvas/BaseUI/StatBars/SpeedLabel",
                  "GarageCanvas/BaseUI/StatBars/SpeedFiller"},
        OrderCase{"QuitYesBeforeNo", "CanvasMainmenu/MainMenu/Column/Exit", "CanvasMainmenu/QuitConfirm/Card/Yes",
                  "CanvasMainmenu/QuitConfirm/Card/No"},
        // The garage's top bar: menu, cash and the cash store; the best score; the reward
        // buttons under it; the sound buttons and the fold-out on the other side.
        OrderCase{"MenuBeforeCash", "garage", "GarageCanvas/BaseUI/TopBar/MenuButton", "GarageCanvas/BaseUI/TopBar/CashPanel"},
        OrderCase{"CashBeforeCashStore", "garage", "GarageCanvas/BaseUI/TopBar/CashPanel", "GarageCanvas/BaseUI/TopBar/GetCash"},
        OrderCase{"CoinBeforeCash", "garage", "GarageCanvas/BaseUI/TopBar/CashPanel/Coin",
                  "GarageCanvas/BaseUI/TopBar/CashPanel/CurrentCashText"},
        OrderCase{"BestLabelBeforeScore", "garage", "GarageCanvas/BaseUI/TopBar/BestLabelAr", "GarageCanvas/BaseUI/TopBar/TopScore"},
        OrderCase{"DailyBeforeFreeCash", "garage", "GarageCanvas/BaseUI/TopBar/DailyButton",
                  "GarageCanvas/BaseUI/TopBar/FreeCashButton"},
        OrderCase{"FreeCashBeforePhoto", "garage", "GarageCanvas/BaseUI/TopBar/FreeCashButton",
                  "GarageCanvas/BaseUI/TopBar/PhotoButton"},
        OrderCase{"NativeAdBeforeMusic", "garage", "GarageCanvas/BaseUI/TopBar/NativeAd", "GarageCanvas/BaseUI/TopBar/MusicButton"},
        OrderCase{"MusicBeforeSound", "garage", "GarageCanvas/BaseUI/TopBar/MusicButton", "GarageCanvas/BaseUI/TopBar/SoundButton"},
        OrderCase{"SoundBeforeMore", "garage", "GarageCanvas/BaseUI/TopBar/SoundButton", "GarageCanvas/BaseUI/FoldOut/MoreButton"},
        // The daily panel: the seven days from the first, the coin before each amount, the
        // countdown's caption before its reading; the free bonus, then the chain of videos.
        OrderCase{"Day1BeforeDay7", "GarageCanvas/BaseUI/TopBar/DailyButton", "GarageCanvas/DailyRewards/Calendar/Day1",
                  "GarageCanvas/DailyRewards/Calendar/Day7"},
        OrderCase{"DayCoinBeforeAmount", "GarageCanvas/BaseUI/TopBar/DailyButton", "GarageCanvas/DailyRewards/Calendar/Day2/Coin",
                  "GarageCanvas/DailyRewards/Calendar/Day2/Amount"},
        OrderCase{"NextCaptionBeforeTime", "GarageCanvas/BaseUI/TopBar/DailyButton",
                  "GarageCanvas/DailyRewards/Calendar/NextCaption", "GarageCanvas/DailyRewards/Calendar/NextTime"},
        OrderCase{"NextCaptionBeforeTimeArabicTwins", "GarageCanvas/BaseUI/TopBar/DailyButton",
                  "GarageCanvas/DailyRewards/Calendar/NextCaptionAr", "GarageCanvas/DailyRewards/Calendar/NextTimeAr"},
        OrderCase{"FreeBonusBeforeVideos", "GarageCanvas/BaseUI/TopBar/DailyButton", "GarageCanvas/DailyRewards/Hourly/FreeBonus",
                  "GarageCanvas/DailyRewards/Hourly/Video1"},
        OrderCase{"BonusCoinBeforeWords", "GarageCanvas/BaseUI/TopBar/DailyButton",
                  "GarageCanvas/DailyRewards/Hourly/FreeBonus/Coin", "GarageCanvas/DailyRewards/Hourly/FreeBonus/TextAr"},
        OrderCase{"WaitCaptionBeforeMinutes", "GarageCanvas/BaseUI/TopBar/DailyButton",
                  "GarageCanvas/DailyRewards/Hourly/FreeBonus/Wait/CaptionAr", "GarageCanvas/DailyRewards/Hourly/FreeBonus/Wait"},
        OrderCase{"Video1BeforeVideo5", "GarageCanvas/BaseUI/TopBar/DailyButton", "GarageCanvas/DailyRewards/Hourly/Video1",
                  "GarageCanvas/DailyRewards/Hourly/Video5"},
        OrderCase{"VideoPlayBeforeAmount", "GarageCanvas/BaseUI/TopBar/DailyButton",
                  "GarageCanvas/DailyRewards/Hourly/Video2/Play", "GarageCanvas/DailyRewards/Hourly/Video2/Amount"},
        // The free-cash offers from the first, each with its play sign before "Watch".
        OrderCase{"Offer1BeforeOffer5", "GarageCanvas/BaseUI/TopBar/FreeCashButton", "GarageCanvas/FreeCash/Offer1",
                  "GarageCanvas/FreeCash/Offer5"},
        OrderCase{"OfferPlayBeforeWatch", "GarageCanvas/BaseUI/TopBar/FreeCashButton", "GarageCanvas/FreeCash/Offer3/Play",
                  "GarageCanvas/FreeCash/Offer3/WatchAr"},
        // The cash store's and the not-enough-cash card's "you have", then the cash; the
        // leaderboard's rows: the track, its lap, its total.
        OrderCase{"YourCashBeforeAmount", "GarageCanvas/BaseUI/TopBar/GetCash", "GarageCanvas/CashStore/MyCashLabelAr",
                  "GarageCanvas/CashStore/MyCash"},
        OrderCase{"YouHaveBeforeAmount", "garage", "GarageCanvas/NotEnoughCashPopup/YouHaveAr",
                  "GarageCanvas/NotEnoughCashPopup/RewardPanelCashText"},
        OrderCase{"TrackBeforeLapBeforeTotal", "GarageCanvas/BaseUI/FoldOut/LeaderboardButton",
                  "GarageCanvas/Leaderboard/Card/RowMainGameSceneCityBig/TrackAr",
                  "GarageCanvas/Leaderboard/Card/RowMainGameSceneCityBig/BestLap"},
        OrderCase{"LapBeforeTotal", "GarageCanvas/BaseUI/FoldOut/LeaderboardButton",
                  "GarageCanvas/Leaderboard/Card/RowMainGameSceneCityBig/BestLap",
                  "GarageCanvas/Leaderboard/Card/RowMainGameSceneCityBig/Best"}),
    CaseName());

// The garage's top bar and the fold-out's switch in either language: every button on the
// screen, none covering another, and all clear of the wall sign.
TEST_F(GarageFramingTest, TheTopBarsButtonsStayApartInBothLanguages) {
    for (bool arabic : {false, true}) {
        if (arabic) {
            Click("CanvasMainmenu/MainMenu/Column/Settings");
            Click("CanvasMainmenu/SettingsPanel/ArabicButton");
            Click("CanvasMainmenu/SettingsPanel/Close");
        }
        Click("CanvasMainmenu/MainMenu/Column/Play");
        std::vector<std::pair<std::string, UiRect>> widgets{{"MoreButton", Rect("GarageCanvas/BaseUI/FoldOut/MoreButton")},
                                                            {"NativeAd", Rect("GarageCanvas/BaseUI/TopBar/NativeAd")}};
        GameObject& bar = At("GarageCanvas/BaseUI/TopBar");
        for (std::size_t i = 0; i < bar.ChildCount(); ++i)
            if (GameObject& child = bar.Child(i); child.GetComponent<Button>() && child.ActiveSelf())
                widgets.emplace_back(child.Name(), child.GetComponent<RectTransform>()->WorldRect());
        ASSERT_GE(widgets.size(), 9u); // menu, cash store, daily, free cash, photo, music, sound; more, the ad slot
        const UiRect sign = SignOnScreen(*this, At("WorldCanvas"));
        const std::string language = arabic ? "Arabic: " : "English: ";
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            const auto& [name, r] = widgets[i];
            EXPECT_TRUE(Inside(r, kScreen)) << language << name << " " << Show(r);
            EXPECT_TRUE(Apart(r, sign)) << language << name << " " << Show(r) << " covers the sign " << Show(sign);
            for (std::size_t j = i + 1; j < widgets.size(); ++j)
                EXPECT_TRUE(Apart(r, widgets[j].second)) << language << name << " covers " << widgets[j].first;
        }
        Click("GarageCanvas/BaseUI/TopBar/MenuButton");
    }
}

// The settings card lays its rows out across its width: the margins left and right of
// its contents are alike.
TEST_F(GarageFramingTest, TheSettingsCardUsesItsWidth) {
    Click("CanvasMainmenu/MainMenu/Column/Settings");
    const UiRect card = Rect("CanvasMainmenu/SettingsPanel/Card");
    float left = card.max.x, right = card.min.x;
    for (const char* item : {"QualityLabel", "High", "AssistLabel", "AssistHigh", "Arrows", "GhostLabel", "MapTurns", "HDLabel", "SlowMoToggle"}) {
        const UiRect r = Rect(std::string("CanvasMainmenu/SettingsPanel/") + item);
        left = std::min(left, r.min.x);
        right = std::max(right, r.max.x);
    }
    EXPECT_NEAR(left - card.min.x, card.max.x - right, 60.0f);
}

// Every row of the settings card sits on the card, and no two of its buttons (or
// switches) cover each other, in either language.
TEST_F(GarageFramingTest, TheSettingsRowsFitTheCardApart) {
    for (bool arabic : {false, true}) {
        Click("CanvasMainmenu/MainMenu/Column/Settings");
        GameObject& panel = At("CanvasMainmenu/SettingsPanel");
        const UiRect card = Rect("CanvasMainmenu/SettingsPanel/Card");
        std::vector<std::pair<std::string, UiRect>> widgets;
        for (RectTransform* place : panel.GetComponentsInChildren<RectTransform>()) {
            GameObject& object = place->GetGameObject();
            if (&object == &panel || !object.ActiveInHierarchy() || object.Parent() != &panel || object.Name() == "Card") continue;
            const UiRect r = place->WorldRect();
            EXPECT_TRUE(Inside(r, card)) << (arabic ? "Arabic: " : "") << object.Name() << " " << Show(r) << " off the card " << Show(card);
            if (object.GetComponent<Button>() || object.GetComponent<Toggle>()) widgets.emplace_back(object.Name(), r);
        }
        for (std::size_t i = 0; i < widgets.size(); ++i)
            for (std::size_t j = i + 1; j < widgets.size(); ++j) {
                const UiRect& a = widgets[i].second;
                const UiRect& b = widgets[j].second;
                const bool overlap = a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
                EXPECT_FALSE(overlap) << widgets[i].first << " covers " << widgets[j].first;
            }
        if (!arabic) Click("CanvasMainmenu/SettingsPanel/ArabicButton");
        Click("CanvasMainmenu/SettingsPanel/Close");
    }
}

// A car sold for cash only shows its Buy button centred under the price.
TEST_F(GarageFramingTest, BuyIsCentredWithoutAVideoOption) {
    Click("CanvasMainmenu/MainMenu/Column/Play");
    int alone = 0, paired = 0;
    for (int car = 0; car < 11; ++car) {
        Click("GarageCanvas/BaseUI/NextCar");
        run->Step();
        GameObject& video = At("GarageCanvas/BaseUI/PurchaseOptionsHolder/VideoButton");
        if (!At("GarageCanvas/BaseUI/PurchaseOptionsHolder").ActiveInHierarchy()) continue;
        const float buy = Rect("GarageCanvas/BaseUI/PurchaseOptionsHolder/BuyWithCash").Center().x;
        const float price = Rect("GarageCanvas/BaseUI/PurchaseOptionsHolder/PricePanel").Center().x;
        if (video.ActiveSelf()) {
            ++paired;
            EXPECT_LT(buy, price - 100.0f) << "car " << car;
        } else {
            ++alone;
            EXPECT_NEAR(buy, price, 1.0f) << "car " << car;
        }
    }
    EXPECT_GT(alone, 0); // the line-up has both kinds
    EXPECT_GT(paired, 0);
}

} // namespace
} // namespace vornask::test

/*
 * Assembles the driving screen's widgets under one canvas and returns a struct of pointers to
 * them, for other code to wire up. Build makes the canvas and its language component first,
 * because the caption helper registers every text pair there, and then runs the section methods in
 * turn. Steering has to come after Pedals, since it looks up the finished pedal group by name. The
 * struct owns none of the widgets: they belong to the scene, so the pointers are good only while
 * those objects live.
 */
#include "content/drive/DriveHud.h"

#include <tuple>

#include "content/drive/PointerEvents.h"
#include "content/drive/Speedometer.h"
#include "content/garage/GarageTexts.h"
#include "content/ui/UiBuilder.h"
#include "platform/ui/Animator.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/SteeringWheel.h"
#include "settings/ProfileLanguageTexts.h"

namespace vornask {
namespace {

const Color kInk{0.05f, 0.05f, 0.07f, 1.0f};    // the drift texts (the scorer turns them black again)
const Color kPanel{1.0f, 1.0f, 1.0f, 0.82f};    // light cards behind them
const Color kHealth{0.25f, 0.85f, 0.35f, 1.0f};
const Color kHurt{0.95f, 0.15f, 0.12f, 1.0f};
const Color kNitro{0.3f, 0.62f, 1.0f, 1.0f};
const Color kControl{1.0f, 1.0f, 1.0f, 0.55f};

// Offsets are measured from the anchor inward, so widgets on the right or at the top take negative
// x or y: {-24, -24} at {1, 1} sits 24 units in from the top right corner.
UiPlace Corner(glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) { return {anchor, offset, size, false}; }

Text& Label(GameObject& parent, const char* name, const char* text, UiPlace place, float size, const Color& color) {
    Text& label = UiBuilder::MakeText(parent, name, text, place);
    label.fontSize = size;
    label.color = color;
    return label;
}

} // namespace

// A caption in both languages at one place: the English text and its Arabic twin
// "<name>Ar", the profile's language shown when the HUD shows.
Text& DriveHud::Caption(GameObject& parent, const char* name, const char* english, const char* arabic, UiPlace place, float size,
                        const Color& color) {
    // Both texts get the same place, size and colour, since only one of the pair is meant to show
    // at a time. Only the English one is returned; a caller that changes anything else about it
    // must find the twin by its "Ar" name and change that too.
    Text& en = Label(parent, name, english, place, size, color);
    Text& ar = GarageTexts::ArabicLabel(parent, std::string(name) + "Ar", arabic, place);
    ar.fontSize = size;
    ar.color = color;
    ar.raycastTarget = false;
    languages->english.emplace_back(en.GetGameObject());
    languages->arabic.emplace_back(ar.GetGameObject());
    return en;
}

DriveHud DriveHud::Build(Scene& scene) {
    DriveHud hud;
    // The section methods use canvas, and Caption uses languages, without checking them, so both
    // are set before anything else is built.
    hud.canvas = &UiBuilder::MakeCanvas(scene, "GameplayCanvas", 1);
    hud.languages = &hud.canvas->AddComponent<ProfileLanguageTexts>();
    hud.DriftPanel();
    hud.Bars();
    hud.Speed();
    hud.Pedals();
    hud.Steering();
    Image& flash = UiBuilder::MakeImage(*hud.canvas, "GameOverFlash", "", UiPlace::Fill());
    flash.color = {0.9f, 0.06f, 0.04f, 0.45f};
    // The flash covers the whole canvas; as a raycast target it would take the presses meant for
    // the controls beneath it.
    flash.raycastTarget = false;
    hud.flash = &flash.GetGameObject();
    hud.flash->SetActive(false);
    hud.canvas->SetActive(false); // the drive setup shows it once the car is there
    return hud;
}

void DriveHud::DriftPanel() {
    GameObject& panel = UiBuilder::MakeGroup(*canvas, "DriftPanel");
    // Holds the current drift only. The total card and the countdown hang from the canvas instead,
    // so switching this panel off for a test drive leaves them alone.
    driftPanel = &panel;
    Image& card = UiBuilder::MakeImage(panel, "DriftCard", "rounded-panel", Corner({0.5f, 1.0f}, {0.0f, -24.0f}, {600.0f, 150.0f}));
    card.color = kPanel;
    card.raycastTarget = false;
    Caption(card.GetGameObject(), "DriftLabel", "DRIFT", "انجراف", Corner({0.5f, 1.0f}, {0.0f, -8.0f}, {400.0f, 40.0f}), 26.0f, kInk);
    // Score and multiplier start empty, unlike the total, which shows "0" from the start.
    score = &Label(card.GetGameObject(), "ScoreText", "", Corner({0.5f, 0.0f}, {-40.0f, 12.0f}, {380.0f, 96.0f}), 72.0f, kInk);
    multiplier = &Label(card.GetGameObject(), "ScoreMultiplierText", "", Corner({1.0f, 0.0f}, {-20.0f, 18.0f}, {130.0f, 80.0f}), 52.0f, kInk);

    Image& totalCard = UiBuilder::MakeImage(*canvas, "TotalCard", "rounded-panel", Corner({1.0f, 1.0f}, {-24.0f, -24.0f}, {360.0f, 110.0f}));
    totalCard.color = kPanel;
    totalCard.raycastTarget = false;
    Caption(totalCard.GetGameObject(), "TotalLabel", "TOTAL", "المجموع", Corner({0.5f, 1.0f}, {0.0f, -6.0f}, {300.0f, 36.0f}), 24.0f, kInk);
    total = &Label(totalCard.GetGameObject(), "TotalScoreText", "0", Corner({0.5f, 0.0f}, {0.0f, 6.0f}, {330.0f, 70.0f}), 54.0f, kInk);

    // Only the object is kept, not the Text, because whoever runs the countdown has to switch it
    // on first. The "60" is a placeholder in the widget until something writes to it.
    countdown = &Label(*canvas, "TimeText", "60", Corner({0.5f, 1.0f}, {0.0f, -190.0f}, {320.0f, 110.0f}), 84.0f, Color{1.0f, 0.85f, 0.2f, 1.0f})
                     .GetGameObject();
    countdown->SetActive(false);
}

void DriveHud::Bars() {
    Button& pauseButton = UiBuilder::MakeButton(*canvas, "PauseButton", "", Corner({0.0f, 1.0f}, {24.0f, -24.0f}, {110.0f, 110.0f}));
    // The button's own image serves as the icon. It joins the tinted list along with the two bar
    // frames, so these three take the car's colour.
    if (Image* icon = pauseButton.GetComponent<Image>()) {
        icon->sprite = "pause";
        tinted.push_back(icon);
    }
    pause = &pauseButton;

    // Builds one captioned bar and returns its fill, the part that changes during the drive. The
    // caption takes the upper 24 units of the 52-unit group and the frame the lower 26. The two
    // bars lie 64 units apart (-26 and -90), which leaves 12 between them.
    auto bar = [&](const char* name, const char* caption, const char* arabic, float y, const Color& color) -> Image& {
        GameObject& group = UiBuilder::MakeGroup(*canvas, name);
        UiBuilder::PlaceWidget(group, Corner({0.0f, 1.0f}, {160.0f, y}, {460.0f, 52.0f}));
        Caption(group, "Caption", caption, arabic, Corner({0.0f, 1.0f}, {0.0f, 0.0f}, {200.0f, 24.0f}), 22.0f, Color{1, 1, 1, 1}).alignment =
            TextAlignment::Left;
        // Caption handed back only the English text, so the twin is fetched by its generated name.
        // The result is used unchecked: a change to the "Ar" suffix in Caption has to be repeated
        // here.
        group.FindChild("CaptionAr")->GetComponent<Text>()->alignment = TextAlignment::Left;
        Image& frame = UiBuilder::MakeImage(group, "Frame", "bar-frame", Corner({0.0f, 0.0f}, {0.0f, 0.0f}, {460.0f, 26.0f}));
        frame.raycastTarget = false;
        tinted.push_back(&frame);
        // Same place and size as the frame, so the two coincide when the bar is full. The fill
        // stays out of the tinted list and keeps its own colour, green for health and blue for
        // nitro.
        Image& fill = UiBuilder::MakeImage(group, "Fill", "bar-fill", Corner({0.0f, 0.0f}, {0.0f, 0.0f}, {460.0f, 26.0f}));
        fill.color = color;
        fill.raycastTarget = false;
        return fill;
    };
    health = &bar("HealthBar", "HEALTH", "المتانة", -26.0f, kHealth);
    // The animator sits on the fill's own object, the image whose colour the tween changes. "Red"
    // is the name the trigger is fired by, so renaming it here means renaming it wherever it is
    // fired.
    auto& animator = health->GetGameObject().AddComponent<Animator>();
    AnimatorTween red;
    red.name = "Hit";
    red.parameter = "Red";
    red.duration = 0.15f;
    red.realTime = false;
    red.color = kHurt;
    animator.tweens.push_back(red);
    nitro = &bar("NitroBar", "NITRO", "نيترو", -90.0f, kNitro);
}

// The speed, big, above the pedals.
void DriveHud::Speed() {
    GameObject& group = UiBuilder::MakeGroup(*canvas, "Speed");
    UiBuilder::PlaceWidget(group, Corner({1.0f, 0.0f}, {-250.0f, 380.0f}, {260.0f, 130.0f}));
    speed = &Label(group, "SpeedText", "0", Corner({0.5f, 1.0f}, {0.0f, 0.0f}, {260.0f, 96.0f}), 84.0f, Color{1, 1, 1, 1});
    Caption(group, "Unit", "km/h", "كم/س", Corner({0.5f, 0.0f}, {0.0f, 0.0f}, {200.0f, 34.0f}), 28.0f, Color{1, 1, 1, 0.85f});
    // The Speedometer lives on the group and is handed the number's label; the unit below is a
    // separate caption, so updating the speed never touches it.
    group.AddComponent<Speedometer>().label = speed;
}

VehicleButton& DriveHud::Pedal(GameObject& parent, const char* name, Words label, VehicleButton::ButtonType type, float x,
                               float y, float w, float h) {
    // Shared by brake and handbrake, which need no PointerEvents. Gas and nitro are put together
    // by hand in Pedals because that component goes onto their objects ahead of the VehicleButton.
    GameObject& object = parent.CreateChild(name);
    UiBuilder::PlaceWidget(object, Corner({1.0f, 0.0f}, {x, y}, {w, h}));
    Image& image = object.AddComponent<Image>();
    image.sprite = "rounded-panel";
    image.color = kControl;
    VehicleButton& button = object.AddComponent<VehicleButton>();
    button.buttonType = type;
    Caption(object, "Text", label.english, label.arabic, UiPlace::Fill(), 30.0f, kInk);
    return button;
}

void DriveHud::Pedals() {
    GameObject& pedals = UiBuilder::MakeGroup(*canvas, "Pedals");
    // The gas pedal and the nitro button take their presses through PointerEvents first.
    GameObject& gasObject = pedals.CreateChild("Gas");
    gasEvents = &gasObject.AddComponent<PointerEvents>();
    UiBuilder::PlaceWidget(gasObject, Corner({1.0f, 0.0f}, {-40.0f, 40.0f}, {190.0f, 300.0f}));
    Image& gasImage = gasObject.AddComponent<Image>();
    gasImage.sprite = "rounded-panel";
    gasImage.color = kControl;
    gas = &gasObject.AddComponent<VehicleButton>();
    gas->buttonType = VehicleButton::ButtonType::Gas;
    Caption(gasObject, "Text", "GAS", "تسارع", UiPlace::Fill(), 34.0f, kInk);

    // x is the distance of the pedal's right edge from the screen's. Gas covers 40 to 230 units,
    // brake 260 to 440 and handbrake 470 to 650, so each gap is 30; widening one pedal means
    // moving those to its left.
    brake = &Pedal(pedals, "Brake", {"BRAKE", "فرامل"}, VehicleButton::ButtonType::Brake, -260.0f, 40.0f, 180.0f, 200.0f);
    handbrake = &Pedal(pedals, "Handbrake", {"DRIFT", "انجراف"}, VehicleButton::ButtonType::Handbrake, -470.0f, 40.0f, 180.0f, 150.0f);

    GameObject& nosObject = pedals.CreateChild("Nitro");
    nitroEvents = &nosObject.AddComponent<PointerEvents>();
    UiBuilder::PlaceWidget(nosObject, Corner({1.0f, 0.0f}, {-60.0f, 370.0f}, {150.0f, 150.0f}));
    Image& nosImage = nosObject.AddComponent<Image>();
    nosImage.sprite = "circle";
    nosImage.color = Color{0.3f, 0.62f, 1.0f, 0.75f};
    nitroButton = &nosObject.AddComponent<VehicleButton>();
    // Nitro is marked by this flag rather than by a button type; buttonType stays at its default.
    nitroButton->Nos = true;
    Caption(nosObject, "Text", "NOS", "نيترو", UiPlace::Fill(), 34.0f, kInk);
}

void DriveHud::Steering() {
    GameObject& group = UiBuilder::MakeGroup(*canvas, "Steering");
    GameObject& arrowGroup = UiBuilder::MakeGroup(group, "Arrows");
    arrows = &arrowGroup;
    // Both tuples must deduce to the same type for the list to compile, so the positions have to
    // stay float literals. At 220 wide, the left arrow ends at 260 and the right one starts at
    // 290.
    for (auto [name, sprite, type, x] : {std::tuple{"Left", "arrow-left", VehicleButton::ButtonType::Left, 40.0f},
                                         std::tuple{"Right", "arrow-right", VehicleButton::ButtonType::Right, 290.0f}}) {
        GameObject& object = arrowGroup.CreateChild(name);
        UiBuilder::PlaceWidget(object, Corner({0.0f, 0.0f}, {x, 50.0f}, {220.0f, 220.0f}));
        Image& image = object.AddComponent<Image>();
        image.sprite = sprite;
        image.color = kControl;
        object.AddComponent<VehicleButton>().buttonType = type;
    }
    // Shares the lower left corner with the arrows and overlaps them. Both are built, and
    // MobileControls below gets both so that one can stand in for the other.
    GameObject& wheel = group.CreateChild("SteeringWheel");
    UiBuilder::PlaceWidget(wheel, Corner({0.0f, 0.0f}, {60.0f, 40.0f}, {360.0f, 360.0f}));
    Image& rim = wheel.AddComponent<Image>();
    rim.sprite = "circle";
    rim.color = kControl;
    wheel.AddComponent<SteeringWheel>();
    steeringWheel = &wheel;
    // What the keys or the pad do, shown in place of the on-screen controls.
    GameObject& hintCard = UiBuilder::MakeGroup(group, "KeyHints");
    UiBuilder::PlaceWidget(hintCard, Corner({0.5f, 0.0f}, {0.0f, 140.0f}, {1240.0f, 60.0f})); // clear of a banner ad
    Image& hintBack = hintCard.AddComponent<Image>();
    hintBack.sprite = "rounded-panel";
    hintBack.color = Color{0.0f, 0.0f, 0.0f, 0.45f};
    hintBack.raycastTarget = false;
    Text& hints = Label(hintCard, "Text", "", UiPlace::Fill(), 28.0f, Color{1.0f, 1.0f, 1.0f, 0.92f});
    hints.wrap = false;
    hints.raycastTarget = false;
    hintCard.SetActive(false);
    MobileControls& controls = group.AddComponent<MobileControls>();
    controls.arrows = arrows;
    controls.steeringWheel = steeringWheel;
    // Found by name among the canvas's children, which works only because Build calls Pedals
    // before Steering.
    controls.pedals = canvas->FindChild("Pedals");
    controls.keyHints = &hintCard;
    // Read once, while the HUD is being built; it is a plain flag, not tied to the canvas's
    // caption pairs.
    controls.arabic = ProfileLanguageTexts::ProfileIsArabic();
}

} // namespace vornask

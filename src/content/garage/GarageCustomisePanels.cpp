/*
 * Builds the garage's three customising panels: paint, rims and tuning. Each builder makes a card
 * under the canvas, wires its controls to UIManager methods, stores the panel in the controller
 * and leaves it hidden, so the three do not depend on each other's order. The paint panel fills
 * several lists in parallel with the finish presets, and the position in the preset table is the
 * index that ties them together. Values that change while a panel is open are shown through
 * ValueReadout components, which the rims and tuning panels create with a shared helper.
 */
#include "content/garage/GarageCustomisePanels.h"

#include <iterator>
#include <string>

#include "content/garage/ColorWheelLook.h"
#include "content/garage/ValueReadout.h"
#include "content/ui/UiPalette.h"
#include "garage/ColorWheelControl.h"
#include "garage/UIManager.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ReadingRow.h"

namespace vornask {
namespace {

// A readout text pair (English, Arabic twin) with its ValueReadout; returns the readout.
ValueReadout& Readout(GameObject& panel, GarageTexts& t, const std::string& name, UiPlace place, float fontSize) {
    // Label also makes an Arabic twin under the same name with "Ar" added, which is how it is
    // found below. If there is no twin, the readout's `arabic` stays unset.
    Text& english = t.Label(panel, name, {"-", "-"}, place, fontSize); // written once it shows
    english.color = {1.0f, 0.82f, 0.25f, 1.0f};
    // Returned by reference so that the caller can finish it: the rims panel sets rimName, the
    // tuning panel sets a slider, a scale and units.
    ValueReadout& readout = panel.CreateChild(name + "Readout").AddComponent<ValueReadout>();
    readout.english = &english;
    if (GameObject* twin = panel.FindChild(name + "Ar")) readout.arabic = twin->GetComponent<ArabicText>();
    return readout;
}

constexpr float kWheelSide = 440.0f; // canvas units

// Measures from the middle of the right edge, so x is negative for a panel on screen: the paint
// panel's centre -380 and width 640 cover 700 to 60 units from that edge.
UiPlace Right(glm::vec2 centre, glm::vec2 size) { return Anchored({1.0f, 0.5f}, centre, size); }

// GarageBackButtons finds these panels by the names passed in here, so renaming one loses its back
// button.
GameObject& Card(GameObject& canvas, const char* name, UiPlace place) {
    GameObject& panel = canvas.CreateChild(name);
    UiBuilder::PlaceWidget(panel, place);
    Image& card = panel.AddComponent<Image>();
    card.sprite = "rounded-panel";
    card.color = UiPalette::kCard;
    return panel;
}

} // namespace

// The order of this table is significant: a preset's position becomes its material index, its
// swatch and its selection mark in Paint. Insert or move an entry only with that in mind.
const std::vector<FinishPreset>& GarageCustomisePanels::Finishes() {
    // Each swatch wears its finish's light, drawn over the chosen colour and inside its
    // 80-unit disc: matte a flat dull film, gloss one sharp highlight, metallic a broad
    // bright face and a dark edge, pearl a soft lilac sheen and a faint highlight.
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // Built on the first call and shared afterwards. A sheen stays inside the disc if its distance
    // from the centre plus half its side is at most 40: for metallic's dark spot, 19.8 + 20 =
    // 39.8.
    static const std::vector<FinishPreset> presets = {
        {{"Matte", "مطفي"}, 0.0f, 0.15f, {{{0, 0}, 80, {0.0f, 0.0f, 0.0f, 0.18f}}}},
        {{"Gloss", "لامع"}, 0.05f, 0.92f, {{{-16, 16}, 20, {white.r, white.g, white.b, 0.92f}}}},
        {{"Metallic", "معدني"}, 0.85f, 0.7f,
         {{{-8, 8}, 56, {white.r, white.g, white.b, 0.38f}}, {{14, -14}, 40, {0.0f, 0.0f, 0.0f, 0.35f}}}},
        {{"Pearl", "لؤلؤي"}, 0.45f, 0.86f,
         {{{-6, 8}, 60, {0.88f, 0.74f, 1.0f, 0.45f}}, {{-14, 14}, 16, {white.r, white.g, white.b, 0.6f}}}}};
    return presets;
}

void GarageCustomisePanels::Build(GameObject& canvas, UIManager& garage, GarageTexts& texts) {
    Paint(canvas, garage, texts);
    Rims(canvas, garage, texts);
    RunningGear(canvas, garage, texts);
}

// Stacks the wheel, the ready-made colours and the finishes from top to bottom on one card, with
// the closing button last.
void GarageCustomisePanels::Paint(GameObject& canvas, UIManager& g, GarageTexts& t) {
    GameObject& panel = Card(canvas, "ColorPicker", Right({-380, 0}, {640, 960}));
    panel.AddComponent<ReadingRow>(); // the finish presets
    t.Label(panel, "Title", {"Paint", "الطلاء"}, UiPlace::At({0, 410}, {560, 90}), 56.0f);

    GameObject& wheelObject = panel.CreateChild("ColorWheel");
    UiBuilder::PlaceWidget(wheelObject, UiPlace::At({0, 120}, {kWheelSide, kWheelSide}));
    ColorWheelControl& wheel = wheelObject.AddComponent<ColorWheelControl>();
    // Receives the object that carries the controller, not the `canvas` argument as such.
    wheel.MainCanvas = &g.GetGameObject();
    ColorWheelLook& look = wheelObject.AddComponent<ColorWheelLook>();
    // Set before Build is called, so the look already knows its wheel while it builds.
    look.wheel = &wheel;
    look.Build(kWheelSide);
    // Both markers start at the wheel's centre. They lie over the wheel and so must not catch the
    // presses meant for it.
    for (const char* marker : {"Selector_Out", "Selector_In"}) {
        Image& ring = UiBuilder::MakeImage(wheelObject, marker, "circle", UiPlace::At({0, 0}, {22, 22}));
        ring.raycastTarget = false;
    }

    // Ready-made colours under the wheel: a press paints the car at once.
    const Color swatches[] = {{0.8f, 0.06f, 0.05f, 1.0f}, {0.95f, 0.45f, 0.05f, 1.0f}, {0.98f, 0.78f, 0.1f, 1.0f},
                              {0.45f, 0.8f, 0.12f, 1.0f},  {0.2f, 0.4f, 0.8f, 1.0f},  {0.42f, 0.14f, 0.62f, 1.0f},
                              {0.94f, 0.94f, 0.92f, 1.0f}, {0.06f, 0.07f, 0.1f, 1.0f}};
    GameObject& row = panel.CreateChild("Swatches");
    UiBuilder::PlaceWidget(row, UiPlace::At({0, -85}, {600, 70}));
    row.AddComponent<ReadingRow>();
    // Eight dots run from -245 to 245 in steps of 70, symmetric about the centre; at 58 wide they
    // stand 12 apart. Another colour needs a new start or step to stay centred.
    for (std::size_t i = 0; i < std::size(swatches); ++i) {
        Image& dot = UiBuilder::MakeImage(row, "Swatch" + std::to_string(i), "circle",
                                          UiPlace::At({-245.0f + 70.0f * static_cast<float>(i), 0}, {58, 58}));
        dot.color = swatches[i];
        Button& button = dot.GetGameObject().AddComponent<Button>();
        // The colour is captured by value because `swatches` is a local array that is gone by the
        // time of a press. Painting goes through the controller; the wheel is told separately so
        // that the two agree.
        button.AddListener([ref = Ref<UIManager>(g), wheel = Ref<ColorWheelControl>(wheel), colour = swatches[i]] {
            if (ref) ref->ColorChanged(colour);
            if (wheel) wheel->ShowColor(colour); // its markers move to the colour
        });
    }

    // The finish presets in a row, each with its swatch (tinted with the chosen colour)
    // and its selection mark.
    const auto& presets = Finishes();
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const FinishPreset& preset = presets[i];
        auto finish = Material::Make();
        finish->name = preset.words.english;
        finish->SetFloat("_Metallic", preset.metallic);
        finish->SetFloat("_Glossiness", preset.glossiness);
        // Appended in table order, like the swatches and marks below. The index given to
        // ChangeMaterial matches these lists as long as they were empty before this loop.
        g.ColorMaterials.push_back(finish);

        // Four holders at -225, -75, 75 and 225; at 140 wide they leave 10 units between them.
        float x = -225.0f + 150.0f * static_cast<float>(i);
        std::string name = std::string("Finish") + preset.words.english;
        GameObject& holder = panel.CreateChild(name);
        UiBuilder::PlaceWidget(holder, UiPlace::At({x, -230}, {140, 190}));
        Button& button = t.MakeSecondary(holder, "Button", preset.words, UiPlace::At({0, -50}, {140, 80}));
        // MakeSecondary takes no font size here, so it is set afterwards on both captions; a
        // caption that is not found is skipped.
        for (const char* caption : {"Text", "TextAr"})
            if (GameObject* label = button.GetGameObject().FindChild(caption)) label->GetComponent<Text>()->fontSize = 28.0f;
        // The index is copied into the listener, since `i` moves on with the loop.
        button.AddListener([ref = Ref<UIManager>(g), index = static_cast<std::int32_t>(i)] {
            if (ref) ref->ChangeMaterial(index);
        });
        Image& swatch = UiBuilder::MakeImage(holder, "Swatch", "circle", UiPlace::At({0, 40}, {80, 80}));
        swatch.raycastTarget = false;
        // Only the disc is listed for tinting. The sheens are children with colours of their own,
        // so a new paint colour leaves the light on them unchanged.
        wheel.MaterialsImages.emplace_back(swatch);
        for (const Sheen& sheen : preset.sheens) {
            Image& light = UiBuilder::MakeImage(swatch.GetGameObject(), "Sheen", "circle", UiPlace::At(sheen.at, {sheen.side, sheen.side}));
            light.color = sheen.color;
            light.raycastTarget = false;
        }
        Image& mark = UiBuilder::MakeImage(holder, "Selected", "check", UiPlace::At({45, 75}, {44, 44}));
        mark.color = UiPalette::kPrimary;
        mark.raycastTarget = false;
        // The first preset, matte, is marked at the start, and the other marks stay hidden until
        // the selection changes.
        mark.GetGameObject().SetActive(i == 0);
        g.ColorMaterialsSelection.emplace_back(mark.GetGameObject());
    }
    // Unlike the swatches, which act at once, this ends the choice through the controller's
    // ConfirmColor.
    UiBuilder::Bind(t.MakeButton(panel, "Done", {"Done", "تم"}, UiPlace::At({0, -400}, {320, 100})), g, &UIManager::ConfirmColor);
    panel.SetActive(false);
    g.ColorPicker = &panel;
}

void GarageCustomisePanels::Rims(GameObject& canvas, UIManager& g, GarageTexts& t) {
    GameObject& panel = Card(canvas, "RimsSettingsMenu", Anchored({0.5f, 0.0f}, {0, 150}, {900, 240}));
    panel.AddComponent<ReadingRow>(); // previous, done, next
    // The title, then the name of the design on the car.
    t.Label(panel, "Title", {"Rims", "الجنوط"}, UiPlace::At({-150, 70}, {300, 80}), 48.0f);
    // Sets the flag that makes this readout show a rim's name; no slider is attached to it.
    Readout(panel, t, "RimName", UiPlace::At({150, 70}, {360, 80}), 44.0f).rimName = true;
    // Previous covers -420 to -160, Done -120 to 120 and Next 160 to 420, so the gaps are 40 units
    // on a card that reaches 450 either way.
    UiBuilder::Bind(t.MakeSecondary(panel, "PreviousRim", {"Previous", "السابق"}, UiPlace::At({-290, -40}, {260, 100})), g,
                    &UIManager::PreviousRim);
    UiBuilder::Bind(t.MakeButton(panel, "Done", {"Done", "تم"}, UiPlace::At({0, -40}, {240, 100})), g, &UIManager::ConfirmRims);
    UiBuilder::Bind(t.MakeSecondary(panel, "NextRim", {"Next", "التالي"}, UiPlace::At({290, -40}, {260, 100})), g,
                    &UIManager::NextRim);
    panel.SetActive(false);
    g.RimsSettingsMenu = &panel;
}

void GarageCustomisePanels::RunningGear(GameObject& canvas, UIManager& g, GarageTexts& t) {
    GameObject& panel = Card(canvas, "CarSettingsMenu", Right({-400, -40}, {680, 560}));
    panel.AddComponent<ReadingRow>(); // the sliders run from their minimum's end
    t.Label(panel, "Title", {"Tuning", "الضبط"}, UiPlace::At({0, 200}, {600, 90}), 56.0f);
    // One row describes a whole tuning control: where it stands, its range, the controller field
    // that receives the slider, the method called on a change and how the value is written out.
    struct Row {
        const char* name;
        Words words;
        float y, min, max, value;
        Ref<Slider>* slot;
        void (UIManager::*handler)(Slider&);
        // The slider keeps its own unit and only the text is scaled: suspension at 0.14 times 100
        // with no decimals reads 14 cm, while camber at -6 times 1 with one decimal reads -6.0°.
        float shownScale; // shown value per slider unit
        int decimals;
        const char *englishUnit, *arabicUnit;
    };
    // The ranges are the first car's until a handler sets the shown car's (metres, degrees).
    const Row rows[] = {{"Suspension", {"Suspension", "التعليق"}, 80.0f, 0.05f, 0.3f, 0.14f, &g.SuspensionSlider,
                         &UIManager::SuspensionSliderValues, 100.0f, 0, " cm", " سم"},
                        {"Camber", {"Camber", "ميلان العجلات"}, -60.0f, -6.0f, 0.0f, -6.0f, &g.CamberSlider,
                         &UIManager::CamberSliderValues, 1.0f, 1, "°", "°"}};
    for (const Row& row : rows) {
        // The name, then the value in the unit the player reads.
        t.Label(panel, std::string(row.name) + "Label", row.words, UiPlace::At({-90, row.y + 40}, {360, 60}), 34.0f).color =
            UiPalette::kBodyText;
        // Shares the label's height, 40 above the row's `y`; the slider goes 20 below it.
        ValueReadout& readout = Readout(panel, t, std::string(row.name) + "Value", UiPlace::At({190, row.y + 40}, {180, 60}), 34.0f);
        readout.scale = row.shownScale;
        readout.decimals = row.decimals;
        readout.englishUnit = row.englishUnit;
        readout.arabicUnit = row.arabicUnit;
        GameObject& object = panel.CreateChild(std::string(row.name) + "Slider");
        UiBuilder::PlaceWidget(object, UiPlace::At({0, row.y - 20}, {540, 50}));
        Slider& slider = object.AddComponent<Slider>();
        // Range first, then the value, and the listener last, so setting up the starting value
        // cannot reach the controller's handler.
        slider.minValue = row.min;
        slider.maxValue = row.max;
        slider.value = row.value;
        // The method pointer is copied out of the row, because the table does not outlive this
        // function. The controller is reached through a Ref that is tested on each change.
        slider.AddListener([ref = Ref<UIManager>(g), handler = row.handler](Slider& changed) {
            if (ref) (ref.Get()->*handler)(changed);
        });
        *row.slot = &slider;
        // Linked last, because the readout is made before the slider it follows.
        readout.slider = &slider;
    }
    UiBuilder::Bind(t.MakeButton(panel, "Done", {"Done", "تم"}, UiPlace::At({0, -200}, {320, 100})), g,
                    &UIManager::ConfirmSettings);
    // Hidden after its contents are complete; the controller opens it through the field set next.
    panel.SetActive(false);
    g.CarSettingsMenu = &panel;
}

} // namespace vornask

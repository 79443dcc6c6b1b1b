/*
 * Builds the settings screen as a hidden card of rows, each with a label and its choice buttons or
 * switches. The buttons hold no setting themselves: a press calls a setting component, the
 * UIManager or the LanguageManager through a Ref that is checked first. In the other direction,
 * those objects are given the button looks, switches or language buttons made here, so that they
 * can show the current state. Build lays out the card and calls one helper per group of rows. Rows
 * are 90 units apart, from 310 down to -320, and Close sits below them at -425.
 */
#include "content/garage/GarageSettingsPanel.h"

#include "content/ui/UiPalette.h"
#include "garage/ToggleSetter.h"
#include "garage/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/Toggle.h"
#include "settings/DriftAssistSetting.h"
#include "settings/GR_GraphicSetting.h"
#include "settings/LanguageManager.h"
#include "platform/ui/ReadingRow.h"
#include "drive/DriveInfoHud.h"
#include "drive/RunRecorder.h"
#include "settings/TwoWaySetting.h"

namespace vornask {
namespace {

// A choice button: its two looks under the caption; returns the button.
Button& Choice(GameObject& parent, const std::string& name, Words words, glm::vec2 at, GR_GraphicSetting::Looks& looks,
               GarageTexts& texts, float width = 230.0f) {
    // Both looks fill the same rectangle and the caption is added after them, so it lies over
    // whichever is showing. The pair is returned through looks, which the owning setting keeps to
    // switch between them.
    GameObject& object = parent.CreateChild(name);
    UiBuilder::PlaceWidget(object, UiPlace::At(at, {width, 80}));
    Button& button = object.AddComponent<Button>();
    Image& selected = UiBuilder::MakeImage(object, "Selected", "rounded-panel", UiPlace::Fill());
    selected.color = UiPalette::kPrimary;
    Image& unselected = UiBuilder::MakeImage(object, "Unselected", "rounded-panel", UiPlace::Fill());
    unselected.color = UiPalette::kSecondary;
    // A new choice starts out unselected. Marking the current one is left to the setting that
    // receives the looks.
    selected.GetGameObject().SetActive(false);
    texts.Label(object, "Text", words, UiPlace::Fill(), 34.0f);
    looks = {Ref<GameObject>(selected.GetGameObject()), Ref<GameObject>(unselected.GetGameObject())};
    return button;
}

// With the default x of -400 and a width of 340, a label spans -570 to -230, clear of the choices,
// which start at -175. The slow motion row passes its own x to share a line with another label.
Text& RowLabel(GameObject& panel, const std::string& name, Words words, float y, GarageTexts& texts, float x = -400.0f) {
    Text& label = texts.Label(panel, name, words, UiPlace::At({x, y}, {340, 70}), 36.0f);
    label.color = UiPalette::kBodyText;
    return label;
}

Toggle& Switch(GameObject& panel, const std::string& name, glm::vec2 at) {
    GameObject& object = panel.CreateChild(name);
    UiBuilder::PlaceWidget(object, UiPlace::At(at, {120, 70}));
    return object.AddComponent<Toggle>();
}

} // namespace

GameObject& GarageSettingsPanel::Build(GameObject& canvas, UIManager& g, LanguageManager& language, GarageTexts& t) {
    GameObject& panel = UiBuilder::MakeGroup(canvas, "SettingsPanel", "dim-overlay");
    panel.AddComponent<ReadingRow>(); // each label, then its choices
    UiBuilder::MakeImage(panel, "Card", "rounded-panel", UiPlace::At({0, 0}, {1320, 1000})).color = UiPalette::kCard;
    t.Label(panel, "Title", {"Settings", "الإعدادات"}, UiPlace::At({0, 420}, {900, 100}), 64.0f);

    // The setting components sit on a scene object of their own and not under the panel, which is
    // switched off at the end of this method and again by Close.
    GameObject& holder = canvas.GetScene()->CreateObject("GraphicSettings");
    GR_GraphicSetting& settings = holder.AddComponent<GR_GraphicSetting>();
    Choices(panel, settings, t);
    Assist(panel, holder.AddComponent<DriftAssistSetting>(), t);
    DriveInfo(panel, t);
    Toggles(panel, g, t);
    // The label is made here and its buttons in Languages; both use y -230, so they must be moved
    // together.
    RowLabel(panel, "LanguageLabel", {"Language", "اللغة"}, -230.0f, t);
    Languages(panel, language);
    GameObject& close = t.MakeSecondary(panel, "Close", {"Close", "إغلاق"}, UiPlace::At({0, -425}, {320, 90})).GetGameObject();
    // The listener keeps a Ref and tests it, so a press after the panel is gone does nothing.
    close.GetComponent<Button>()->AddListener([ref = Ref<GameObject>(panel)] {
        if (ref) ref->SetActive(false);
    });
    // Hidden only once everything is in place; whoever receives the returned panel has to activate
    // it.
    panel.SetActive(false);
    return panel;
}

void GarageSettingsPanel::Choices(GameObject& panel, GR_GraphicSetting& s, GarageTexts& t) {
    Ref<GR_GraphicSetting> ref(s);
    // The outer lambda may hold ref by reference because it is used only within this method. The
    // listener outlives the method, so it must copy both ref and operation.
    auto bind = [&ref](Button& button, auto operation) {
        button.AddListener([ref, operation] {
            if (GR_GraphicSetting* settings = ref.Get()) operation(*settings);
        });
    };
    // Auto has a call of its own, while Low, Medium and High pass 0, 1 and 2. Buttons 180 wide and
    // 190 apart run from -175 to 575, exactly the span of three buttons 230 wide and 260 apart.
    RowLabel(panel, "QualityLabel", {"Quality", "الجودة"}, 310.0f, t);
    // Four narrower choices across the width the other rows' three take.
    bind(Choice(panel, "Auto", {"Auto", "تلقائي"}, {-85, 310}, s.autoGraphic, t, 180.0f), [](GR_GraphicSetting& x) { x.updateGraphicsAuto(); });
    bind(Choice(panel, "Low", {"Low", "منخفضة"}, {105, 310}, s.lowGraphic, t, 180.0f), [](GR_GraphicSetting& x) { x.updateGraphics(0); });
    bind(Choice(panel, "Medium", {"Medium", "متوسطة"}, {295, 310}, s.mediumGraphic, t, 180.0f), [](GR_GraphicSetting& x) { x.updateGraphics(1); });
    bind(Choice(panel, "High", {"High", "عالية"}, {485, 310}, s.highGraphic, t, 180.0f), [](GR_GraphicSetting& x) { x.updateGraphics(2); });

    RowLabel(panel, "SoundLabel", {"Sound", "الصوت"}, 220.0f, t);
    // The argument is 1 for on and 0 for off, and each button fills the matching looks, soundon or
    // soundoff. Swapping only one of the two would light the wrong button.
    bind(Choice(panel, "SoundOn", {"On", "تشغيل"}, {-60, 220}, s.soundon, t), [](GR_GraphicSetting& x) { x.soundmanage(1); });
    bind(Choice(panel, "SoundOff", {"Off", "إيقاف"}, {200, 220}, s.soundoff, t), [](GR_GraphicSetting& x) { x.soundmanage(0); });

    RowLabel(panel, "SteeringLabel", {"Steering", "التوجيه"}, 130.0f, t);
    bind(Choice(panel, "SteeringWheel", {"Wheel", "المقود"}, {-60, 130}, s.steering, t), [](GR_GraphicSetting& x) { x.stering_controller(); });
    bind(Choice(panel, "Tilt", {"Tilt", "الإمالة"}, {200, 130}, s.tilt, t), [](GR_GraphicSetting& x) { x.tilt_controller(); });
    bind(Choice(panel, "Arrows", {"Arrows", "الأسهم"}, {460, 130}, s.arrows, t), [](GR_GraphicSetting& x) { x.arrow_controller(); });
}

void GarageSettingsPanel::Assist(GameObject& panel, DriftAssistSetting& s, GarageTexts& t) {
    Ref<DriftAssistSetting> ref(s);
    // As in Choices, the listener needs its own copy of ref; level is the number handed to
    // SetAssist, from 0 for off to 2 for high.
    auto bind = [&ref](Button& button, int level) {
        button.AddListener([ref, level] {
            if (DriftAssistSetting* setting = ref.Get()) setting->SetAssist(level);
        });
    };
    RowLabel(panel, "AssistLabel", {"Drift assist", "مساعدة الانجراف"}, 40.0f, t);
    bind(Choice(panel, "AssistOff", {"Off", "إيقاف"}, {-60, 40}, s.off, t), 0);
    bind(Choice(panel, "AssistLow", {"Low", "منخفضة"}, {200, 40}, s.low, t), 1);
    bind(Choice(panel, "AssistHigh", {"High", "عالية"}, {460, 40}, s.high, t), 2);
}

// The ghost car and the minimap's way, kept in the plain store for the drives.
void GarageSettingsPanel::DriveInfo(GameObject& panel, GarageTexts& t) {
    Scene& scene = *panel.GetScene();
    // Each two-way setting gets its own object and is told apart by its key, which comes from the
    // class that owns the feature, so the menu and the drive use the same name.
    TwoWaySetting& ghost = scene.CreateObject("GhostSetting").AddComponent<TwoWaySetting>();
    ghost.key = RunRecorder::kGhostSettingKey;
    ghost.fallback = true;
    TwoWaySetting& map = scene.CreateObject("MapSetting").AddComponent<TwoWaySetting>();
    map.key = DriveInfoHud::kMapSettingKey;
    map.fallback = false;
    // Captures nothing, since two different settings pass through it; each listener makes its own
    // Ref to the one it was given.
    auto bind = [](Button& button, TwoWaySetting& setting, bool on) {
        button.AddListener([ref = Ref<TwoWaySetting>(setting), on] {
            if (TwoWaySetting* chosen = ref.Get()) chosen->Set(on);
        });
    };
    RowLabel(panel, "GhostLabel", {"Ghost car", "السيارة الشبح"}, -50.0f, t);
    bind(Choice(panel, "GhostOn", {"On", "تشغيل"}, {-60, -50}, ghost.on, t), ghost, true);
    bind(Choice(panel, "GhostOff", {"Off", "إيقاف"}, {200, -50}, ghost.off, t), ghost, false);
    RowLabel(panel, "MapLabel", {"Map", "الخريطة"}, -140.0f, t);
    // North up is the off state of this setting, so the left button takes map.off and sends false,
    // the reverse of the ghost row's order. The fallback of false therefore stands for north up.
    bind(Choice(panel, "MapNorthUp", {"North up", "الشمال للأعلى"}, {10, -140}, map.off, t, 340.0f), map, false);
    bind(Choice(panel, "MapTurns", {"Turns with car", "تدور مع السيارة"}, {370, -140}, map.on, t, 340.0f), map, true);
}

void GarageSettingsPanel::Toggles(GameObject& panel, UIManager& g, GarageTexts& t) {
    // Two switches share this row: the HD label and switch on the left, the slow motion label at
    // 200 and its switch at 460 on the right.
    RowLabel(panel, "HDLabel", {"HD effects", "مؤثرات عالية الدقة"}, -320.0f, t);
    Toggle& hd = Switch(panel, "HDToggle", {-60, -320});
    // The switch's new value is ignored, because the UIManager method takes no argument and works
    // out the change itself. The slow motion listener below does the same.
    hd.AddListener([ref = Ref<UIManager>(g)](bool) {
        if (ref) ref->PostProcessorEffectsToggle();
    });
    hd.GetGameObject().AddComponent<ToggleSetter>().toggle = &hd;
    // Gives the UIManager a pointer to the switch, so it can reach it without searching the panel.
    g.SettingsToggleEffects = &hd;

    RowLabel(panel, "SlowMoLabel", {"Slow motion", "الحركة البطيئة"}, -320.0f, t, 200.0f);
    Toggle& slowMo = Switch(panel, "SlowMoToggle", {460, -320});
    slowMo.AddListener([ref = Ref<UIManager>(g)](bool) {
        if (ref) ref->SlowMotionToggle();
    });
    g.SlowMoToggleEffect = &slowMo;
}

void GarageSettingsPanel::Languages(GameObject& panel, LanguageManager& language) {
    // One button shows at a time: the language not in use.
    Button& arabic = UiBuilder::MakeButton(panel, "ArabicButton", "", UiPlace::At({30, -230}, {300, 84}));
    // The button is made with an empty caption, and its standard Text child is switched off in
    // favour of a label made by ArabicLabel.
    arabic.GetGameObject().FindChild("Text")->SetActive(false);
    GarageTexts::ArabicLabel(arabic.GetGameObject(), "TextAr", "العربية", UiPlace::Fill()).fontSize = 40.0f;
    Button& english = UiBuilder::MakeButton(panel, "EnglishButton", "English", UiPlace::At({30, -230}, {300, 84}));
    english.GetGameObject().FindChild("Text")->GetComponent<Text>()->fontSize = 40.0f;
    // The codes are 0 for Arabic and 1 for English, and each button asks for the language written
    // on it.
    arabic.AddListener([ref = Ref<LanguageManager>(language)] {
        if (ref) ref->PickLanguageButton(0);
    });
    english.AddListener([ref = Ref<LanguageManager>(language)] {
        if (ref) ref->PickLanguageButton(1);
    });
    // Both buttons occupy the same place and neither is hidden here, so the LanguageManager needs
    // these pointers to leave only one showing.
    language.SettingsArabicButton = &arabic.GetGameObject();
    language.SettingsEnglishButton = &english.GetGameObject();
}

} // namespace vornask

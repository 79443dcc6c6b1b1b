/*
 * Applies and draws the settings screen's choices for quality, sound and steering; quality and
 * sound are also written to the store, while steering is kept in VehicleSettings. Start draws all
 * three from their saved state. Quality has a second path: Auto fills mAuto with three presets,
 * Update feeds it frame times until it is done, and FinishAuto applies and stores the pick while
 * the stored choice stays Auto. A quality chosen by hand empties mAuto.
 */
#include "settings/GR_GraphicSetting.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/QualitySettings.h"
#include "settings/GR_SoundManager.h"

namespace vornask {
namespace {

constexpr const char* kSoundKey = "sound";

// A row ties a stored text to an engine preset, and its index is the graphicID. Auto is 3 when
// drawn but has no row, since it stands for whichever preset was measured best.
struct QualityChoice {
    const char* text;
    int preset;
};
// graphicID -> stored text and engine preset.
constexpr std::array<QualityChoice, 3> kQuality{{
    {"Low", GR_GraphicSetting::kLowPreset},
    {"Medium", GR_GraphicSetting::kMediumPreset},
    {"High", GR_GraphicSetting::kHighPreset},
}};

// The choice whose stored text is `text`; -1 when none.
int ChoiceOfText(const std::string& text) {
    for (std::size_t i = 0; i < kQuality.size(); ++i)
        if (text == kQuality[i].text) return static_cast<int>(i);
    return -1;
}

int ChoiceOfPreset(int preset) {
    for (std::size_t i = 0; i < kQuality.size(); ++i)
        if (preset == kQuality[i].preset) return static_cast<int>(i);
    return -1;
}

} // namespace

// Gives -1 for a text in no row, an empty one included; DriveQualityCheck takes that as no pick
// made.
int GR_GraphicSetting::PresetOfText(const std::string& text) {
    const int choice = ChoiceOfText(text);
    return choice < 0 ? -1 : kQuality[static_cast<std::size_t>(choice)].preset;
}

// The pointer is to a literal in the table, so it stays valid for the whole run; nullptr for a
// preset in no row.
const char* GR_GraphicSetting::TextOfPreset(int preset) {
    const int choice = ChoiceOfPreset(preset);
    return choice < 0 ? nullptr : kQuality[static_cast<std::size_t>(choice)].text;
}

void GR_GraphicSetting::Start() {
    loadcontroller();
    loadGraphic();
    PrefStore* prefs = Prefs();
    // Without a store the value is 0, which turns the sound off.
    loadsound(static_cast<float>(prefs ? prefs->GetInt(kSoundKey) : 0));
}

PrefStore* GR_GraphicSetting::Prefs() const {
    PrefStore* prefs = GetEngine().GetServices().Get<PrefStore>();
    if (!prefs) Log::Warning("GR_GraphicSetting: no preference store in this run");
    return prefs;
}

// ---------------------------------------------------------------- drawing

void GR_GraphicSetting::Draw(const Looks& looks, bool selected) {
    // Element 0 is the selected look and element 1 the unselected one; a short list or an unset
    // reference is skipped.
    if (looks.size() > 0 && looks[0]) looks[0]->SetActive(selected);
    if (looks.size() > 1 && looks[1]) looks[1]->SetActive(!selected);
}

// Draws all four choices on each call, so selecting one also clears the others; an ID outside 0 to
// 3 would leave none selected.
void GR_GraphicSetting::DrawQuality(int graphicID) {
    Draw(lowGraphic, graphicID == 0);
    Draw(mediumGraphic, graphicID == 1);
    Draw(highGraphic, graphicID == 2);
    Draw(autoGraphic, graphicID == 3);
}

void GR_GraphicSetting::acticveLowGraphics() {
    Log::Debug("aaaa");
    DrawQuality(0);
}

void GR_GraphicSetting::acticveMediumGraphics() { DrawQuality(1); }
void GR_GraphicSetting::acticveHighGraphics() { DrawQuality(2); }
void GR_GraphicSetting::acticveAutoGraphics() { DrawQuality(3); }

void GR_GraphicSetting::LogController() const { Log::Debug(VehicleSettings::Name(*VehicleSettings::mobileController)); }

void GR_GraphicSetting::acticvesteering() {
    // Logs the setting as it stands at this moment: stering_controller sets it before calling and
    // so logs the new method.
    LogController();
    Draw(steering, true);
    Draw(tilt, false);
    Draw(arrows, false);
}

void GR_GraphicSetting::acticvetilt() {
    LogController();
    Draw(steering, false);
    Draw(tilt, true);
    Draw(arrows, false);
}

void GR_GraphicSetting::acticvearrows() {
    Draw(steering, false);
    Draw(tilt, false);
    Draw(arrows, true);
}

void GR_GraphicSetting::activatesound() {
    Draw(soundon, true);
    Draw(soundoff, false);
}

void GR_GraphicSetting::disactivatesound() {
    Draw(soundon, false);
    Draw(soundoff, true);
}

// ---------------------------------------------------------------- quality

void GR_GraphicSetting::ApplyPreset(int level) { QualitySettings::Of(GetEngine()).SetQualityLevel(level); }

void GR_GraphicSetting::PlayClick() {
    GR_SoundManager* sounds = GR_SoundManager::instance->Get();
    if (sounds) sounds->onButtonClickSound(sounds->buttonMainSound);
}

void GR_GraphicSetting::updateGraphics(int graphicID) {
    // Takes 0 to 2 only. Auto's 3 is turned away here, as updateGraphicsAuto handles it.
    if (graphicID < 0 || graphicID >= static_cast<int>(kQuality.size())) return;
    const QualityChoice& choice = kQuality[static_cast<std::size_t>(graphicID)];
    mAuto.reset(); // a choice of the player's ends a measurement
    ApplyPreset(choice.preset);
    if (PrefStore* prefs = Prefs()) prefs->SetString(kQualityKey, choice.text);
    PlayClick();
    if (graphicID == 0) acticveLowGraphics();
    else if (graphicID == 1) acticveMediumGraphics();
    else acticveHighGraphics();
}

void GR_GraphicSetting::updateGraphicsAuto() {
    if (PrefStore* prefs = Prefs()) {
        prefs->SetString(kQualityKey, kAutoText);
        // With the old pick gone, a measurement cut short leaves none behind, and loadGraphic
        // starts it again at the next Start.
        prefs->DeleteKey(kAutoPickKey);
        prefs->DeleteKey(kDriveCheckedKey); // the next drive measures again
    }
    PlayClick();
    StartAuto();
}

void GR_GraphicSetting::StartAuto() {
    // emplace replaces a measurement already running, so pressing Auto twice starts over from the
    // High preset.
    mAuto.emplace(std::vector<int>{kHighPreset, kMediumPreset, kLowPreset});
    ApplyPreset(mAuto->Measuring());
    acticveAutoGraphics();
}

void GR_GraphicSetting::Update() {
    if (!mAuto) return;
    // Kept from before Feed to notice a move to another preset; the engine is given a preset only
    // on such a move, not on each frame.
    const int measuring = mAuto->Measuring();
    mAuto->Feed(GetEngine().GetTime().UnscaledDeltaTime());
    if (mAuto->Done()) FinishAuto();
    else if (mAuto->Measuring() != measuring) ApplyPreset(mAuto->Measuring());
}

void GR_GraphicSetting::FinishAuto() {
    const int picked = mAuto->Picked();
    // The index needs picked to be one of the presets StartAuto handed over; all three have a row
    // in kQuality.
    const int choice = ChoiceOfPreset(picked);
    const float rate = mAuto->PickedRate();
    // Emptying mAuto makes Update return early from now on, so whatever is needed from it is read
    // above.
    mAuto.reset();
    ApplyPreset(picked);
    const char* text = kQuality[static_cast<std::size_t>(choice)].text;
    // Only the pick is written. kQualityKey keeps its Auto text, so Auto is still the choice drawn
    // at the next start.
    if (PrefStore* prefs = Prefs()) prefs->SetString(kAutoPickKey, text);
    Log::Info("Quality Auto picked ", text, " (preset ", picked, ", ", static_cast<int>(rate), " frames a second)");
}

void GR_GraphicSetting::loadGraphic() {
    PrefStore* prefs = Prefs();
    if (!prefs) return;
    if (!prefs->HasKey(kQualityKey)) {
        // First start: Auto, stored and clicked, and measured from now.
        updateGraphicsAuto();
        return;
    }
    // A stored choice is applied and drawn only: no store, no click.
    std::string stored = prefs->GetString(kQualityKey);
    // A finished pick is applied without measuring again; it may come from DriveQualityCheck,
    // which writes the same key after a drive. A stored text that matches no branch changes
    // neither the preset nor the drawing.
    if (stored == kAutoText) {
        const int pick = ChoiceOfText(prefs->GetString(kAutoPickKey));
        if (pick < 0) {
            StartAuto(); // never measured to the end: measure now
            return;
        }
        ApplyPreset(kQuality[static_cast<std::size_t>(pick)].preset);
        acticveAutoGraphics();
    } else if (stored == "Low") {
        Log::Debug("Hereeeee1");
        ApplyPreset(kLowPreset);
        acticveLowGraphics();
    } else if (stored == "Medium") {
        Log::Debug("Hereeeee1");
        ApplyPreset(kMediumPreset);
        acticveMediumGraphics();
    } else if (stored == "High") {
        ApplyPreset(kHighPreset);
        acticveHighGraphics();
    }
}

// ---------------------------------------------------------------- sound

void GR_GraphicSetting::soundmanage(int a) {
    // Any number but 0 and 1 returns before the store, the volume or the looks are touched.
    if (a != 0 && a != 1) return;
    if (PrefStore* prefs = Prefs()) prefs->SetInt(kSoundKey, a);
    AudioListener::volume = a == 1 ? 1.0f : 0.0f;
    if (a == 1) activatesound();
    else disactivatesound();
}

// Every stored number but 0 counts as on, and soundmanage writes it back as 1: a stored 5 becomes
// 1.
void GR_GraphicSetting::loadsound(float a) { soundmanage(a == 0.0f ? 0 : 1); }

// ---------------------------------------------------------------- steering

void GR_GraphicSetting::SetController(VehicleSettings::MobileController controller) {
    VehicleSettings::mobileController = controller;
}

void GR_GraphicSetting::loadcontroller() {
    // The setting is only drawn here, never changed.
    const char* name = VehicleSettings::Name(*VehicleSettings::mobileController);
    // The method is matched by its name, so these texts must agree with what VehicleSettings::Name
    // returns; with no match the three looks stay as they were.
    if (std::strcmp(name, "SteeringWheel") == 0) acticvesteering();
    else if (std::strcmp(name, "Gyro") == 0) acticvetilt();
    else if (std::strcmp(name, "TouchScreen") == 0) acticvearrows();
}

void GR_GraphicSetting::stering_controller() {
    SetController(VehicleSettings::MobileController::SteeringWheel);
    acticvesteering();
}

void GR_GraphicSetting::tilt_controller() {
    Log::Debug("tiltclick");
    acticvetilt(); // drawn first, so the log names the method chosen before
    SetController(VehicleSettings::MobileController::Gyro);
}

void GR_GraphicSetting::arrow_controller() {
    acticvearrows();
    SetController(VehicleSettings::MobileController::TouchScreen);
}

} // namespace vornask

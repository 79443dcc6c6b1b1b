#include "settings/GR_GraphicSetting.h"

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

constexpr const char* kQualityKey = "QualityLevel";
constexpr const char* kSoundKey = "sound";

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

} // namespace

void GR_GraphicSetting::Start() {
    loadcontroller();
    loadGraphic();
    PrefStore* prefs = Prefs();
    loadsound(static_cast<float>(prefs ? prefs->GetInt(kSoundKey) : 0));
}

PrefStore* GR_GraphicSetting::Prefs() const {
    PrefStore* prefs = GetEngine().GetServices().Get<PrefStore>();
    if (!prefs) Log::Warning("GR_GraphicSetting: no preference store in this run");
    return prefs;
}

// ---------------------------------------------------------------- drawing

void GR_GraphicSetting::Draw(const Looks& looks, bool selected) {
    if (looks.size() > 0 && looks[0]) looks[0]->SetActive(selected);
    if (looks.size() > 1 && looks[1]) looks[1]->SetActive(!selected);
}

void GR_GraphicSetting::acticveLowGraphics() {
    Log::Debug("aaaa");
    Draw(lowGraphic, true);
    Draw(mediumGraphic, false);
    Draw(highGraphic, false);
}

void GR_GraphicSetting::acticveMediumGraphics() {
    Draw(lowGraphic, false);
    Draw(mediumGraphic, true);
    Draw(highGraphic, false);
}

void GR_GraphicSetting::acticveHighGraphics() {
    Draw(lowGraphic, false);
    Draw(mediumGraphic, false);
    Draw(highGraphic, true);
}

void GR_GraphicSetting::LogController() const { Log::Debug(VehicleSettings::Name(*VehicleSettings::mobileController)); }

void GR_GraphicSetting::acticvesteering() {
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
    if (graphicID < 0 || graphicID >= static_cast<int>(kQuality.size())) return;
    const QualityChoice& choice = kQuality[static_cast<std::size_t>(graphicID)];
    ApplyPreset(choice.preset);
    if (PrefStore* prefs = Prefs()) prefs->SetString(kQualityKey, choice.text);
    PlayClick();
    if (graphicID == 0) acticveLowGraphics();
    else if (graphicID == 1) acticveMediumGraphics();
    else acticveHighGraphics();
}

void GR_GraphicSetting::loadGraphic() {
    PrefStore* prefs = Prefs();
    if (!prefs) return;
    if (!prefs->HasKey(kQualityKey)) {
        updateGraphics(2); // first start: High, stored and clicked
        return;
    }
    // A stored choice is applied and drawn only: no store, no click.
    std::string stored = prefs->GetString(kQualityKey);
    if (stored == "Low") {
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
    if (a != 0 && a != 1) return;
    if (PrefStore* prefs = Prefs()) prefs->SetInt(kSoundKey, a);
    AudioListener::volume = a == 1 ? 1.0f : 0.0f;
    if (a == 1) activatesound();
    else disactivatesound();
}

void GR_GraphicSetting::loadsound(float a) { soundmanage(a == 0.0f ? 0 : 1); }

// ---------------------------------------------------------------- steering

void GR_GraphicSetting::SetController(VehicleSettings::MobileController controller) {
    VehicleSettings::mobileController = controller;
}

void GR_GraphicSetting::loadcontroller() {
    // The setting is only drawn here, never changed.
    const char* name = VehicleSettings::Name(*VehicleSettings::mobileController);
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

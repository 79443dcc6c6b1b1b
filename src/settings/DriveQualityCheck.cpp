/*
 * Measures frame times at several quality presets during play and keeps the one that is picked.
 * Start decides whether there is anything to measure and fills mPicker; Update feeds it one frame
 * time per call and follows it from preset to preset; Finish applies and stores the result and
 * empties mPicker, which ends the work. A drive left before Finish stores no result, so the next
 * one measures again.
 */
#include "settings/DriveQualityCheck.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/QualitySettings.h"
#include "settings/GR_GraphicSetting.h"

namespace vornask {

void DriveQualityCheck::Start() {
    using Settings = GR_GraphicSetting;
    PrefStore* prefs = GetEngine().GetServices().Get<PrefStore>();
    if (!prefs || prefs->GetString(Settings::kQualityKey) != Settings::kAutoText ||
        prefs->GetInt(Settings::kDriveCheckedKey) == 1)
        return;
    // From the garage's pick down; from High when the garage's measurement never ended.
    int highest = Settings::PresetOfText(prefs->GetString(Settings::kAutoPickKey));
    if (highest < 0) highest = Settings::kHighPreset;
    std::vector<int> candidates;
    // Candidates run from the best down: a pick of Medium gives Medium and Low. The test needs
    // preset numbers that rise with quality.
    for (int preset : {Settings::kHighPreset, Settings::kMediumPreset, Settings::kLowPreset})
        if (preset <= highest) candidates.push_back(preset);
    if (candidates.size() < 2) {
        prefs->SetInt(Settings::kDriveCheckedKey, 1); // already at the lowest: nothing to choose
        return;
    }
    mPicker.emplace(candidates);
    // Set at once, so that the first frames fed to the picker are drawn at the preset it is
    // measuring.
    QualitySettings::Of(GetEngine()).SetQualityLevel(mPicker->Measuring());
}

void DriveQualityCheck::Update() {
    if (!mPicker) return;
    const Time& time = GetEngine().GetTime();
    if (time.TimeScale() <= 0.0f) return; // paused: the menu's frames say nothing of the drive's
    // Remembered before Feed, so that a move to another preset can be noticed and the engine told
    // only then.
    const int measuring = mPicker->Measuring();
    mPicker->Feed(time.UnscaledDeltaTime());
    if (mPicker->Done()) Finish();
    else if (mPicker->Measuring() != measuring) QualitySettings::Of(GetEngine()).SetQualityLevel(mPicker->Measuring());
}

void DriveQualityCheck::Finish() {
    // The pick and its rate are copied out before reset destroys the picker.
    const int picked = mPicker->Picked();
    const float rate = mPicker->PickedRate();
    mPicker.reset();
    QualitySettings::Of(GetEngine()).SetQualityLevel(picked);
    PrefStore* prefs = GetEngine().GetServices().Get<PrefStore>();
    const char* text = GR_GraphicSetting::TextOfPreset(picked);
    // A preset without a text writes neither key, so the pick and the mark are stored together or
    // not at all.
    if (prefs && text) {
        prefs->SetString(GR_GraphicSetting::kAutoPickKey, text);
        prefs->SetInt(GR_GraphicSetting::kDriveCheckedKey, 1);
    }
    Log::Info("Quality Auto picked ", text ? text : "?", " in a drive (preset ", picked, ", ", static_cast<int>(rate),
              " frames a second)");
}

} // namespace vornask

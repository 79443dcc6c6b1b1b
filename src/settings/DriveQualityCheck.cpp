#include "settings/DriveQualityCheck.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/QualitySettings.h"
#include "settings/GR_GraphicSetting.h"

namespace vornask {
namespace {

constexpr const char* kQualityKey = "QualityLevel";
constexpr const char* kAutoText = "Auto";
constexpr const char* kAutoPickKey = "QualityAutoPick";
constexpr const char* kDriveCheckedKey = "QualityAutoDrive";

struct Choice {
    const char* text;
    int preset;
};
// From the highest down, as the garage measures them.
constexpr Choice kChoices[] = {{"High", GR_GraphicSetting::kHighPreset},
                               {"Medium", GR_GraphicSetting::kMediumPreset},
                               {"Low", GR_GraphicSetting::kLowPreset}};

const char* TextOf(int preset) {
    for (const Choice& choice : kChoices)
        if (choice.preset == preset) return choice.text;
    return nullptr;
}

} // namespace

void DriveQualityCheck::Start() {
    PrefStore* prefs = GetEngine().GetServices().Get<PrefStore>();
    if (!prefs || prefs->GetString(kQualityKey) != kAutoText || prefs->GetInt(kDriveCheckedKey) == 1) return;
    // From the garage's pick down; from High when the garage's measurement never ended.
    int highest = GR_GraphicSetting::kHighPreset;
    for (const Choice& choice : kChoices)
        if (prefs->GetString(kAutoPickKey) == choice.text) highest = choice.preset;
    std::vector<int> candidates;
    for (const Choice& choice : kChoices)
        if (choice.preset <= highest) candidates.push_back(choice.preset);
    if (candidates.size() < 2) {
        prefs->SetInt(kDriveCheckedKey, 1); // already at the lowest: nothing to choose
        return;
    }
    mCandidates = candidates;
    mPicker.emplace(candidates);
    QualitySettings::Of(GetEngine()).SetQualityLevel(mPicker->Measuring());
}

void DriveQualityCheck::Update() {
    if (!mPicker) return;
    const Time& time = GetEngine().GetTime();
    if (time.TimeScale() <= 0.0f) return; // paused: the menu's frames say nothing of the drive's
    const int measuring = mPicker->Measuring();
    mPicker->Feed(time.UnscaledDeltaTime());
    if (mPicker->Done()) Finish();
    else if (mPicker->Measuring() != measuring) QualitySettings::Of(GetEngine()).SetQualityLevel(mPicker->Measuring());
}

void DriveQualityCheck::Finish() {
    const int picked = mPicker->Picked();
    float rate = 0.0f;
    for (std::size_t i = 0; i < mCandidates.size(); ++i)
        if (mCandidates[i] == picked) rate = mPicker->RateOf(i);
    mPicker.reset();
    QualitySettings::Of(GetEngine()).SetQualityLevel(picked);
    PrefStore* prefs = GetEngine().GetServices().Get<PrefStore>();
    const char* text = TextOf(picked);
    if (prefs && text) {
        prefs->SetString(kAutoPickKey, text);
        prefs->SetInt(kDriveCheckedKey, 1);
    }
    Log::Info("Quality Auto picked ", text ? text : "?", " in a drive (preset ", picked, ", ", static_cast<int>(rate),
              " frames a second)");
}

} // namespace vornask

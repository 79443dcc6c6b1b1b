#pragma once
// GR_GraphicSetting: the settings panel for graphics quality (Low, Medium, High: engine
// presets 1, 3 and 4, or Auto), master sound and the touch steering method. Every choice
// is drawn by a pair of objects: element 0 is its selected look, element 1 its unselected
// look. Quality and sound are kept in the plain store ("QualityLevel", "sound"); the
// steering method lives in the car package's settings for the rest of the run.
//
// Auto (the choice on a first start, or chosen on the panel) measures the real frame
// times of the next few seconds at High, then Medium, then Low (QualityAutoPicker), keeps
// the highest that holds 60 frames a second (50 at the least) and stores it under
// "QualityAutoPick"; later starts apply that stored pick without measuring again. Choosing
// Low, Medium or High ends a measurement under way.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/vehicle/VehicleSettings.h"
#include "settings/QualityAutoPicker.h"

namespace vornask {

class PrefStore;

class GR_GraphicSetting : public Component {
    VORNASK_COMPONENT(GR_GraphicSetting, lowGraphic, mediumGraphic, highGraphic, autoGraphic, steering, tilt, arrows,
                      soundon, soundoff)
public:
    using Looks = std::vector<Ref<GameObject>>; // [selected look, unselected look]

    Looks lowGraphic;
    Looks mediumGraphic;
    Looks highGraphic;
    Looks autoGraphic;
    Looks steering;
    Looks tilt;
    Looks arrows;
    Looks soundon;
    Looks soundoff;

    void Start() override;
    void Update() override; // feeds an Auto measurement under way

    // Chooses Auto: stores it, clicks, and measures afresh.
    void updateGraphicsAuto();
    bool MeasuringAuto() const { return mAuto.has_value(); }

    void updateGraphics(int graphicID);
    void soundmanage(int a);
    void stering_controller();
    void tilt_controller();
    void arrow_controller();

    void loadcontroller();
    void loadGraphic();
    void loadsound(float a);

    void acticveLowGraphics();
    void acticveMediumGraphics();
    void acticveHighGraphics();
    void acticveAutoGraphics();
    void acticvesteering();
    void acticvetilt();
    void acticvearrows();
    void activatesound();
    void disactivatesound();

    // The engine preset of each quality choice (graphicID 0, 1, 2).
    static constexpr int kLowPreset = 1;
    static constexpr int kMediumPreset = 3;
    static constexpr int kHighPreset = 4;

    // Names in the plain store: the quality choice, Auto's text, Auto's pick, and the mark
    // that a drive has measured that pick (DriveQualityCheck).
    static constexpr const char* kQualityKey = "QualityLevel";
    static constexpr const char* kAutoText = "Auto";
    static constexpr const char* kAutoPickKey = "QualityAutoPick";
    static constexpr const char* kDriveCheckedKey = "QualityAutoDrive";
    // The engine preset of a stored choice ("Low", "Medium", "High"); -1 for any other text.
    static int PresetOfText(const std::string& text);
    // The stored text of a choice's preset; nullptr when no choice uses it.
    static const char* TextOfPreset(int preset);

private:
    static void Draw(const Looks& looks, bool selected);
    void SetController(VehicleSettings::MobileController controller);
    void LogController() const;
    void ApplyPreset(int level);
    void StartAuto();
    void FinishAuto();
    void DrawQuality(int graphicID); // 0..2 as updateGraphics, 3 Auto
    void PlayClick();
    PrefStore* Prefs() const;

    std::optional<QualityAutoPicker> mAuto;
};

} // namespace vornask

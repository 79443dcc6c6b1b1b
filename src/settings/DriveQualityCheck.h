#pragma once
// DriveQualityCheck: finishes the quality "Auto" choice in the first drive. The garage's
// measurement (GR_GraphicSetting) sees garage frames, which cost far less than a drive's,
// so on a slow machine it keeps High where a drive runs at half the rate. When the stored
// quality is "Auto" and no drive has measured yet, this component measures the drive's
// own frames at the garage's pick (High when it never finished) and the presets below it (QualityAutoPicker: 60 frames
// a second, 50 at the least), applies the result, stores it under "QualityAutoPick" and
// marks "QualityAutoDrive" so later drives keep it. Frames while the game time stands
// still (pause menu, an ad) are not counted. Choosing Low, Medium or High in the
// settings stores that choice, so the check never runs for it.
#include <optional>

#include "platform/core/Component.h"
#include "settings/QualityAutoPicker.h"

namespace vornask {

class PrefStore;

class DriveQualityCheck : public Component {
    VORNASK_COMPONENT(DriveQualityCheck)
public:
    void Start() override;
    void Update() override;

    bool Measuring() const { return mPicker.has_value(); }

private:
    void Finish();

    std::optional<QualityAutoPicker> mPicker;
};

} // namespace vornask

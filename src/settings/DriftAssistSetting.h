#pragma once
// DriftAssistSetting: the player's driving-assist level (Off, Low, High) as the settings
// screen and the pause menu offer it.
//   Stored. The choice is kept in the plain store under kKey ("Off", "Low" or "High") and
//   handed to the car package (VehicleSettings::driftAssist) when the component starts,
//   so it holds for the run from the first scene that has one. A stored value that is
//   none of the three is reported once and left alone; the car then drives at the
//   device's default.
//   Default. Until the player picks one, the car drives at the device's default (Low with
//   a gamepad connected, High on keys and touch), and that is the choice drawn; it is
//   drawn again when the default changes (a gamepad plugged in).
//   Drawn. Each choice is a pair of objects, element 0 its selected look and element 1
//   its unselected look (as GR_GraphicSetting draws its choices); `shown` is the level
//   drawn (0 Off, 1 Low, 2 High; -1 before the first drawing).
#include <vector>

#include "platform/core/Component.h"
#include "platform/vehicle/VehicleTuning.h"

namespace vornask {

class PrefStore;

class DriftAssistSetting : public Component {
    VORNASK_COMPONENT(DriftAssistSetting, off, low, high, shown)
public:
    using Looks = std::vector<Ref<GameObject>>; // [selected look, unselected look]
    static constexpr const char* kKey = "DriftAssist";

    Looks off;
    Looks low;
    Looks high;
    int shown = -1;

    void Start() override;
    void Update() override;

    // 0 Off, 1 Low, 2 High: stored, applied to the car package and drawn. Any other
    // number is reported and changes nothing.
    void SetAssist(int level);
    void ChooseOff() { SetAssist(0); }
    void ChooseLow() { SetAssist(1); }
    void ChooseHigh() { SetAssist(2); }

private:
    void Load();
    void Draw(DriftAssist level);
    DriftAssist Current() const;
    PrefStore* Prefs() const;
};

} // namespace vornask

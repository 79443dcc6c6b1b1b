#pragma once
// ValueReadout: writes what the garage shows beside a control into an English text and
// its Arabic twin whenever it changes: a slider's value in the unit the player reads
// (the suspension in centimetres, the camber in degrees), or the name of the rim design
// on the car (`rimName`). The Arabic twin's raw text is reshaped at once.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/text/ArabicText.h"

namespace vornask {

class ValueReadout : public Component {
    VORNASK_COMPONENT(ValueReadout, slider, scale, decimals, englishUnit, arabicUnit, rimName, english, arabic)
public:
    Ref<Slider> slider;
    float scale = 1.0f;    // shown value = slider value × scale (100: metres shown in cm)
    int decimals = 0;      // digits after the point
    std::string englishUnit, arabicUnit; // after the number, with its space
    bool rimName = false;  // show the rim design's name instead of a slider's value
    Ref<Text> english;
    Ref<ArabicText> arabic;

    void Update() override;

    // The number as shown: rounded to `decimals`, "-0" written as "0".
    static std::string Number(float value, int decimals);

private:
    std::string mShown; // the English text last written
};

} // namespace vornask

/*
 * Rebuilds both texts each frame, from the rim's name or the scaled slider value, and writes them
 * only when the English one differs from the last written.
 */
#include "content/garage/ValueReadout.h"

#include <cmath>
#include <cstdio>

#include "content/garage/GarageRims.h"
#include "garage/UIManager.h"

namespace vornask {

std::string ValueReadout::Number(float value, int decimals) {
    // With 2 decimals step is 100, so 1.237 becomes 123.7, rounds to 124 and comes back as 1.24.
    const float step = std::pow(10.0f, static_cast<float>(decimals));
    float rounded = std::round(value * step) / step;
    // Negative zero compares equal to zero, so this assignment drops the sign snprintf would
    // print.
    if (rounded == 0.0f) rounded = 0.0f; // no "-0"
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(rounded));
    return text;
}

void ValueReadout::Update() {
    std::string shownEnglish, shownArabic;
    if (rimName) {
        const UIManager* garage = UIManager::Instance();
        const Words name = GarageRims::NameOf(garage ? garage->RimIndex() : -1);
        shownEnglish = name.english;
        shownArabic = name.arabic;
    } else {
        if (!slider) return;
        const std::string number = Number(slider->value * scale, decimals);
        shownEnglish = number + englishUnit;
        shownArabic = number + arabicUnit;
    }
    if (shownEnglish == mShown) return;
    mShown = shownEnglish;
    if (english) english->text = shownEnglish;
    if (arabic) {
        arabic->rawText = shownArabic;
        arabic->Apply();
    }
}

} // namespace vornask

#include "platform/ui/text/ArabicText.h"

#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace vornask {

void ArabicText::OnEnable() {
    // On the first enable the object's widget may not be attached yet; Start tries again.
    if (GetComponent<Text>()) Apply();
}

void ArabicText::Start() { Apply(); }

void ArabicText::Apply() {
    Text* text = GetComponent<Text>();
    if (!text) {
        if (!mReportedMissingText)
            Log::Warning(DescribeObject(this), ": no Text widget on the object; the Arabic text is not shown");
        mReportedMissingText = true;
        return;
    }
    text->text = ArabicShaper::Shape(rawText, ArabicShaperOptions{keepDiacritics, easternDigits});
    text->displayOrder = true;
}

} // namespace vornask

#pragma once
// ArabicText: holds a raw (logical-order) Arabic text and writes its display form, made
// by the ArabicShaper, into the Text widget on the same object when it starts and each
// time it is enabled.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/text/ArabicShaper.h"

namespace vornask {

class ArabicText : public Component {
    VORNASK_COMPONENT(ArabicText, rawText, keepDiacritics, easternDigits)
public:
    std::string rawText;         // UTF-8, logical order
    bool keepDiacritics = false; // keep harakat
    bool easternDigits = false;  // digits as U+0660..U+0669

    void OnEnable() override;
    void Start() override;

    // Shapes rawText into the Text widget now (also after rawText changes).
    void Apply();

private:
    bool mReportedMissingText = false;
};

} // namespace vornask

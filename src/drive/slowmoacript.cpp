/*
 * Copies the Toggle's state every frame to the Image's enabled flag and the first child's active
 * flag, so no change event is needed.
 */
#include "drive/slowmoacript.h"

#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace vornask {

void slowmoacript::Update() {
    GameObject* button = button1.Get();
    const Toggle* toggle = button ? button->GetComponent<Toggle>() : nullptr;
    if (!toggle) return;
    bool on = toggle->isOn;
    if (Image* image = button->GetComponent<Image>()) image->SetEnabled(!on);
    if (button->ChildCount() > 0) button->Child(0).SetActive(on);
}

} // namespace vornask

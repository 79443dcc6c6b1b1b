/*
 * Press and release share one helper that sets image and child to opposite states; a missing image
 * or child is skipped.
 */
#include "garage/buttonsanim.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace vornask {

void buttonsanim::mousedown() { Show(true); }

void buttonsanim::mousup() { Show(false); }

void buttonsanim::Show(bool pressed) {
    if (Image* image = GetComponent<Image>()) image->SetEnabled(!pressed);
    if (GetGameObject().ChildCount() > 0) GetGameObject().Child(0).SetActive(pressed);
}

} // namespace vornask

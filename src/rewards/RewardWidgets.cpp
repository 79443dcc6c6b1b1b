/*
 * Null-tolerant access to the parts of a button. The two Child overloads do the looking up, and
 * the methods that show a child or set its text go through them, so the checks for a missing or
 * destroyed object and for a bad position sit in one place. Callers get a null pointer or no
 * effect, with nothing logged, so a wrong index shows up only as a widget that does not change.
 */
#include "rewards/RewardWidgets.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace vornask {

GameObject* RewardWidgets::Child(const GameObject* object, std::size_t index) {
    // The order matters: the object must be known to exist before its children are counted, and
    // the index to be in range before it is used.
    if (!object || object->IsDestroyed() || index >= object->ChildCount()) return nullptr;
    return &object->Child(index);
}

GameObject* RewardWidgets::Child(const Ref<Button>& button, std::size_t index) {
    return button ? Child(&button->GetGameObject(), index) : nullptr;
}

void RewardWidgets::ShowChild(const Ref<Button>& button, std::size_t index, bool shown) {
    if (GameObject* child = Child(button, index)) child->SetActive(shown);
}

Text* RewardWidgets::ChildText(const GameObject* object, std::size_t index) {
    GameObject* child = Child(object, index);
    if (!child) return nullptr;
    if (Text* own = child->GetComponent<Text>()) return own;
    return child->GetComponentInChildren<Text>(true);
}

void RewardWidgets::SetChildText(const GameObject* object, std::size_t index, const std::string& text) {
    if (Text* label = ChildText(object, index)) label->text = text;
}

void RewardWidgets::SetInteractable(const Ref<Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

void RewardWidgets::SetInteractable(const GameObject* object, bool interactable) {
    if (!object || object->IsDestroyed()) return;
    if (Button* button = object->GetComponent<Button>()) button->interactable = interactable;
}

void RewardWidgets::SetActive(const Ref<GameObject>& object, bool active) {
    if (object && !object->IsDestroyed()) object->SetActive(active);
}

} // namespace vornask

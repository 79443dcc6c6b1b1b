#pragma once
// RewardWidgets: how the reward panels reach the parts of their buttons, by child
// position as the scene lays them out. A missing button, child or label is skipped.
#include <cstddef>
#include <string>

#include "platform/core/Ref.h"

namespace vornask {

class Button;
class GameObject;
class Text;

class RewardWidgets {
public:
    static GameObject* Child(const GameObject* object, std::size_t index);
    static GameObject* Child(const Ref<Button>& button, std::size_t index);
    static void ShowChild(const Ref<Button>& button, std::size_t index, bool shown);
    // The text label a child holds: its own, else the first one below it.
    static Text* ChildText(const GameObject* object, std::size_t index);
    static void SetChildText(const GameObject* object, std::size_t index, const std::string& text);
    static void SetInteractable(const Ref<Button>& button, bool interactable);
    static void SetInteractable(const GameObject* object, bool interactable); // its Button
    static void SetActive(const Ref<GameObject>& object, bool active);
};

} // namespace vornask

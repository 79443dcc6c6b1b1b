/*
 * Builds the overlay's objects as children of a given parent, each with its RectTransform attached
 * before any image or text. Place and Fill make the bare object, and MakeText and MakeButton build
 * on them. What comes back is a reference to a component or object in that tree, so callers set
 * the remaining properties, such as a label's words, themselves.
 */
#include "platform/ads/AdWidgets.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace vornask {

GameObject& AdWidgets::Place(GameObject& parent, const std::string& name, glm::vec2 offset, glm::vec2 size) {
    GameObject& object = parent.CreateChild(name);
    object.AddComponent<RectTransform>().Place(glm::vec2(0.5f), offset, size);
    return object;
}

GameObject& AdWidgets::Fill(GameObject& parent, const std::string& name) {
    GameObject& object = parent.CreateChild(name);
    object.AddComponent<RectTransform>().Stretch();
    return object;
}

Image& AdWidgets::AddImage(GameObject& object, const std::string& sprite, const Color& color, bool takesPointer) {
    Image& image = object.AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = takesPointer;
    return image;
}

Text& AdWidgets::MakeText(GameObject& parent, const std::string& name, glm::vec2 offset, glm::vec2 size,
                          float fontSize, const Color& color) {
    Text& text = Place(parent, name, offset, size).AddComponent<Text>();
    text.fontSize = fontSize;
    text.color = color;
    text.raycastTarget = false;
    text.wrap = true;
    return text;
}

Button& AdWidgets::MakeButton(GameObject& parent, const std::string& name, glm::vec2 offset, glm::vec2 size,
                              const Color& color, float fontSize) {
    GameObject& object = Place(parent, name, offset, size);
    AddImage(object, "rounded-panel", color, true);
    Button& button = object.AddComponent<Button>();
    Text& label = Fill(object, "Text").AddComponent<Text>();
    label.fontSize = fontSize;
    // The face takes the pointer and the label does not, so a press on the words still lands on
    // the face.
    label.raycastTarget = false;
    label.wrap = false;
    return button;
}

// Finds the label by the child name MakeButton gives it and dereferences without a check: pass
// only buttons made there, and keep the two names equal.
Text& AdWidgets::LabelOf(Button& button) { return *button.GetGameObject().FindChild("Text")->GetComponent<Text>(); }

} // namespace vornask

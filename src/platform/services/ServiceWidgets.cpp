/*
 * Builds the plain widgets that the toast and the path prompt are assembled from. MakeCanvas gives
 * the root, Place hangs a sized child under a parent, and the text and button makers add their
 * components on top of Place. Nothing is kept here: the returned references belong to objects in
 * the engine's tree, and callers hold on to what they need.
 */
#include "platform/services/ServiceWidgets.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/text/ArabicShaper.h"

namespace vornask {

GameObject& ServiceWidgets::MakeCanvas(Engine& engine, const std::string& name, int sortingOrder) {
    GameObject& root = engine.CreateObject(name);
    engine.MarkPersistent(root);
    root.AddComponent<Canvas>().sortingOrder = sortingOrder;
    root.AddComponent<RectTransform>().Stretch();
    return root;
}

GameObject& ServiceWidgets::Place(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                                  glm::vec2 size) {
    GameObject& object = parent.CreateChild(name);
    RectTransform& rect = object.AddComponent<RectTransform>();
    // Both anchors sit on one point, so the widget keeps the size given here instead of stretching
    // with its parent.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = glm::vec2(0.5f);
    rect.anchoredPosition = offset;
    rect.sizeDelta = size;
    return object;
}

void ServiceWidgets::AddCard(GameObject& object, const Color& color, bool takesPresses) {
    Image& image = object.AddComponent<Image>();
    image.sprite = "rounded-panel";
    image.color = color;
    // Set either way: a panel or button must stop presses, while the toast's pill has to let them
    // reach the game below.
    image.raycastTarget = takesPresses;
}

Text& ServiceWidgets::MakeText(GameObject& parent, const std::string& name, glm::vec2 offset, glm::vec2 size,
                               float fontSize) {
    Text& text = Place(parent, name, glm::vec2(0.5f), offset, size).AddComponent<Text>();
    text.fontSize = fontSize;
    text.color = kInk;
    text.raycastTarget = false;
    return text;
}

Button& ServiceWidgets::MakeButton(GameObject& parent, const std::string& name, glm::vec2 offset, glm::vec2 size,
                                   const Color& color) {
    GameObject& object = Place(parent, name, glm::vec2(0.5f), offset, size);
    AddCard(object, color, true);
    Button& button = object.AddComponent<Button>();
    // LabelOf finds the label by this name, so the two must change together.
    GameObject& label = object.CreateChild("Text");
    label.AddComponent<RectTransform>().Stretch();
    Text& text = label.AddComponent<Text>();
    text.fontSize = 38.0f;
    text.color = kInk;
    // The label covers the whole button; presses pass through it to the card behind, which takes
    // them.
    text.raycastTarget = false;
    text.wrap = false;
    return button;
}

// Only for buttons from MakeButton: the child "Text" and its Text component are taken as present,
// with no null check.
Text& ServiceWidgets::LabelOf(Button& button) { return *button.GetGameObject().FindChild("Text")->GetComponent<Text>(); }

void ServiceWidgets::Write(Text& text, const std::string& english, const std::string& arabic, bool inArabic) {
    if (!inArabic) {
        text.text = english;
        // Reset each time, because the same Text may have held shaped Arabic before.
        text.displayOrder = false;
        return;
    }
    ArabicShaperOptions options;
    options.keepDiacritics = true;
    options.easternDigits = true;
    // Shaping already puts the letters in display order, and the flag below tells the Text so.
    text.text = ArabicShaper::Shape(arabic, options);
    text.displayOrder = true;
}

} // namespace vornask

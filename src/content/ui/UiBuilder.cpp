/*
 * Builds widgets as child objects: each maker creates the child, has PlaceWidget give it a
 * rectangle, then adds its graphic and returns a reference for further styling. MakeButton is put
 * together from the same parts, its label coming from MakeText. Only the canvas is made at scene
 * level, and it stretches itself.
 */
#include "content/ui/UiBuilder.h"

#include "content/ui/UiPalette.h"

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace vornask {

GameObject& UiBuilder::MakeCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& canvas = scene.CreateObject(name);
    canvas.AddComponent<Canvas>().sortingOrder = sortingOrder;
    canvas.AddComponent<RectTransform>().Stretch();
    return canvas;
}

// Reuses a RectTransform the object already has, so it can be called again to move a widget. With
// stretch set, the anchor, offset and size are ignored.
void UiBuilder::PlaceWidget(GameObject& object, const UiPlace& place) {
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) rect = &object.AddComponent<RectTransform>();
    if (place.stretch) rect->Stretch();
    else rect->Place(place.anchor, place.offset, place.size);
}

GameObject& UiBuilder::MakeGroup(GameObject& parent, const std::string& name, const std::string& background) {
    GameObject& group = parent.CreateChild(name);
    PlaceWidget(group, UiPlace::Fill());
    if (!background.empty()) group.AddComponent<Image>().sprite = background;
    return group;
}

Text& UiBuilder::MakeText(GameObject& parent, const std::string& name, const std::string& text, UiPlace place) {
    GameObject& object = parent.CreateChild(name);
    PlaceWidget(object, place);
    Text& label = object.AddComponent<Text>();
    label.text = text;
    label.raycastTarget = false; // labels let presses through to what they sit on
    return label;
}

Image& UiBuilder::MakeImage(GameObject& parent, const std::string& name, const std::string& sprite, UiPlace place) {
    GameObject& object = parent.CreateChild(name);
    PlaceWidget(object, place);
    Image& image = object.AddComponent<Image>();
    image.sprite = sprite;
    return image;
}

Button& UiBuilder::MakeButton(GameObject& parent, const std::string& name, const std::string& label, UiPlace place) {
    GameObject& object = parent.CreateChild(name);
    PlaceWidget(object, place);
    Image& background = object.AddComponent<Image>();
    background.sprite = "rounded-panel";
    background.color = UiPalette::kPrimary;
    Button& button = object.AddComponent<Button>();
    // The label covers the whole button, but MakeText turns its raycast target off, so presses
    // reach the background image.
    MakeText(object, "Text", label, UiPlace::Fill());
    return button;
}

} // namespace vornask

#pragma once
// WidgetKit: canvases and widgets for the platform's own tests, made from platform/ui
// parts only (the game's scene builders have their own helpers in content/ui): a
// screen canvas, a placed widget, an image, a group and a button with a "Text" label.
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace vornask::test {

// Where a widget goes in its parent: a point of the parent (0..1, bottom left origin), an
// offset from it and a size, in canvas units; or stretched over the whole parent.
struct WidgetPlace {
    glm::vec2 anchor{0.5f};
    glm::vec2 offset{0.0f};
    glm::vec2 size{360.0f, 100.0f};
    bool stretch = false;

    static WidgetPlace Fill() { return {{0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, true}; }
    static WidgetPlace At(glm::vec2 offset, glm::vec2 size = {360.0f, 100.0f}) {
        return {{0.5f, 0.5f}, offset, size, false};
    }
};

struct WidgetKit {
    // A screen-overlay canvas at the root of the scene.
    static GameObject& MakeCanvas(Scene& scene, const std::string& name, int sortingOrder = 0) {
        GameObject& canvas = scene.CreateObject(name);
        canvas.AddComponent<Canvas>().sortingOrder = sortingOrder;
        canvas.AddComponent<RectTransform>().Stretch();
        return canvas;
    }
    static void PlaceWidget(GameObject& object, const WidgetPlace& place) {
        RectTransform* rect = object.GetComponent<RectTransform>();
        if (!rect) rect = &object.AddComponent<RectTransform>();
        if (place.stretch) rect->Stretch();
        else rect->Place(place.anchor, place.offset, place.size);
    }
    // A stretched, empty container (or a panel with a background sprite).
    static GameObject& MakeGroup(GameObject& parent, const std::string& name, const std::string& background = "") {
        GameObject& group = parent.CreateChild(name);
        PlaceWidget(group, WidgetPlace::Fill());
        if (!background.empty()) group.AddComponent<Image>().sprite = background;
        return group;
    }
    static Image& MakeImage(GameObject& parent, const std::string& name, const std::string& sprite,
                            WidgetPlace place = {}) {
        GameObject& object = parent.CreateChild(name);
        PlaceWidget(object, place);
        Image& image = object.AddComponent<Image>();
        image.sprite = sprite;
        return image;
    }
    // A button with a rounded blue background and a child "Text" label that lets presses through.
    static Button& MakeButton(GameObject& parent, const std::string& name, const std::string& label,
                              WidgetPlace place = {}) {
        GameObject& object = parent.CreateChild(name);
        PlaceWidget(object, place);
        Image& background = object.AddComponent<Image>();
        background.sprite = "rounded-panel";
        background.color = Color{0.24f, 0.34f, 0.62f, 1.0f}; // a mid blue the white label reads on
        Button& button = object.AddComponent<Button>();
        GameObject& text = object.CreateChild("Text");
        PlaceWidget(text, WidgetPlace::Fill());
        Text& caption = text.AddComponent<Text>();
        caption.text = label;
        caption.raycastTarget = false;
        return button;
    }
};

} // namespace vornask::test

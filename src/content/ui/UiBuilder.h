#pragma once
// UiBuilder: small helpers that scene builders use to make screen canvases and widgets
// (each with its RectTransform) and to bind buttons to component operations.
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vornask {

class Scene;

// Where a widget goes in its parent: a point of the parent (0..1, bottom left origin),
// an offset from it and a size, in canvas units; or stretched over the whole parent.
struct UiPlace {
    glm::vec2 anchor{0.5f};
    glm::vec2 offset{0.0f};
    glm::vec2 size{360.0f, 100.0f};
    bool stretch = false;

    static UiPlace Fill() { return {{0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, true}; }
    static UiPlace At(glm::vec2 offset, glm::vec2 size = {360.0f, 100.0f}) { return {{0.5f, 0.5f}, offset, size, false}; }
};

class UiBuilder {
public:
    // A screen-overlay canvas at the root of the scene.
    static GameObject& MakeCanvas(Scene& scene, const std::string& name, int sortingOrder = 0);
    // A stretched, empty container (or a panel with a background sprite).
    static GameObject& MakeGroup(GameObject& parent, const std::string& name, const std::string& background = "");
    static Text& MakeText(GameObject& parent, const std::string& name, const std::string& text, UiPlace place = {});
    static Image& MakeImage(GameObject& parent, const std::string& name, const std::string& sprite, UiPlace place = {});
    // A button object with a background (the primary colour) and a child "Text" label.
    static Button& MakeButton(GameObject& parent, const std::string& name, const std::string& label, UiPlace place = {});
    static void PlaceWidget(GameObject& object, const UiPlace& place);

    // Binds a button to a no-argument operation of a component; the binding does
    // nothing once the component is gone.
    template <class T> static void Bind(Button& button, T& target, void (T::*operation)()) {
        button.AddListener([ref = Ref<T>(&target), operation] {
            if (T* t = ref.Get()) (t->*operation)();
        });
    }
};

} // namespace vornask

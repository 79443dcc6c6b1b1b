#pragma once
// ServiceWidgets: the few widget-making steps the services' own screens (the toast, the
// path prompt) are built from, each widget with its RectTransform, and the one way their
// words go into a Text: English as it is, Arabic shaped into display order.
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Color.h"

namespace vornask {

class Button;
class Engine;
class GameObject;
class Text;

class ServiceWidgets {
public:
    static constexpr Color kCard{0.08f, 0.1f, 0.16f, 0.95f};
    static constexpr Color kInk{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kPrimary{0.91f, 0.35f, 0.12f, 1.0f};
    static constexpr Color kSecondary{0.25f, 0.3f, 0.41f, 1.0f};

    // A persistent screen canvas at the root (it lives for the whole run).
    static GameObject& MakeCanvas(Engine& engine, const std::string& name, int sortingOrder);
    // A child anchored at `anchor` of its parent (0..1, bottom left origin) with its
    // centre `offset` canvas units from that point.
    static GameObject& Place(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                             glm::vec2 size);
    // A rounded card that takes presses (so nothing below it does) or lets them through.
    static void AddCard(GameObject& object, const Color& color, bool takesPresses);
    // A label that lets presses through.
    static Text& MakeText(GameObject& parent, const std::string& name, glm::vec2 offset, glm::vec2 size,
                          float fontSize);
    static Button& MakeButton(GameObject& parent, const std::string& name, glm::vec2 offset, glm::vec2 size,
                              const Color& color);
    static Text& LabelOf(Button& button);
    // `arabic` in logical order.
    static void Write(Text& text, const std::string& english, const std::string& arabic, bool inArabic);
};

} // namespace vornask

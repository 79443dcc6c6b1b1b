#pragma once
// AdWidgets: the few widget-making steps the ad overlay is built from (each widget with
// its RectTransform), so the overlay's layout code reads as a list of parts.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Color.h"

namespace vornask {

class Button;
class GameObject;
class Image;
class RawImage;
class Text;
class Texture;

class AdWidgets {
public:
    // A child centred `offset` canvas units from its parent's centre, of `size` units.
    static GameObject& Place(GameObject& parent, const std::string& name, glm::vec2 offset, glm::vec2 size);
    // A child spread over the whole of its parent.
    static GameObject& Fill(GameObject& parent, const std::string& name);

    static Image& AddImage(GameObject& object, const std::string& sprite, const Color& color, bool takesPointer);
    // A label that lets presses through to what it sits on.
    static Text& MakeText(GameObject& parent, const std::string& name, glm::vec2 offset, glm::vec2 size,
                          float fontSize, const Color& color);
    // A button with a face of `color` and a child "Text" label.
    static Button& MakeButton(GameObject& parent, const std::string& name, glm::vec2 offset, glm::vec2 size,
                              const Color& color, float fontSize);
    static Text& LabelOf(Button& button);
};

} // namespace vornask

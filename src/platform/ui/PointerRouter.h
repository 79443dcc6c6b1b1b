#pragma once
// PointerRouter: delivers pointer and touch events to widgets. A press goes to the
// topmost widget under the point on the screen canvases (higher sorting order first,
// later siblings over earlier ones) and bubbles up to the first PointerTarget; a widget
// that is not interactable, or a plain panel, takes the event and nothing below gets it.
// The pressed target receives the drags and the release, and a click when the release
// is still over it. Presses that hit no widget go to the world listeners (camera orbit,
// on-screen pedals). The mouse is pointer 0.
#include <map>
#include <optional>

#include <glm/vec2.hpp>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace vornask {

class Component;
class Engine;
class GameObject;
class PointerTarget;

class PointerRouter {
public:
    explicit PointerRouter(Engine& engine) : mEngine(engine) {}

    // Screen pixels, origin at the top left, y down (as windows report them).
    void Press(int pointer, glm::vec2 screen);
    void Move(int pointer, glm::vec2 screen);
    void Release(int pointer, glm::vec2 screen);

    // The topmost widget under the point, or null.
    GameObject* HitTest(glm::vec2 screen) const;
    // The target that a press at the point reaches (null when nothing would react).
    PointerTarget* TargetAt(glm::vec2 screen) const;
    // The target that would handle events for this object (it or an ancestor).
    static PointerTarget* TargetOf(const GameObject& object);
    // The centre of a widget on the screen; empty when it is not on a screen canvas.
    std::optional<glm::vec2> ScreenCenter(const GameObject& object) const;

    bool IsPressed(int pointer) const { return mPointers.count(pointer) > 0; }

    // What no widget took: (pointer, screen position) and (pointer, movement in pixels, y up).
    Event<int, glm::vec2>& WorldPressed() { return mWorldPressed; }
    Event<int, glm::vec2>& WorldDragged() { return mWorldDragged; }
    Event<int, glm::vec2>& WorldReleased() { return mWorldReleased; }

private:
    struct Pointer {
        Ref<Component> target; // the widget that took the press, if it reacts
        bool world = false;    // the press hit no widget
        glm::vec2 last{0.0f};
    };
    glm::vec2 ToCanvas(glm::vec2 screen) const;
    float Scale() const;
    static PointerTarget* AsTarget(Component* component);

    Engine& mEngine;
    std::map<int, Pointer> mPointers;
    Event<int, glm::vec2> mWorldPressed;
    Event<int, glm::vec2> mWorldDragged;
    Event<int, glm::vec2> mWorldReleased;
};

} // namespace vornask

#pragma once
// Canvas: the root of a screen of widgets. Screen-overlay canvases cover the screen and
// scale from a 1920x1080 reference, matching width and height equally; higher sorting
// orders draw (and take pointer events) on top. World-space canvases are placed in 3D
// by their object's Transform and do not take screen pointer events. A modal canvas (a
// full-screen ad, a dialog that covers everything) keeps keyboard and gamepad focus on
// itself: while it is active, menu focus never reaches the canvases below it. A canvas
// that is not focusable (a drive's HUD, worked by the car's own keys and buttons) never
// takes menu focus; the focus passes over it to the canvases below.
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiRect.h"

namespace vornask {

class Canvas : public Component {
    VORNASK_COMPONENT(Canvas, sortingOrder, worldSpace, modal, focusable)
public:
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    int sortingOrder = 0;
    bool worldSpace = false;
    bool modal = false; // screen canvases only: focus stops here (see above)
    bool focusable = true; // screen canvases only: false keeps menu focus off its widgets

    // Canvas units per screen pixel inverse: screen pixels = canvas units x ScaleFactor.
    static float ScaleFactor(int screenWidth, int screenHeight);
    // The canvas rectangle for the current screen (the run's Screen service, else the
    // reference size).
    UiRect CanvasRect() const;
    // A canvas that is not inside another canvas.
    bool IsRootCanvas() const;
};

} // namespace vornask

#pragma once
// UiLayout: which way the run's rows read. Left to right unless a game sets right to left
// (for a right-to-left language); the direction is a service on the engine, so each run
// (and each test engine) has its own, and absent it rows read left to right.
//
// What follows the direction: the children of a widget that carries a `ReadingRow`. In
// right-to-left layout each such child's rectangle is mirrored across the row's vertical
// centre line (its first item on the right, a label left of its choices moves to their
// right), a horizontal fill of one starts from the other side, and a slider among them
// runs from right to left. Vertical places never change. The direction takes effect on
// the next layout: nothing is moved or stored.
#include "platform/ui/UiRect.h"

namespace vornask {

class Engine;
class GameObject;

enum class LayoutDirection { LeftToRight, RightToLeft };

struct UiLayout {
    LayoutDirection direction = LayoutDirection::LeftToRight;

    static LayoutDirection DirectionOf(Engine& engine);
    static void SetDirection(Engine& engine, LayoutDirection direction);
    // True when the object sits in a reading row and the run reads right to left.
    static bool Mirrored(const GameObject& object);
    // The rectangle mirrored across the vertical centre line of `within`.
    static UiRect MirrorIn(const UiRect& rect, const UiRect& within);
};

} // namespace vornask

/*
 * Walks the events taken from the input state in the order given and passes them to the router,
 * which ignores a move or release without an earlier press.
 */
#include "platform/ui/PointerInputSystem.h"

#include "platform/input/Input.h"
#include "platform/ui/PointerRouter.h"

namespace vornask {

void PointerInputSystem::OnInput(Engine&) {
    for (const PointerEvent& e : mInput->TakePointerEvents()) {
        switch (e.kind) {
        case PointerEvent::Kind::Down: mRouter->Press(e.pointer, e.position); break;
        case PointerEvent::Kind::Move: mRouter->Move(e.pointer, e.position); break;
        case PointerEvent::Kind::Up: mRouter->Release(e.pointer, e.position); break;
        }
    }
}

} // namespace vornask

/*
 * Accepts one gate name at a time: a match raises the expected number and rebuilds the name, which
 * Start also derives afresh from collidernum.
 */
#include "drive/checkpoint.h"

#include "platform/core/Log.h"
#include "platform/core/Singleton.h"

namespace vornask {
namespace {

constexpr std::int32_t kArmsTheFinish = 19; // gates 1..18 passed

} // namespace

std::string checkpoint::GateName(std::int32_t number) { return "Collider (" + std::to_string(number) + ")"; }

void checkpoint::Start() {
    ReplaceSingleton(instance, *this);
    currentcollider = GateName(collidernum);
}

void checkpoint::collidedwith(const std::string& nameof) {
    Log::Debug(nameof);
    // Repeated or skipped gates change nothing: while "Collider (5)" is expected, entering
    // "Collider (6)" is ignored.
    if (nameof != currentcollider) return;
    ++collidernum;
    currentcollider = GateName(collidernum);
    Log::Debug("Collided with ", currentcollider);
    if (collidernum == kArmsTheFinish) {
        canfinish = true;
        Log::Debug("Finish");
    }
}

} // namespace vornask

/*
 * Hands out the version text that the VORNASK_VERSION macro fixes at compile time.
 */
#include "app/GameVersion.h"

namespace vornask {
const char* GameVersion() { return VORNASK_VERSION; }
} // namespace vornask

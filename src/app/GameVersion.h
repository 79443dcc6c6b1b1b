#pragma once
namespace vornask {
// The version of this build, from the project definition.
const char* GameVersion();
} // namespace vornask

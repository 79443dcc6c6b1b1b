#pragma once
// NavMeshError: why a navigation mesh could not be made (bad settings, bad or unusable
// geometry, a failed build step). The message names the input at fault and is meant for
// the log line of the scene that asked.
#include <stdexcept>
#include <string>

namespace vornask {

class NavMeshError : public std::runtime_error {
public:
    explicit NavMeshError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace vornask

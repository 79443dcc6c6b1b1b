// The publisher's remote switches: a fetched switch text reads as a finite number or as
// nothing; the switch list document loads or is refused, never a crash.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzTarget.h"
#include "content/flow/AdObjects.h"
#include "rewards/cpManager.h"

namespace {

// A file the list document is written to for each input (the loader reads a path).
const std::string& ScratchFile() {
    static const std::string path = [] {
        std::string name = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + std::string("/vornask-fuzz-switches-") +
                           std::to_string(::getpid()) + ".json";
        return name;
    }();
    return path;
}

} // namespace

VORNASK_FUZZ_TARGET(switches) {
    using namespace vornask;
    std::optional<float> number = cpManager::ParseSwitchNumber(std::string(input));
    if (number) FuzzCheck(std::isfinite(*number));

    if (std::FILE* file = std::fopen(ScratchFile().c_str(), "wb")) {
        std::fwrite(input.data(), 1, input.size(), file);
        std::fclose(file);
        cpManager switches;
        AdObjects::LoadSwitches(ScratchFile(), nullptr, switches);
        std::remove(ScratchFile().c_str());
    }
}

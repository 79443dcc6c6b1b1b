#pragma once
// AdObjects: the advertising controller and the remote switches as the game sets them up:
// the networks' identifiers and banner placement, and the switch links read from
// assets/ads/remote-switches.json (a server named on the command line overrides the
// file's and turns the switches on).
#include <string>

namespace vornask {

class Scene;
class cpManager;
struct AdSwitchSource;

class AdObjects {
public:
    static void Build(Scene& scene);
    // Reads a switch file into the component; false (logged, component unchanged) when the
    // file is missing or malformed.
    static bool LoadSwitches(const std::string& file, const AdSwitchSource* source, cpManager& switches);
    static std::string SwitchFile();
};

} // namespace vornask

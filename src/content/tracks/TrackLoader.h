#pragma once
// TrackLoader: reads a track's JSON file into TrackData and checks it: the loop, the 18
// gates in driving order with the finish after the last, the slow-motion volumes and
// their viewpoints, the payout divider, and what fills its streets (traffic cars,
// pedestrians, service roads). Anything wrong throws a TrackError naming the file, the
// entry and what is wrong ("park.json: gates[3]: 0.41 is not after 0.45"), so the scene
// that asked can say so and carry on. Missing optional entries keep the
// defaults of TrackData.
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "content/tracks/TrackData.h"

namespace vornask {

class TrackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TrackLoader {
public:
    static constexpr int kGateCount = 18; // "Collider (1)" .. "Collider (18)"

    // The file of a track in the game's assets/tracks folder.
    static std::string TrackFile(const std::string& fileName);
    static TrackData LoadFile(const std::string& path);
    // `source` names the text in errors.
    static TrackData Parse(const std::string& text, const std::string& source);
    static void Validate(const TrackData& track, const std::string& source);

private:
    using Json = nlohmann::json;
    static void ReadRoad(const Json& road, TrackData& track, const std::string& where);
    static void ReadRoute(const Json& root, TrackData& track, const std::string& where);
    static void ReadLook(const Json& root, TrackData& track, const std::string& where);
    static void ReadScenery(const Json& root, TrackData& track, const std::string& where);
    static void ReadCity(const Json& city, TrackData& track, const std::string& where);
    static void ReadTraffic(const Json& traffic, TrackData& track, const std::string& where);
};

} // namespace vornask

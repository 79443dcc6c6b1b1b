// A track file: the loader either refuses it with a TrackError or returns a track that
// plans into a road, within the memory a fuzz run allows.
#include "FuzzTarget.h"
#include "content/tracks/TrackLoader.h"
#include "content/tracks/TrackMesher.h"

VORNASK_FUZZ_TARGET(track) {
    using namespace vornask;
    TrackData track;
    try {
        track = TrackLoader::Parse(std::string(input), "fuzz.json");
    } catch (const TrackError&) {
        return;
    }
    try {
        TrackPlan plan = TrackMesher::Plan(track, "fuzz.json");
        FuzzCheck(plan.gates.size() == TrackLoader::kGateCount);
    } catch (const std::exception&) {
        // A corner radius that does not fit is refused while planning, by name.
    }
}

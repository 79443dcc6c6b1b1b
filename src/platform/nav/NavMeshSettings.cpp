/*
 * Checks a settings struct and words the first broken rule as a sentence. It works in two passes:
 * a loop that wants each listed float finite and not negative, then the limits that differ by
 * field or compare two fields. The second pass leans on the first and on its own order, because
 * its ratios divide by cellSize and cellHeight.
 */
#include "platform/nav/NavMeshSettings.h"

#include <cmath>
#include <sstream>

namespace vornask {
namespace {

constexpr float kMaxVoxelHeights = 255.0f; // Recast keeps a span's headroom in 8 bits
constexpr float kMaxTileCells = 4096.0f;

std::string Say(const char* field, const char* rule, float value) {
    std::ostringstream out;
    out << field << " must be " << rule << " (it is " << value << ")";
    return out.str();
}

} // namespace

std::string NavMeshSettings::Problem() const {
    const struct {
        const char* name;
        float value;
    } all[] = {{"cellSize", cellSize},           {"cellHeight", cellHeight},       {"agentRadius", agentRadius},
               {"agentHeight", agentHeight},     {"agentMaxClimb", agentMaxClimb}, {"agentMaxSlope", agentMaxSlope},
               {"tileSize", tileSize},           {"minRegionArea", minRegionArea}, {"mergeRegionArea", mergeRegionArea},
               {"maxEdgeLength", maxEdgeLength}, {"maxEdgeError", maxEdgeError},   {"detailSampleDistance", detailSampleDistance},
               {"detailMaxError", detailMaxError}};
    // NaN compares false with every limit, so without this loop it would slip through the checks
    // below.
    for (const auto& field : all) {
        if (!std::isfinite(field.value)) return Say(field.name, "a finite number", field.value);
        if (field.value < 0.0f) return Say(field.name, "0 or more", field.value);
    }
    if (cellSize < 0.01f) return Say("cellSize", "at least 0.01 m", cellSize);
    if (cellHeight < 0.001f) return Say("cellHeight", "at least 0.001 m", cellHeight);
    if (agentHeight <= 0.0f) return Say("agentHeight", "above 0", agentHeight);
    // cellHeight is known to be at least 0.001 here, so this cannot divide by zero. The defaults
    // give 2.0 / 0.05 = 40 voxels of headroom.
    if (agentHeight / cellHeight > kMaxVoxelHeights) return Say("agentHeight", "at most 255 cellHeights", agentHeight);
    if (agentMaxClimb / cellHeight > kMaxVoxelHeights) return Say("agentMaxClimb", "at most 255 cellHeights", agentMaxClimb);
    if (agentMaxSlope >= 90.0f) return Say("agentMaxSlope", "under 90 degrees", agentMaxSlope);
    // With the defaults a tile is 48 / 0.3 = 160 cells wide, between the limits of 8 and 4096.
    if (tileSize < 8.0f * cellSize) return Say("tileSize", "at least 8 cellSizes", tileSize);
    if (tileSize / cellSize > kMaxTileCells) return Say("tileSize", "at most 4096 cellSizes", tileSize);
    // Recast's height detail takes no fewer samples (and fails without any).
    if (detailSampleDistance < 0.9f * cellSize) return Say("detailSampleDistance", "at least 0.9 cellSizes", detailSampleDistance);
    if (threads < 0 || threads > 64) return Say("threads", "between 0 and 64", static_cast<float>(threads));
    return {};
}

} // namespace vornask

/*
 * Turns a track's JSON text into a TrackData and refuses the first bad entry it meets. Small
 * helpers fetch one value each, check its type and range, and throw through Fail with the path to
 * the entry. Parse hands one TrackData to the Read functions, which fill it section by section,
 * then runs Validate for the rules that span several entries. The road comes first because the
 * traffic section is checked against its width. A value left out normally keeps what the TrackData
 * already holds, unless the reader names its own fallback.
 */
#include "content/tracks/TrackLoader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/AssetDirectory.h"

namespace vornask {
namespace {

using Json = nlohmann::json;

// Being [[noreturn]] lets a function such as Side end in a call to Fail without a return value,
// and lets callers use a value right after its check.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw TrackError(where + ": " + what); }

// The two overloads build the path shown in errors as the readers descend: starting from
// "park.json", "road", "corners", 2 and 0 give "park.json.road.corners[2][0]".
std::string At(const std::string& where, const std::string& key) { return where + "." + key; }
std::string At(const std::string& where, std::size_t index) { return where + "[" + std::to_string(index) + "]"; }

// The result refers into the parsed document, so it lives only as long as the root in Parse. The
// object check also serves the caller: once Need has accepted a list entry, the optional lookups
// that follow on the same entry know it is an object.
const Json& Need(const Json& object, const char* key, const std::string& where) {
    if (!object.is_object()) Fail(where, "expected an object");
    auto it = object.find(key);
    if (it == object.end()) Fail(At(where, key), "missing");
    return *it;
}

// No number in a track file is larger than this (metres, degrees, ...): anything beyond
// is a typo or a hostile file, and it is refused before it reaches a float or a size.
constexpr double kLargestNumber = 100000.0;
// The most entries any list of a track file may have (gates, corners, barriers, ...).
constexpr std::size_t kLongestList = 256;
// The loop's length limit: its centre line is sampled every `spacing` metres.
constexpr float kLongestLoop = 50000.0f; // metres

// Stream formatting keeps six significant digits and drops trailing zeros, so 9.5 reads "9.5"
// where std::to_string would give "9.500000".
std::string Shown(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The limit is tested on the double, before the cast, so a value too large for a float never
// reaches one. Both ends are allowed: 100000 passes and 100000.5 is refused. Whole numbers and
// fractions are both accepted.
float Number(const Json& value, const std::string& where) {
    if (!value.is_number()) Fail(where, "expected a number, found " + value.dump());
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::abs(number) > kLargestNumber)
        Fail(where, "expected a number from -" + Shown(kLargestNumber) + " to " + Shown(kLargestNumber) + ", found " + value.dump());
    return static_cast<float>(number);
}

// Only a missing key yields the fallback. A key that is present with null goes to Number and is an
// error.
float NumberOr(const Json& object, const char* key, float fallback, const std::string& where) {
    auto it = object.find(key);
    return it == object.end() ? fallback : Number(*it, At(where, key));
}

// A number from `least` to `most` (in `unit`), or `fallback` when the key is missing.
float RangedOr(const Json& object, const char* key, float fallback, float least, float most, const char* unit,
               const std::string& where) {
    // The fallback passes through the same range test as a value from the file, so a default
    // outside the limits fails even when the key is absent. Both limits are inclusive.
    float value = NumberOr(object, key, fallback, where);
    if (value < least || value > most) {
        std::ostringstream text;
        text << "expected " << least << " to " << most << " " << unit << ", found " << value;
        Fail(At(where, key), text.str());
    }
    return value;
}

// An optional section: null when missing, an error when it is not an object.
const Json* Section(const Json& object, const char* key, const std::string& where) {
    // The pointer refers into the document and is not owned by the caller. An empty object counts
    // as present, which matters to readers that switch something on just because the section
    // exists.
    auto it = object.find(key);
    if (it == object.end()) return nullptr;
    if (!it->is_object()) Fail(At(where, key), "expected an object, found " + it->dump());
    return &*it;
}

bool BoolOr(const Json& object, const char* key, bool fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    // Numbers are not converted: 0 or 1 in place of false or true is an error.
    if (!it->is_boolean()) Fail(At(where, key), "expected true or false");
    return it->get<bool>();
}

std::string TextOr(const Json& object, const char* key, const std::string& fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_string()) Fail(At(where, key), "expected a text");
    return it->get<std::string>();
}

const Json& ListOr(const Json& object, const char* key, const std::string& where) {
    // The function returns a reference, so the empty list has to outlive the call; a static one
    // does. Callers can then loop over the result without asking whether the key was there.
    static const Json empty = Json::array();
    auto it = object.find(key);
    if (it == object.end()) return empty;
    if (!it->is_array()) Fail(At(where, key), "expected a list");
    if (it->size() > kLongestList)
        Fail(At(where, key), "expected at most " + std::to_string(kLongestList) + " entries, found " + std::to_string(it->size()));
    return *it;
}

glm::vec4 ColorOr(const Json& object, const char* key, const glm::vec4& fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    const std::string here = At(where, key);
    // The size is checked before the loop because the index goes straight into a four-part vector.
    if (!it->is_array() || (it->size() != 3 && it->size() != 4)) Fail(here, "expected [r, g, b] from 0 to 1");
    // Starting from ones makes alpha 1 when only three parts are given: [0.2, 0.4, 0.6] becomes
    // (0.2, 0.4, 0.6, 1).
    glm::vec4 color(1.0f);
    for (std::size_t i = 0; i < it->size(); ++i) {
        color[static_cast<int>(i)] = Number((*it)[i], At(here, i));
        if (color[static_cast<int>(i)] < 0.0f || color[static_cast<int>(i)] > 1.0f) Fail(At(here, i), "outside 0..1");
    }
    return color;
}

glm::vec2 RangeOr(const Json& object, const char* key, const glm::vec2& fallback, float most, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    const std::string here = At(where, key);
    if (!it->is_array() || it->size() != 2) Fail(here, "expected [least, most]");
    glm::vec2 range(Number((*it)[0], At(here, 0)), Number((*it)[1], At(here, 1)));
    // Equal ends are allowed and give a fixed size, so [12, 12] passes, while [0, 12] and [15, 12]
    // are refused. With least above 0 and not above most, only the upper end needs testing against
    // the limit.
    if (range.x > range.y || range.x <= 0.0f) Fail(here, "expected 0 < least <= most");
    if (range.y > most) Fail(here, "expected at most " + Shown(most) + " metres, found " + Shown(range.y));
    return range;
}

// A whole number from `least` to `most`. Read as a double first, so that neither a
// fraction nor a number past 64 bits slips through a cast.
std::int64_t WholeOr(const Json& object, const char* key, std::int64_t fallback, std::int64_t least, std::int64_t most,
                     const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    // The test is on how the number is written: 3 passes, while 3.0 and 3.5 are stored as floating
    // point and refused. The parser also stores an integer too long for 64 bits as floating point,
    // so it stops here too.
    if (!it->is_number_integer()) Fail(At(where, key), "expected a whole number, found " + it->dump());
    // The parser keeps non-negative integers as unsigned, so those are compared as unsigned.
    // Converted to signed first, 18446744073709551615 would turn into -1 and pass an upper limit
    // of 2000. The cast of `most` needs it to be zero or more.
    const bool inRange = it->is_number_unsigned() ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(most)
                                                   : it->get<std::int64_t>() <= most;
    // The upper test has to come first: once it holds, the value is known to fit a signed 64-bit
    // integer and the lower test can read it as one.
    if (!inRange || it->get<std::int64_t>() < least)
        Fail(At(where, key), "expected " + std::to_string(least) + " to " + std::to_string(most) + ", found " + it->dump());
    return it->get<std::int64_t>();
}

// The limits are ints, so a value that passed them loses nothing in the cast. Unlike RangedOr, a
// missing key returns the fallback without a range test.
int CountOr(const Json& object, const char* key, int fallback, int least, int most, const std::string& where) {
    return static_cast<int>(WholeOr(object, key, fallback, least, most, where));
}

// Goes through the 64-bit reader because the top seed, 4294967295, does not fit an int.
std::uint32_t SeedOr(const Json& object, const char* key, std::uint32_t fallback, const std::string& where) {
    return static_cast<std::uint32_t>(WholeOr(object, key, fallback, 0, 0xFFFFFFFFll, where));
}

// Both ends are valid. TrackLine::Distance multiplies the share by the loop's length, so 0.25 on a
// 4000 m loop lies 1000 m from the start.
float Lap(const Json& value, const std::string& where) {
    float lap = Number(value, where);
    if (lap < 0.0f || lap > 1.0f) Fail(where, "a share of the lap must lie in 0..1, found " + value.dump());
    return lap;
}

// Only "lap" is required; offset and height are 0 when left out. Need runs first and rejects an
// entry that is not an object, so callers may read further keys of the same entry after this
// returns.
TrackPlace Place(const Json& value, const std::string& where) {
    TrackPlace place;
    place.lap = Lap(Need(value, "lap", where), At(where, "lap"));
    place.offset = RangedOr(value, "offset", 0.0f, -2000.0f, 2000.0f, "metres", where);
    place.height = RangedOr(value, "height", 0.0f, -100.0f, 500.0f, "metres", where);
    return place;
}

// Gives 1 for right, -1 for left and 0 for both, matching TrackLine, where a positive offset lies
// to the right. A missing side means right. "both" is accepted only where the caller allows it, so
// spans never get a 0.
int Side(const Json& object, const std::string& where, bool allowBoth) {
    std::string side = TextOr(object, "side", "right", where);
    if (side == "right") return 1;
    if (side == "left") return -1;
    if (allowBoth && side == "both") return 0;
    Fail(At(where, "side"), "expected \"left\" or \"right\"" + std::string(allowBoth ? " or \"both\"" : "") + ", found \"" +
                               side + "\"");
}

// Both ends are required, but their order is not checked here. The kind is taken as any text,
// since the accepted names depend on the list being read; ReadScenery checks them for barriers.
TrackSpan Span(const Json& value, const std::string& where) {
    TrackSpan span;
    span.from = Lap(Need(value, "from", where), At(where, "from"));
    span.to = Lap(Need(value, "to", where), At(where, "to"));
    span.side = Side(value, where, false);
    span.gap = RangedOr(value, "gap", span.gap, 0.0f, 200.0f, "metres", where);
    span.width = RangedOr(value, "width", span.width, 0.5f, 200.0f, "metres", where);
    span.kind = TextOr(value, "kind", "armco", where);
    return span;
}

} // namespace

std::string TrackLoader::TrackFile(const std::string& fileName) {
    return AssetDirectory::Path("tracks/" + fileName);
}

TrackData TrackLoader::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw TrackError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // Errors about the content carry only the file name, while a failure to open gives the full
    // path. An empty file arrives as empty text, which the JSON parser rejects.
    return Parse(text.str(), std::filesystem::path(path).filename().string());
}

// Fills a local TrackData and returns it only after Validate, so a throw never leaves the caller
// with a half-read track.
TrackData TrackLoader::Parse(const std::string& text, const std::string& source) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw TrackError(source + ": not valid JSON (" + e.what() + ")");
    }
    TrackData track;
    const std::string where = source;
    if (!root.is_object()) Fail(where, "expected an object at the top");
    track.scene = TextOr(root, "scene", "", where);
    // The scene has to be read first, because it stands in for a missing title.
    track.title = TextOr(root, "title", track.scene, where);
    track.style = TextOr(root, "style", track.style, where);
    if (track.style != "park" && track.style != "city") Fail(At(where, "style"), "expected \"park\" or \"city\"");
    // Must run before ReadTraffic, which derives its lane and service road limits from the road
    // width stored here.
    ReadRoad(Need(root, "road", where), track, At(where, "road"));
    ReadRoute(root, track, where);
    ReadLook(root, track, where);
    ReadScenery(root, track, where);
    if (const Json* city = Section(root, "city", where)) ReadCity(*city, track, At(where, "city"));
    if (const Json* traffic = Section(root, "traffic", where)) ReadTraffic(*traffic, track, At(where, "traffic"));
    Validate(track, source);
    return track;
}

void TrackLoader::ReadRoad(const Json& road, TrackData& track, const std::string& where) {
    if (!road.is_object()) Fail(where, "expected an object, found " + road.dump());
    track.roadWidth = RangedOr(road, "width", track.roadWidth, 6.0f, 60.0f, "metres", where);
    track.roadColor = ColorOr(road, "color", track.roadColor, where);
    track.cornerRadius = RangedOr(road, "cornerRadius", track.cornerRadius, 1.0f, 2000.0f, "metres", where);
    track.spacing = RangedOr(road, "spacing", track.spacing, 0.5f, 10.0f, "metres", where);
    track.kerbs = BoolOr(road, "kerbs", track.kerbs, where);
    track.kerbRadius = RangedOr(road, "kerbRadius", track.kerbRadius, 1.0f, 2000.0f, "metres", where);
    track.centreLine = BoolOr(road, "centreLine", track.centreLine, where);
    const Json& corners = Need(road, "corners", where);
    const std::string list = At(where, "corners");
    if (!corners.is_array() || corners.size() < 3) Fail(list, "expected a list of at least three [x, z] corners");
    if (corners.size() > kLongestList)
        Fail(list, "expected at most " + std::to_string(kLongestList) + " corners, found " + std::to_string(corners.size()));
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Json& c = corners[i];
        if (!c.is_array() || c.size() < 2 || c.size() > 3) Fail(At(list, i), "expected [x, z] or [x, z, radius]");
        // The vector is not a point in space: x and y hold the corner's ground x and z, and z
        // holds its radius. [120, -40, 25] is stored as (120, -40, 25), and [120, -40] gets radius
        // 0, the same as writing 0.
        glm::vec3 corner(Number(c[0], At(At(list, i), 0)), Number(c[1], At(At(list, i), 1)), 0.0f);
        if (c.size() == 3) corner.z = Number(c[2], At(At(list, i), 2));
        if (corner.z < 0.0f) Fail(At(list, i), "a corner radius cannot be negative");
        if (corner.z > 2000.0f) Fail(At(At(list, i), 2), "expected a radius up to 2000 metres, found " + Shown(corner.z));
        track.corners.push_back(corner);
    }
    // The centre line is sampled every `spacing` metres: a bound on its length is a bound
    // on the points, the road's triangles and its markings.
    float loop = 0.0f;
    // The remainder joins the last corner back to the first: four corners of a 100 m square sum to
    // 400 m, not 300. The y difference here is the ground z.
    for (std::size_t i = 0; i < track.corners.size(); ++i) {
        const glm::vec3& a = track.corners[i];
        const glm::vec3& b = track.corners[(i + 1) % track.corners.size()];
        loop += std::hypot(b.x - a.x, b.y - a.y);
    }
    // With the smallest spacing of 0.5 m, 50000 m comes to about 100000 samples along the loop.
    if (loop > kLongestLoop)
        Fail(list, "the loop through the corners is " + Shown(std::round(loop)) + " metres; at most " + Shown(kLongestLoop));
}

void TrackLoader::ReadRoute(const Json& root, TrackData& track, const std::string& where) {
    track.spawn = Place(Need(root, "spawn", where), At(where, "spawn"));
    const Json& gates = Need(root, "gates", where);
    // This only caps the list. The exact count and the driving order are left to Validate, which
    // sees the gates together with the spawn and the finish.
    if (!gates.is_array() || gates.size() > kLongestList) Fail(At(where, "gates"), "expected a list of lap shares");
    for (std::size_t i = 0; i < gates.size(); ++i) track.gates.push_back(Lap(gates[i], At(At(where, "gates"), i)));
    track.finish = Lap(Need(root, "finish", where), At(where, "finish"));
    const Json& slow = ListOr(root, "slowMotion", where);
    for (std::size_t i = 0; i < slow.size(); ++i) {
        const std::string here = At(At(where, "slowMotion"), i);
        TrackSlowMotion volume;
        // Place comes before the other reads of the entry because it is what rejects an entry that
        // is not an object. The same order is kept for the zones below.
        volume.place = Place(slow[i], here);
        volume.length = RangedOr(slow[i], "length", volume.length, 1.0f, 500.0f, "metres", here);
        const Json& views = ListOr(slow[i], "views", here);
        for (std::size_t v = 0; v < views.size(); ++v) {
            const std::string view = At(At(here, "views"), v);
            volume.views.push_back({Place(Need(views[v], "at", view), At(view, "at")),
                                    Place(Need(views[v], "lookAt", view), At(view, "lookAt"))});
        }
        track.slowMotion.push_back(std::move(volume));
    }
    const Json& zones = ListOr(root, "zones", where);
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const std::string here = At(At(where, "zones"), i);
        TrackZone zone;
        zone.place = Place(zones[i], here);
        zone.length = RangedOr(zones[i], "length", zone.length, 1.0f, 2000.0f, "metres", here);
        const Json& points = ListOr(zones[i], "spawnPoints", here);
        for (std::size_t p = 0; p < points.size(); ++p) zone.spawnPoints.push_back(Place(points[p], At(At(here, "spawnPoints"), p)));
        track.zones.push_back(std::move(zone));
    }
    // Without a "bot" section the offset keeps its TrackData default; a section without "offset"
    // sets it to 0.
    if (const Json* bot = Section(root, "bot", where))
        track.botOffset = RangedOr(*bot, "offset", 0.0f, -30.0f, 30.0f, "metres", At(where, "bot"));
    // The divider is mandatory, so the fallback of 100 passed to WholeOr below is never used. Its
    // range of 1 to 1000000 rules out zero and fits 32 bits.
    const Json& divider = Need(root, "coinsdivider", where);
    if (!divider.is_number_integer()) Fail(At(where, "coinsdivider"), "expected a whole number");
    track.coinsdivider = static_cast<std::int32_t>(WholeOr(root, "coinsdivider", 100, 1, 1000000, where));
}

void TrackLoader::ReadLook(const Json& root, TrackData& track, const std::string& where) {
    if (const Json* section = Section(root, "sky", where)) {
        const Json& sky = *section;
        const std::string here = At(where, "sky");
        // A reference, so each line writes straight into the track and offers the current value as
        // its own fallback. A file can change one sky setting and leave the rest alone.
        TrackSky& s = track.sky;
        s.sunElevation = RangedOr(sky, "sunElevation", s.sunElevation, -90.0f, 90.0f, "degrees", here);
        s.sunAzimuth = RangedOr(sky, "sunAzimuth", s.sunAzimuth, -360.0f, 360.0f, "degrees", here);
        s.sunIntensity = RangedOr(sky, "sunIntensity", s.sunIntensity, 0.0f, 20.0f, "(times)", here);
        s.sunColor = ColorOr(sky, "sunColor", s.sunColor, here);
        s.skyTint = ColorOr(sky, "skyTint", s.skyTint, here);
        s.horizon = ColorOr(sky, "horizon", s.horizon, here);
        s.ground = ColorOr(sky, "ground", s.ground, here);
        s.exposure = RangedOr(sky, "exposure", s.exposure, 0.05f, 10.0f, "(times)", here);
        s.ambientGround = ColorOr(sky, "ambientGround", s.ambientGround, here);
        s.ambientIntensity = RangedOr(sky, "ambientIntensity", s.ambientIntensity, 0.0f, 10.0f, "(times)", here);
        s.fogColor = ColorOr(sky, "fogColor", s.fogColor, here);
        s.fogDensity = RangedOr(sky, "fogDensity", s.fogDensity, 0.0f, 1.0f, "per metre", here);
    }
    if (const Json* music = Section(root, "music", where)) {
        const std::string here = At(where, "music");
        track.music.clip = TextOr(*music, "clip", track.music.clip, here);
        track.music.volume = RangedOr(*music, "volume", track.music.volume, 0.0f, 1.0f, "(share of full)", here);
        // Tested after the fallback is applied, so a section that gives only a volume still needs
        // a default clip with one of these names.
        if (track.music.clip != "drive" && track.music.clip != "menu") Fail(At(here, "clip"), "expected \"drive\" or \"menu\"");
    }
    if (const Json* ground = Section(root, "ground", where)) {
        const std::string here = At(where, "ground");
        track.groundColor = ColorOr(*ground, "color", track.groundColor, here);
        // The ground is tiled in 80 m squares: 4 km a side is 2500 of them.
        track.groundSize = RangedOr(*ground, "size", track.groundSize, 100.0f, 4000.0f, "metres", here);
    }
}

void TrackLoader::ReadScenery(const Json& root, TrackData& track, const std::string& where) {
    const Json& barriers = ListOr(root, "barriers", where);
    for (std::size_t i = 0; i < barriers.size(); ++i) {
        TrackSpan span = Span(barriers[i], At(At(where, "barriers"), i));
        // The kind is checked after Span has filled in "armco" for a missing one, so a barrier
        // without a kind passes.
        if (span.kind != "armco" && span.kind != "tyres" && span.kind != "concrete")
            Fail(At(At(At(where, "barriers"), i), "kind"), "expected \"armco\", \"tyres\" or \"concrete\"");
        track.barriers.push_back(span);
    }
    const Json& runoff = ListOr(root, "runoff", where);
    for (std::size_t i = 0; i < runoff.size(); ++i) track.runoffs.push_back(Span(runoff[i], At(At(where, "runoff"), i)));
    const Json& cones = ListOr(root, "cones", where);
    for (std::size_t i = 0; i < cones.size(); ++i) {
        const std::string here = At(At(where, "cones"), i);
        TrackConeRow row;
        row.from = Lap(Need(cones[i], "from", here), At(here, "from"));
        // A missing "to" falls back to "from", giving a row with no length. The number is wrapped
        // as JSON again so that Lap can apply the same 0 to 1 test either way.
        row.to = Lap(NumberOr(cones[i], "to", row.from, here), At(here, "to"));
        row.offset = RangedOr(cones[i], "offset", 0.0f, -2000.0f, 2000.0f, "metres", here);
        row.every = NumberOr(cones[i], "every", row.every, here);
        // A lower limit keeps the step between cones from being zero or negative.
        if (row.every < 1.0f) Fail(At(here, "every"), "cones need at least 1 m between them");
        track.cones.push_back(row);
    }
    if (const Json* trees = Section(root, "trees", where)) {
        const std::string here = At(where, "trees");
        // These fallbacks apply only when the section exists: an empty "trees" object sets a count
        // of 0 and a seed of 1, while no section leaves the TrackData values untouched.
        track.trees.count = CountOr(*trees, "count", 0, 0, 2000, here);
        track.trees.seed = SeedOr(*trees, "seed", 1, here);
        track.trees.clearance = RangedOr(*trees, "clearance", track.trees.clearance, 0.0f, 1000.0f, "metres", here);
    }
    const Json& props = ListOr(root, "props", where);
    for (std::size_t i = 0; i < props.size(); ++i) {
        const std::string here = At(At(where, "props"), i);
        TrackProp prop;
        // The empty fallback matches none of the names below, so a prop without a kind is an
        // error, and so is an entry that is not an object.
        prop.kind = TextOr(props[i], "kind", "", here);
        if (prop.kind != "grandstand" && prop.kind != "gantry" && prop.kind != "tower" && prop.kind != "billboard")
            Fail(At(here, "kind"), "expected \"grandstand\", \"gantry\", \"tower\" or \"billboard\"");
        prop.place = Place(props[i], here);
        prop.yaw = RangedOr(props[i], "yaw", 0.0f, -360.0f, 360.0f, "degrees", here);
        track.props.push_back(prop);
    }
}

void TrackLoader::ReadCity(const Json& city, TrackData& track, const std::string& where) {
    track.sidewalk = RangedOr(city, "sidewalk", 4.0f, 0.0f, 30.0f, "metres", where);
    track.lightSpacing = NumberOr(city, "lightSpacing", 0.0f, where);
    // RangedOr cannot express this rule, since 0 is allowed but the gap from 0 to 5 is not: 0 and
    // 5 pass, 3 and -1 fail.
    if (track.lightSpacing != 0.0f && (track.lightSpacing < 5.0f || track.lightSpacing > 1000.0f))
        Fail(At(where, "lightSpacing"), "expected 0 (no lights) or 5 to 1000 metres, found " + Shown(track.lightSpacing));
    const Json& junctions = ListOr(city, "junctions", where);
    for (std::size_t i = 0; i < junctions.size(); ++i) {
        const std::string here = At(At(where, "junctions"), i);
        TrackJunction junction;
        junction.lap = Lap(Need(junctions[i], "lap", here), At(here, "lap"));
        junction.side = Side(junctions[i], here, true);
        junction.width = RangedOr(junctions[i], "width", junction.width, 4.0f, 60.0f, "metres", here);
        junction.length = RangedOr(junctions[i], "length", junction.length, 5.0f, 500.0f, "metres", here);
        track.junctions.push_back(junction);
    }
    if (const Json* buildings = Section(city, "buildings", where)) {
        const Json& b = *buildings;
        const std::string here = At(where, "buildings");
        TrackBuildings& out = track.buildings;
        // The section's presence is the switch: "buildings": {} turns them on with one row, seed 1
        // and the default sizes.
        out.enabled = true;
        out.seed = SeedOr(b, "seed", 1, here);
        out.rows = CountOr(b, "rows", 1, 1, 6, here);
        out.setback = RangedOr(b, "setback", out.setback, 0.0f, 200.0f, "metres", here);
        out.gap = RangedOr(b, "gap", out.gap, 0.0f, 200.0f, "metres", here);
        out.width = RangeOr(b, "width", out.width, 500.0f, here);
        out.depth = RangeOr(b, "depth", out.depth, 500.0f, here);
        out.height = RangeOr(b, "height", out.height, 1000.0f, here);
    }
}

void TrackLoader::ReadTraffic(const Json& traffic, TrackData& track, const std::string& where) {
    if (!traffic.is_object()) Fail(where, "expected an object");
    TrackTraffic& out = track.traffic;
    out.cars = CountOr(traffic, "cars", out.cars, 0, 64, where);
    out.parked = CountOr(traffic, "parked", out.parked, 0, 8, where);
    out.pedestrians = CountOr(traffic, "pedestrians", out.pedestrians, 0, 200, where);
    // Read as an int, so the highest seed here is 1073741824, lower than for trees and buildings.
    out.seed = static_cast<std::uint32_t>(CountOr(traffic, "seed", static_cast<int>(out.seed), 0, 1 << 30, where));
    const float half = 0.5f * track.roadWidth;
    // The upper limit stays 1 m inside the road's edge: a 12 m road allows 1.5 to 5 m, and the
    // narrowest, 6 m, allows 1.5 to 2 m. A default is held to the same limit, so a narrow road may
    // need an explicit value.
    out.laneInset = RangedOr(traffic, "laneInset", out.laneInset, 1.5f, half - 1.0f, "metres (inside the road's half)", where);
    out.speed = RangedOr(traffic, "speed", out.speed, 2.0f, 20.0f, "m/s", where);
    const Json& roads = ListOr(traffic, "serviceRoads", where);
    for (std::size_t i = 0; i < roads.size(); ++i) {
        const std::string here = At(At(where, "serviceRoads"), i);
        TrackServiceRoad road;
        road.from = Lap(Need(roads[i], "from", here), At(here, "from"));
        road.to = Lap(Need(roads[i], "to", here), At(here, "to"));
        // Only equal ends are refused; "from" may be greater than "to".
        if (road.from == road.to) Fail(At(here, "to"), "a service road needs some length: \"to\" equals \"from\"");
        road.offset = Number(Need(roads[i], "offset", here), At(here, "offset"));
        if (std::abs(road.offset) > 2000.0f) Fail(At(here, "offset"), "expected -2000 to 2000 metres, found " + Shown(road.offset));
        road.width = RangedOr(roads[i], "width", road.width, 4.0f, 16.0f, "metres", here);
        // The near edge must clear the circuit's edge by 1 m on either side. For a 12 m circuit
        // and a 5 m service road that is 6 + 2.5 + 1 = 9.5 m, so 9 and -9 fail. The message rounds
        // up to 10, so the number it suggests is enough.
        if (std::abs(road.offset) < half + 0.5f * road.width + 1.0f)
            Fail(At(here, "offset"), "a service road must lie beside the circuit: at least " +
                                         std::to_string(static_cast<int>(std::ceil(half + 0.5f * road.width + 1.0f))) +
                                         " m from the centre line");
        out.serviceRoads.push_back(road);
    }
}

// Changes nothing and throws at the first broken rule. It is public and repeats some range tests
// of the readers, so a TrackData built without Parse can be checked as well.
void TrackLoader::Validate(const TrackData& track, const std::string& source) {
    if (track.roadWidth < 6.0f || track.roadWidth > 60.0f) Fail(source + ".road.width", "expected 6 to 60 metres");
    if (track.spacing < 0.5f || track.spacing > 10.0f) Fail(source + ".road.spacing", "expected 0.5 to 10 metres");
    if (track.cornerRadius <= 0.0f) Fail(source + ".road.cornerRadius", "must be above 0");
    // The count comes before everything that touches single gates: front() and back() below need a
    // list that is not empty.
    if (track.gates.size() != kGateCount)
        Fail(source + ".gates", "expected " + std::to_string(kGateCount) + " gates, found " + std::to_string(track.gates.size()));
    // Equal neighbours fail too, so the shares rise strictly. With the two tests after the loop
    // the order is spawn, 18 gates, finish: a spawn at 0.02 needs a first gate beyond 0.02, and a
    // last gate at 0.95 needs a finish beyond 0.95.
    for (std::size_t i = 1; i < track.gates.size(); ++i)
        if (track.gates[i] <= track.gates[i - 1])
            Fail(source + ".gates[" + std::to_string(i) + "]", "gates must run in driving order: " +
                                                                   std::to_string(track.gates[i]) + " is not after " +
                                                                   std::to_string(track.gates[i - 1]));
    if (track.spawn.lap >= track.gates.front()) Fail(source + ".spawn.lap", "the car must start before the first gate");
    if (track.finish <= track.gates.back()) Fail(source + ".finish", "the finish must come after the last gate");
    if (track.slowMotion.size() < 3) Fail(source + ".slowMotion", "expected at least three slow-motion volumes");
    // Reports the index of the first volume without a view, counted from 0 as in the file's list.
    for (std::size_t i = 0; i < track.slowMotion.size(); ++i)
        if (track.slowMotion[i].views.empty())
            Fail(source + ".slowMotion[" + std::to_string(i) + "].views", "a slow-motion volume needs a viewpoint");
    if (track.coinsdivider <= 0) Fail(source + ".coinsdivider", "must be a positive number of points per coin");
    if (track.groundSize < 100.0f) Fail(source + ".ground.size", "expected at least 100 metres");
}

} // namespace vornask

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

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw TrackError(where + ": " + what); }

std::string At(const std::string& where, const std::string& key) { return where + "." + key; }
std::string At(const std::string& where, std::size_t index) { return where + "[" + std::to_string(index) + "]"; }

const Json& Need(const Json& object, const char* key, const std::string& where) {
    if (!object.is_object()) Fail(where, "expected an object");
    auto it = object.find(key);
    if (it == object.end()) Fail(At(where, key), "missing");
    return *it;
}

float Number(const Json& value, const std::string& where) {
    if (!value.is_number()) Fail(where, "expected a number, found " + value.dump());
    return value.get<float>();
}

float NumberOr(const Json& object, const char* key, float fallback, const std::string& where) {
    auto it = object.find(key);
    return it == object.end() ? fallback : Number(*it, At(where, key));
}

bool BoolOr(const Json& object, const char* key, bool fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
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
    static const Json empty = Json::array();
    auto it = object.find(key);
    if (it == object.end()) return empty;
    if (!it->is_array()) Fail(At(where, key), "expected a list");
    return *it;
}

glm::vec4 ColorOr(const Json& object, const char* key, const glm::vec4& fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    const std::string here = At(where, key);
    if (!it->is_array() || (it->size() != 3 && it->size() != 4)) Fail(here, "expected [r, g, b] from 0 to 1");
    glm::vec4 color(1.0f);
    for (std::size_t i = 0; i < it->size(); ++i) {
        color[static_cast<int>(i)] = Number((*it)[i], At(here, i));
        if (color[static_cast<int>(i)] < 0.0f || color[static_cast<int>(i)] > 1.0f) Fail(At(here, i), "outside 0..1");
    }
    return color;
}

glm::vec2 RangeOr(const Json& object, const char* key, const glm::vec2& fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    const std::string here = At(where, key);
    if (!it->is_array() || it->size() != 2) Fail(here, "expected [least, most]");
    glm::vec2 range(Number((*it)[0], At(here, 0)), Number((*it)[1], At(here, 1)));
    if (range.x > range.y || range.x <= 0.0f) Fail(here, "expected 0 < least <= most");
    return range;
}

// A whole number from `least` to `most`.
int CountOr(const Json& object, const char* key, int fallback, int least, int most, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number_integer()) Fail(At(where, key), "expected a whole number, found " + it->dump());
    const auto value = it->get<std::int64_t>();
    if (value < least || value > most)
        Fail(At(where, key), "expected " + std::to_string(least) + " to " + std::to_string(most) + ", found " + it->dump());
    return static_cast<int>(value);
}

float RangedOr(const Json& object, const char* key, float fallback, float least, float most, const char* unit,
               const std::string& where) {
    float value = NumberOr(object, key, fallback, where);
    if (value < least || value > most) {
        std::ostringstream text;
        text << "expected " << least << " to " << most << " " << unit << ", found " << value;
        Fail(At(where, key), text.str());
    }
    return value;
}

float Lap(const Json& value, const std::string& where) {
    float lap = Number(value, where);
    if (lap < 0.0f || lap > 1.0f) Fail(where, "a share of the lap must lie in 0..1, found " + value.dump());
    return lap;
}

TrackPlace Place(const Json& value, const std::string& where) {
    TrackPlace place;
    place.lap = Lap(Need(value, "lap", where), At(where, "lap"));
    place.offset = NumberOr(value, "offset", 0.0f, where);
    place.height = NumberOr(value, "height", 0.0f, where);
    return place;
}

int Side(const Json& object, const std::string& where, bool allowBoth) {
    std::string side = TextOr(object, "side", "right", where);
    if (side == "right") return 1;
    if (side == "left") return -1;
    if (allowBoth && side == "both") return 0;
    Fail(At(where, "side"), "expected \"left\" or \"right\"" + std::string(allowBoth ? " or \"both\"" : "") + ", found \"" +
                               side + "\"");
}

TrackSpan Span(const Json& value, const std::string& where) {
    TrackSpan span;
    span.from = Lap(Need(value, "from", where), At(where, "from"));
    span.to = Lap(Need(value, "to", where), At(where, "to"));
    span.side = Side(value, where, false);
    span.gap = NumberOr(value, "gap", span.gap, where);
    span.width = NumberOr(value, "width", span.width, where);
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
    return Parse(text.str(), std::filesystem::path(path).filename().string());
}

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
    track.title = TextOr(root, "title", track.scene, where);
    track.style = TextOr(root, "style", track.style, where);
    if (track.style != "park" && track.style != "city") Fail(At(where, "style"), "expected \"park\" or \"city\"");
    ReadRoad(Need(root, "road", where), track, At(where, "road"));
    ReadRoute(root, track, where);
    ReadLook(root, track, where);
    ReadScenery(root, track, where);
    if (root.contains("city")) ReadCity(root["city"], track, At(where, "city"));
    if (root.contains("traffic")) ReadTraffic(root["traffic"], track, At(where, "traffic"));
    Validate(track, source);
    return track;
}

void TrackLoader::ReadRoad(const Json& road, TrackData& track, const std::string& where) {
    track.roadWidth = NumberOr(road, "width", track.roadWidth, where);
    track.roadColor = ColorOr(road, "color", track.roadColor, where);
    track.cornerRadius = NumberOr(road, "cornerRadius", track.cornerRadius, where);
    track.spacing = NumberOr(road, "spacing", track.spacing, where);
    track.kerbs = BoolOr(road, "kerbs", track.kerbs, where);
    track.kerbRadius = NumberOr(road, "kerbRadius", track.kerbRadius, where);
    track.centreLine = BoolOr(road, "centreLine", track.centreLine, where);
    const Json& corners = Need(road, "corners", where);
    const std::string list = At(where, "corners");
    if (!corners.is_array() || corners.size() < 3) Fail(list, "expected a list of at least three [x, z] corners");
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Json& c = corners[i];
        if (!c.is_array() || c.size() < 2 || c.size() > 3) Fail(At(list, i), "expected [x, z] or [x, z, radius]");
        glm::vec3 corner(Number(c[0], At(At(list, i), 0)), Number(c[1], At(At(list, i), 1)), 0.0f);
        if (c.size() == 3) corner.z = Number(c[2], At(At(list, i), 2));
        if (corner.z < 0.0f) Fail(At(list, i), "a corner radius cannot be negative");
        track.corners.push_back(corner);
    }
}

void TrackLoader::ReadRoute(const Json& root, TrackData& track, const std::string& where) {
    track.spawn = Place(Need(root, "spawn", where), At(where, "spawn"));
    const Json& gates = Need(root, "gates", where);
    if (!gates.is_array()) Fail(At(where, "gates"), "expected a list of lap shares");
    for (std::size_t i = 0; i < gates.size(); ++i) track.gates.push_back(Lap(gates[i], At(At(where, "gates"), i)));
    track.finish = Lap(Need(root, "finish", where), At(where, "finish"));
    const Json& slow = ListOr(root, "slowMotion", where);
    for (std::size_t i = 0; i < slow.size(); ++i) {
        const std::string here = At(At(where, "slowMotion"), i);
        TrackSlowMotion volume;
        volume.place = Place(slow[i], here);
        volume.length = NumberOr(slow[i], "length", volume.length, here);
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
        zone.length = NumberOr(zones[i], "length", zone.length, here);
        const Json& points = ListOr(zones[i], "spawnPoints", here);
        for (std::size_t p = 0; p < points.size(); ++p) zone.spawnPoints.push_back(Place(points[p], At(At(here, "spawnPoints"), p)));
        track.zones.push_back(std::move(zone));
    }
    if (root.contains("bot")) track.botOffset = NumberOr(root["bot"], "offset", 0.0f, At(where, "bot"));
    const Json& divider = Need(root, "coinsdivider", where);
    if (!divider.is_number_integer()) Fail(At(where, "coinsdivider"), "expected a whole number");
    track.coinsdivider = divider.get<std::int32_t>();
}

void TrackLoader::ReadLook(const Json& root, TrackData& track, const std::string& where) {
    if (root.contains("sky")) {
        const Json& sky = root["sky"];
        const std::string here = At(where, "sky");
        TrackSky& s = track.sky;
        s.sunElevation = NumberOr(sky, "sunElevation", s.sunElevation, here);
        s.sunAzimuth = NumberOr(sky, "sunAzimuth", s.sunAzimuth, here);
        s.sunIntensity = NumberOr(sky, "sunIntensity", s.sunIntensity, here);
        s.sunColor = ColorOr(sky, "sunColor", s.sunColor, here);
        s.skyTint = ColorOr(sky, "skyTint", s.skyTint, here);
        s.horizon = ColorOr(sky, "horizon", s.horizon, here);
        s.ground = ColorOr(sky, "ground", s.ground, here);
        s.exposure = NumberOr(sky, "exposure", s.exposure, here);
        s.ambientGround = ColorOr(sky, "ambientGround", s.ambientGround, here);
        s.ambientIntensity = NumberOr(sky, "ambientIntensity", s.ambientIntensity, here);
        s.fogColor = ColorOr(sky, "fogColor", s.fogColor, here);
        s.fogDensity = NumberOr(sky, "fogDensity", s.fogDensity, here);
    }
    if (root.contains("music")) {
        const std::string here = At(where, "music");
        track.music.clip = TextOr(root["music"], "clip", track.music.clip, here);
        track.music.volume = NumberOr(root["music"], "volume", track.music.volume, here);
        if (track.music.clip != "drive" && track.music.clip != "menu") Fail(At(here, "clip"), "expected \"drive\" or \"menu\"");
    }
    if (root.contains("ground")) {
        const std::string here = At(where, "ground");
        track.groundColor = ColorOr(root["ground"], "color", track.groundColor, here);
        track.groundSize = NumberOr(root["ground"], "size", track.groundSize, here);
    }
}

void TrackLoader::ReadScenery(const Json& root, TrackData& track, const std::string& where) {
    const Json& barriers = ListOr(root, "barriers", where);
    for (std::size_t i = 0; i < barriers.size(); ++i) {
        TrackSpan span = Span(barriers[i], At(At(where, "barriers"), i));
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
        row.to = Lap(NumberOr(cones[i], "to", row.from, here), At(here, "to"));
        row.offset = NumberOr(cones[i], "offset", 0.0f, here);
        row.every = NumberOr(cones[i], "every", row.every, here);
        if (row.every < 1.0f) Fail(At(here, "every"), "cones need at least 1 m between them");
        track.cones.push_back(row);
    }
    if (root.contains("trees")) {
        const std::string here = At(where, "trees");
        track.trees.count = static_cast<int>(NumberOr(root["trees"], "count", 0.0f, here));
        track.trees.seed = static_cast<std::uint32_t>(NumberOr(root["trees"], "seed", 1.0f, here));
        track.trees.clearance = NumberOr(root["trees"], "clearance", track.trees.clearance, here);
    }
    const Json& props = ListOr(root, "props", where);
    for (std::size_t i = 0; i < props.size(); ++i) {
        const std::string here = At(At(where, "props"), i);
        TrackProp prop;
        prop.kind = TextOr(props[i], "kind", "", here);
        if (prop.kind != "grandstand" && prop.kind != "gantry" && prop.kind != "tower" && prop.kind != "billboard")
            Fail(At(here, "kind"), "expected \"grandstand\", \"gantry\", \"tower\" or \"billboard\"");
        prop.place = Place(props[i], here);
        prop.yaw = NumberOr(props[i], "yaw", 0.0f, here);
        track.props.push_back(prop);
    }
}

void TrackLoader::ReadCity(const Json& city, TrackData& track, const std::string& where) {
    track.sidewalk = NumberOr(city, "sidewalk", 4.0f, where);
    track.lightSpacing = NumberOr(city, "lightSpacing", 0.0f, where);
    const Json& junctions = ListOr(city, "junctions", where);
    for (std::size_t i = 0; i < junctions.size(); ++i) {
        const std::string here = At(At(where, "junctions"), i);
        TrackJunction junction;
        junction.lap = Lap(Need(junctions[i], "lap", here), At(here, "lap"));
        junction.side = Side(junctions[i], here, true);
        junction.width = NumberOr(junctions[i], "width", junction.width, here);
        junction.length = NumberOr(junctions[i], "length", junction.length, here);
        track.junctions.push_back(junction);
    }
    if (city.contains("buildings")) {
        const Json& b = city["buildings"];
        const std::string here = At(where, "buildings");
        TrackBuildings& out = track.buildings;
        out.enabled = true;
        out.seed = static_cast<std::uint32_t>(NumberOr(b, "seed", 1.0f, here));
        out.rows = static_cast<int>(NumberOr(b, "rows", 1.0f, here));
        out.setback = NumberOr(b, "setback", out.setback, here);
        out.gap = NumberOr(b, "gap", out.gap, here);
        out.width = RangeOr(b, "width", out.width, here);
        out.depth = RangeOr(b, "depth", out.depth, here);
        out.height = RangeOr(b, "height", out.height, here);
    }
}

void TrackLoader::ReadTraffic(const Json& traffic, TrackData& track, const std::string& where) {
    if (!traffic.is_object()) Fail(where, "expected an object");
    TrackTraffic& out = track.traffic;
    out.cars = CountOr(traffic, "cars", out.cars, 0, 64, where);
    out.parked = CountOr(traffic, "parked", out.parked, 0, 8, where);
    out.pedestrians = CountOr(traffic, "pedestrians", out.pedestrians, 0, 200, where);
    out.seed = static_cast<std::uint32_t>(CountOr(traffic, "seed", static_cast<int>(out.seed), 0, 1 << 30, where));
    const float half = 0.5f * track.roadWidth;
    out.laneInset = RangedOr(traffic, "laneInset", out.laneInset, 1.5f, half - 1.0f, "metres (inside the road's half)", where);
    out.speed = RangedOr(traffic, "speed", out.speed, 2.0f, 20.0f, "m/s", where);
    const Json& roads = ListOr(traffic, "serviceRoads", where);
    for (std::size_t i = 0; i < roads.size(); ++i) {
        const std::string here = At(At(where, "serviceRoads"), i);
        TrackServiceRoad road;
        road.from = Lap(Need(roads[i], "from", here), At(here, "from"));
        road.to = Lap(Need(roads[i], "to", here), At(here, "to"));
        if (road.from == road.to) Fail(At(here, "to"), "a service road needs some length: \"to\" equals \"from\"");
        road.offset = Number(Need(roads[i], "offset", here), At(here, "offset"));
        road.width = RangedOr(roads[i], "width", road.width, 4.0f, 16.0f, "metres", here);
        if (std::abs(road.offset) < half + 0.5f * road.width + 1.0f)
            Fail(At(here, "offset"), "a service road must lie beside the circuit: at least " +
                                         std::to_string(static_cast<int>(std::ceil(half + 0.5f * road.width + 1.0f))) +
                                         " m from the centre line");
        out.serviceRoads.push_back(road);
    }
}

void TrackLoader::Validate(const TrackData& track, const std::string& source) {
    if (track.roadWidth < 6.0f || track.roadWidth > 60.0f) Fail(source + ".road.width", "expected 6 to 60 metres");
    if (track.spacing < 0.5f || track.spacing > 10.0f) Fail(source + ".road.spacing", "expected 0.5 to 10 metres");
    if (track.cornerRadius <= 0.0f) Fail(source + ".road.cornerRadius", "must be above 0");
    if (track.gates.size() != kGateCount)
        Fail(source + ".gates", "expected " + std::to_string(kGateCount) + " gates, found " + std::to_string(track.gates.size()));
    for (std::size_t i = 1; i < track.gates.size(); ++i)
        if (track.gates[i] <= track.gates[i - 1])
            Fail(source + ".gates[" + std::to_string(i) + "]", "gates must run in driving order: " +
                                                                   std::to_string(track.gates[i]) + " is not after " +
                                                                   std::to_string(track.gates[i - 1]));
    if (track.spawn.lap >= track.gates.front()) Fail(source + ".spawn.lap", "the car must start before the first gate");
    if (track.finish <= track.gates.back()) Fail(source + ".finish", "the finish must come after the last gate");
    if (track.slowMotion.size() < 3) Fail(source + ".slowMotion", "expected at least three slow-motion volumes");
    for (std::size_t i = 0; i < track.slowMotion.size(); ++i)
        if (track.slowMotion[i].views.empty())
            Fail(source + ".slowMotion[" + std::to_string(i) + "].views", "a slow-motion volume needs a viewpoint");
    if (track.coinsdivider <= 0) Fail(source + ".coinsdivider", "must be a positive number of points per coin");
    if (track.groundSize < 100.0f) Fail(source + ".ground.size", "expected at least 100 metres");
}

} // namespace vornask

/*
 * Turns JSON car files into CarDesign values and refuses a faulty file with an error that says
 * where the fault is. LoadFolder finds the files and passes each to LoadFile, which reads a
 * limited amount of text for Parse. Parse has ParseJson build the tree, settles the car's name,
 * and then lets one reader per section fill the design, with the design types' own defaults
 * standing in for optional fields. A Spot travels down with the values, and faults leave as a
 * thrown CarError. LoadFolder catches that per file, so one bad file costs one car and not the
 * folder.
 */
#include "content/cars/CarLoader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/AssetDirectory.h"

namespace vornask {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Where a value sits: the file and car ("car_3.json: Car_3") and the field inside
// ("handling.grip"), so that every error names all three.
struct Spot {
    std::string prefix;
    std::string path;

    // Returns a new Spot and leaves this one as it was, so a reader can derive many fields from
    // the same parent. The empty path of the top level gets no leading dot:
    // Key("handling").Key("grip") gives "handling.grip".
    Spot Key(const std::string& key) const { return {prefix, path.empty() ? key : path + "." + key}; }
    // Indices count from 0 and can be chained: the height of the third top-line point reads
    // "body.topLine[2][1]".
    Spot Index(std::size_t index) const { return {prefix, path + "[" + std::to_string(index) + "]"}; }
    std::string Text() const { return path.empty() ? prefix : prefix + ": " + path; }
};

// Being [[noreturn]], it lets callers carry on as if the check had passed, and lets Style() end
// without a return value.
[[noreturn]] void Fail(const Spot& spot, const std::string& what) { throw CarError(spot.Text() + ": " + what); }

// A stream prints six significant digits and drops trailing zeros, so the limit 0.95f reads "0.95"
// in a message. std::to_string would give "0.950000".
std::string Shown(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// A car file nests four deep (the car, its body, a profile line, a point); anything
// deeper is not a car file, and is refused before it costs stack.
constexpr int kDeepestNesting = 8;
// The most points a body's profile line may have.
constexpr std::size_t kLongestLine = 32;
// A model name fits the garage's name plate.
constexpr std::size_t kLongestModel = 40; // bytes

// The words a car file may use for "style", matched exactly, capitals included. The array size
// must equal the number of rows: too small does not compile, and too large leaves entries with a
// null name, which Style() and Choices() would then read as text.
constexpr std::array<std::pair<const char*, CarStyle>, 15> kStyles{{
    {"coupe", CarStyle::Coupe},     {"hatchback", CarStyle::Hatchback}, {"saloon", CarStyle::Saloon},
    {"estate", CarStyle::Estate},   {"pickUp", CarStyle::PickUp},       {"muscle", CarStyle::Muscle},
    {"roadster", CarStyle::Roadster}, {"rally", CarStyle::Rally},       {"grandTourer", CarStyle::GrandTourer},
    {"supercar", CarStyle::Supercar}, {"hypercar", CarStyle::Hypercar}, {"van", CarStyle::Van},
    {"taxi", CarStyle::Taxi},       {"bus", CarStyle::Bus},             {"lorry", CarStyle::Lorry},
}};

// The words for "features", under the same rule for the array size. Features() finds a repeated
// part by its bit, so no two rows may share one.
constexpr std::array<std::pair<const char*, CarFeature>, 12> kFeatures{{
    {"lipSpoiler", CarFeature::LipSpoiler}, {"wing", CarFeature::Wing},         {"bonnetScoop", CarFeature::BonnetScoop},
    {"roofScoop", CarFeature::RoofScoop},   {"roofRails", CarFeature::RoofRails}, {"openBed", CarFeature::OpenBed},
    {"rollHoops", CarFeature::RollHoops},   {"sidePipes", CarFeature::SidePipes}, {"mudFlaps", CarFeature::MudFlaps},
    {"roundLamps", CarFeature::RoundLamps}, {"cargoBox", CarFeature::CargoBox}, {"roofSign", CarFeature::RoofSign},
}};

// Lists a table's words in quotes for an error message, as in "coupe", "hatchback". It reads the
// same table the lookup uses, so a new row shows up in the message by itself.
template <std::size_t N, class T>
std::string Choices(const std::array<std::pair<const char*, T>, N>& table) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) text += (i ? ", \"" : "\"") + std::string(table[i].first) + "\"";
    return text;
}

// An object whose every key is one of `known`.
void NeedObject(const Json& value, std::initializer_list<const char*> known, const Spot& spot) {
    // Has to come first, because the loop below and the later Find() calls look values up by key.
    if (!value.is_object()) Fail(spot, "expected an object, found " + value.dump());
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        // An unknown key is refused because most fields are optional: a misspelt "gripp" would
        // otherwise be ignored and the car would quietly keep the default grip.
        if (std::find_if(known.begin(), known.end(), [&key](const char* k) { return key == k; }) != known.end()) continue;
        std::string names;
        for (const char* k : known) names += (names.empty() ? "" : ", ") + std::string(k);
        Fail(spot.Key(key), "unknown field; the fields here are " + names);
    }
}

// Null means the key is absent. A key written with the JSON value null is present, so it goes on
// to the type check and is refused there instead of taking the default. The pointer leads into the
// object and lasts only as long as the parsed tree.
const Json* Find(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// For fields without a usable default. The error names the full path of the absent field, and the
// reference returned points into the tree.
const Json& Need(const Json& object, const char* key, const Spot& spot) {
    const Json* value = Find(object, key);
    if (!value) Fail(spot.Key(key), "missing");
    return *value;
}

// Reads one number and checks it against a range whose ends both count as inside. The range text
// is made up front because each of the refusals below uses it.
float Number(const Json& value, float least, float most, const char* unit, const Spot& spot) {
    const std::string range = "expected " + Shown(least) + " to " + Shown(most) + (*unit ? " " : "") + unit;
    if (!value.is_number()) Fail(spot, range + ", found " + value.dump());
    // Compared as the float it becomes, so that the ends of a range ("0.95") are inside it.
    const double number = value.get<double>();
    // Must precede the cast: converting a double too large for a float is undefined behaviour.
    // 1e30 lies well inside what a float can hold and far outside the ranges used here.
    if (!std::isfinite(number) || std::abs(number) > 1e30) Fail(spot, range + ", found " + value.dump());
    const float single = static_cast<float>(number);
    // 0.95 shows why the float is compared: 0.95f is about 0.94999999, so the double 0.95 would
    // count as above a limit of 0.95f, while the cast value equals it.
    if (single < least || single > most) Fail(spot, range + ", found " + value.dump());
    return single;
}

// The fallback is returned as it is, without a range check. The key is added to the path here, so
// callers pass the Spot of the enclosing object.
float NumberOr(const Json& object, const char* key, float fallback, float least, float most, const char* unit,
               const Spot& spot) {
    const Json* value = Find(object, key);
    return value ? Number(*value, least, most, unit, spot.Key(key)) : fallback;
}

// A whole number; a fraction or a number past 64 bits is refused rather than cast.
std::int32_t WholeOr(const Json& object, const char* key, std::int32_t fallback, std::int32_t least, std::int32_t most,
                     const Spot& spot) {
    const Json* value = Find(object, key);
    if (!value) return fallback;
    const std::string range = "expected a whole number from " + std::to_string(least) + " to " + std::to_string(most);
    // The parser stores 6.0 as a floating-point number, so it is refused here although its value
    // is whole; the file has to say 6.
    if (!value->is_number_integer()) Fail(spot.Key(key), range + ", found " + value->dump());
    const bool inRange = value->is_number_unsigned() ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(most)
                                                      : value->get<std::int64_t>() >= least && value->get<std::int64_t>() <= most;
    if (!inRange) Fail(spot.Key(key), range + ", found " + value->dump());
    return static_cast<std::int32_t>(value->get<std::int64_t>());
}

bool BoolOr(const Json& object, const char* key, bool fallback, const Spot& spot) {
    const Json* value = Find(object, key);
    if (!value) return fallback;
    // Numbers do not stand in for booleans: 0 and 1 are refused.
    if (!value->is_boolean()) Fail(spot.Key(key), "expected true or false, found " + value->dump());
    return value->get<bool>();
}

std::string Text(const Json& value, const Spot& spot) {
    if (!value.is_string()) Fail(spot, "expected a text, found " + value.dump());
    return value.get<std::string>();
}

// A side profile: (u, height) points with u rising from the tail (-1) to the nose (1).
std::vector<glm::vec2> Line(const Json& value, std::size_t fewest, const Spot& spot) {
    if (!value.is_array()) Fail(spot, "expected a list of [u, height] points, found " + value.dump());
    // The length is checked before any point is read, so an overlong list costs no more than this
    // message.
    if (value.size() > kLongestLine)
        Fail(spot, "expected at most " + std::to_string(kLongestLine) + " points, found " + std::to_string(value.size()));
    if (value.size() < fewest)
        Fail(spot, "expected at least " + std::to_string(fewest) + " points, found " + std::to_string(value.size()));
    std::vector<glm::vec2> line;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const Json& point = value[i];
        const Spot here = spot.Index(i);
        if (!point.is_array() || point.size() != 2) Fail(here, "expected [u, height], found " + point.dump());
        glm::vec2 p(Number(point[0], -1.0f, 1.0f, "(u, tail to nose)", here.Index(0)),
                    Number(point[1], -1.0f, 2.0f, "metres", here.Index(1)));
        // u must rise strictly: a second point at the same u is refused, so a vertical step has to
        // be written as two points slightly apart. The line need not start at -1 or end at 1.
        if (!line.empty() && p.x <= line.back().x)
            Fail(here.Index(0), "points must run from the tail to the nose: " + Shown(p.x) + " is not after " + Shown(line.back().x));
        line.push_back(p);
    }
    return line;
}

// Compares the word with each name in turn. Falling out of the loop means nothing matched, and
// Fail() ends the function there.
CarStyle Style(const Json& value, const Spot& spot) {
    const std::string word = Text(value, spot);
    for (const auto& [name, style] : kStyles)
        if (word == name) return style;
    Fail(spot, "expected one of " + Choices(kStyles) + ", found \"" + word + "\"");
}

// Folds the listed words into one bit set, so their order does not matter and an empty list gives
// no features.
CarFeature Features(const Json& value, const Spot& spot) {
    if (!value.is_array()) Fail(spot, "expected a list of parts, found " + value.dump());
    unsigned bits = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string word = Text(value[i], spot.Index(i));
        auto it = std::find_if(kFeatures.begin(), kFeatures.end(), [&](const auto& entry) { return word == entry.first; });
        if (it == kFeatures.end()) Fail(spot.Index(i), "expected one of " + Choices(kFeatures) + ", found \"" + word + "\"");
        const unsigned bit = static_cast<unsigned>(it->second);
        // A part whose bit is already set was listed before. Setting it again would change
        // nothing, so the repeat is reported as a likely slip in the file.
        if (bits & bit) Fail(spot.Index(i), "\"" + word + "\" is listed twice");
        bits |= bit;
    }
    return static_cast<CarFeature>(bits);
}

// Reads the "body" section. Only "style" and "topLine" are required. The fields are read first and
// compared with each other at the end, so that defaults take part too: a file that gives just a
// short length is still checked against the default wheelbase.
CarShape Body(const Json& body, const Spot& spot) {
    NeedObject(body, {"style", "length", "width", "wheelbase", "track", "wheelRadius", "tyreWidth", "rimShare", "spokes",
                      "sill", "topLine", "roofLine", "tumblehome", "noseTaper", "tailTaper", "rounding", "features"},
               spot);
    // Starts from CarShape's defaults; each field below passes its own current value as the
    // fallback.
    CarShape s;
    s.style = Style(Need(body, "style", spot), spot.Key("style"));
    s.length = NumberOr(body, "length", s.length, 2.0f, 8.0f, "metres", spot);
    s.width = NumberOr(body, "width", s.width, 1.0f, 3.0f, "metres", spot);
    s.wheelbase = NumberOr(body, "wheelbase", s.wheelbase, 1.0f, 6.0f, "metres", spot);
    s.track = NumberOr(body, "track", s.track, 0.8f, 3.0f, "metres", spot);
    s.wheelRadius = NumberOr(body, "wheelRadius", s.wheelRadius, 0.15f, 0.7f, "metres", spot);
    s.tyreWidth = NumberOr(body, "tyreWidth", s.tyreWidth, 0.08f, 0.6f, "metres", spot);
    s.rimShare = NumberOr(body, "rimShare", s.rimShare, 0.3f, 0.95f, "(rim radius / wheel radius)", spot);
    s.spokes = WholeOr(body, "spokes", s.spokes, 3, 24, spot);
    s.sill = NumberOr(body, "sill", s.sill, -1.0f, 0.0f, "metres", spot);
    s.topLine = Line(Need(body, "topLine", spot), 2, spot.Key("topLine"));
    // A missing roofLine keeps the default, and an empty list makes an open car. That is why
    // Line() is given a minimum of 0 here and the minimum of four is applied afterwards, to lists
    // that have points.
    if (const Json* roof = Find(body, "roofLine")) {
        s.roofLine = Line(*roof, 0, spot.Key("roofLine"));
        if (!s.roofLine.empty() && s.roofLine.size() < 4)
            Fail(spot.Key("roofLine"), "a greenhouse needs at least four points (an open car gives none), found " +
                                           std::to_string(s.roofLine.size()));
    }
    s.tumblehome = NumberOr(body, "tumblehome", s.tumblehome, 0.3f, 1.0f, "(roof width / body width)", spot);
    s.noseTaper = NumberOr(body, "noseTaper", s.noseTaper, 0.3f, 1.0f, "(nose width / body width)", spot);
    s.tailTaper = NumberOr(body, "tailTaper", s.tailTaper, 0.3f, 1.0f, "(tail width / body width)", spot);
    s.rounding = NumberOr(body, "rounding", s.rounding, 0.0f, 0.5f, "metres", spot);
    if (const Json* features = Find(body, "features")) s.features = Features(*features, spot.Key("features"));
    // The wheels stand inside the body: both axles and their wheels within its length,
    // the wheel centres within its width.
    if (s.wheelbase + 2.0f * s.wheelRadius >= s.length)
        Fail(spot.Key("wheelbase"), "wheels " + Shown(s.wheelbase) + " m apart with a radius of " + Shown(s.wheelRadius) +
                                        " m do not fit in a body " + Shown(s.length) + " m long");
    // Equal values are refused as well. The tyre width is not counted: a 1.7 m track passes in a
    // 1.8 m body even though 0.24 m tyres would reach 1.94 m across.
    if (s.track >= s.width)
        Fail(spot.Key("track"), "wheel centres " + Shown(s.track) + " m apart lie outside a body " + Shown(s.width) + " m wide");
    return s;
}

// Writes straight into the design, whose defaults stay for the fields the section leaves out.
void Paint(const Json& paint, CarDesign& design, const Spot& spot) {
    NeedObject(paint, {"color", "metallic", "glossiness"}, spot);
    if (const Json* color = Find(paint, "color")) {
        const Spot here = spot.Key("color");
        if (!color->is_array() || (color->size() != 3 && color->size() != 4))
            Fail(here, "expected [r, g, b] from 0 to 1 (sRGB), found " + color->dump());
        glm::vec4 c(1.0f);
        // The vector starts as all ones, so a color of three numbers keeps an alpha of 1 and a
        // fourth number replaces it.
        for (std::size_t i = 0; i < color->size(); ++i) c[static_cast<int>(i)] = Number((*color)[i], 0.0f, 1.0f, "", here.Index(i));
        design.paint = c;
    }
    design.metallic = NumberOr(paint, "metallic", design.metallic, 0.0f, 1.0f, "", spot);
    design.glossiness = NumberOr(paint, "glossiness", design.glossiness, 0.0f, 1.0f, "", spot);
}

// Reads the "handling" section over CarHandling's defaults, each field on its own; no field is
// checked against another. rearGrip and rearSpring are stored as factors of the front values and
// are not multiplied out here.
CarHandling Handling(const Json& handling, const Spot& spot) {
    NeedObject(handling, {"mass", "maxspeed", "torque", "redline", "gears", "gearSpread", "shiftTime", "frontWeight",
                          "comHeight", "grip", "rearGrip", "spring", "rearSpring", "restCompression"},
               spot);
    CarHandling h;
    h.mass = NumberOr(handling, "mass", h.mass, 300.0f, 5000.0f, "kg", spot);
    h.maxspeed = NumberOr(handling, "maxspeed", h.maxspeed, 50.0f, 400.0f, "km/h", spot);
    h.torque = NumberOr(handling, "torque", h.torque, 50.0f, 3000.0f, "N·m", spot);
    h.redline = NumberOr(handling, "redline", h.redline, 2000.0f, 12000.0f, "rpm", spot);
    h.gears = WholeOr(handling, "gears", h.gears, 1, 10, spot);
    h.gearSpread = NumberOr(handling, "gearSpread", h.gearSpread, 1.0f, 8.0f, "(first gear's ratio / top gear's)", spot);
    h.shiftTime = NumberOr(handling, "shiftTime", h.shiftTime, 0.0f, 1.0f, "seconds", spot);
    h.frontWeight = NumberOr(handling, "frontWeight", h.frontWeight, 0.2f, 0.8f, "(share of the weight)", spot);
    h.comHeight = NumberOr(handling, "comHeight", h.comHeight, -0.4f, 0.3f, "metres", spot);
    h.grip = NumberOr(handling, "grip", h.grip, 0.3f, 3.0f, "(times the reference tyres')", spot);
    h.rearGrip = NumberOr(handling, "rearGrip", h.rearGrip, 0.3f, 3.0f, "(times the fronts')", spot);
    h.spring = NumberOr(handling, "spring", h.spring, 2000.0f, 200000.0f, "N/m", spot);
    h.rearSpring = NumberOr(handling, "rearSpring", h.rearSpring, 0.25f, 4.0f, "(times the fronts')", spot);
    h.restCompression = NumberOr(handling, "restCompression", h.restCompression, 0.0f, 0.3f, "metres", spot);
    return h;
}

// Reads the "garage" section over CarGarageData's defaults.
CarGarageData Garage(const Json& garage, const Spot& spot) {
    NeedObject(garage, {"price", "health", "videos", "unlockedByDefault", "purchaseWithShare", "customizeColor",
                        "defaultSuspension", "minCamber", "maxCamber"},
               spot);
    CarGarageData g;
    g.price = WholeOr(garage, "price", g.price, 0, 1000000000, spot);
    g.health = WholeOr(garage, "health", g.health, 1, 1000, spot);
    g.videos = WholeOr(garage, "videos", g.videos, 0, 1000, spot);
    g.unlockedByDefault = BoolOr(garage, "unlockedByDefault", g.unlockedByDefault, spot);
    g.purchaseWithShare = BoolOr(garage, "purchaseWithShare", g.purchaseWithShare, spot);
    g.customizeColor = BoolOr(garage, "customizeColor", g.customizeColor, spot);
    // The garage's suspension slider runs from 0.05 to 0.3 m (CarTemplateBuilder).
    g.defaultSuspension = NumberOr(garage, "defaultSuspension", g.defaultSuspension, 0.05f, 0.3f, "metres", spot);
    g.minCamber = NumberOr(garage, "minCamber", g.minCamber, -15.0f, 15.0f, "degrees", spot);
    g.maxCamber = NumberOr(garage, "maxCamber", g.maxCamber, -15.0f, 15.0f, "degrees", spot);
    // Runs after both ends are read, so a file that gives one of them is checked against the
    // other's default. Equal ends are refused too, since they would leave no range to adjust.
    if (g.minCamber >= g.maxCamber)
        Fail(spot.Key("maxCamber"), "the camber range runs from minCamber (" + Shown(g.minCamber) + ") up: " +
                                        Shown(g.maxCamber) + " is not above it");
    return g;
}

// Parses the text, refusing a field given twice in one object (the later would silently
// win) and nesting deeper than a car file goes.
Json ParseJson(const std::string& text, const std::string& source) {
    std::vector<std::set<std::string>> open; // the keys of each object being read
    std::string repeated;
    auto watch = [&](int depth, Json::parse_event_t event, Json& parsed) {
        // The parser calls this as it goes, so the throw stops a deeply nested text midway instead
        // of after the whole tree is built.
        if (depth > kDeepestNesting) throw CarError(source + ": nested deeper than a car file goes");
        // The stack follows the objects being read, with the innermost last, so the same key in
        // two different objects is no repeat. insert() reports false for a key already in its set,
        // and only the first repeat is kept for the message.
        if (event == Json::parse_event_t::object_start) open.emplace_back();
        else if (event == Json::parse_event_t::object_end && !open.empty()) open.pop_back();
        else if (event == Json::parse_event_t::key && !open.empty() && !open.back().insert(parsed.get<std::string>()).second &&
                 repeated.empty())
            repeated = parsed.get<std::string>();
        // Returning false would drop the value from the result; this callback only watches.
        return true;
    };
    Json root;
    try {
        root = Json::parse(text, watch);
    } catch (const Json::exception& e) {
        throw CarError(source + ": not valid JSON (" + e.what() + ")");
    }
    // Reported after the parse and not inside the callback, because the car's name may come later
    // in the text than the repeated key and is wanted in the message.
    if (!repeated.empty()) {
        std::string car;
        if (root.is_object() && root.contains("name") && root["name"].is_string()) car = ": " + root["name"].get<std::string>();
        throw CarError(source + car + ": \"" + repeated + "\" is given twice in one object");
    }
    return root;
}

} // namespace

std::string CarLoader::CarFolder() { return AssetDirectory::Path("cars"); }

// Gives the index in a name of the form "Car_<index>", or -1 for anything else: "Car_7" gives 7,
// while "Car_", "car_7" and "Car_x" give -1.
int CarLoader::IndexOf(const std::string& name) {
    const std::string stem = "Car_";
    if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0) return -1;
    const std::string digits = name.substr(stem.size());
    // Refusing a leading zero gives each index a single spelling, so "Car_07" cannot stand beside
    // "Car_7". With at most two characters, all digits by the next check, std::stoi can neither
    // throw nor overflow.
    if (digits.size() > 2 || (digits.size() > 1 && digits[0] == '0')) return -1;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
    const int index = std::stoi(digits);
    return index < kMostCars ? index : -1;
}

// Builds one design from text; source is used only to label errors. The name is read before the
// unknown-field check, so that later errors can name the car as well as the file. "name", "model"
// and "body" are required, while the other sections may be absent and then keep the design's
// defaults.
CarDesign CarLoader::Parse(const std::string& text, const std::string& source) {
    const Json root = ParseJson(text, source);
    if (!root.is_object()) throw CarError(source + ": expected an object at the top, found " + root.dump());
    const Spot file{source, ""};
    CarDesign design;
    design.name = Text(Need(root, "name", file), file.Key("name"));
    if (IndexOf(design.name) < 0)
        Fail(file.Key("name"), "expected \"Car_<index>\" with an index from 0 to " + std::to_string(kMostCars - 1) +
                                   ", found \"" + design.name + "\"");
    const Spot car{source + ": " + design.name, ""};
    NeedObject(root, {"name", "model", "body", "paint", "handling", "garage"}, car);
    design.model = Text(Need(root, "model", car), car.Key("model"));
    // The length is in bytes, not letters: an é takes two in UTF-8.
    if (design.model.empty() || design.model.size() > kLongestModel)
        Fail(car.Key("model"), "expected 1 to " + std::to_string(kLongestModel) + " bytes, found " +
                                   std::to_string(design.model.size()));
    design.shape = Body(Need(root, "body", car), car.Key("body"));
    if (const Json* paint = Find(root, "paint")) Paint(*paint, design, car.Key("paint"));
    if (const Json* handling = Find(root, "handling")) design.handling = Handling(*handling, car.Key("handling"));
    if (const Json* garage = Find(root, "garage")) design.garage = Garage(*garage, car.Key("garage"));
    return design;
}

CarDesign CarLoader::LoadFile(const std::string& path) {
    const std::string source = fs::path(path).filename().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CarError(path + ": cannot be read");
    std::string text;
    // One byte more than the limit is enough to tell an oversized file from one of exactly the
    // limit, without reading the rest.
    text.resize(kLargestFile + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read with the end-of-file and fail bits set, which
    // is the normal case. Only bad() marks a real read error; testing the stream itself would
    // refuse every ordinary file.
    if (in.bad()) throw CarError(path + ": cannot be read");
    // Cuts the buffer to the bytes read, or the parser would meet the zero bytes left at its end.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kLargestFile)
        throw CarError(source + ": larger than " + std::to_string(kLargestFile) + " bytes; a car file is a few kilobytes");
    return Parse(text, source);
}

// Loads the folder's cars and collects errors as text instead of throwing CarError, so the caller
// gets the good cars and the complaints together.
CarFolderLoad CarLoader::LoadFolder(const std::string& folder) {
    CarFolderLoad load;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
    // If listing fails partway, the files found so far are dropped, and the result holds this one
    // error and no cars.
    if (ec) {
        load.errors.push_back(folder + ": cannot be read (" + ec.message() + ")");
        return load;
    }
    // Directory order is unspecified. Sorting makes it predictable which file wins when two claim
    // one name: the first in path order. The order is by text, with "car_10.json" before
    // "car_2.json", so the map below puts the cars in index order.
    std::sort(files.begin(), files.end());
    std::map<int, std::pair<CarDesign, std::string>> byIndex; // the car and its file's name
    for (const fs::path& file : files) {
        try {
            CarDesign design = LoadFile(file.string());
            const int index = IndexOf(design.name);
            auto taken = byIndex.find(index);
            if (taken != byIndex.end()) {
                load.errors.push_back(file.filename().string() + ": " + design.name + ": name: already taken by " +
                                      taken->second.second + "; this file is left out");
                continue;
            }
            byIndex.emplace(index, std::make_pair(std::move(design), file.filename().string()));
        } catch (const CarError& e) {
            load.errors.push_back(e.what());
        }
    }
    // Walks the cars by index and reports each gap before the next car. With Car_0, Car_1 and
    // Car_3, expected is 2 when index 3 comes, so Car_2 is reported and Car_3 takes place 2 in
    // designs. Cars missing after the last one found are not reported, since no later index
    // reveals them.
    int expected = 0;
    for (auto& [index, entry] : byIndex) {
        for (; expected < index; ++expected)
            load.errors.push_back(folder + ": no car Car_" + std::to_string(expected) + "; " + entry.first.name +
                                  " and the cars after it move up a place");
        expected = index + 1;
        // The move comes last because the gap messages above still read the car's name.
        load.designs.push_back(std::move(entry.first));
    }
    return load;
}

} // namespace vornask

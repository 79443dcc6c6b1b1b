// Car files: the shipped line-up reads without an error; a small file keeps the struct
// defaults for what it leaves out; a broken file says what is wrong, naming the file, the
// car and the field; a folder keeps the cars that read, in index order, and reports the
// rest once each.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "content/cars/CarLoader.h"
#include "support/CaseName.h"

namespace vornask::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A valid car that gives only what every car must, plus a few fields to check.
Json SmallCar(const std::string& name = "Car_4") {
    // In nlohmann's brace syntax a list becomes an object when each element is a pair that starts
    // with a string, and an array otherwise. So `body` is an object, while `topLine` is an array
    // of three [position, height] points.
    return {{"name", name},
            {"model", "Test Car"},
            {"body", {{"style", "pickUp"}, {"topLine", {{-1, 0.3}, {0, 0.4}, {1, 0.2}}}}},
            {"handling", {{"grip", 1.25}, {"gears", 5}}},
            {"garage", {{"price", 1234}}}};
}

// Gives the message of the CarError that parsing throws. Other exception types are not caught here
// and fail the calling test. The fixed file name is why the expected messages in both tables start
// with "test.json: ".
std::string ErrorOf(const std::string& text) {
    try {
        CarLoader::Parse(text, "test.json");
    } catch (const CarError& e) {
        return e.what();
    }
    return "";
}

TEST(CarLoaderTest, TheShippedLineupReadsInIndexOrder) {
    CarFolderLoad load = CarLoader::LoadFolder(CarLoader::CarFolder());
    // Each error becomes its own failure without stopping the test, so one run lists all the
    // broken files.
    for (const std::string& error : load.errors) ADD_FAILURE() << error;
    // The count is exact, so adding or removing a shipped car means changing it here. It is an
    // ASSERT because the fixed positions 4 and 6 are read further down.
    ASSERT_EQ(load.designs.size(), 11u);
    for (std::size_t i = 0; i < load.designs.size(); ++i) {
        // A car's place in the list must equal the index in its name. With eleven cars this also
        // catches sorting by text, which would put Car_10 at place 2, right after Car_1.
        EXPECT_EQ(load.designs[i].name, "Car_" + std::to_string(i));
        EXPECT_FALSE(load.designs[i].model.empty());
    }
    EXPECT_EQ(load.designs[6].model, "Zephyr");
    EXPECT_TRUE(load.designs[6].shape.roofLine.empty()); // the open roadster
    EXPECT_TRUE(Has(load.designs[4].shape.features, CarFeature::OpenBed));
}

TEST(CarLoaderTest, ASmallCarKeepsItsValuesAndTheDefaults) {
    // The car goes through `dump()` so that the loader reads it as text, as it would a file.
    const CarDesign design = CarLoader::Parse(SmallCar().dump(), "small.json");
    // The comparison uses a freshly built CarDesign rather than literal numbers, so retuning a
    // struct's default does not break this test.
    const CarDesign defaults;
    EXPECT_EQ(design.name, "Car_4");
    EXPECT_EQ(design.model, "Test Car");
    EXPECT_EQ(design.shape.style, CarStyle::PickUp);
    // An ASSERT, since the next check reads the second point and must not run on a shorter list.
    ASSERT_EQ(design.shape.topLine.size(), 3u);
    EXPECT_FLOAT_EQ(design.shape.topLine[1].y, 0.4f);
    EXPECT_TRUE(design.shape.roofLine.empty());
    EXPECT_EQ(design.shape.features, CarFeature::None);
    EXPECT_FLOAT_EQ(design.handling.grip, 1.25f);
    EXPECT_EQ(design.handling.gears, 5);
    EXPECT_EQ(design.garage.price, 1234);
    // Left out: the defaults of the structs.
    EXPECT_EQ(design.shape.length, defaults.shape.length);
    EXPECT_EQ(design.shape.spokes, defaults.shape.spokes);
    EXPECT_EQ(design.handling.mass, defaults.handling.mass);
    EXPECT_EQ(design.handling.restCompression, defaults.handling.restCompression);
    EXPECT_EQ(design.paint, defaults.paint);
    EXPECT_EQ(design.garage.health, defaults.garage.health);
    EXPECT_EQ(design.garage.customizeColor, defaults.garage.customizeColor);
}

TEST(CarLoaderTest, FeaturesAndColoursReadAsWords) {
    Json car = SmallCar();
    car["body"]["features"] = {"wing", "roundLamps", "mudFlaps"};
    car["paint"] = {{"color", {0.25, 0.5, 1}}, {"metallic", 0.9}};
    const CarDesign design = CarLoader::Parse(car.dump(), "parts.json");
    // The whole flag set is compared, so a feature that was not asked for fails the test just as a
    // missing one does.
    EXPECT_EQ(design.shape.features, CarFeature::Wing | CarFeature::RoundLamps | CarFeature::MudFlaps);
    EXPECT_EQ(design.paint, glm::vec4(0.25f, 0.5f, 1.0f, 1.0f)); // opaque unless given
    EXPECT_FLOAT_EQ(design.metallic, 0.9f);
}

// A range's ends are inside it, though "0.95" as a float is a little below 0.95.
TEST(CarLoaderTest, TheEndsOfARangeAreInsideIt) {
    // Rounding to float can go either way: 0.95f is about 0.949999988, just below 0.95, while 0.8f
    // is about 0.800000012, just above 0.8. Checking the rounded float against the decimal limit
    // could therefore refuse a value that sits exactly on an end.
    Json car = SmallCar();
    car["body"]["rimShare"] = 0.95;
    car["body"]["wheelRadius"] = 0.15;
    car["body"]["track"] = 0.8;
    car["handling"]["frontWeight"] = 0.2;
    car["handling"]["comHeight"] = 0.3;
    car["garage"]["defaultSuspension"] = 0.05;
    const CarDesign design = CarLoader::Parse(car.dump(), "ends.json");
    // Compared exactly, not with a tolerance: the value must come through as the nearest float,
    // neither nudged nor clamped to get it inside the range.
    EXPECT_EQ(design.shape.rimShare, 0.95f);
    EXPECT_EQ(design.shape.wheelRadius, 0.15f);
    EXPECT_EQ(design.shape.track, 0.8f);
    EXPECT_EQ(design.handling.frontWeight, 0.2f);
    EXPECT_EQ(design.handling.comHeight, 0.3f);
    EXPECT_EQ(design.garage.defaultSuspension, 0.05f);
}

// One way to spoil a valid car, and the message it must give. Rows start from SmallCar, so they
// state only what they change.
struct BrokenCar {
    std::string name;
    // Edits the car in place. It gets a new SmallCar for each test, so one row's damage cannot
    // reach another.
    std::function<void(Json&)> change;
    // Messages read "file: car: field path: problem", with list positions counted from 0:
    // `body.topLine[2][0]` is the first number of the third point. When the name itself is missing
    // or malformed, the car part is left out.
    std::string error; // the whole message, or its start when it ends in "..."
};

// Some rows rest on values they do not set. WheelsLongerThanTheBody gives a length of 3 and a
// wheelbase of 2.5, but the 0.34 m radius is the struct's default: 2.5 + 2 * 0.34 = 3.18, more
// than 3. The 1.8 m width in WheelsWiderThanTheBody is a default too, so changing either default
// changes the expected text. MassPastAFloat needs the range check to happen before narrowing,
// because 1e300 is beyond a float's largest value, about 3.4e38. PricePast64Bits is 2^64 - 1,
// which does not fit a signed 64-bit integer.
const std::vector<BrokenCar> kBroken = {
    {"UnknownTopField", [](Json& c) { c["colour"] = 1; },
     "test.json: Car_4: colour: unknown field; the fields here are name, model, body, paint, handling, garage"},
    {"UnknownHandlingField", [](Json& c) { c["handling"]["grpi"] = 1.1; }, "test.json: Car_4: handling.grpi: unknown field..."},
    {"GripOutOfRange", [](Json& c) { c["handling"]["grip"] = 7; },
     "test.json: Car_4: handling.grip: expected 0.3 to 3 (times the reference tyres'), found 7"},
    {"MassAsText", [](Json& c) { c["handling"]["mass"] = "heavy"; },
     "test.json: Car_4: handling.mass: expected 300 to 5000 kg, found \"heavy\""},
    {"MassPastAFloat", [](Json& c) { c["handling"]["mass"] = 1e300; },
     "test.json: Car_4: handling.mass: expected 300 to 5000 kg, found 1e+300"},
    {"GearsAFraction", [](Json& c) { c["handling"]["gears"] = 5.5; },
     "test.json: Car_4: handling.gears: expected a whole number from 1 to 10, found 5.5"},
    {"PriceNegative", [](Json& c) { c["garage"]["price"] = -1; },
     "test.json: Car_4: garage.price: expected a whole number from 0 to 1000000000, found -1"},
    {"PricePast64Bits", [](Json& c) { c["garage"]["price"] = 18446744073709551615ull; }, "test.json: Car_4: garage.price: ..."},
    {"UnlockedNotABool", [](Json& c) { c["garage"]["unlockedByDefault"] = 1; },
     "test.json: Car_4: garage.unlockedByDefault: expected true or false, found 1"},
    {"CamberRangeUpsideDown", [](Json& c) { c["garage"]["minCamber"] = 2, c["garage"]["maxCamber"] = -2; },
     "test.json: Car_4: garage.maxCamber: the camber range runs from minCamber (2) up: -2 is not above it"},
    {"SuspensionOffTheSlider", [](Json& c) { c["garage"]["defaultSuspension"] = 0.5; },
     "test.json: Car_4: garage.defaultSuspension: expected 0.05 to 0.3 metres, found 0.5"},
    {"UnknownStyle", [](Json& c) { c["body"]["style"] = "tractor"; }, "test.json: Car_4: body.style: expected one of \"coupe\", ..."},
    {"UnknownFeature", [](Json& c) { c["body"]["features"] = {"wing", "jetpack"}; },
     "test.json: Car_4: body.features[1]: expected one of \"lipSpoiler\", ..."},
    {"FeatureTwice", [](Json& c) { c["body"]["features"] = {"wing", "wing"}; },
     "test.json: Car_4: body.features[1]: \"wing\" is listed twice"},
    {"TopLineBackwards", [](Json& c) { c["body"]["topLine"] = {{-1, 0.3}, {0.5, 0.4}, {0.2, 0.2}}; },
     "test.json: Car_4: body.topLine[2][0]: points must run from the tail to the nose: 0.2 is not after 0.5"},
    {"TopLinePointOffTheBody", [](Json& c) { c["body"]["topLine"][1] = {1.5, 0.4}; },
     "test.json: Car_4: body.topLine[1][0]: expected -1 to 1 (u, tail to nose), found 1.5"},
    {"TopLineOnePoint", [](Json& c) { c["body"]["topLine"] = {{0, 0.4}}; },
     "test.json: Car_4: body.topLine: expected at least 2 points, found 1"},
    {"TopLineMissing", [](Json& c) { c["body"].erase("topLine"); }, "test.json: Car_4: body.topLine: missing"},
    {"RoofOfTwoPoints", [](Json& c) { c["body"]["roofLine"] = {{-0.5, 0.4}, {0.3, 0.4}}; },
     "test.json: Car_4: body.roofLine: a greenhouse needs at least four points (an open car gives none), found 2"},
    {"WheelsLongerThanTheBody", [](Json& c) { c["body"]["length"] = 3, c["body"]["wheelbase"] = 2.5; },
     "test.json: Car_4: body.wheelbase: wheels 2.5 m apart with a radius of 0.34 m do not fit in a body 3 m long"},
    {"WheelsWiderThanTheBody", [](Json& c) { c["body"]["track"] = 2; },
     "test.json: Car_4: body.track: wheel centres 2 m apart lie outside a body 1.8 m wide"},
    {"BodyMissing", [](Json& c) { c.erase("body"); }, "test.json: Car_4: body: missing"},
    {"ColourOfTwo", [](Json& c) { c["paint"] = {{"color", {0.1, 0.2}}}; },
     "test.json: Car_4: paint.color: expected [r, g, b] from 0 to 1 (sRGB), found [0.1,0.2]"},
    {"ColourPastOne", [](Json& c) { c["paint"] = {{"color", {0.1, 2, 0.3}}}; },
     "test.json: Car_4: paint.color[1]: expected 0 to 1, found 2"},
    {"NameNotATemplateName", [](Json& c) { c["name"] = "Kestrel"; },
     "test.json: name: expected \"Car_<index>\" with an index from 0 to 99, found \"Kestrel\""},
    {"NameWithLeadingZero", [](Json& c) { c["name"] = "Car_04"; }, "test.json: name: expected \"Car_<index>\"..."},
    {"NameMissing", [](Json& c) { c.erase("name"); }, "test.json: name: missing"},
    {"ModelEmpty", [](Json& c) { c["model"] = ""; }, "test.json: Car_4: model: expected 1 to 40 bytes, found 0"},
    {"SectionNotAnObject", [](Json& c) { c["handling"] = {1, 2}; },
     "test.json: Car_4: handling: expected an object, found [1,2]"},
};

class CarLoaderBroken : public ::testing::TestWithParam<BrokenCar> {};

// Spoils a new small car, parses its text and compares the message with the row's.
TEST_P(CarLoaderBroken, SaysWhatIsWrongAndWhere) {
    Json car = SmallCar();
    GetParam().change(car);
    const std::string error = ErrorOf(car.dump());
    const std::string& expected = GetParam().error;
    // The three dots are cut off and the rest must match the start of the message. The actual
    // message is printed on failure, since a failed `starts_with` alone shows only "false".
    if (expected.ends_with("...")) EXPECT_TRUE(error.starts_with(expected.substr(0, expected.size() - 3))) << error;
    else EXPECT_EQ(error, expected);
}

// Makes one test per row. GoogleTest needs the generated names to be unique within the suite and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CarLoaderBroken, ::testing::ValuesIn(kBroken), CaseName());

// Holds raw text instead of a change to a Json value, because a Json object cannot hold a cut-off
// document or the same key twice.
struct BrokenText {
    std::string name;
    std::string text;
    // Follows the same "..." rule as BrokenCar's message.
    std::string error;
};

// The expected texts also fix when each check happens. TooDeep is refused without naming Car_1
// although the text gives that name, while FieldTwice does name the car. AList is valid JSON and
// fails only because its top level is not an object.
const std::vector<BrokenText> kBrokenTexts = {
    {"NotJson", "{\"name\": \"Car_1\",", "test.json: not valid JSON..."},
    {"AList", "[1, 2]", "test.json: expected an object at the top, found [1,2]"},
    // The later value would silently win.
    {"FieldTwice", R"({"name": "Car_1", "model": "A", "model": "B", "body": {}})", "test.json: Car_1: \"model\" is given twice in one object"},
    {"TooDeep", R"({"name": "Car_1", "body": {"topLine": [[[[[[[[[[1]]]]]]]]]]}})", "test.json: nested deeper than a car file goes"},
};

class CarLoaderBrokenText : public ::testing::TestWithParam<BrokenText> {};

TEST_P(CarLoaderBrokenText, IsRefusedWithItsFileNamed) {
    const std::string error = ErrorOf(GetParam().text);
    const std::string& expected = GetParam().error;
    // For NotJson this compares the first 25 characters, "test.json: not valid JSON", and leaves
    // what follows free to change.
    if (expected.ends_with("...")) EXPECT_TRUE(error.starts_with(expected.substr(0, expected.size() - 3))) << error;
    else EXPECT_EQ(error, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CarLoaderBrokenText, ::testing::ValuesIn(kBrokenTexts), CaseName());

// Valid indices run from 0 to 99 in plain decimal; -1 stands for everything else.
TEST(CarLoaderTest, IndexOfReadsOnlyTemplateNames) {
    EXPECT_EQ(CarLoader::IndexOf("Car_0"), 0);
    EXPECT_EQ(CarLoader::IndexOf("Car_10"), 10);
    EXPECT_EQ(CarLoader::IndexOf("Car_99"), 99);
    // Several of these would pass a lenient number parser: "Car_ 1" has a space, "Car_-1" a sign,
    // "Car_1x" a tail and "Car_01" a leading zero. The name is printed because the loop shares one
    // check.
    for (const char* name : {"Car_", "Car_100", "Car_01", "car_1", "Car_1x", "Car_-1", "Car_ 1", ""}) EXPECT_EQ(CarLoader::IndexOf(name), -1) << name;
}

// A folder of car files in a temporary directory.
class CarFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // `mkdtemp` replaces the six X's in place, so the pattern must be a writable string that
        // ends in them. Each test gets a folder of its own.
        std::string pattern = (fs::temp_directory_path() / "vornask-cars-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    // Runs after a failed assertion too, and removes subfolders such as `old.json` along with the
    // files.
    void TearDown() override { fs::remove_all(folder); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // loader is called.
    void Write(const std::string& file, const std::string& text) { std::ofstream(folder / file) << text; }

    fs::path folder;
};

TEST_F(CarFolder, KeepsWhatReadsInIndexOrderAndReportsTheRestOnce) {
    // File names run against the car order on purpose: a.json holds Car_2 and b.json Car_0, so
    // sorting by file name alone would give the wrong result.
    Write("a.json", SmallCar("Car_2").dump());
    Write("b.json", SmallCar("Car_0").dump());
    Json broken = SmallCar("Car_1");
    broken["handling"]["grip"] = 9;
    Write("c.json", broken.dump());
    Write("d.json", SmallCar("Car_2").dump()); // Car_2 again
    Write("notes.txt", "not a car");
    fs::create_directory(folder / "old.json"); // a folder, not a file
    CarFolderLoad load = CarLoader::LoadFolder(folder.string());
    ASSERT_EQ(load.designs.size(), 2u);
    EXPECT_EQ(load.designs[0].name, "Car_0");
    EXPECT_EQ(load.designs[1].name, "Car_2");
    // Three errors from six entries: the text file and the folder named `old.json` are passed over
    // without a report.
    ASSERT_EQ(load.errors.size(), 3u);
    EXPECT_EQ(load.errors[0], "c.json: Car_1: handling.grip: expected 0.3 to 3 (times the reference tyres'), found 9");
    // The earlier file name keeps the car. Directory listings come in no guaranteed order, so the
    // loader has to settle the order itself for this to hold.
    EXPECT_EQ(load.errors[1], "d.json: Car_2: name: already taken by a.json; this file is left out");
    // The refused Car_1 leaves a gap, so Car_2 lands at place 1. This error comes after those of
    // the files and starts with the folder's path, not a file name.
    EXPECT_EQ(load.errors[2], folder.string() + ": no car Car_1; Car_2 and the cars after it move up a place");
}

TEST_F(CarFolder, AMissingFolderGivesNoCarsAndSaysSo) {
    // `LoadFolder` reports the problem in its result and does not throw.
    CarFolderLoad load = CarLoader::LoadFolder((folder / "nowhere").string());
    EXPECT_TRUE(load.designs.empty());
    ASSERT_EQ(load.errors.size(), 1u);
    // Only the start is checked, so the wording after "cannot be read" may vary.
    EXPECT_TRUE(load.errors[0].starts_with((folder / "nowhere").string() + ": cannot be read")) << load.errors[0];
}

TEST_F(CarFolder, AnOversizedFileIsRefusedUnread) {
    Json car = SmallCar("Car_0");
    std::string text = car.dump();
    // The spaces go in just before the closing brace. They alone equal the limit, so the car's own
    // text pushes the file over it, and size is the only reason left to refuse it.
    text.insert(text.size() - 1, std::string(CarLoader::kLargestFile, ' ')); // still valid JSON, too long
    Write("car_0.json", text);
    try {
        // Unlike `LoadFolder`, this throws its CarError to the caller.
        CarLoader::LoadFile((folder / "car_0.json").string());
        ADD_FAILURE() << "an oversized file was read";
    } catch (const CarError& e) {
        // The limit is written out as a number, so changing `kLargestFile` means changing this
        // text. The message carries the file name without its folder.
        EXPECT_EQ(std::string(e.what()), "car_0.json: larger than 65536 bytes; a car file is a few kilobytes");
    }
}

} // namespace
} // namespace vornask::test

#pragma once
// CarLoader: reads the car line-up's files (assets/cars/*.json, one car a file) into
// CarDesigns and checks them.
//
// A file is one object: `name` ("Car_<index>"), `model` (what the player reads), `body`
// (CarShape), `paint` (colour and finish), `handling` (HandlingSheet) and `garage`
// (CarGarageData); the fields inside carry the names, units and meanings of those
// structs, with the body's style and extra parts as words ("pickUp", "roundLamps").
// Every field but `name`, `model`, `body.style` and `body.topLine` may be left out and
// keeps its struct's default.
//
// Errors: an unknown or repeated field, a value of the wrong kind or outside its range,
// or a body whose parts do not fit throws a CarError naming the file, the car and the
// field ("car_3.json: Car_3: handling.grip: expected 0.3 to 3 (times the reference
// tyres'), found 7").
//
// LoadFolder reads every .json file of a folder and keeps what reads: a file that does
// not is left out with its error, so a broken file costs its own car only. The cars
// come in the order of the index in their names; a name already taken leaves the later
// file out, and a missing index is reported (the cars after it move up a place).
// Pure reading, safe on any thread.
#include <stdexcept>
#include <string>
#include <vector>

#include "content/cars/CarDesign.h"

namespace vornask {

class CarError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a folder of car files gave.
struct CarFolderLoad {
    std::vector<CarDesign> designs; // in car-index order
    std::vector<std::string> errors; // one a file left out or an index missing
};

class CarLoader {
public:
    static constexpr int kMostCars = 100;               // indices 0 .. 99
    static constexpr std::size_t kLargestFile = 65536;  // bytes; a car file is about 2 KB

    // The game's car folder (assets/cars).
    static std::string CarFolder();
    static CarFolderLoad LoadFolder(const std::string& folder);
    static CarDesign LoadFile(const std::string& path);
    // `source` names the text in errors.
    static CarDesign Parse(const std::string& text, const std::string& source);
    // The car index in a template name ("Car_7" is 7), or -1 when the name is not one.
    static int IndexOf(const std::string& name);
};

} // namespace vornask

// The car line-up as data: one row per car, in car-index order. Heights are metres above
// the car's origin (the physics body's centre, about 0.45 m above the road); profile
// points are (u, height) with u from -1 at the tail to 1 at the nose.
#include "content/cars/CarLineup.h"

namespace vornask {
namespace {

using F = CarFeature;

// How each car drives (HandlingSheet's defaults are the reference coupé, the test car).
// Classes: hatchback and estate 8-11 s from 0 to 100 km/h, coupé and saloon 6-8 s, muscle
// and roadster 4.5-6 s, supercar 3-4 s, the top car under 3.5 s; the pick-up the slowest
// of its power class.
const CarHandling kSprint{};
// Fields left out of a designated initialiser keep CarHandling's own defaults, so kSprint{} above
// is the plain reference car and each set below names just the fields it sets. They have to be
// named in declaration order or the line does not compile. Changing a default also changes every
// car here that does not name that field.
const CarHandling kPip{.mass = 1050, .maxspeed = 140, .torque = 190, .redline = 6800, .gears = 5, .gearSpread = 3.8f,
                       .frontWeight = 0.55f, .grip = 0.95f};
const CarHandling kMeridian{.mass = 1350, .maxspeed = 170, .torque = 360, .redline = 6800, .frontWeight = 0.52f};
const CarHandling kFjordTouring{.mass = 1450, .maxspeed = 175, .torque = 265, .redline = 6500, .frontWeight = 0.53f,
                                .grip = 0.98f};
// The pick-up is held back by its weight and not by a weak engine: 370 / 1650 is about 0.22 N·m
// per kg, against 360 / 1350, about 0.27, for kMeridian. Changing either mass or torque alone
// shifts that balance.
const CarHandling kHaul{.mass = 1650, .maxspeed = 160, .torque = 370, .redline = 5200, .gears = 5, .gearSpread = 3.4f,
                        .frontWeight = 0.56f, .comHeight = -0.25f, .grip = 0.95f};
const CarHandling kBrute{.mass = 1550, .maxspeed = 200, .torque = 650, .redline = 6200, .gearSpread = 3.2f,
                         .frontWeight = 0.52f, .grip = 1.15f};
const CarHandling kZephyr{.mass = 1100, .maxspeed = 190, .torque = 400, .redline = 7800, .gearSpread = 3.3f, .grip = 1.12f,
                          .spring = 20000};
const CarHandling kGravelR{.mass = 1250, .maxspeed = 195, .torque = 430, .redline = 7500, .gearSpread = 3.4f,
                           .comHeight = -0.23f, .grip = 1.1f};
const CarHandling kKestrel{.mass = 1450, .maxspeed = 220, .torque = 580, .redline = 7200, .gearSpread = 3.2f, .grip = 1.15f};
// frontWeight is the front axle's share, so 0.42 leaves 58 % of the weight on the rear. Torque to
// mass is 680 / 1350, about 0.5 N·m per kg, nearly three times kPip's 190 / 1050, about 0.18.
const CarHandling kVantablade{.mass = 1350, .maxspeed = 245, .torque = 680, .redline = 8500, .gearSpread = 3.0f,
                              .shiftTime = 0.08f, .frontWeight = 0.42f, .comHeight = -0.17f, .grip = 1.3f, .spring = 17000};
const CarHandling kAurora{.mass = 1400, .maxspeed = 260, .torque = 800, .redline = 8500, .gearSpread = 2.9f,
                          .shiftTime = 0.06f, .frontWeight = 0.4f, .comHeight = -0.17f, .grip = 1.4f, .spring = 15000};

// Gathers one row into a CarDesign. The shape and garage arrive as brace lists whose values bind
// by position, so a new field in the middle of either type shifts the values after it. The shape
// is taken by value and moved on, which hands over its profile points instead of copying them. No
// value is checked here, so a row has to keep the rules itself: u rising along each line, a roof
// line of no points or at least four, and wheels inside the body.
CarDesign Row(const char* name, const char* model, CarShape shape, glm::vec4 paint, float metallic, float glossiness,
            CarHandling handling, CarGarageData garage) {
    CarDesign design;
    design.name = name;
    design.model = model;
    design.shape = std::move(shape);
    design.paint = paint;
    design.metallic = metallic;
    design.glossiness = glossiness;
    design.handling = handling;
    design.garage = garage;
    return design;
}

std::vector<CarDesign> MakeTable() {
    // The place in t is the car index, so the rows must be pushed in the order of their names:
    // Car_n at place n. A row put in the middle would renumber every car after it.
    std::vector<CarDesign> t;
    // Car_0: the starter coupé; it drives as the reference car the bot is tuned on.
    t.push_back(Row("Car_0", "Sprint", {CarStyle::Coupe, 4.3f, 1.8f, 2.6f, 1.54f, 0.34f, 0.24f, 0.66f, 5, -0.24f,
                                        {{-1, 0.3f}, {-0.86f, 0.41f}, {-0.55f, 0.43f}, {-0.1f, 0.4f}, {0.35f, 0.36f}, {0.75f, 0.32f}, {1, 0.2f}},
                                        {{-0.64f, 0.42f}, {-0.3f, 0.78f}, {0.04f, 0.82f}, {0.34f, 0.36f}},
                                        0.8f, 0.9f, 0.94f, 0.1f, F::LipSpoiler},
                    {0.82f, 0.12f, 0.1f, 1}, 0.35f, 0.8f, kSprint,
                    {0, 10, true, false, true, 0.14f, -6, 0, 0}));
    // u spans 2 over the whole length, so a step in u is worth half the length in metres. The
    // hatch climbs from u -0.93 to -0.78, which is 0.15 * 3.9 / 2, about 0.29 m, while it rises
    // 0.42 m.
    t.push_back(Row("Car_1", "Pip", {CarStyle::Hatchback, 3.9f, 1.72f, 2.45f, 1.46f, 0.32f, 0.22f, 0.62f, 4, -0.22f,
                                     {{-1, 0.42f}, {-0.9f, 0.45f}, {-0.3f, 0.43f}, {0.3f, 0.37f}, {0.75f, 0.33f}, {1, 0.22f}},
                                     {{-0.93f, 0.45f}, {-0.78f, 0.87f}, {0.06f, 0.9f}, {0.36f, 0.37f}},
                                     0.82f, 0.92f, 0.96f, 0.12f, F::RoundLamps},
                    {0.98f, 0.76f, 0.1f, 1}, 0.1f, 0.7f, kPip,
                    {3000, 8, false, true, true, 0.14f, -6, 0, 3}));
    t.push_back(Row("Car_2", "Meridian", {CarStyle::Saloon, 4.7f, 1.82f, 2.8f, 1.56f, 0.34f, 0.24f, 0.7f, 10, -0.24f,
                                          {{-1, 0.33f}, {-0.85f, 0.44f}, {-0.5f, 0.45f}, {-0.2f, 0.43f}, {0.3f, 0.38f}, {0.75f, 0.34f}, {1, 0.22f}},
                                          {{-0.5f, 0.44f}, {-0.28f, 0.84f}, {0.12f, 0.87f}, {0.4f, 0.38f}},
                                          0.8f, 0.92f, 0.95f, 0.1f, F::None},
                    {0.14f, 0.28f, 0.6f, 1}, 0.6f, 0.85f, kMeridian,
                    {6000, 12, false, false, true, 0.14f, -6, 0, 4}));
    // The first two roof points make the near-upright estate tail: 0.08 in u is 0.08 * 4.8 / 2,
    // about 0.19 m, for a rise of 0.4 m.
    t.push_back(Row("Car_3", "Fjord Touring", {CarStyle::Estate, 4.8f, 1.82f, 2.82f, 1.56f, 0.34f, 0.24f, 0.66f, 6, -0.24f,
                                               {{-1, 0.4f}, {-0.92f, 0.46f}, {-0.5f, 0.46f}, {-0.2f, 0.44f}, {0.3f, 0.38f}, {0.75f, 0.34f}, {1, 0.22f}},
                                               {{-0.94f, 0.46f}, {-0.86f, 0.86f}, {0.1f, 0.89f}, {0.4f, 0.38f}},
                                               0.82f, 0.92f, 0.97f, 0.1f, F::RoofRails},
                    {0.2f, 0.42f, 0.3f, 1}, 0.5f, 0.8f, kFjordTouring,
                    {9500, 16, false, false, true, 0.14f, -6, 0, 5}));
    // The cab's roof line starts at u -0.2, and the top line stays level at 0.47 from -0.95 to
    // there. That leaves 0.75 * 5.0 / 2, about 1.9 m, of flat edge for the open bed. Each feature
    // is a bit of its own, so parts are combined with |.
    t.push_back(Row("Car_4", "Haul", {CarStyle::PickUp, 5.0f, 1.9f, 3.0f, 1.6f, 0.37f, 0.27f, 0.6f, 6, -0.2f,
                                      {{-1, 0.44f}, {-0.95f, 0.47f}, {0.0f, 0.47f}, {0.4f, 0.46f}, {0.8f, 0.44f}, {1, 0.32f}},
                                      {{-0.2f, 0.47f}, {-0.13f, 0.98f}, {0.2f, 1.0f}, {0.42f, 0.47f}},
                                      0.86f, 0.96f, 0.98f, 0.08f, F::OpenBed | F::RoundLamps | F::MudFlaps},
                    {0.9f, 0.42f, 0.1f, 1}, 0.2f, 0.6f, kHaul,
                    {14000, 25, false, false, true, 0.2f, -4, 0, 6}));
    t.push_back(Row("Car_5", "Brute 440", {CarStyle::Muscle, 4.8f, 1.92f, 2.75f, 1.62f, 0.35f, 0.28f, 0.68f, 5, -0.23f,
                                           {{-1, 0.34f}, {-0.85f, 0.44f}, {-0.55f, 0.45f}, {-0.2f, 0.41f}, {0.3f, 0.39f}, {0.8f, 0.37f}, {1, 0.27f}},
                                           {{-0.55f, 0.45f}, {-0.3f, 0.78f}, {-0.02f, 0.81f}, {0.24f, 0.4f}},
                                           0.78f, 0.95f, 0.96f, 0.07f, F::BonnetScoop | F::LipSpoiler | F::RoundLamps},
                    {0.36f, 0.1f, 0.48f, 1}, 0.55f, 0.85f, kBrute,
                    {20000, 18, false, false, true, 0.14f, -6, 0, 8}));
    // An empty roof line means an open car with no greenhouse; the roll hoops are a feature and
    // need no roof points.
    t.push_back(Row("Car_6", "Zephyr", {CarStyle::Roadster, 4.0f, 1.74f, 2.4f, 1.48f, 0.33f, 0.23f, 0.7f, 7, -0.23f,
                                        {{-1, 0.29f}, {-0.8f, 0.38f}, {-0.4f, 0.39f}, {0.0f, 0.36f}, {0.4f, 0.34f}, {0.8f, 0.3f}, {1, 0.17f}},
                                        {},
                                        0.8f, 0.88f, 0.92f, 0.12f, F::RollHoops | F::RoundLamps},
                    {0.93f, 0.92f, 0.88f, 1}, 0.3f, 0.9f, kZephyr,
                    {28000, 5, false, false, true, 0.12f, -6, 0, 10}));
    t.push_back(Row("Car_7", "Gravel R", {CarStyle::Rally, 4.1f, 1.84f, 2.5f, 1.56f, 0.34f, 0.25f, 0.64f, 6, -0.2f,
                                          {{-1, 0.42f}, {-0.9f, 0.45f}, {-0.3f, 0.43f}, {0.3f, 0.38f}, {0.75f, 0.34f}, {1, 0.24f}},
                                          {{-0.92f, 0.45f}, {-0.78f, 0.84f}, {0.05f, 0.87f}, {0.36f, 0.38f}},
                                          0.8f, 0.9f, 0.95f, 0.1f, F::Wing | F::RoofScoop | F::MudFlaps},
                    {0.08f, 0.52f, 0.86f, 1}, 0.4f, 0.8f, kGravelR,
                    {38000, 14, false, false, false, 0.18f, -4, 0, 12}));
    // The wheel check of the car files holds for this row too: 2.7 + 2 * 0.35 = 3.4 m is less than
    // the 4.6 m length, and the 1.6 m track is less than the 1.88 m width.
    t.push_back(Row("Car_8", "Kestrel GT", {CarStyle::GrandTourer, 4.6f, 1.88f, 2.7f, 1.6f, 0.35f, 0.26f, 0.72f, 10, -0.24f,
                                            {{-1, 0.28f}, {-0.85f, 0.38f}, {-0.5f, 0.39f}, {0.0f, 0.35f}, {0.5f, 0.34f}, {0.85f, 0.29f}, {1, 0.16f}},
                                            {{-0.68f, 0.38f}, {-0.3f, 0.72f}, {-0.02f, 0.75f}, {0.25f, 0.35f}},
                                            0.76f, 0.88f, 0.94f, 0.12f, F::LipSpoiler},
                    {0.62f, 0.64f, 0.67f, 1}, 0.9f, 0.88f, kKestrel,
                    {52000, 12, false, false, true, 0.13f, -6, 0, 15}));
    // The points at u 0.35 and 0.62 share the height 0.33, so the line stays level up to 0.62 and
    // the nose falls away from there, to 0.12 at the tip.
    t.push_back(Row("Car_9", "Vantablade", {CarStyle::Supercar, 4.5f, 1.98f, 2.65f, 1.66f, 0.35f, 0.28f, 0.74f, 5, -0.22f,
                                            {{-1, 0.3f}, {-0.85f, 0.37f}, {-0.55f, 0.38f}, {-0.1f, 0.34f}, {0.35f, 0.33f}, {0.62f, 0.33f}, {0.85f, 0.25f}, {1, 0.12f}},
                                            {{-0.55f, 0.38f}, {-0.25f, 0.64f}, {0.0f, 0.66f}, {0.32f, 0.33f}},
                                            0.72f, 0.84f, 0.94f, 0.14f, F::Wing},
                    {0.42f, 0.82f, 0.16f, 1}, 0.5f, 0.9f, kVantablade,
                    {72000, 9, false, false, true, 0.11f, -8, 0, 18}));
    t.push_back(Row("Car_10", "Aurora X", {CarStyle::Hypercar, 4.7f, 2.02f, 2.75f, 1.7f, 0.35f, 0.3f, 0.76f, 10, -0.22f,
                                           {{-1, 0.31f}, {-0.85f, 0.36f}, {-0.45f, 0.37f}, {0.0f, 0.33f}, {0.4f, 0.33f}, {0.62f, 0.33f}, {0.85f, 0.24f}, {1, 0.1f}},
                                           {{-0.6f, 0.37f}, {-0.3f, 0.62f}, {-0.02f, 0.64f}, {0.3f, 0.33f}},
                                           0.7f, 0.82f, 0.93f, 0.16f, F::Wing | F::RoofScoop},
                    {0.86f, 0.64f, 0.22f, 1}, 1.0f, 0.92f, kAurora,
                    {100000, 20, false, false, true, 0.11f, -8, 0, 20}));
    return t;
}

} // namespace

// The table is built by the first call. The language makes the initialisation of a local static
// run once even when threads arrive together, and the vector is const afterwards, so readers need
// no lock. The reference, and any pointer to a design in it, stays valid until the process shuts
// down.
const std::vector<CarDesign>& CarLineup::Designs() {
    static const std::vector<CarDesign> table = MakeTable();
    return table;
}

} // namespace vornask

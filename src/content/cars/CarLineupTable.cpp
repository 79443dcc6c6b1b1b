// The car line-up as data: one row per car, in car-index order. Heights are metres above
// the car's origin (the physics body's centre, about 0.45 m above the road); profile
// points are (u, height) with u from -1 at the tail to 1 at the nose.
#include "content/cars/CarLineup.h"

namespace vornask {
namespace {

using F = CarFeature;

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
    std::vector<CarDesign> t;
    // Car_0: the starter coupé; it drives exactly as the reference car the bot is tuned on.
    t.push_back(Row("Car_0", "Sprint", {CarStyle::Coupe, 4.3f, 1.8f, 2.6f, 1.54f, 0.34f, 0.24f, 0.66f, 5, -0.24f,
                                        {{-1, 0.3f}, {-0.86f, 0.41f}, {-0.55f, 0.43f}, {-0.1f, 0.4f}, {0.35f, 0.36f}, {0.75f, 0.32f}, {1, 0.2f}},
                                        {{-0.64f, 0.42f}, {-0.3f, 0.78f}, {0.04f, 0.82f}, {0.34f, 0.36f}},
                                        0.8f, 0.9f, 0.94f, 0.1f, F::LipSpoiler},
                    {0.82f, 0.12f, 0.1f, 1}, 0.35f, 0.8f, {1200, 1.0f, 1.0f, 150, 3.7f},
                    {0, 10, true, false, true, 0.14f, -6, 0, 0}));
    t.push_back(Row("Car_1", "Pip", {CarStyle::Hatchback, 3.9f, 1.72f, 2.45f, 1.46f, 0.32f, 0.22f, 0.62f, 4, -0.22f,
                                     {{-1, 0.42f}, {-0.9f, 0.45f}, {-0.3f, 0.43f}, {0.3f, 0.37f}, {0.75f, 0.33f}, {1, 0.22f}},
                                     {{-0.93f, 0.45f}, {-0.78f, 0.87f}, {0.06f, 0.9f}, {0.36f, 0.37f}},
                                     0.82f, 0.92f, 0.96f, 0.12f, F::RoundLamps},
                    {0.98f, 0.76f, 0.1f, 1}, 0.1f, 0.7f, {1050, 0.85f, 1.0f, 140, 4.1f},
                    {3000, 8, false, true, true, 0.14f, -6, 0, 3}));
    t.push_back(Row("Car_2", "Meridian", {CarStyle::Saloon, 4.7f, 1.82f, 2.8f, 1.56f, 0.34f, 0.24f, 0.7f, 10, -0.24f,
                                          {{-1, 0.33f}, {-0.85f, 0.44f}, {-0.5f, 0.45f}, {-0.2f, 0.43f}, {0.3f, 0.38f}, {0.75f, 0.34f}, {1, 0.22f}},
                                          {{-0.5f, 0.44f}, {-0.28f, 0.84f}, {0.12f, 0.87f}, {0.4f, 0.38f}},
                                          0.8f, 0.92f, 0.95f, 0.1f, F::None},
                    {0.14f, 0.28f, 0.6f, 1}, 0.6f, 0.85f, {1350, 1.1f, 1.0f, 170, 3.6f},
                    {6000, 12, false, false, true, 0.14f, -6, 0, 4}));
    t.push_back(Row("Car_3", "Fjord Touring", {CarStyle::Estate, 4.8f, 1.82f, 2.82f, 1.56f, 0.34f, 0.24f, 0.66f, 6, -0.24f,
                                               {{-1, 0.4f}, {-0.92f, 0.46f}, {-0.5f, 0.46f}, {-0.2f, 0.44f}, {0.3f, 0.38f}, {0.75f, 0.34f}, {1, 0.22f}},
                                               {{-0.94f, 0.46f}, {-0.86f, 0.86f}, {0.1f, 0.89f}, {0.4f, 0.38f}},
                                               0.82f, 0.92f, 0.97f, 0.1f, F::RoofRails},
                    {0.2f, 0.42f, 0.3f, 1}, 0.5f, 0.8f, {1450, 1.15f, 0.98f, 175, 3.6f},
                    {9500, 16, false, false, true, 0.14f, -6, 0, 5}));
    t.push_back(Row("Car_4", "Haul", {CarStyle::PickUp, 5.0f, 1.9f, 3.0f, 1.6f, 0.37f, 0.27f, 0.6f, 6, -0.2f,
                                      {{-1, 0.44f}, {-0.95f, 0.47f}, {0.0f, 0.47f}, {0.4f, 0.46f}, {0.8f, 0.44f}, {1, 0.32f}},
                                      {{-0.2f, 0.47f}, {-0.13f, 0.98f}, {0.2f, 1.0f}, {0.42f, 0.47f}},
                                      0.86f, 0.96f, 0.98f, 0.08f, F::OpenBed | F::RoundLamps | F::MudFlaps},
                    {0.9f, 0.42f, 0.1f, 1}, 0.2f, 0.6f, {1650, 1.3f, 0.95f, 160, 3.9f},
                    {14000, 25, false, false, true, 0.2f, -4, 0, 6}));
    t.push_back(Row("Car_5", "Brute 440", {CarStyle::Muscle, 4.8f, 1.92f, 2.75f, 1.62f, 0.35f, 0.28f, 0.68f, 5, -0.23f,
                                           {{-1, 0.34f}, {-0.85f, 0.44f}, {-0.55f, 0.45f}, {-0.2f, 0.41f}, {0.3f, 0.39f}, {0.8f, 0.37f}, {1, 0.27f}},
                                           {{-0.55f, 0.45f}, {-0.3f, 0.78f}, {-0.02f, 0.81f}, {0.24f, 0.4f}},
                                           0.78f, 0.95f, 0.96f, 0.07f, F::BonnetScoop | F::LipSpoiler | F::RoundLamps},
                    {0.36f, 0.1f, 0.48f, 1}, 0.55f, 0.85f, {1550, 1.5f, 0.95f, 200, 3.3f},
                    {20000, 18, false, false, true, 0.14f, -6, 0, 8}));
    t.push_back(Row("Car_6", "Zephyr", {CarStyle::Roadster, 4.0f, 1.74f, 2.4f, 1.48f, 0.33f, 0.23f, 0.7f, 7, -0.23f,
                                        {{-1, 0.29f}, {-0.8f, 0.38f}, {-0.4f, 0.39f}, {0.0f, 0.36f}, {0.4f, 0.34f}, {0.8f, 0.3f}, {1, 0.17f}},
                                        {},
                                        0.8f, 0.88f, 0.92f, 0.12f, F::RollHoops | F::RoundLamps},
                    {0.93f, 0.92f, 0.88f, 1}, 0.3f, 0.9f, {1100, 1.1f, 1.05f, 190, 3.7f},
                    {28000, 5, false, false, true, 0.12f, -6, 0, 10}));
    t.push_back(Row("Car_7", "Gravel R", {CarStyle::Rally, 4.1f, 1.84f, 2.5f, 1.56f, 0.34f, 0.25f, 0.64f, 6, -0.2f,
                                          {{-1, 0.42f}, {-0.9f, 0.45f}, {-0.3f, 0.43f}, {0.3f, 0.38f}, {0.75f, 0.34f}, {1, 0.24f}},
                                          {{-0.92f, 0.45f}, {-0.78f, 0.84f}, {0.05f, 0.87f}, {0.36f, 0.38f}},
                                          0.8f, 0.9f, 0.95f, 0.1f, F::Wing | F::RoofScoop | F::MudFlaps},
                    {0.08f, 0.52f, 0.86f, 1}, 0.4f, 0.8f, {1250, 1.3f, 1.08f, 195, 3.8f},
                    {38000, 14, false, false, false, 0.18f, -4, 0, 12}));
    t.push_back(Row("Car_8", "Kestrel GT", {CarStyle::GrandTourer, 4.6f, 1.88f, 2.7f, 1.6f, 0.35f, 0.26f, 0.72f, 10, -0.24f,
                                            {{-1, 0.28f}, {-0.85f, 0.38f}, {-0.5f, 0.39f}, {0.0f, 0.35f}, {0.5f, 0.34f}, {0.85f, 0.29f}, {1, 0.16f}},
                                            {{-0.68f, 0.38f}, {-0.3f, 0.72f}, {-0.02f, 0.75f}, {0.25f, 0.35f}},
                                            0.76f, 0.88f, 0.94f, 0.12f, F::LipSpoiler},
                    {0.62f, 0.64f, 0.67f, 1}, 0.9f, 0.88f, {1450, 1.55f, 1.05f, 220, 3.2f},
                    {52000, 12, false, false, true, 0.13f, -6, 0, 15}));
    t.push_back(Row("Car_9", "Vantablade", {CarStyle::Supercar, 4.5f, 1.98f, 2.65f, 1.66f, 0.35f, 0.28f, 0.74f, 5, -0.22f,
                                            {{-1, 0.3f}, {-0.85f, 0.37f}, {-0.55f, 0.38f}, {-0.1f, 0.34f}, {0.35f, 0.33f}, {0.62f, 0.33f}, {0.85f, 0.25f}, {1, 0.12f}},
                                            {{-0.55f, 0.38f}, {-0.25f, 0.64f}, {0.0f, 0.66f}, {0.32f, 0.33f}},
                                            0.72f, 0.84f, 0.94f, 0.14f, F::Wing},
                    {0.42f, 0.82f, 0.16f, 1}, 0.5f, 0.9f, {1350, 1.8f, 1.1f, 245, 3.1f},
                    {72000, 9, false, false, true, 0.11f, -8, 0, 18}));
    t.push_back(Row("Car_10", "Aurora X", {CarStyle::Hypercar, 4.7f, 2.02f, 2.75f, 1.7f, 0.35f, 0.3f, 0.76f, 10, -0.22f,
                                           {{-1, 0.31f}, {-0.85f, 0.36f}, {-0.45f, 0.37f}, {0.0f, 0.33f}, {0.4f, 0.33f}, {0.62f, 0.33f}, {0.85f, 0.24f}, {1, 0.1f}},
                                           {{-0.6f, 0.37f}, {-0.3f, 0.62f}, {-0.02f, 0.64f}, {0.3f, 0.33f}},
                                           0.7f, 0.82f, 0.93f, 0.16f, F::Wing | F::RoofScoop},
                    {0.86f, 0.64f, 0.22f, 1}, 1.0f, 0.92f, {1400, 2.0f, 1.12f, 260, 3.0f},
                    {100000, 20, false, false, true, 0.11f, -8, 0, 20}));
    return t;
}

} // namespace

const std::vector<CarDesign>& CarLineup::Designs() {
    static const std::vector<CarDesign> table = MakeTable();
    return table;
}

} // namespace vornask

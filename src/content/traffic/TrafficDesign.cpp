// The traffic's models as data. Heights are metres above the body's origin; profile points
// are (u, height) with u from -1 at the tail to 1 at the nose (see CarShape).
#include "content/traffic/TrafficDesign.h"

namespace vornask {
namespace {

using F = CarFeature;

TrafficDesign Model(const char* model, CarShape shape, std::vector<glm::vec4> paints, float metallic, float glossiness,
                    float speedShare, float mass) {
    TrafficDesign design;
    design.model = model;
    design.shape = std::move(shape);
    design.paints = std::move(paints);
    design.metallic = metallic;
    design.glossiness = glossiness;
    design.speedShare = speedShare;
    design.mass = mass;
    return design;
}

std::vector<TrafficDesign> MakeTable() {
    std::vector<TrafficDesign> t;
    // A small five-door hatchback, the commonest car in town.
    t.push_back(Model("Hatchback",
                      {CarStyle::Hatchback, 3.9f, 1.74f, 2.45f, 1.48f, 0.31f, 0.2f, 0.62f, 4, -0.22f,
                       {{-1, 0.42f}, {-0.9f, 0.45f}, {-0.3f, 0.43f}, {0.3f, 0.37f}, {0.75f, 0.33f}, {1, 0.22f}},
                       {{-0.93f, 0.45f}, {-0.8f, 0.9f}, {0.05f, 0.93f}, {0.36f, 0.37f}},
                       0.84f, 0.93f, 0.96f, 0.12f, F::None},
                      {{0.2f, 0.36f, 0.62f, 1}, {0.72f, 0.73f, 0.75f, 1}, {0.62f, 0.12f, 0.1f, 1}, {0.3f, 0.45f, 0.3f, 1}},
                      0.4f, 0.7f, 1.0f, 1150.0f));
    // A panel van: a short bonnet, a tall cab and a load box behind it.
    t.push_back(Model("Van",
                      {CarStyle::Van, 5.1f, 1.96f, 3.2f, 1.7f, 0.35f, 0.22f, 0.6f, 5, -0.18f,
                       {{-1, 0.62f}, {-0.9f, 0.66f}, {0.45f, 0.66f}, {0.78f, 0.52f}, {1, 0.3f}},
                       {{0.2f, 0.62f}, {0.26f, 1.5f}, {0.48f, 1.48f}, {0.74f, 0.56f}},
                       0.92f, 0.97f, 0.98f, 0.1f, F::CargoBox | F::MudFlaps},
                      {{0.92f, 0.92f, 0.9f, 1}, {0.46f, 0.48f, 0.5f, 1}, {0.16f, 0.22f, 0.42f, 1}},
                      0.1f, 0.5f, 0.95f, 2200.0f));
    // A saloon in taxi yellow with its lit roof sign.
    t.push_back(Model("Taxi",
                      {CarStyle::Taxi, 4.7f, 1.82f, 2.8f, 1.56f, 0.33f, 0.22f, 0.66f, 6, -0.24f,
                       {{-1, 0.33f}, {-0.85f, 0.44f}, {-0.5f, 0.45f}, {-0.2f, 0.43f}, {0.3f, 0.38f}, {0.75f, 0.34f}, {1, 0.22f}},
                       {{-0.5f, 0.44f}, {-0.28f, 0.84f}, {0.12f, 0.87f}, {0.4f, 0.38f}},
                       0.82f, 0.92f, 0.95f, 0.1f, F::RoofSign},
                      {{0.98f, 0.76f, 0.08f, 1}},
                      0.2f, 0.75f, 1.05f, 1450.0f));
    // A city bus: a long box of windows on six wheels' worth of length.
    t.push_back(Model("Bus",
                      {CarStyle::Bus, 10.6f, 2.5f, 5.6f, 2.1f, 0.5f, 0.3f, 0.6f, 8, -0.08f,
                       {{-1, 0.9f}, {-0.98f, 1.0f}, {0.97f, 1.0f}, {1, 0.86f}},
                       {{-0.98f, 1.0f}, {-0.965f, 2.5f}, {0.955f, 2.5f}, {0.985f, 1.0f}},
                       0.97f, 0.99f, 0.99f, 0.16f, F::None},
                      {{0.74f, 0.14f, 0.12f, 1}, {0.12f, 0.46f, 0.5f, 1}},
                      0.1f, 0.55f, 0.8f, 11000.0f));
    // A box lorry: a cab up front and a tall load box.
    t.push_back(Model("Lorry",
                      {CarStyle::Lorry, 7.4f, 2.3f, 4.3f, 1.95f, 0.48f, 0.3f, 0.6f, 8, -0.02f,
                       {{-1, 0.75f}, {-0.9f, 0.8f}, {0.7f, 0.8f}, {0.9f, 0.72f}, {1, 0.55f}},
                       {{0.6f, 0.8f}, {0.63f, 2.05f}, {0.86f, 2.05f}, {0.97f, 0.82f}},
                       0.95f, 0.98f, 0.99f, 0.1f, F::CargoBox | F::MudFlaps},
                      {{0.85f, 0.85f, 0.83f, 1}, {0.18f, 0.3f, 0.55f, 1}},
                      0.1f, 0.45f, 0.8f, 7500.0f));
    return t;
}

} // namespace

const std::vector<TrafficDesign>& TrafficDesign::Table() {
    static const std::vector<TrafficDesign> table = MakeTable();
    return table;
}

} // namespace vornask

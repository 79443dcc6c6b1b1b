/*
 * Supplies fixed tables of pedestrian heights and colourings. Each is built on the first call and
 * returned by reference, so callers share one copy. Row order matters in Looks: PedestrianBuilder
 * draws an index into it from a seeded generator, so adding, removing or moving a row changes the
 * colouring a given seed leads to.
 */
#include "content/people/PedestrianDesign.h"

namespace vornask {

const std::vector<float>& PedestrianDesign::Heights() {
    static const std::vector<float> heights = {1.58f, 1.68f, 1.77f, 1.86f};
    return heights;
}

// Keep at least one row: the builder's draw goes up to Looks().size() - 1, which would wrap on an
// empty list.
const std::vector<PedestrianLook>& PedestrianDesign::Looks() {
    // Skin, hair, top, bottom, shoes.
    static const std::vector<PedestrianLook> looks = {
        {{0.93f, 0.76f, 0.64f, 1}, {0.25f, 0.16f, 0.09f, 1}, {0.78f, 0.2f, 0.18f, 1}, {0.18f, 0.22f, 0.36f, 1}, {0.12f, 0.1f, 0.09f, 1}},
        {{0.55f, 0.38f, 0.26f, 1}, {0.08f, 0.07f, 0.07f, 1}, {0.92f, 0.9f, 0.84f, 1}, {0.3f, 0.28f, 0.26f, 1}, {0.85f, 0.85f, 0.85f, 1}},
        {{0.98f, 0.84f, 0.74f, 1}, {0.86f, 0.7f, 0.36f, 1}, {0.2f, 0.48f, 0.62f, 1}, {0.2f, 0.2f, 0.22f, 1}, {0.5f, 0.3f, 0.16f, 1}},
        {{0.36f, 0.24f, 0.17f, 1}, {0.1f, 0.08f, 0.07f, 1}, {0.96f, 0.72f, 0.12f, 1}, {0.14f, 0.3f, 0.5f, 1}, {0.12f, 0.1f, 0.09f, 1}},
        {{0.8f, 0.62f, 0.48f, 1}, {0.45f, 0.45f, 0.45f, 1}, {0.28f, 0.42f, 0.26f, 1}, {0.52f, 0.46f, 0.36f, 1}, {0.22f, 0.16f, 0.12f, 1}},
        {{0.93f, 0.76f, 0.64f, 1}, {0.56f, 0.22f, 0.1f, 1}, {0.6f, 0.32f, 0.62f, 1}, {0.12f, 0.12f, 0.14f, 1}, {0.75f, 0.14f, 0.14f, 1}},
        {{0.68f, 0.5f, 0.36f, 1}, {0.16f, 0.11f, 0.08f, 1}, {0.36f, 0.38f, 0.42f, 1}, {0.62f, 0.58f, 0.5f, 1}, {0.12f, 0.1f, 0.09f, 1}},
        {{0.98f, 0.84f, 0.74f, 1}, {0.12f, 0.09f, 0.08f, 1}, {0.95f, 0.55f, 0.45f, 1}, {0.26f, 0.34f, 0.46f, 1}, {0.9f, 0.9f, 0.9f, 1}},
    };
    return looks;
}

} // namespace vornask

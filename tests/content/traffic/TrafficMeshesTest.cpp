// The traffic's far copies: every model has them, each far shell keeps the size of its
// close shell with far fewer triangles, and a traffic car's renderers draw them only
// beyond the far distances.
#include <algorithm>

#include <glm/common.hpp>
#include <gtest/gtest.h>

#include "content/traffic/TrafficMeshes.h"

namespace vornask {
namespace {

float BoundsGap(const Bounds& a, const Bounds& b) {
    const glm::vec3 low = glm::abs(a.min - b.min), high = glm::abs(a.max - b.max);
    return std::max({low.x, low.y, low.z, high.x, high.y, high.z});
}

TEST(TrafficMeshesTest, EveryModelHasCoarserFarShellsAndWheelsOfTheSameSize) {
    const auto list = TrafficMeshes::Get();
    ASSERT_EQ(list->size(), TrafficDesign::Table().size());
    for (std::size_t m = 0; m < list->size(); ++m) {
        const TrafficModelMeshes& meshes = (*list)[m];
        const std::string model = TrafficDesign::Table()[m].model;
        struct Pair {
            const char* part;
            const std::shared_ptr<Mesh>& close;
            const std::shared_ptr<Mesh>& far;
            double keepAtMost; // share of the close triangles
        };
        const Pair pairs[] = {{"paint", meshes.paint, meshes.paintFar, 0.7},
                              {"wheels", meshes.wheels, meshes.wheelsFar, 0.7}};
        for (const Pair& pair : pairs) {
            ASSERT_TRUE(pair.close && pair.far) << model << " " << pair.part;
            EXPECT_LT(pair.far->TriangleCount(), pair.keepAtMost * pair.close->TriangleCount()) << model << " " << pair.part;
            // A far shell moves its surface by 2 cm at most; a far tyre keeps its radius
            // (its corners lie on the close tyre's circle) and width.
            EXPECT_LT(BoundsGap(pair.far->LocalBounds(), pair.close->LocalBounds()), 0.03f) << model << " " << pair.part;
        }
        for (const auto* far : {&meshes.glassFar, &meshes.trimFar}) {
            if (!*far) continue; // simplifying saved too little: the close shell is drawn throughout
            EXPECT_LT((*far)->TriangleCount(), (*far == meshes.glassFar ? meshes.glass : meshes.trim)->TriangleCount());
        }
    }
    EXPECT_LT(TrafficModelMeshes::kFarDistance, TrafficModelMeshes::kFarWheelDistance);
}

} // namespace
} // namespace vornask

/*
 * Checks a mesh's indices at construction and builds its Bullet triangle view and search tree on
 * the first request, keeping both for later calls.
 */
#include "platform/physics/TriangleMesh.h"

#include "platform/physics/TriangleMeshTree.h"

namespace vornask {

TriangleMesh::TriangleMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices)
    : mVertices(std::move(vertices)), mIndices(std::move(indices)) {
    // Seven indices fail here; with 4 vertices, an index of 4 fails the loop below.
    mValid = !mIndices.empty() && mIndices.size() % 3 == 0;
    for (std::uint32_t i : mIndices)
        if (i >= mVertices.size()) mValid = false;
}

// Defined where TriangleMeshTree is complete, since unique_ptr needs the full type to delete it.
TriangleMesh::~TriangleMesh() = default;

TriangleMeshTree& TriangleMesh::Tree() const {
    if (!mTree) {
        mTree = std::make_unique<TriangleMeshTree>();
        // Bullet reads the arrays in place: indices as ints, vertices as packed floats.
        static_assert(sizeof(glm::vec3) == 3 * sizeof(btScalar));
        mTree->triangles = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(TriangleCount()), reinterpret_cast<int*>(const_cast<std::uint32_t*>(mIndices.data())),
            static_cast<int>(3 * sizeof(std::uint32_t)), static_cast<int>(mVertices.size()),
            const_cast<btScalar*>(&mVertices.data()->x), static_cast<int>(sizeof(glm::vec3)));
        // The shape keeps a raw pointer to `triangles`, so that is built first and, as the earlier
        // member, destroyed last.
        mTree->shape = std::make_unique<btBvhTriangleMeshShape>(mTree->triangles.get(), true);
    }
    return *mTree;
}

} // namespace vornask

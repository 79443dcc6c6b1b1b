#pragma once
// Internal to platform/physics: the Bullet view of a TriangleMesh and its search tree.
#include <memory>

#include <btBulletDynamicsCommon.h>

namespace vornask {

struct TriangleMeshTree {
    std::unique_ptr<btTriangleIndexVertexArray> triangles; // points into the mesh's arrays
    std::unique_ptr<btBvhTriangleMeshShape> shape;         // unscaled; colliders wrap it
};

} // namespace vornask

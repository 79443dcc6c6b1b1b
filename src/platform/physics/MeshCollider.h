#pragma once
// MeshCollider: a triangle mesh. Static meshes collide triangle by triangle; a mesh under a
// dynamic or kinematic body collides as the convex hull of its vertices (as `convex` says,
// which it forces on).
#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/TriangleMesh.h"

namespace vornask {

class MeshCollider final : public Collider {
    VORNASK_COMPONENT(MeshCollider, isTrigger, center, convex)
public:
    std::shared_ptr<const TriangleMesh> mesh; // shared by copies
    bool convex = false; // collide as the convex hull of the vertices

    MeshCollider() = default;
    explicit MeshCollider(std::shared_ptr<const TriangleMesh> triangles, bool asConvex = false)
        : mesh(std::move(triangles)), convex(asConvex) {}
    ColliderShape Shape() const override { return ColliderShape::Mesh; }
};

} // namespace vornask

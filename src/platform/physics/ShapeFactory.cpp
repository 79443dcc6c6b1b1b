/*
 * Turns a collider's settings into a Bullet collision shape in two steps. KeyOf gathers the
 * numbers that determine the shape: kind, sizes, scale and, for meshes, the mesh and whether it is
 * a hull. Build then makes the shape from that key, taking no dimensions from the collider, so the
 * key stored in the record describes the shape beside it.
 */
#include "platform/physics/ShapeFactory.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriangleMeshTree.h"

namespace vornask {
namespace {

// A floor for half extents and radii, so a box of zero thickness comes out 2 mm thick.
constexpr float kMinExtent = 0.001f; // metres; Bullet dislikes degenerate shapes

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

} // namespace

ShapeKey ShapeFactory::KeyOf(const Collider& collider, const glm::vec3& lossyScale, bool underBody) {
    ShapeKey key;
    key.shape = static_cast<int>(collider.Shape());
    key.scale = glm::abs(lossyScale);
    switch (collider.Shape()) {
    case ColliderShape::Box: {
        const auto& box = static_cast<const BoxCollider&>(collider);
        key.a = box.size.x, key.b = box.size.y, key.c = box.size.z;
        break;
    }
    case ColliderShape::Sphere:
        key.a = static_cast<const SphereCollider&>(collider).radius;
        break;
    case ColliderShape::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(collider);
        key.a = capsule.radius, key.b = capsule.height, key.c = static_cast<float>(capsule.direction);
        break;
    }
    case ColliderShape::Mesh: {
        const auto& mesh = static_cast<const MeshCollider&>(collider);
        key.mesh = mesh.mesh.get();
        // Bullet's triangle mesh shapes are meant for static objects, so a mesh under a body
        // becomes a convex hull even when not marked convex.
        key.convex = mesh.convex || underBody;
        break;
    }
    }
    return key;
}

bool ShapeFactory::Build(const Collider& collider, const ShapeKey& key, ColliderRecord& record) {
    record.shape.reset();
    record.innerShape.reset();
    // Stored before the shape is built, so it stays in the record even when Build returns false.
    record.key = key;
    const glm::vec3 s = key.scale;
    switch (collider.Shape()) {
    case ColliderShape::Box: {
        glm::vec3 half = glm::max(glm::abs(glm::vec3(key.a, key.b, key.c) * s) * 0.5f, glm::vec3(kMinExtent));
        record.shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
        break;
    }
    case ColliderShape::Sphere:
        // A sphere cannot be stretched, so the largest scale wins: radius 0.5 at scale (1, 3, 2)
        // gives 1.5.
        record.shape = std::make_unique<btSphereShape>(std::max(std::abs(key.a) * std::max({s.x, s.y, s.z}), kMinExtent));
        break;
    case ColliderShape::Capsule: {
        int axis = static_cast<int>(key.c);
        float across = axis == 0 ? MaxAbs(s.y, s.z) : axis == 1 ? MaxAbs(s.x, s.z) : MaxAbs(s.x, s.y);
        float radius = std::max(std::abs(key.a) * across, kMinExtent);
        // Bullet wants the length between the cap centres, while height runs end to end: height 2
        // at scale 1.5 with radius 0.5 leaves 3 - 1 = 2. A height below the diameter gives 0, a
        // plain sphere.
        float straight = std::max(std::abs(key.b) * s[axis] - 2.0f * radius, 0.0f);
        if (axis == 0) record.shape = std::make_unique<btCapsuleShapeX>(radius, straight);
        else if (axis == 2) record.shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
        else record.shape = std::make_unique<btCapsuleShape>(radius, straight);
        break;
    }
    case ColliderShape::Mesh: {
        const auto* mesh = static_cast<const TriangleMesh*>(key.mesh);
        if (!mesh || !mesh->IsValid()) {
            Log::Warning("MeshCollider on '", collider.GetGameObject().Name(), "' has no usable mesh");
            return false;
        }
        if (key.convex) {
            auto hull = std::make_unique<btConvexHullShape>();
            // The scale is baked into the points. Passing false puts off the bounds update, done
            // once after the loop instead of for each vertex.
            for (const glm::vec3& v : mesh->Vertices()) hull->addPoint(btVector3(v.x * s.x, v.y * s.y, v.z * s.z), false);
            hull->recalcLocalAabb();
            hull->initializePolyhedralFeatures(); // whole faces touch at once: a hull lands flat, not on a point
            record.shape = std::move(hull);
        } else {
            // Wraps the mesh's own tree instead of copying it, so differently scaled colliders can
            // share it. The wrapper does not own the tree, which must outlive this shape.
            record.shape = std::make_unique<btScaledBvhTriangleMeshShape>(mesh->Tree().shape.get(),
                                                                          btVector3(s.x, s.y, s.z));
        }
        break;
    }
    }
    return record.shape != nullptr;
}

} // namespace vornask

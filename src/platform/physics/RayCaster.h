#pragma once
// Internal to platform/physics: the nearest hit of a segment. The broadphase picks the
// candidates; boxes and spheres (also inside compounds) are intersected exactly here,
// other shapes (meshes, capsules, hulls) by Bullet. Bullet's own convex ray test is not
// used for boxes: on large boxes (a ground plate hundreds of metres long) it is off by
// decimetres or misses.
#include <functional>

#include <btBulletDynamicsCommon.h>

namespace vornask {

struct RayCaster {
    struct Hit {
        float fraction = 1.0f;                  // along the segment, 0..1
        btVector3 normal{0, 0, 0};              // world
        const btCollisionObject* object = nullptr;
        int child = -1;                         // compound child index, -1 otherwise
    };
    using Filter = std::function<bool(const btCollisionObject&)>; // false: pass through

    static bool Cast(btCollisionWorld& world, const btVector3& from, const btVector3& to, const Filter& filter,
                     Hit& hit);
};

} // namespace vornask

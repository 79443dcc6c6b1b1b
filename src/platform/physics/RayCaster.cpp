/*
 * Finds the nearest surface that a segment crosses in a Bullet world. Cast clears the hit and
 * hands the segment to the broadphase, which calls Candidates::process for objects whose bounds it
 * may cross. Those the filter accepts go to CastShape, which solves boxes and spheres in the
 * shape's own frame, recurses into compounds and leaves other shapes to Bullet. One Hit is shared
 * throughout and replaced only by a smaller fraction, so candidates may arrive in any order.
 */
#include "platform/physics/RayCaster.h"

#include <algorithm>
#include <cmath>

namespace vornask {
namespace {

// Segment from + t·(to - from), t in [0, best): the box's entry, in its own frame.
bool RayBox(const btVector3& from, const btVector3& to, const btVector3& half, float& t, btVector3& normal) {
    btVector3 d = to - from;
    // The stretch of the segment inside the slabs tested so far. Starting exit at the nearest
    // known hit drops a box beyond it; starting enter at 0 drops a box behind the start.
    float enter = 0.0f, exit = t;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: the segment is either between them all along or misses,
        // and dividing by d would blow up.
        if (std::abs(d[i]) < 1e-12f) {
            if (from[i] < -half[i] || from[i] > half[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        // With half 1 and x running from -5 to 5, inv is 0.1, a is 0.4 and b is 0.6: entry at 0.4
        // through the low face, normal -x. Running the other way swaps a and b, and the normal
        // becomes +x.
        float a = (-half[i] - from[i]) * inv, b = (half[i] - from[i]) * inv;
        float s = -1.0f;
        if (a > b) std::swap(a, b), s = 1.0f;
        if (a > enter) enter = a, axis = i, sign = s;
        exit = std::min(exit, b);
        if (enter > exit) return false;
    }
    if (axis < 0) return false; // starts inside: no entry
    t = enter;
    normal = btVector3(0, 0, 0);
    normal[axis] = sign;
    return true;
}

bool RaySphere(const btVector3& from, const btVector3& to, float radius, float& t, btVector3& normal) {
    btVector3 d = to - from;
    float a = d.dot(d), b = 2.0f * from.dot(d), c = from.dot(from) - radius * radius;
    if (c < 0.0f || a < 1e-12f) return false; // starts inside
    float disc = b * b - 4.0f * a * c;
    if (disc < 0.0f) return false;
    // The smaller root is the near side. Radius 1 and x from -5 to 5 give a = 100, b = -100, c =
    // 24, disc = 400, so hitT = 80 / 200 = 0.4.
    float hitT = (-b - std::sqrt(disc)) / (2.0f * a);
    if (hitT < 0.0f || hitT >= t) return false;
    t = hitT;
    normal = (from + d * hitT).normalized();
    return true;
}

// One shape at a world pose; updates `best` when it is hit nearer.
void CastShape(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
               const btVector3& from, const btVector3& to, int child, RayCaster::Hit& best) {
    // The pose is rigid, so a fraction found in the local frame holds in the world too; only the
    // normal must be rotated back.
    btTransform inverse = pose.inverse();
    btVector3 localFrom = inverse * from, localTo = inverse * to;
    float t = best.fraction;
    btVector3 normal;
    bool hit = false;
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        hit = RayBox(localFrom, localTo, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), t, normal);
        break;
    case SPHERE_SHAPE_PROXYTYPE:
        hit = RaySphere(localFrom, localTo, static_cast<const btSphereShape&>(shape).getRadius(), t, normal);
        break;
    case COMPOUND_SHAPE_PROXYTYPE: {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            CastShape(object, *compound.getChildShape(i), pose * compound.getChildTransform(i), from, to, i, best);
        return;
    }
    default: {
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        result.m_closestHitFraction = best.fraction;
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), const_cast<btCollisionObject*>(&object),
                                        &shape, pose, result);
        if (result.hasHit() && result.m_closestHitFraction < best.fraction) {
            best = {result.m_closestHitFraction, result.m_hitNormalWorld.normalized(), &object, child};
        }
        return;
    }
    }
    if (hit && t < best.fraction) best = {t, pose.getBasis() * normal, &object, child};
}

struct Candidates : btBroadphaseRayCallback {
    Candidates(const btVector3& from, const btVector3& to, const RayCaster::Filter& filter, RayCaster::Hit& best)
        : mFrom(from), mTo(to), mFilter(filter), mBest(best) {
        btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
        m_signs[0] = m_rayDirectionInverse[0] < 0.0f;
        m_signs[1] = m_rayDirectionInverse[1] < 0.0f;
        m_signs[2] = m_rayDirectionInverse[2] < 0.0f;
        // The direction is unit length, so this is the segment's length, where the broadphase may
        // stop.
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (mFilter && !mFilter(*object)) return true;
        CastShape(*object, *object->getCollisionShape(), object->getWorldTransform(), mFrom, mTo, -1, mBest);
        return true;
    }
    btVector3 mFrom, mTo;
    const RayCaster::Filter& mFilter;
    RayCaster::Hit& mBest;
};

} // namespace

bool RayCaster::Cast(btCollisionWorld& world, const btVector3& from, const btVector3& to, const Filter& filter,
                     Hit& hit) {
    hit = Hit{};
    if ((to - from).length2() < 1e-12f) return false;
    Candidates candidates(from, to, filter, hit);
    world.getBroadphase()->rayTest(from, to, candidates);
    return hit.object != nullptr;
}

} // namespace vornask

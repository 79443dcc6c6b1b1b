#pragma once
// PhysicsLink<R>: a component's link to the record the physics world keeps for it.
// The world owns the record (and every Bullet object in it); the component only points
// at it. A copy (Instantiate) starts unlinked, so copies never share Bullet objects.
namespace vornask {

class PhysicsWorld;

template <class R> class PhysicsLink {
public:
    PhysicsLink() = default;
    PhysicsLink(const PhysicsLink&) {}
    PhysicsLink& operator=(const PhysicsLink&) { return *this; }

    PhysicsWorld* World() const { return mWorld; }
    R* Record() const { return mRecord; }
    bool Linked() const { return mRecord != nullptr; }
    void Set(PhysicsWorld* world, R* record) {
        mWorld = world;
        mRecord = record;
    }
    void Clear() { Set(nullptr, nullptr); }

private:
    PhysicsWorld* mWorld = nullptr;
    R* mRecord = nullptr;
};

} // namespace vornask

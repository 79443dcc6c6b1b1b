#pragma once
// ShadowCasters: the sun's shadow casters told apart by whether they move, so still ones
// (the scenery) can be drawn once into a cached shadow map and only the moving ones
// (cars, people, ragdolls, wheels) every frame. Update looks at every shadow-casting
// renderer each frame: one that has kept its pose and mesh for kStillFrames frames since
// it appeared is still; one that changed after it appeared moves, and counts as moving
// for good (a knocked-over cone, a ragdoll come to rest), so nothing flips between the two.
// A cached map is a build in one of two slots: CollectStill gathers the still casters it
// holds (and remembers them as that slot's), Stale says whether one of those has since
// moved, changed mesh or gone (the map shows a shadow that is no longer there; MostlyStale
// when most of them did, as when another scene replaced them), and
// CollectMoving gathers every other caster whose shadow can fall into the view, to draw
// over a copy of the map: its box swept away from the sun down to the lowest still
// caster's bottom (the ground), not farther, must meet the view's shadowed slice; a car
// behind the eye with the sun ahead is left out. Moving casters of many triangles and no
// far mesh (the player's car body) cast
// with a coarser copy made the first time they are drawn, whose surface lies within
// kShadowCopyError of theirs, a fraction of a shadow texel. Renderers are
// known by address; one destroyed and another made at its address looks like a change,
// which is safe (the map is made again). Plain CPU work, no GL.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/DrawList.h"

namespace vornask {

class Frustum;
class Mesh;
class MeshRenderer;
class RenderWorld;

// The casters of one cached map, kept (meshes included) until the map is drawn, which
// may take a few frames.
struct StillCasters {
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<DrawItem> items; // sorted by mesh; each points at its entry in meshes
    long long triangles = 0;
};

class ShadowCasters {
public:
    static constexpr int kSlots = 2;
    static constexpr int kStillFrames = 8;  // frames unchanged before a new caster counts as still

    void Update(const RenderWorld& world);
    // The still casters whose box `viewProjection` (the sun's) sees, into `out`; from now
    // on they are `slot`'s, and the slot is fresh.
    void CollectStill(int slot, const glm::mat4& viewProjection, const glm::vec3& eye, StillCasters& out);
    // Every caster that is not `slot`'s (-1: none is), that the sun's `viewProjection`
    // sees and whose box, swept away from the sun (`towardsSun`, unit length) to the
    // ground but no more than `maxSweep` metres, meets `shaded`; `out` is valid for the frame.
    void CollectMoving(int slot, const glm::mat4& viewProjection, const glm::vec3& eye, const Frustum& shaded,
                       const glm::vec3& towardsSun, float maxSweep, std::vector<DrawItem>& out);
    // What CollectMoving saves, each switchable to price it: sweeping the boxes only down
    // to the ground (off: the whole maxSweep) and casting with coarser copies of large
    // meshes. Casting with far meshes close up is off: a van's far copy changes its
    // contact shadow under the body.
    struct MovingDetail {
        bool sweepToGround = true;
        bool farMeshes = false;
        bool coarserCopies = true;
    };
    static constexpr std::size_t kShadowCopyTriangles = 1000; // a moving mesh of more gets a coarser copy
    static constexpr float kShadowCopyError = 0.005f;         // metres the copy's surface may move
    void SetMovingDetail(const MovingDetail& detail) { mDetail = detail; }
    // The part of the sun's view the last CollectMoving's casters lie in: x0, y0, x1, y1 in
    // its clip space (-1..1); empty (x1 < x0) when it collected none.
    const glm::vec4& MovingArea() const { return mMovingArea; }
    float Floor() const { return mFloor; } // metres: the lowest bottom of the scenery's casters
    // Whether a caster of `slot` has moved, changed or gone since it was collected.
    bool Stale(int slot) const { return mChanged[static_cast<std::size_t>(slot)] > 0; }
    // Whether most of `slot`'s casters have (another scene took the place of its own).
    bool MostlyStale(int slot) const {
        const auto s = static_cast<std::size_t>(slot);
        return mChanged[s] > 0 && mChanged[s] * 2 >= mCollected[s];
    }
    // Whether a caster has become still since the last CollectStill (a new map would hold it).
    bool NewStill() const { return mNewStill; }
    std::size_t Count() const { return mFrame.size(); } // casters seen by the last Update

private:
    struct Record {
        const MeshRenderer* renderer = nullptr;
        glm::mat4 model{1.0f};
        const Mesh* mesh = nullptr;
        glm::vec3 centre{0.0f};  // world box, metres
        glm::vec3 extents{0.0f};
        int unchangedFrames = 0;
        bool moves = false;
        long long seen = 0; // the Update that last saw it
        std::array<long long, kSlots> build{-1, -1}; // the build of each slot it is in
    };
    void Changed(Record& record);
    bool Still(const Record& record) const { return !record.moves && record.unchangedFrames >= kStillFrames; }
    DrawItem ItemOf(const Record& record, const std::shared_ptr<Mesh>& mesh) const;
    // The mesh a moving caster casts with: `mesh` or its coarser copy.
    const std::shared_ptr<Mesh>& CastingMesh(const std::shared_ptr<Mesh>& mesh);
    struct Copy {
        std::weak_ptr<Mesh> source; // the copy holds while this lives (ids are never reused)
        std::shared_ptr<Mesh> copy; // null: not worth one, the source casts
    };

    std::unordered_map<const MeshRenderer*, Record> mRecords;
    std::unordered_map<std::uint64_t, Copy> mCopies; // by the source mesh's id
    std::vector<Record*> mFrame; // the casters of the last Update, in the world's order
    long long mUpdates = 0;
    long long mBuilds = 0;
    std::array<long long, kSlots> mSlotBuild{-2, -2};
    std::array<std::size_t, kSlots> mCollected{0, 0}; // casters each slot's build holds
    std::array<std::size_t, kSlots> mChanged{0, 0};   // of them, changed or gone since
    bool mNewStill = false;
    float mFloor = 0.0f;     // metres, see Floor
    bool mHasFloor = false;  // false: no caster keeps still yet, so no ground is known
    MovingDetail mDetail;
    glm::vec4 mMovingArea{1.0f, 1.0f, -1.0f, -1.0f};
};

} // namespace vornask

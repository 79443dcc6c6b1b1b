#pragma once
// ShadowCache: the still casters' shadow map, drawn now and then instead of every frame.
// It keeps two maps (ShadowMap) with the ShadowWindow each covers: the one in use and one
// being made. A new map is begun when the eye has come half the window's margin from its
// centre (the new one centred a little ahead, the way the eye is going), when one of the
// in-use map's casters moved or went, or when a caster became still; it is drawn over
// kBuildFrames frames (a share of its triangles each) while the old one stays in use, so
// no frame draws the whole map. Only when the map in use no longer holds the eye's
// surroundings (the eye outran the margin, the sun turned, the reach or resolution
// changed, most of its casters went, or there is none yet) is a map drawn whole in one
// frame. The frame's own map
// is a copy of the one in use with the moving casters drawn over it (see Renderer).
// GL context required for Ensure, Release and Advance.
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/ShadowCasters.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/ShadowWindow.h"

namespace vornask {

class ShadowCache {
public:
    static constexpr int kBuildFrames = 4;      // frames a new map takes to draw
    static constexpr float kMarginShare = 0.3f; // of the reach: how far the eye may go before the map must move

    // Draws `items` into `target` with the sun's view of `window`, clearing it first when asked.
    using DrawPass =
        std::function<void(ShadowMap& target, const ShadowWindow& window, const std::vector<DrawItem>& items, bool clear)>;

    // Makes the two maps (`resolution` texels a side); false when they cannot be made.
    bool Ensure(int resolution);
    void Release(); // frees the GL objects now (context current)
    // Forgets the maps' contents: the next Advance draws one whole.
    void Invalidate();
    // Brings the map in use up to date for an eye at `eye` that takes shadows out to
    // `reach` metres (towardsSun points at the sun) and returns its slot.
    int Advance(ShadowCasters& casters, const glm::vec3& eye, const glm::vec3& towardsSun, float reach,
                const DrawPass& draw);

    const ShadowMap& Map(int slot) const { return mMaps[static_cast<std::size_t>(slot)]; }
    const ShadowWindow& Window(int slot) const { return mWindows[static_cast<std::size_t>(slot)]; }
    long long Builds() const { return mBuilds; }       // maps begun so far
    long long WholeBuilds() const { return mWhole; }   // of them, drawn whole in one frame

private:
    void Begin(int slot, ShadowCasters& casters, const ShadowWindow& window, const glm::vec3& eye);
    // Draws the next share of the map being made (all that is left with `whole`); true once it is done.
    bool Continue(bool whole, const DrawPass& draw);

    std::array<ShadowMap, ShadowCasters::kSlots> mMaps;
    std::array<ShadowWindow, ShadowCasters::kSlots> mWindows;
    std::array<glm::vec3, ShadowCasters::kSlots> mMadeAround{}; // the eye each window was centred for
    int mCurrent = -1; // the slot in use
    int mPending = -1; // the slot being drawn
    StillCasters mPendingCasters;
    std::size_t mNext = 0; // the next of mPendingCasters' items to draw
    long long mBuilds = 0;
    long long mWhole = 0;
};

} // namespace vornask

/*
 * Decides on each Advance whether the current shadow map still serves, and draws its replacement
 * in the other slot, whole or in shares. Begin gathers the still casters for a slot, Continue
 * hands them to the caller's draw pass, and the last share makes the pending slot the current one.
 * The stale state of both slots lives in ShadowCasters, so its Update has to run before Advance
 * for a frame's moves to count in that frame.
 */
#include "platform/render/ShadowCache.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/render/Mesh.h"

namespace vornask {

bool ShadowCache::Ensure(int resolution) {
    if (mMaps[0].Resolution() == resolution && mMaps[1].Resolution() == resolution) return true;
    Invalidate();
    for (ShadowMap& map : mMaps)
        if (!map.Ensure(resolution)) {
            // One map alone is of no use, so a failure on either frees both.
            Release();
            return false;
        }
    return true;
}

void ShadowCache::Release() {
    for (ShadowMap& map : mMaps) map.Release();
    Invalidate();
}

void ShadowCache::Invalidate() {
    mCurrent = mPending = -1;
    mWindows = {};
    mPendingCasters = StillCasters{};
    mNext = 0;
}

void ShadowCache::Begin(int slot, ShadowCasters& casters, const ShadowWindow& window, const glm::vec3& eye) {
    const auto s = static_cast<std::size_t>(slot);
    mPending = slot;
    mWindows[s] = window;
    mMadeAround[s] = eye;
    // Restamps the slot's casters and zeroes its stale counts, so whatever the slot's map held
    // before is no longer tracked.
    casters.CollectStill(slot, window.ViewProjection(), eye, mPendingCasters);
    mNext = 0;
    ++mBuilds;
}

bool ShadowCache::Continue(bool whole, const DrawPass& draw) {
    const std::vector<DrawItem>& all = mPendingCasters.items;
    std::size_t end = all.size();
    if (!whole) {
        // A share of the triangles, at least one item, whole runs of one mesh kept together.
        const long long share = mPendingCasters.triangles / kBuildFrames + 1;
        // The share is rounded up past the remainder: 1000 triangles over 4 frames give 251, so
        // four shares always suffice and a share is at least 1.
        long long drawn = 0;
        end = mNext;
        // As the share is at least 1, the first item is taken before all[end - 1] is read, so that
        // index never falls below mNext.
        while (end < all.size() && (drawn < share || (*all[end].mesh).get() == (*all[end - 1].mesh).get())) {
            drawn += static_cast<long long>((*all[end].mesh)->TriangleCount());
            ++end;
        }
    }
    const std::vector<DrawItem> part(all.begin() + static_cast<std::ptrdiff_t>(mNext),
                                     all.begin() + static_cast<std::ptrdiff_t>(end));
    const auto slot = static_cast<std::size_t>(mPending);
    // Only the first share clears. With no casters this still runs once with an empty list, which
    // leaves a cleared map and completes the build.
    draw(mMaps[slot], mWindows[slot], part, mNext == 0);
    mNext = end;
    if (mNext < all.size()) return false;
    mCurrent = mPending;
    mPending = -1;
    mPendingCasters = StillCasters{};
    return true;
}

int ShadowCache::Advance(ShadowCasters& casters, const glm::vec3& eye, const glm::vec3& towardsSun, float reach,
                         const DrawPass& draw) {
    const float margin = reach * kMarginShare;
    const int resolution = mMaps[0].Resolution();
    auto usable = [&](int slot) {
        if (slot < 0) return false;
        const ShadowWindow& w = mWindows[static_cast<std::size_t>(slot)];
        return w.SameLayout(towardsSun, reach, margin, resolution) && w.Holds(eye, margin) &&
               !casters.MostlyStale(slot);
    };
    if (mPending >= 0 && !mWindows[static_cast<std::size_t>(mPending)].SameLayout(towardsSun, reach, margin, resolution))
        mPending = -1; // made for another sun or size: of no use
    if (!usable(mCurrent)) {
        // Nothing to draw with: the map being made if it holds the eye, else a new one, whole.
        if (mPending < 0 || !usable(mPending)) {
            Begin(mCurrent >= 0 ? 1 - mCurrent : 0, casters, ShadowWindow::Around(eye, towardsSun, reach, margin, resolution),
                  eye);
        }
        ++mWhole;
        Continue(true, draw);
        return mCurrent;
    }
    const auto current = static_cast<std::size_t>(mCurrent);
    // A caster that moves while its map is being drawn does not stop the build; the map comes into
    // use already stale, and the next Advance starts another.
    const bool due = !mWindows[current].Holds(eye, margin * 0.5f) || casters.Stale(mCurrent) || casters.NewStill();
    if (mPending < 0 && due) {
        // Centred ahead of the eye by as far as it came from the last centre, up to half the margin.
        glm::vec3 ahead = eye - mMadeAround[current];
        const float length = glm::length(ahead);
        // With a reach of 100 the margin is 30, so an eye 18 from the last centre is led by 15,
        // not 18. The length is above zero here, so the division holds.
        if (length > margin * 0.5f) ahead *= margin * 0.5f / length;
        Begin(1 - mCurrent, casters, ShadowWindow::Around(eye + ahead, towardsSun, reach, margin, resolution), eye + ahead);
    }
    if (mPending >= 0) Continue(false, draw);
    return mCurrent;
}

} // namespace vornask

/*
 * Collects UI quads and reorders them into few draw calls without changing what covers what. Add
 * clips each quad and joins it to the current element, a run of neighbouring quads with one pass,
 * texture and opacity. CloseGroup gives elements layers by overlap, sorts them, writes vertices
 * and indices, and opens a new range wherever the key changes. BeginRange and Finish both close
 * the group in progress, so Finish must come after the last quad, before the ranges are read.
 */
#include "platform/render/UiBatch.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace vornask {
namespace {

// Earlier elements compared with each new one; those further back count as overlapping
// it (a safe guess that keeps huge screens linear).
constexpr std::size_t kLayerWindow = 512;

// Rects that only touch along an edge do not overlap, so abutting cells can share a layer.
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Corners run round the quad, so the upper edge goes from corner 3 to corner 2, not from 2 to 3.
template <class T> T Bilinear(const T (&corner)[4], float u, float v) {
    return glm::mix(glm::mix(corner[0], corner[1], u), glm::mix(corner[3], corner[2], u), v);
}

} // namespace

// Elements that agree on these three can go into one draw call.
bool UiBatch::SameKey(const Element& a, const Element& b) {
    return a.pass == b.pass && a.texture == b.texture && a.opaque == b.opaque;
}

namespace {

// Adding 0.5 rounds to the nearest step: 0.5 becomes 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

} // namespace

UiQuad UiQuad::Axis(glm::vec2 lo, glm::vec2 hi, glm::vec2 localLo, glm::vec2 localHi, const glm::vec4& color) {
    UiQuad quad;
    const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        quad.position[i] = lo + (hi - lo) * corners[i];
        quad.local[i] = localLo + (localHi - localLo) * corners[i];
        quad.uv[i] = glm::vec2(0.0f);
        quad.color[i] = color;
    }
    return quad;
}

void UiQuad::SetUv(glm::vec2 atLo, glm::vec2 atHi) {
    const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) uv[i] = atLo + (atHi - atLo) * corners[i];
}

UiRect UiQuad::Bounds() const {
    UiRect r{position[0], position[0]};
    for (int i = 1; i < 4; ++i) {
        r.min = glm::min(r.min, position[i]);
        r.max = glm::max(r.max, position[i]);
    }
    return r;
}

// Returns false when nothing is left to draw. A quad with slanted sides that overlaps the clip is
// kept whole, since only upright ones are cut.
bool UiQuad::ClipTo(const UiRect& clip) {
    const UiRect bounds = Bounds();
    if (!Overlap(bounds, clip)) return false;
    const bool axis = position[0].y == position[1].y && position[1].x == position[2].x && position[2].y == position[3].y &&
                      position[3].x == position[0].x;
    if (!axis) return true;
    if (bounds.min.x >= clip.min.x && bounds.min.y >= clip.min.y && bounds.max.x <= clip.max.x &&
        bounds.max.y <= clip.max.y)
        return true;
    const float x0 = position[0].x, x1 = position[1].x, y0 = position[0].y, y1 = position[3].y;
    const float nx0 = std::clamp(x0, clip.min.x, clip.max.x), nx1 = std::clamp(x1, clip.min.x, clip.max.x);
    const float ny0 = std::clamp(y0, clip.min.y, clip.max.y), ny1 = std::clamp(y1, clip.min.y, clip.max.y);
    const glm::vec2 cut[4] = {{nx0, ny0}, {nx1, ny0}, {nx1, ny1}, {nx0, ny1}};
    // The interpolation needs all four old corners, and the loop overwrites them one by one.
    UiQuad was = *this;
    for (int i = 0; i < 4; ++i) {
        // Cutting a quad from 0 to 100 at x 25 gives u 0.25, so a texture coordinate running 0 to
        // 1 now starts at 0.25. local is cut in the same way while shape stays, so the quad shows
        // part of its shape rather than a squeezed one.
        const float u = (cut[i].x - x0) / (x1 - x0), v = (cut[i].y - y0) / (y1 - y0);
        position[i] = cut[i];
        local[i] = Bilinear(was.local, u, v);
        uv[i] = Bilinear(was.uv, u, v);
        color[i] = Bilinear(was.color, u, v);
    }
    return true;
}

void UiBatch::Clear() {
    mVertices.clear();
    mIndices.clear();
    mRanges.clear();
    mQuads.clear();
    mElements.clear();
    mGroup = UiDrawRange{};
    mClip.reset();
}

void UiBatch::BeginRange(bool world, const glm::mat4& model) {
    // Quads already added must be written with the old model and world flag, so the group closes
    // before mGroup is replaced. Sorting therefore never moves a quad across this call.
    CloseGroup();
    mGroup = UiDrawRange{};
    mGroup.world = world;
    mGroup.model = model;
}

void UiBatch::AddQuad(const UiQuad& quad, UiPass pass) { Add(quad, pass, nullptr); }

void UiBatch::AddImageQuad(const UiQuad& quad, std::shared_ptr<Texture> texture) {
    // An image without a texture is skipped.
    if (texture) Add(quad, UiPass::Image, std::move(texture));
}

void UiBatch::Add(const UiQuad& quad, UiPass pass, std::shared_ptr<Texture> texture) {
    // The quad is stored first and clipped in place. One that falls outside is taken off again,
    // which keeps an element's quads in one unbroken run, as firstQuad and quadCount need.
    UiQuad& cut = mQuads.emplace_back(quad);
    if (mClip && !cut.ClipTo(*mClip)) {
        mQuads.pop_back();
        return;
    }
    const UiRect bounds = cut.Bounds();
    // One see-through corner is enough to make the whole quad blend.
    const bool opaque = pass == UiPass::Flat && cut.color[0].a >= 1.0f && cut.color[1].a >= 1.0f &&
                        cut.color[2].a >= 1.0f && cut.color[3].a >= 1.0f;
    if (mElements.empty() || mElements.back().pass != pass || mElements.back().texture != texture ||
        mElements.back().opaque != opaque) {
        Element element;
        element.pass = pass;
        element.opaque = opaque;
        element.texture = std::move(texture);
        element.bounds = bounds;
        element.firstQuad = static_cast<std::uint32_t>(mQuads.size() - 1);
        mElements.push_back(element);
    }
    Element& element = mElements.back();
    // The box covers the whole run, so it may also cover gaps between quads; that can raise a
    // later element's layer but never misses an overlap.
    element.bounds.min = glm::min(element.bounds.min, bounds.min);
    element.bounds.max = glm::max(element.bounds.max, bounds.max);
    ++element.quadCount;
}

void UiBatch::Finish() { CloseGroup(); }

// Each element goes to the lowest layer above everything it overlaps (in the layer of
// an overlapped element of its own key); of the layers that allows, one that already
// has its key, so it adds no call.
void UiBatch::AssignLayers() {
    struct KeyLayers {
        const Element* key;
        std::vector<int> layers; // ascending
    };
    std::vector<KeyLayers> used;
    int behindWindow = -1; // the highest layer of the elements past the window
    for (std::size_t i = 0; i < mElements.size(); ++i) {
        Element& element = mElements[i];
        const std::size_t first = i > kLayerWindow ? i - kLayerWindow : 0;
        // Each step moves one more element out of the window, so folding in that one keeps the
        // maximum over everything before it.
        if (first > 0) behindWindow = std::max(behindWindow, mElements[first - 1].layer);
        int layer = behindWindow + 1;
        for (std::size_t j = first; j < i; ++j) {
            const Element& below = mElements[j];
            // An overlapped element of the same key needs no higher layer, because the stable sort
            // keeps the order in which the two were added.
            if (Overlap(element.bounds, below.bounds)) layer = std::max(layer, below.layer + (SameKey(below, element) ? 0 : 1));
        }
        auto same = std::find_if(used.begin(), used.end(), [&](const KeyLayers& k) { return SameKey(*k.key, element); });
        if (same == used.end()) {
            used.push_back({&element, {}});
            same = used.end() - 1;
        }
        // If this key already has layers 0 and 3 and the lowest allowed is 1, the element goes to
        // 3. A new layer is appended only when it is above all the others, so the list stays
        // ascending.
        const auto at = std::lower_bound(same->layers.begin(), same->layers.end(), layer);
        if (at != same->layers.end()) layer = *at;
        else same->layers.push_back(layer);
        element.layer = layer;
    }
}

void UiBatch::CloseGroup() {
    if (mElements.empty()) return;
    AssignLayers();
    mOrder.resize(mElements.size());
    for (std::uint32_t i = 0; i < mOrder.size(); ++i) mOrder[i] = i;
    // Elements of different keys in one layer do not overlap, so they can be grouped freely by
    // key. Equal keys must keep their order, which is why the sort is stable.
    std::stable_sort(mOrder.begin(), mOrder.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Element &x = mElements[a], &y = mElements[b];
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.pass != y.pass) return x.pass < y.pass;
        if (x.opaque != y.opaque) return x.opaque;
        return std::less<const Texture*>()(x.texture.get(), y.texture.get());
    });
    // Room for the group at once; each quad is written in place.
    std::size_t vertex = mVertices.size(), index6 = mIndices.size();
    // Emit gets pointers into these arrays, so they must not grow while the loop runs.
    mVertices.resize(vertex + 4 * mQuads.size());
    mIndices.resize(index6 + 6 * mQuads.size());
    // Starts false so that the group's first element opens its own range even if its key matches
    // the previous group's last one, whose model may differ.
    bool open = false;
    for (std::uint32_t index : mOrder) {
        const Element& element = mElements[index];
        // Consecutive elements of one key share a call: their order in it is kept.
        if (!open || mRanges.back().pass != element.pass || mRanges.back().texture != element.texture ||
            mRanges.back().opaque != element.opaque) {
            UiDrawRange range = mGroup;
            range.firstIndex = static_cast<std::uint32_t>(index6);
            range.indexCount = 0;
            range.pass = element.pass;
            range.texture = element.texture;
            range.opaque = element.opaque;
            mRanges.push_back(range);
            open = true;
        }
        for (std::uint32_t q = element.firstQuad; q < element.firstQuad + element.quadCount; ++q) {
            Emit(mQuads[q], &mVertices[vertex], &mIndices[index6]);
            vertex += 4;
            index6 += 6;
            // One coordinate outside 0..1 marks the whole range as repeating its texture.
            if (element.pass == UiPass::Image)
                for (const glm::vec2& uv : mQuads[q].uv)
                    mRanges.back().repeat = mRanges.back().repeat || uv.x < 0.0f || uv.y < 0.0f || uv.x > 1.0f || uv.y > 1.0f;
        }
        mRanges.back().indexCount += 6 * element.quadCount;
    }
    mQuads.clear();
    mElements.clear();
}

void UiBatch::Emit(const UiQuad& quad, UiVertex* vertices, std::uint32_t* indices) {
    // vertices must point into mVertices: the indices count from the start of the whole array, not
    // from the range.
    const auto base = static_cast<std::uint32_t>(vertices - mVertices.data());
    for (int i = 0; i < 4; ++i) {
        UiVertex& v = vertices[i];
        v.position = quad.position[i];
        v.local = quad.local[i];
        v.uv = quad.uv[i];
        for (int c = 0; c < 4; ++c) v.color[c] = Byte(quad.color[i][c]);
        v.shape = quad.shape;
        v.tone = quad.tone;
        v.ring = quad.ring;
        v.fill = quad.fill;
    }
    // Two triangles share the diagonal from corner 0 to corner 2; a base of 8 gives 8, 9, 10 and
    // 8, 10, 11.
    const std::uint32_t corners[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) indices[i] = base + corners[i];
}

} // namespace vornask

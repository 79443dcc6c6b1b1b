#include "platform/render/UiBatch.h"

namespace vornask {

void UiBatch::Clear() {
    mVertices.clear();
    mIndices.clear();
    mRanges.clear();
    mOpen = false;
}

void UiBatch::BeginRange(bool world, const glm::mat4& model) {
    mPending = UiDrawRange{};
    mPending.firstIndex = static_cast<std::uint32_t>(mIndices.size());
    mPending.world = world;
    mPending.model = model;
    mOpen = false;
}

void UiBatch::AddQuad(const UiQuad& quad) {
    if (!mOpen) { // the range shows up only once it has a quad
        mPending.firstIndex = static_cast<std::uint32_t>(mIndices.size());
        mRanges.push_back(mPending);
        mOpen = true;
    }
    const auto base = static_cast<std::uint32_t>(mVertices.size());
    const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const glm::vec2& c : corners) {
        UiVertex v;
        v.position = quad.positionMin + (quad.positionMax - quad.positionMin) * c;
        v.local = quad.localAtMin + (quad.localAtMax - quad.localAtMin) * c;
        v.color = quad.color;
        v.shape = quad.shape;
        v.style = quad.style;
        mVertices.push_back(v);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mIndices.push_back(base + i);
    mRanges.back().indexCount += 6;
}

} // namespace vornask

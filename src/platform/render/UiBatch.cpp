#include "platform/render/UiBatch.h"

namespace vornask {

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

void UiBatch::Clear() {
    mVertices.clear();
    mIndices.clear();
    mRanges.clear();
    mOpen = false;
}

void UiBatch::BeginRange(bool world, const glm::mat4& model) {
    mPending = UiDrawRange{};
    mPending.world = world;
    mPending.model = model;
    mOpen = false;
}

void UiBatch::AddQuad(const UiQuad& quad, UiPass pass) {
    if (mOpen && mRanges.back().pass != pass) mOpen = false;
    if (!mOpen) { // a range shows up only once it has a quad
        mPending.firstIndex = static_cast<std::uint32_t>(mIndices.size());
        mPending.indexCount = 0;
        mPending.pass = pass;
        mRanges.push_back(mPending);
        mOpen = true;
    }
    const auto base = static_cast<std::uint32_t>(mVertices.size());
    for (int i = 0; i < 4; ++i)
        mVertices.push_back(UiVertex{quad.position[i], quad.local[i], quad.uv[i], quad.color[i], quad.shape, quad.tone,
                                     quad.ring, quad.fill, quad.kind});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mIndices.push_back(base + i);
    mRanges.back().indexCount += 6;
}

} // namespace vornask

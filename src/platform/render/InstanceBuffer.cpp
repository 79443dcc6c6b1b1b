/*
 * Streams a pass's matrices to one GL buffer and aims vertex attributes at them. Upload packs the
 * items in list order, so an item's index in the list is its instance index for Point. Call Upload
 * before Point, with the mesh's vertex array bound for the latter.
 */
#include "platform/render/InstanceBuffer.h"

#include <algorithm>
#include <cstdint>

#include <epoxy/gl.h>

#include "platform/render/DrawList.h"

namespace vornask {
namespace {

// Tightly packed: the attribute offsets below assume it.
static_assert(sizeof(InstanceData) == sizeof(float) * (16 + 9));

constexpr std::size_t kStride = sizeof(InstanceData);
constexpr std::size_t kMinCapacity = 256; // instances

} // namespace

void InstanceBuffer::Upload(const std::vector<DrawItem>& items) {
    if (items.empty()) return;
    mStaging.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) mStaging[i] = {items[i].model, items[i].normalMatrix};
    if (!mBuffer) mBuffer = GlBufferHandle::Generate();
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer.Id());
    // Same size each time (grown by half when short), fresh storage: the driver need not
    // wait for the draws still reading the last pass's matrices.
    if (items.size() > mCapacity) mCapacity = std::max({kMinCapacity, items.size(), mCapacity + mCapacity / 2});
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mCapacity * kStride), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(items.size() * kStride), mStaging.data());
}

void InstanceBuffer::Point(std::size_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer.Id());
    // An instance is 25 floats, 100 bytes, so first = 2 starts at byte 200, and its normal matrix,
    // after 16 floats, at byte 264.
    const std::uintptr_t base = first * kStride;
    const auto stride = static_cast<GLsizei>(kStride);
    // An attribute holds at most four floats, so a matrix takes one location per column.
    for (unsigned column = 0; column < 4; ++column) {
        const unsigned location = kModelLocation + column;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(InstanceData, model) + column * 4 * sizeof(float)));
        // A divisor of 1 moves on once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    for (unsigned column = 0; column < 3; ++column) {
        const unsigned location = kNormalLocation + column;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(InstanceData, normalMatrix) + column * 3 * sizeof(float)));
        glVertexAttribDivisor(location, 1);
    }
}

void InstanceBuffer::Release() {
    mBuffer.Reset();
    // Back to 0 so the next Upload sizes the new buffer from the minimum again.
    mCapacity = 0;
    mStaging.clear();
    mStaging.shrink_to_fit();
}

} // namespace vornask

#pragma once
// InstanceBuffer: the per-instance data of one pass's mesh draws (model and normal
// matrices, in the draw list's order), streamed to one GL buffer each time a pass is
// drawn. Before each instanced draw, Point() aims the bound mesh's vertex array at that
// draw's first instance (GL 3.3 / ES 3.0 have no base instance). The standard and shadow
// vertex stages read the matrices at the locations below. Needs the renderer's GL context.
#include <cstddef>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "platform/render/GlHandle.h"

namespace vornask {

struct DrawItem;

struct InstanceData {
    glm::mat4 model{1.0f};        // local to world
    glm::mat3 normalMatrix{1.0f}; // inverse transpose of the model's basis
};

class InstanceBuffer {
public:
    static constexpr unsigned kModelLocation = 3;  // a mat4: locations 3..6
    static constexpr unsigned kNormalLocation = 7; // a mat3: locations 7..9

    InstanceBuffer() = default;
    InstanceBuffer(const InstanceBuffer&) = delete;

    // Copies the items' matrices into the GL buffer (the last pass's data is orphaned).
    void Upload(const std::vector<DrawItem>& items);
    // Points the bound vertex array's instance attributes at instance `first` onward.
    void Point(std::size_t first) const;
    void Release(); // frees the GL buffer now (context current)

private:
    GlBufferHandle mBuffer;
    std::size_t mCapacity = 0; // instances the GL buffer holds
    std::vector<InstanceData> mStaging;
};

} // namespace vornask

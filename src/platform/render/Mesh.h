#pragma once
// Mesh: shared geometry that MeshRenderers draw. It holds CPU-side MeshData and a
// revision; the renderer uploads it to the GPU on the main thread the first time it is
// drawn (and again after SetData). A Mesh can be made on any thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/MeshData.h"

namespace vornask {

class Mesh {
public:
    explicit Mesh(MeshData data = {}, std::string name = {});
    Mesh(const Mesh&) = delete;

    static std::shared_ptr<Mesh> Make(MeshData data, std::string name = {}) {
        return std::make_shared<Mesh>(std::move(data), std::move(name));
    }

    const MeshData& Data() const { return mData; }
    void SetData(MeshData data);
    const Bounds& LocalBounds() const { return mBounds; }
    const std::string& Name() const { return mName; }
    std::uint64_t Id() const { return mId; }             // unique for the process
    std::uint32_t Revision() const { return mRevision; } // bumped by SetData
    std::size_t TriangleCount() const { return mData.TriangleCount(); }

private:
    MeshData mData;
    Bounds mBounds;
    std::string mName;
    std::uint64_t mId;
    std::uint32_t mRevision = 0;
};

} // namespace vornask

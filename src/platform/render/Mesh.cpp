/*
 * Keeps a mesh's cached bounds in step with its data and numbers meshes from an atomic counter.
 */
#include "platform/render/Mesh.h"

namespace vornask {
namespace {

std::atomic<std::uint64_t> gNextMeshId{1};

} // namespace

// mBounds is computed from mData, so mData must stay declared before it.
Mesh::Mesh(MeshData data, std::string name)
    : mData(std::move(data)), mBounds(mData.ComputeBounds()), mName(std::move(name)), mId(gNextMeshId++) {}

void Mesh::SetData(MeshData data) {
    mData = std::move(data);
    mBounds = mData.ComputeBounds();
    ++mRevision;
}

} // namespace vornask

#pragma once
// GpuCache: the GPU copies of meshes and textures, made on first draw (main thread) and
// remade when a mesh's revision changes. Entries whose mesh or texture is gone are freed
// by Sweep. Needs the renderer's GL context current.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/GlHandle.h"

namespace vornask {

class Mesh;
class Texture;

struct GpuMesh {
    GlVertexArrayHandle vao;
    GlBufferHandle vertexBuffer;
    GlBufferHandle indexBuffer;
    int indexCount = 0;
    std::uint32_t revision = 0;
    std::weak_ptr<const Mesh> owner;
};

struct GpuTexture {
    GlTextureHandle texture;
    std::weak_ptr<const Texture> owner;
};

class GpuCache {
public:
    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;

    const GpuMesh& Get(const std::shared_ptr<Mesh>& mesh);
    unsigned Get(const std::shared_ptr<Texture>& texture);
    // Frees the GPU copies of meshes and textures no one holds any more.
    void Sweep();
    void Release(); // frees everything (context must be current)
    std::size_t MeshCount() const { return mMeshes.size(); }

private:
    static void Upload(GpuMesh& gpu, const Mesh& mesh);
    std::unordered_map<std::uint64_t, GpuMesh> mMeshes;
    std::unordered_map<std::uint64_t, GpuTexture> mTextures;
};

} // namespace vornask

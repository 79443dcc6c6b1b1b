/*
 * Uploads meshes and textures the first time they are asked for and hands back the stored GL
 * objects after that. Entries are keyed by the source's id and hold only a weak pointer to it, so
 * the cache keeps no mesh or texture alive; Sweep drops entries whose source has gone.
 */
#include "platform/render/GpuCache.h"

#include <cstddef>

#include <epoxy/gl.h>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/render/VertexLayout.h"

namespace vornask {

GpuCache::~GpuCache() = default; // the handles free what Release() has not

void GpuCache::Upload(GpuMesh& gpu, const Mesh& mesh) {
    const MeshData& data = mesh.Data();
    // A changed mesh refills the same GL objects, so their names stay the same across revisions.
    if (!gpu.vao) {
        gpu.vao = GlVertexArrayHandle::Generate();
        gpu.vertexBuffer = GlBufferHandle::Generate();
        gpu.indexBuffer = GlBufferHandle::Generate();
    }
    glBindVertexArray(gpu.vao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is stored in the bound vertex array, so this must follow
    // glBindVertexArray.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer.Id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    VertexLayout::Apply(sizeof(Vertex), {{0, 3, offsetof(Vertex, position)},
                                         {1, 3, offsetof(Vertex, normal)},
                                         {2, 2, offsetof(Vertex, uv)}});
    // Unbound so that a later index buffer binding cannot alter this mesh's vertex array.
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(data.indices.size());
    gpu.revision = mesh.Revision();
}

// The reference survives later insertions into the map, but not a Sweep that drops the entry, nor
// Release.
const GpuMesh& GpuCache::Get(const std::shared_ptr<Mesh>& mesh) {
    GpuMesh& gpu = mMeshes[mesh->Id()];
    if (!gpu.vao || gpu.revision != mesh->Revision()) {
        Upload(gpu, *mesh);
        gpu.owner = mesh;
    }
    return gpu;
}

unsigned GpuCache::Get(const std::shared_ptr<Texture>& texture) {
    GpuTexture& gpu = mTextures[texture->Id()];
    // No revision is compared here: once uploaded, a texture's pixels are not sent again.
    if (gpu.texture) return gpu.texture.Id();
    gpu.texture = GlTextureHandle::Generate();
    glBindTexture(GL_TEXTURE_2D, gpu.texture.Id());
    // The sRGB format makes GL convert colours to linear when they are sampled.
    glTexImage2D(GL_TEXTURE_2D, 0, texture->Srgb() ? GL_SRGB8_ALPHA8 : GL_RGBA8, texture->Width(), texture->Height(), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, texture->Pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gpu.owner = texture;
    return gpu.texture.Id();
}

void GpuCache::Sweep() {
    std::erase_if(mMeshes, [](const auto& entry) { return entry.second.owner.expired(); });
    std::erase_if(mTextures, [](const auto& entry) { return entry.second.owner.expired(); });
}

void GpuCache::Release() {
    mMeshes.clear();
    mTextures.clear();
}

} // namespace vornask

#include "platform/render/GpuCache.h"

#include <cstddef>

#include <epoxy/gl.h>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace vornask {

GpuCache::~GpuCache() = default; // Release() is the renderer's, while its context is current

void GpuCache::Upload(GpuMesh& gpu, const Mesh& mesh) {
    const MeshData& data = mesh.Data();
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(data.indices.size());
    gpu.revision = mesh.Revision();
}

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
    if (gpu.texture) return gpu.texture;
    glGenTextures(1, &gpu.texture);
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, texture->Srgb() ? GL_SRGB8_ALPHA8 : GL_RGBA8, texture->Width(), texture->Height(), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, texture->Pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gpu.owner = texture;
    return gpu.texture;
}

void GpuCache::Sweep() {
    for (auto it = mMeshes.begin(); it != mMeshes.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vertexBuffer);
            glDeleteBuffers(1, &it->second.indexBuffer);
            it = mMeshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = mTextures.begin(); it != mTextures.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = mTextures.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuCache::Release() {
    for (auto& [id, gpu] : mMeshes) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
    }
    for (auto& [id, gpu] : mTextures) glDeleteTextures(1, &gpu.texture);
    mMeshes.clear();
    mTextures.clear();
}

} // namespace vornask

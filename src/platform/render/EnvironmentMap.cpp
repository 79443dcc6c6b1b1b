/*
 * Owns a cube map that the scene can be drawn into one face at a time and then sampled at varying
 * blur through its mipmaps. Ensure must succeed first; then each face is bound with BindFace and
 * drawn, and FinishDrawing rebuilds the smaller levels from the new faces. One framebuffer and one
 * depth buffer serve all faces.
 */
#include "platform/render/EnvironmentMap.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

namespace vornask {

bool EnvironmentMap::Ensure(int resolution) {
    resolution = std::clamp(resolution, 16, 256);
    // The clamp comes first, so a request for 1000 matches an existing map of 256 and does not
    // rebuild it.
    if (mTexture && resolution == mResolution) return true;
    Release();
    mTexture = GlTextureHandle::Generate();
    mFramebuffer = GlFramebufferHandle::Generate();
    mDepth = GlRenderbufferHandle::Generate();
    glBindRenderbuffer(GL_RENDERBUFFER, mDepth.Id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, resolution, resolution);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer.Id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepth.Id());
    // Half-float faces keep light above 1; the 8-bit format is tried only when the framebuffer is
    // incomplete with the first.
    for (GLenum format : {GL_RGBA16F, GL_RGBA8}) {
        const GLenum type = format == GL_RGBA16F ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE;
        glBindTexture(GL_TEXTURE_CUBE_MAP, mTexture.Id());
        for (int face = 0; face < kFaces; ++face)
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), 0, static_cast<GLint>(format),
                         resolution, resolution, 0, GL_RGBA, type, nullptr);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
            glTexParameteri(GL_TEXTURE_CUBE_MAP, wrap, GL_CLAMP_TO_EDGE);
        // Allocates the smaller levels, without which the mipmapped filter would leave the texture
        // incomplete.
        glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X, mTexture.Id(), 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            mResolution = resolution;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return true;
        }
        mTexture = GlTextureHandle::Generate();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Clears the handles, so a later Ensure tries again from the start.
    Release();
    return false;
}

void EnvironmentMap::Release() {
    mTexture.Reset();
    mFramebuffer.Reset();
    mDepth.Reset();
    mResolution = 0;
}

// Leaves the framebuffer and viewport set for the caller to restore. The depth buffer still holds
// the last face's depths, so it needs a clear before drawing.
void EnvironmentMap::BindFace(int face) {
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer.Id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face),
                           mTexture.Id(), 0);
    glViewport(0, 0, mResolution, mResolution);
}

void EnvironmentMap::FinishDrawing() {
    glBindTexture(GL_TEXTURE_CUBE_MAP, mTexture.Id());
    glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
}

// The index of the 1 × 1 level: 8 for a resolution of 256, and 0 while there is no map.
float EnvironmentMap::Lods() const { return mResolution > 1 ? std::log2(static_cast<float>(mResolution)) : 0.0f; }

glm::mat4 EnvironmentMap::FaceRotation(int face) {
    // Rows: (sc, tc, ma) of GL's cube map table; a face's NDC x and y are sc / ma and
    // tc / ma, its depth grows with ma.
    glm::vec3 s, t, m;
    switch (face) {
    case 0: s = {0, 0, -1}; t = {0, -1, 0}; m = {1, 0, 0}; break;
    case 1: s = {0, 0, 1}; t = {0, -1, 0}; m = {-1, 0, 0}; break;
    case 2: s = {1, 0, 0}; t = {0, 0, 1}; m = {0, 1, 0}; break;
    case 3: s = {1, 0, 0}; t = {0, 0, -1}; m = {0, -1, 0}; break;
    case 4: s = {1, 0, 0}; t = {0, -1, 0}; m = {0, 0, 1}; break;
    default: s = {-1, 0, 0}; t = {0, -1, 0}; m = {0, 0, -1}; break;
    }
    // glm indexes by column first, so this writes s, t and m as rows. For face 0 the direction (1,
    // 0, 0) becomes (0, 0, 1), the middle of the face.
    glm::mat4 rotation(1.0f);
    for (int c = 0; c < 3; ++c) {
        rotation[c][0] = s[c];
        rotation[c][1] = t[c];
        rotation[c][2] = m[c];
    }
    return rotation;
}

} // namespace vornask

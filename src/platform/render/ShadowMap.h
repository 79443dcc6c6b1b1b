#pragma once
// ShadowMap: the sun's depth image (16 bits: a few millimetres over the light's few
// hundred metres, and half the memory traffic of 24 bits) and the light view that covers the camera's
// surroundings out to the preset's shadow distance (snapped to whole texels so shadows
// do not crawl as the camera moves), or the one a cached ShadowWindow covers. GL context
// required.
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/GlHandle.h"

namespace vornask {

class ShadowWindow;

class ShadowMap {
public:
    bool Ensure(int resolution);
    void Release(); // frees the GL objects now (context current)
    // Fits the light's view around the camera; sunDirection points towards the sun.
    void Fit(const glm::vec3& eye, const glm::vec3& forward, float fovY, float aspect, float distance,
             const glm::vec3& sunDirection);
    // Takes the light's view of a cached window instead.
    void Use(const ShadowWindow& window);
    // Copies another map's depth of the same resolution (its framebuffer to this one's).
    void CopyFrom(const ShadowMap& source);
    // The same, but only where this map can differ from `source` as it is at `version`:
    // the texels `drawn` (x0, y0, x1, y1, exclusive ends) that will be drawn over it and those
    // drawn over the last copy, when that came from the same map and version; all of it else.
    void CopyFrom(const ShadowMap& source, long long version, const glm::ivec4& drawn);
    // Forgets what the last copy was (the map was drawn whole since).
    void ForgetCopy() { mCopiedFrom = nullptr; }

    unsigned Framebuffer() const { return mFbo.Id(); }
    unsigned Texture() const { return mTexture.Id(); }
    int Resolution() const { return mResolution; }
    const glm::mat4& ViewProjection() const { return mViewProjection; }
    glm::mat4 TextureMatrix() const; // world to shadow-map coordinates (0..1)
    float TexelWorldSize() const { return mTexelWorld; } // metres
    float Depth() const { return mDepth; } // metres from the light's near plane to its far one

private:
    int mResolution = 0;
    GlFramebufferHandle mFbo;
    GlTextureHandle mTexture;
    glm::mat4 mViewProjection{1.0f};
    float mTexelWorld = 0.1f;
    float mDepth = 0.0f;
    const ShadowMap* mCopiedFrom = nullptr; // what the last partial copy came from; null: none
    long long mCopiedVersion = -1;
    glm::ivec4 mDrawn{0}; // texels drawn over the last copy
};

} // namespace vornask

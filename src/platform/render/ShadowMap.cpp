/*
 * Owns a depth texture with its framebuffer, and the sun's view that goes with it. Ensure makes
 * the GL objects and must succeed before drawing or copying; Fit computes the view from the
 * camera, while Use takes it from a ShadowWindow, and the later call wins. The two CopyFrom
 * overloads fill this map from another one, the second restoring only the area that may differ.
 * Ensure and both copies that reach GL leave framebuffer 0 bound, so a caller has to bind its own
 * target afterwards.
 */
#include "platform/render/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/render/ShadowWindow.h"

namespace vornask {

bool ShadowMap::Ensure(int resolution) {
    if (resolution == mResolution && mFbo) return true;
    Release();
    mResolution = resolution;
    mTexture = GlTextureHandle::Generate();
    glBindTexture(GL_TEXTURE_2D, mTexture.Id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, resolution, resolution, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of a depth comparison instead of the depth; with the linear
    // filter above, hardware commonly blends the results of neighbouring texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    mFbo = GlFramebufferHandle::Generate();
    glBindFramebuffer(GL_FRAMEBUFFER, mFbo.Id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, mTexture.Id(), 0);
    // There is no colour attachment, so drawing and reading of colour are both turned off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Log::Error("Cannot make a ", resolution, "x", resolution, " shadow map; shadows are off");
        Release();
    }
    return ok;
}

void ShadowMap::Release() {
    // A new texture holds nothing of the old source, so the next partial copy has to be a whole
    // one.
    mCopiedFrom = nullptr;
    mFbo.Reset();
    mTexture.Reset();
    mResolution = 0;
}

void ShadowMap::Fit(const glm::vec3& eye, const glm::vec3& forward, float fovY, float aspect, float distance,
                    const glm::vec3& sunDirection) {
    // A sphere around the slice of the view out to `distance`.
    const float halfHeight = distance * std::tan(fovY * 0.5f);
    const float halfWidth = halfHeight * aspect;
    // The sphere sits halfway along the slice and reaches its far corners: distance 100, a 90
    // degree fovY and aspect 1 give sqrt(2500 + 10000 + 10000) = 150. Its size does not depend on
    // where the camera looks, so texels keep their size as it turns; forward must be of unit
    // length.
    const float radius = std::sqrt(distance * distance * 0.25f + halfHeight * halfHeight + halfWidth * halfWidth);
    glm::vec3 centre = eye + forward * (distance * 0.5f);
    const glm::vec3 towardsSun = glm::normalize(sunDirection);
    // A sun almost straight up or down would be parallel to the y axis, and lookAt cannot build a
    // basis from that.
    const glm::vec3 up = std::abs(towardsSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Snap the centre to whole texels in the light's plane.
    mTexelWorld = 2.0f * radius / static_cast<float>(std::max(mResolution, 1));
    // Looking from the origin, not the eye, ties the texel grid to the world; the centre then
    // moves in whole texel steps, which keeps shadow edges from crawling as the camera moves.
    glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.0f), -towardsSun, up);
    glm::vec3 lightCentre = glm::vec3(lightView * glm::vec4(centre, 1.0f));
    lightCentre.x = std::floor(lightCentre.x / mTexelWorld) * mTexelWorld;
    lightCentre.y = std::floor(lightCentre.y / mTexelWorld) * mTexelWorld;
    centre = glm::vec3(glm::inverse(lightView) * glm::vec4(lightCentre, 1.0f));
    const float behind = radius + 150.0f; // casters between the sun and the covered area
    const glm::mat4 view = glm::lookAtLH(centre + towardsSun * behind, centre, up);
    // With a radius of 150 the light's eye stands 300 from the centre and the depth range is 450,
    // ending at the sphere's far side.
    mDepth = behind + radius;
    const glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, mDepth);
    mViewProjection = projection * view;
}

void ShadowMap::Use(const ShadowWindow& window) {
    mViewProjection = window.ViewProjection();
    mTexelWorld = window.TexelWorldSize();
    mDepth = window.Depth();
}

void ShadowMap::CopyFrom(const ShadowMap& source) {
    // The whole copy records no source or area, so a partial copy after it starts with a full one.
    mCopiedFrom = nullptr;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mFbo.Id());
    // GL accepts only GL_NEAREST when blitting depth.
    glBlitFramebuffer(0, 0, source.Resolution(), source.Resolution(), 0, 0, mResolution, mResolution,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::CopyFrom(const ShadowMap& source, long long version, const glm::ivec4& drawn) {
    glm::ivec4 area(0, 0, mResolution, mResolution);
    // With the same source and version, only what was drawn over the last copy can differ, so the
    // box around the old and new areas is enough: (100, 100, 200, 200) and (150, 50, 300, 150)
    // give (100, 50, 300, 200).
    if (mCopiedFrom == &source && mCopiedVersion == version)
        area = glm::ivec4(std::min(drawn.x, mDrawn.x), std::min(drawn.y, mDrawn.y), std::max(drawn.z, mDrawn.z),
                          std::max(drawn.w, mDrawn.w));
    // Recorded even if nothing is copied below. The caller must change version whenever the source
    // is redrawn, and drawn must cover all it then draws here, or old shadows stay behind.
    mCopiedFrom = &source;
    mCopiedVersion = version;
    mDrawn = drawn;
    if (area.z <= area.x || area.w <= area.y) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mFbo.Id());
    // The same coordinates serve both maps, so they must have equal resolutions.
    glBlitFramebuffer(area.x, area.y, area.z, area.w, area.x, area.y, area.z, area.w, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

glm::mat4 ShadowMap::TextureMatrix() const {
    // Scales first, then shifts, taking clip space to texture space in x, y and depth: -1 becomes
    // 0, 0 becomes 0.5 and 1 stays 1.
    const glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return bias * mViewProjection;
}

} // namespace vornask

/*
 * Builds the orthographic light view for a cached square of shadow and tests whether a later eye
 * or sun still fits it. Around stores its centre in light axes fixed at the world's origin, and
 * Offset and Holds put the eye through the same matrix, so their differences are plain metres
 * along those axes. Holds and SameLayout both refuse a window that was never built.
 */
#include "platform/render/ShadowWindow.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace vornask {
namespace {

// A view direction almost parallel to the up vector gives lookAt no usable sideways axis, so Z
// replaces Y once the sun is within about 8 degrees of vertical.
glm::vec3 UpFor(const glm::vec3& towardsSun) {
    return std::abs(towardsSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
}

} // namespace

ShadowWindow ShadowWindow::Around(const glm::vec3& eye, const glm::vec3& towardsSun, float reach, float margin,
                                  int resolution) {
    ShadowWindow w;
    w.mTowardsSun = glm::normalize(towardsSun);
    w.mReach = reach;
    w.mMargin = margin;
    w.mResolution = std::max(resolution, 1);
    const float half = reach + margin;
    w.mTexel = 2.0f * half / static_cast<float>(w.mResolution);
    const glm::vec3 up = UpFor(w.mTowardsSun);
    w.mLightView = glm::lookAtLH(glm::vec3(0.0f), -w.mTowardsSun, up);
    // Whole texels across the light's plane; along the light no texels to line up.
    glm::vec3 centre = glm::vec3(w.mLightView * glm::vec4(eye, 1.0f));
    // With half 100 and 2000 texels a texel is 0.1 m, so an x of 12.34 snaps to 12.3.
    centre.x = std::round(centre.x / w.mTexel) * w.mTexel;
    centre.y = std::round(centre.y / w.mTexel) * w.mTexel;
    w.mCentre = centre;
    const glm::vec3 worldCentre = glm::vec3(glm::inverse(w.mLightView) * glm::vec4(centre, 1.0f));
    // The near plane lies this far towards the sun; half 100 gives 250 here and a depth of 350.
    const float behind = half + kCastersAbove;
    const glm::mat4 view = glm::lookAtLH(worldCentre + w.mTowardsSun * behind, worldCentre, up);
    w.mDepth = behind + half;
    w.mViewProjection = glm::orthoLH_NO(-half, half, -half, half, 0.0f, w.mDepth) * view;
    return w;
}

glm::vec2 ShadowWindow::Offset(const glm::vec3& eye) const {
    return glm::vec2(glm::vec3(mLightView * glm::vec4(eye, 1.0f)) - mCentre);
}

bool ShadowWindow::Holds(const glm::vec3& eye, float slack) const {
    if (!Valid()) return false;
    const glm::vec3 offset = glm::vec3(mLightView * glm::vec4(eye, 1.0f)) - mCentre;
    // Slack beyond the margin is cut back, or points within reach could fall outside the map.
    const float limit = std::min(slack, mMargin);
    return std::abs(offset.x) <= limit && std::abs(offset.y) <= limit && std::abs(offset.z) <= limit;
}

bool ShadowWindow::SameLayout(const glm::vec3& towardsSun, float reach, float margin, int resolution) const {
    if (!Valid() || resolution != mResolution || reach != mReach || margin != mMargin) return false;
    // The sun may wander by a few hundredths of a degree before the shadows would show it.
    return glm::dot(glm::normalize(towardsSun), mTowardsSun) > 0.9999999f;
}

glm::mat4 ShadowWindow::TextureMatrix() const {
    // Scaling applies first, then the shift: -1 becomes 0 and 1 becomes 1.
    const glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return bias * mViewProjection;
}

} // namespace vornask

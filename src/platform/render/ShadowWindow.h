#pragma once
// ShadowWindow: the square of the sun's view that a cached shadow map covers. It is
// centred on the eye (in the light's plane, snapped to whole texels so a re-centred map
// lines its texels up with the last one) and reaches `reach + margin` metres either way,
// so while the eye stays within `margin` of the centre every point within `reach` of the
// eye (every point that takes shadows) lies inside it, whichever way the camera turns.
// Depth runs from far enough towards the sun for casters above the covered area down to
// below it. Plain maths, no GL.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace vornask {

class ShadowWindow {
public:
    static constexpr float kCastersAbove = 150.0f; // metres towards the sun above the covered area

    ShadowWindow() = default;
    // The window around `eye` for a map of `resolution` texels a side; towardsSun points
    // at the sun (any length); reach and margin in metres.
    static ShadowWindow Around(const glm::vec3& eye, const glm::vec3& towardsSun, float reach, float margin,
                               int resolution);

    // Whether this window still holds everything within `reach` of `eye`: the eye is no
    // more than `slack` metres (at most the margin) from the centre in the light's
    // plane and along the light.
    bool Holds(const glm::vec3& eye, float slack) const;
    // Whether a window made now with these inputs would be laid out like this one (same
    // sun, reach, margin and resolution): only its centre may differ.
    bool SameLayout(const glm::vec3& towardsSun, float reach, float margin, int resolution) const;
    // The eye's offset from the centre in the light's plane, metres.
    glm::vec2 Offset(const glm::vec3& eye) const;

    bool Valid() const { return mResolution > 0; }
    const glm::mat4& ViewProjection() const { return mViewProjection; }
    glm::mat4 TextureMatrix() const; // world to shadow-map coordinates (0..1)
    float TexelWorldSize() const { return mTexel; } // metres
    float Depth() const { return mDepth; } // metres from the near plane to the far one
    float Margin() const { return mMargin; } // metres
    const glm::vec3& TowardsSun() const { return mTowardsSun; } // unit

private:
    glm::vec3 mTowardsSun{0.0f, 1.0f, 0.0f};
    glm::mat4 mLightView{1.0f};   // world to the light's axes, centred on the world's origin
    glm::vec3 mCentre{0.0f};      // in the light's axes, metres
    glm::mat4 mViewProjection{1.0f};
    float mReach = 0.0f;
    float mMargin = 0.0f;
    float mTexel = 0.0f;
    float mDepth = 0.0f;
    int mResolution = 0;
};

} // namespace vornask

#pragma once
// EnvironmentMap: the cube map that glossy surfaces reflect (see ReflectionProbe), HDR
// (half floats, or 8 bits where the driver cannot draw into those), with mipmaps that
// stand in for rougher finishes. Drawn into one face at a time; GL context required.
#include <glm/mat4x4.hpp>

#include "platform/render/GlHandle.h"

namespace vornask {

class EnvironmentMap {
public:
    static constexpr int kFaces = 6;

    // Makes the cube map `resolution` pixels a side (clamped to 16..256); false when no
    // face can be drawn into.
    bool Ensure(int resolution);
    void Release(); // frees the GL objects now (context current)
    // Binds face 0..5 (+X, -X, +Y, -Y, +Z, -Z) with a depth buffer for drawing.
    void BindFace(int face);
    void FinishDrawing(); // builds the mipmaps
    unsigned Texture() const { return mTexture.Id(); }
    int Resolution() const { return mResolution; }
    float Lods() const; // the last mip level: a face one pixel across

    // World directions to a face's clip space (before the 90° projection): the face's
    // centre direction ends on +Z, and its pixels lie as GL's cube map lookup reads them.
    static glm::mat4 FaceRotation(int face);

private:
    int mResolution = 0;
    GlTextureHandle mTexture;
    GlFramebufferHandle mFramebuffer;
    GlRenderbufferHandle mDepth;
};

} // namespace vornask

#pragma once
// FrameTargets: the off-screen images of a frame: the HDR scene (multisampled when MSAA
// is on, then resolved), the bloom chain at a quarter of the resolution, and an RGBA8 capture image
// for screenshots. Remade when the size or sample count changes. GL context required.
#include <vector>

#include "platform/render/GlHandle.h"

namespace vornask {

class FrameTargets {
public:
    ~FrameTargets() = default;
    // Makes the scene targets for `width` x `height` with `samples` (clamped to what the
    // driver allows); false when no usable framebuffer can be made.
    bool EnsureScene(int width, int height, int samples);
    bool EnsureCapture(int width, int height);
    void Release(); // frees the GL objects now (context current)

    unsigned SceneFramebuffer() const { return mSamples > 1 ? mMsaaFbo.Id() : mResolvedFbo.Id(); }
    void Resolve(); // multisampled image to the resolved texture
    unsigned SceneTexture() const { return mResolvedTexture.Id(); }
    unsigned BloomFramebuffer(int i) const { return mBloomFbo[i].Id(); }
    unsigned BloomTexture(int i) const { return mBloomTexture[i].Id(); }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int BloomWidth() const { return mBloomWidth; }
    int BloomHeight() const { return mBloomHeight; }
    int Samples() const { return mSamples; }

    unsigned CaptureFramebuffer() const { return mCaptureFbo.Id(); }

private:
    void ReleaseScene();
    bool MakeScene(unsigned colorFormat);

    int mWidth = 0, mHeight = 0, mSamples = 0;
    int mBloomWidth = 0, mBloomHeight = 0;
    GlFramebufferHandle mMsaaFbo;
    GlRenderbufferHandle mMsaaColor, mMsaaDepth;
    GlFramebufferHandle mResolvedFbo;
    GlTextureHandle mResolvedTexture;
    GlRenderbufferHandle mResolvedDepth;
    GlFramebufferHandle mBloomFbo[2];
    GlTextureHandle mBloomTexture[2];
    int mCaptureWidth = 0, mCaptureHeight = 0;
    GlFramebufferHandle mCaptureFbo;
    GlRenderbufferHandle mCaptureColor;
    bool mWarnedFormat = false;
};

} // namespace vornask

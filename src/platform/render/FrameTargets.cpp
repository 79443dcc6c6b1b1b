/*
 * Makes and frees the framebuffers that a frame is drawn into. EnsureScene settles size and sample
 * count, then has MakeScene build the resolved, multisampled and bloom targets, first in half
 * floats and, if that fails, in 8 bits a channel. Scene drawing goes to the multisampled
 * framebuffer when there is more than one sample, and Resolve then copies it to the texture that
 * later passes read. The capture image has its own size and is kept apart from the scene targets.
 */
#include "platform/render/FrameTargets.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "platform/core/Log.h"

namespace vornask {
namespace {

GlTextureHandle MakeTexture(GLenum internalFormat, int width, int height, GLenum format, GLenum type) {
    GlTextureHandle texture = GlTextureHandle::Generate();
    glBindTexture(GL_TEXTURE_2D, texture.Id());
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format, type, nullptr);
    // Only level 0 is allocated, and GL's default minifying filter expects mipmaps, so without
    // this the texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Tests whichever framebuffer is bound, so call it before binding another.
bool Complete() { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

} // namespace

bool FrameTargets::EnsureScene(int width, int height, int samples) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Clamped before the comparison below: asking for 16 where the driver allows 8 gives 8, which
    // matches the stored count on the next call, so the targets are not remade each time.
    samples = std::clamp(samples, 1, std::max(1, static_cast<int>(maxSamples)));
    // Also holds after the 8-bit fallback, so half floats are tried again only once the targets
    // are remade. After a failure the stored size is 0, which never matches a size of at least 1,
    // so the next call tries afresh.
    if (width == mWidth && height == mHeight && samples == mSamples && mResolvedFbo) return true;
    ReleaseScene();
    mWidth = width;
    mHeight = height;
    mSamples = samples;
    if (MakeScene(GL_RGBA16F)) return true;
    if (!mWarnedFormat) Log::Warning("No floating-point render target here; the scene renders in 8 bits a channel");
    mWarnedFormat = true;
    // Drops whatever the half-float attempt left behind. This zeroes the size and sample count
    // too, so they are set again before MakeScene reads them.
    ReleaseScene();
    mWidth = width;
    mHeight = height;
    mSamples = samples;
    if (MakeScene(GL_RGBA8)) return true;
    Log::Error("Cannot make the scene framebuffer (", width, "x", height, ", ", samples, " samples)");
    ReleaseScene();
    return false;
}

bool FrameTargets::MakeScene(unsigned colorFormat) {
    const GLenum type = colorFormat == GL_RGBA16F ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE;
    mResolvedTexture = MakeTexture(colorFormat, mWidth, mHeight, GL_RGBA, type);
    mResolvedDepth = GlRenderbufferHandle::Generate();
    glBindRenderbuffer(GL_RENDERBUFFER, mResolvedDepth.Id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, mWidth, mHeight);
    mResolvedFbo = GlFramebufferHandle::Generate();
    glBindFramebuffer(GL_FRAMEBUFFER, mResolvedFbo.Id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mResolvedTexture.Id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mResolvedDepth.Id());
    bool ok = Complete();
    // With one sample the scene is drawn straight into the resolved framebuffer, and no
    // multisampled images are made.
    if (ok && mSamples > 1) {
        mMsaaColor = GlRenderbufferHandle::Generate();
        glBindRenderbuffer(GL_RENDERBUFFER, mMsaaColor.Id());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, mSamples, colorFormat, mWidth, mHeight);
        mMsaaDepth = GlRenderbufferHandle::Generate();
        glBindRenderbuffer(GL_RENDERBUFFER, mMsaaDepth.Id());
        // Colour and depth need the same sample count, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, mSamples, GL_DEPTH_COMPONENT24, mWidth, mHeight);
        mMsaaFbo = GlFramebufferHandle::Generate();
        glBindFramebuffer(GL_FRAMEBUFFER, mMsaaFbo.Id());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mMsaaColor.Id());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mMsaaDepth.Id());
        ok = Complete();
    }
    mBloomWidth = std::max(mWidth / 4, 1); // a quarter: bloom is soft, and cheap there
    // The floor of 1 matters for tiny windows: 1920x1080 gives 480x270, but a height of 3 would
    // divide to 0.
    mBloomHeight = std::max(mHeight / 4, 1);
    for (int i = 0; ok && i < 2; ++i) {
        mBloomTexture[i] = MakeTexture(colorFormat, mBloomWidth, mBloomHeight, GL_RGBA, type);
        mBloomFbo[i] = GlFramebufferHandle::Generate();
        glBindFramebuffer(GL_FRAMEBUFFER, mBloomFbo[i].Id());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mBloomTexture[i].Id(), 0);
        ok = Complete();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void FrameTargets::Resolve() {
    // Nothing to copy: the scene is already in the resolved texture.
    if (mSamples <= 1) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mMsaaFbo.Id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mResolvedFbo.Id());
    // Copies colour only, so the resolved depth buffer does not receive the scene's depth. GL
    // requires equal rectangles when resolving samples, hence no scaling here.
    glBlitFramebuffer(0, 0, mWidth, mHeight, 0, 0, mWidth, mHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool FrameTargets::EnsureCapture(int width, int height) {
    if (mCaptureFbo && width == mCaptureWidth && height == mCaptureHeight) return true;
    mCaptureFbo.Reset();
    mCaptureColor.Reset();
    mCaptureWidth = width;
    mCaptureHeight = height;
    mCaptureColor = GlRenderbufferHandle::Generate();
    glBindRenderbuffer(GL_RENDERBUFFER, mCaptureColor.Id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    mCaptureFbo = GlFramebufferHandle::Generate();
    glBindFramebuffer(GL_FRAMEBUFFER, mCaptureFbo.Id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mCaptureColor.Id());
    bool ok = Complete();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void FrameTargets::ReleaseScene() {
    mMsaaFbo.Reset();
    mMsaaColor.Reset();
    mMsaaDepth.Reset();
    mResolvedFbo.Reset();
    mResolvedTexture.Reset();
    mResolvedDepth.Reset();
    for (int i = 0; i < 2; ++i) {
        mBloomFbo[i].Reset();
        mBloomTexture[i].Reset();
    }
    // Zeroing these makes the next EnsureScene rebuild; the capture image is left as it is.
    mWidth = mHeight = mSamples = 0;
}

void FrameTargets::Release() {
    ReleaseScene();
    mCaptureFbo.Reset();
    mCaptureColor.Reset();
    mCaptureWidth = mCaptureHeight = 0;
}

} // namespace vornask

#include "platform/render/FrameTargets.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "platform/core/Log.h"

namespace vornask {
namespace {

unsigned MakeTexture(GLenum internalFormat, int width, int height, GLenum format, GLenum type) {
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

bool Complete() { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

} // namespace

bool FrameTargets::EnsureScene(int width, int height, int samples) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::clamp(samples, 1, std::max(1, static_cast<int>(maxSamples)));
    if (width == mWidth && height == mHeight && samples == mSamples && mResolvedFbo) return true;
    ReleaseScene();
    mWidth = width;
    mHeight = height;
    mSamples = samples;
    if (MakeScene(GL_RGBA16F)) return true;
    if (!mWarnedFormat) Log::Warning("No floating-point render target here; the scene renders in 8 bits a channel");
    mWarnedFormat = true;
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
    glGenRenderbuffers(1, &mResolvedDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, mResolvedDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, mWidth, mHeight);
    glGenFramebuffers(1, &mResolvedFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, mResolvedFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mResolvedTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mResolvedDepth);
    bool ok = Complete();
    if (ok && mSamples > 1) {
        glGenRenderbuffers(1, &mMsaaColor);
        glBindRenderbuffer(GL_RENDERBUFFER, mMsaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, mSamples, colorFormat, mWidth, mHeight);
        glGenRenderbuffers(1, &mMsaaDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, mMsaaDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, mSamples, GL_DEPTH_COMPONENT24, mWidth, mHeight);
        glGenFramebuffers(1, &mMsaaFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, mMsaaFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mMsaaColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mMsaaDepth);
        ok = Complete();
    }
    mBloomWidth = std::max(mWidth / 4, 1); // a quarter: bloom is soft, and cheap there
    mBloomHeight = std::max(mHeight / 4, 1);
    for (int i = 0; ok && i < 2; ++i) {
        mBloomTexture[i] = MakeTexture(colorFormat, mBloomWidth, mBloomHeight, GL_RGBA, type);
        glGenFramebuffers(1, &mBloomFbo[i]);
        glBindFramebuffer(GL_FRAMEBUFFER, mBloomFbo[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mBloomTexture[i], 0);
        ok = Complete();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void FrameTargets::Resolve() {
    if (mSamples <= 1) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mMsaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mResolvedFbo);
    glBlitFramebuffer(0, 0, mWidth, mHeight, 0, 0, mWidth, mHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool FrameTargets::EnsureCapture(int width, int height) {
    if (mCaptureFbo && width == mCaptureWidth && height == mCaptureHeight) return true;
    if (mCaptureFbo) glDeleteFramebuffers(1, &mCaptureFbo);
    if (mCaptureColor) glDeleteRenderbuffers(1, &mCaptureColor);
    mCaptureWidth = width;
    mCaptureHeight = height;
    glGenRenderbuffers(1, &mCaptureColor);
    glBindRenderbuffer(GL_RENDERBUFFER, mCaptureColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &mCaptureFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, mCaptureFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mCaptureColor);
    bool ok = Complete();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void FrameTargets::ReleaseScene() {
    auto fbo = [](unsigned& id) {
        if (id) glDeleteFramebuffers(1, &id);
        id = 0;
    };
    auto rbo = [](unsigned& id) {
        if (id) glDeleteRenderbuffers(1, &id);
        id = 0;
    };
    auto tex = [](unsigned& id) {
        if (id) glDeleteTextures(1, &id);
        id = 0;
    };
    fbo(mMsaaFbo);
    rbo(mMsaaColor);
    rbo(mMsaaDepth);
    fbo(mResolvedFbo);
    tex(mResolvedTexture);
    rbo(mResolvedDepth);
    for (int i = 0; i < 2; ++i) {
        fbo(mBloomFbo[i]);
        tex(mBloomTexture[i]);
    }
    mWidth = mHeight = mSamples = 0;
}

void FrameTargets::Release() {
    ReleaseScene();
    if (mCaptureFbo) glDeleteFramebuffers(1, &mCaptureFbo);
    if (mCaptureColor) glDeleteRenderbuffers(1, &mCaptureColor);
    mCaptureFbo = mCaptureColor = 0;
    mCaptureWidth = mCaptureHeight = 0;
}

} // namespace vornask

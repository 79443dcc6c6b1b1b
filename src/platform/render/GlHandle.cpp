#include "platform/render/GlHandle.h"

#include <atomic>

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "platform/core/Log.h"

namespace vornask {
namespace {

std::atomic<bool> gWarnedStray{false};

} // namespace

// The offscreen context is EGL's; a window's is SDL's (GLX or EGL underneath), which SDL
// tracks per thread. EGL is asked first so a headless run never touches SDL's error text.
void* GlNames::CurrentContext() {
    if (EGLContext egl = eglGetCurrentContext(); egl != EGL_NO_CONTEXT) return egl;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
    return SDL_GL_GetCurrentContext();
}

unsigned GlNames::Generate(GlKind kind) {
    GLuint id = 0;
    switch (kind) {
    case GlKind::Buffer: glGenBuffers(1, &id); break;
    case GlKind::VertexArray: glGenVertexArrays(1, &id); break;
    case GlKind::Texture: glGenTextures(1, &id); break;
    case GlKind::Framebuffer: glGenFramebuffers(1, &id); break;
    case GlKind::Renderbuffer: glGenRenderbuffers(1, &id); break;
    case GlKind::Shader:
    case GlKind::Program: break; // made by glCreateShader / glCreateProgram
    }
    return id;
}

void GlNames::Delete(GlKind kind, unsigned id, void* context) {
    if (!context || CurrentContext() != context) {
        if (!gWarnedStray.exchange(true))
            Log::Warning("A GL object was dropped away from its context; it is left to the context");
        return;
    }
    const GLuint name = id;
    switch (kind) {
    case GlKind::Buffer: glDeleteBuffers(1, &name); break;
    case GlKind::VertexArray: glDeleteVertexArrays(1, &name); break;
    case GlKind::Texture: glDeleteTextures(1, &name); break;
    case GlKind::Framebuffer: glDeleteFramebuffers(1, &name); break;
    case GlKind::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
    case GlKind::Shader: glDeleteShader(name); break;
    case GlKind::Program: glDeleteProgram(name); break;
    }
}

} // namespace vornask

/*
 * Brings up a GL context bound to no surface, in steps that each need the one before: a display,
 * its initialisation, the surfaceless-context extension, the client API, a config, the context,
 * and last making it current, since the version strings can only be read from a current context.
 * Each failure puts its reason in `error` and leaves the object without a context, so Valid() is
 * false and Create can be called again. Destroy serves the destructor, the failure paths and the
 * start of Create.
 */
#include "platform/render/OffscreenContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "platform/core/Log.h"

namespace vornask {
namespace {

// eglGetError reports on the latest EGL call of this thread only, so call this straight after the
// failure and before Destroy, whose own EGL calls would replace the code.
std::string EglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

} // namespace

OffscreenContext::~OffscreenContext() { Destroy(); }

void OffscreenContext::Destroy() {
    auto display = static_cast<EGLDisplay>(mDisplay);
    if (mContext) {
        // A context that is still current is only marked for deletion, so it is released from this
        // thread first.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, static_cast<EGLContext>(mContext));
    }
    // The display stays initialised: other contexts of this process may share it.
    mContext = nullptr;
    mDisplay = nullptr;
}

bool OffscreenContext::Create(GlApi api, std::string& error) {
    Destroy();
    mApi = api;
    const bool gles = api == GlApi::Gles30;
    EGLDisplay display = EGL_NO_DISPLAY;
    // Asked with no display because this is a client extension: it must be known before a display
    // of that platform can be requested.
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        error = "EGL has no surfaceless platform (Mesa's EGL_MESA_platform_surfaceless)";
        return false;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error = EglError("eglInitialize");
        return false;
    }
    mDisplay = display;
    if (!epoxy_has_egl_extension(display, "EGL_KHR_surfaceless_context")) {
        error = "EGL cannot make a context without a surface (EGL_KHR_surfaceless_context)";
        Destroy();
        return false;
    }
    // The bound API decides which kind of context eglCreateContext makes, so this has to come
    // before it.
    if (!eglBindAPI(gles ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        error = EglError("eglBindAPI");
        Destroy();
        return false;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, gles ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // Finding no config is not an error here: configCount stays 0 and the context is then made
    // with EGL_NO_CONFIG_KHR.
    eglChooseConfig(display, configAttributes, &config, 1, &configCount);
    const EGLint desktopAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, configCount > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                          gles ? esAttributes : desktopAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = EglError(gles ? "eglCreateContext (OpenGL ES 3.0)" : "eglCreateContext (OpenGL 3.3 core)");
        Destroy();
        return false;
    }
    // Stored before MakeCurrent, which reads the member, and so that Destroy frees the context if
    // that call fails.
    mContext = context;
    if (!MakeCurrent()) {
        error = EglError("eglMakeCurrent");
        Destroy();
        return false;
    }
    mDescription = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + ", " +
                   reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info("Offscreen GL context: ", mDescription);
    return true;
}

bool OffscreenContext::MakeCurrent() {
    return mContext && eglMakeCurrent(static_cast<EGLDisplay>(mDisplay), EGL_NO_SURFACE, EGL_NO_SURFACE,
                                      static_cast<EGLContext>(mContext)) == EGL_TRUE;
}

} // namespace vornask

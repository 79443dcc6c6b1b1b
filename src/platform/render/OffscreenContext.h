#pragma once
// OffscreenContext: an OpenGL context with no window and no display (EGL on Mesa's
// surfaceless platform; llvmpipe when there is no GPU). Used for screenshots of headless
// runs, the render tests and benchmarks. Desktop GL 3.3 core or GLES 3.0.
#include <string>

namespace vornask {

enum class GlApi { DesktopCore33, Gles30 };

class OffscreenContext {
public:
    OffscreenContext() = default;
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;

    // False with the reason in `error` when no context can be made here.
    bool Create(GlApi api, std::string& error);
    bool MakeCurrent();
    bool Valid() const { return mContext != nullptr; }
    GlApi Api() const { return mApi; }
    // "4.5 (Core Profile) Mesa ..., llvmpipe ..." once made.
    const std::string& Description() const { return mDescription; }

private:
    void Destroy();

    void* mDisplay = nullptr; // EGLDisplay
    void* mContext = nullptr; // EGLContext
    GlApi mApi = GlApi::DesktopCore33;
    std::string mDescription;
};

} // namespace vornask

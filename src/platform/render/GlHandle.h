#pragma once
// GlHandle: owns one GL object name (a buffer, vertex array, texture, framebuffer,
// renderbuffer, shader or program) and deletes it when destroyed, reset or assigned over.
//
// Contract:
// - Move-only. A moved-from handle is empty and deletes nothing.
// - A handle remembers the GL context current on its thread when it took the name. It
//   deletes only while that same context is current on the destroying thread; destroyed
//   anywhere else (another thread, no context current, the context already gone) it
//   leaves the object to its context and logs one warning for the run. So the owners
//   still free their objects early (Release, Shutdown) while their context is current,
//   and dropping an owner late never calls GL without its context.
// - Id() is 0 for an empty handle, as in GL.
// Needs no GL header: the names are plain unsigned integers (GLuint).
#include <cstdint>
#include <utility>

namespace vornask {

enum class GlKind : std::uint8_t { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Shader, Program };

// The untyped part of every handle (GlHandle.cpp holds the GL calls).
struct GlNames {
    // The GL context current on this thread (EGL's or SDL's), null when none.
    static void* CurrentContext();
    // A new name from glGen* (buffers, vertex arrays, textures, framebuffers, renderbuffers).
    static unsigned Generate(GlKind kind);
    // Deletes `id` when `context` is current here; else leaves it and warns once.
    static void Delete(GlKind kind, unsigned id, void* context);
};

template <GlKind Kind> class GlHandle {
public:
    GlHandle() = default;
    // Takes ownership of `id` (from glCreateShader, glCreateProgram or a glGen* call).
    explicit GlHandle(unsigned id) : mId(id), mContext(id ? GlNames::CurrentContext() : nullptr) {}
    // A fresh object name (not for shaders and programs, which GL makes with their type).
    static GlHandle Generate() {
        static_assert(Kind != GlKind::Shader && Kind != GlKind::Program, "shaders and programs are adopted");
        return GlHandle(GlNames::Generate(Kind));
    }

    ~GlHandle() { Reset(); }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;
    GlHandle(GlHandle&& other) noexcept
        : mId(std::exchange(other.mId, 0u)), mContext(std::exchange(other.mContext, nullptr)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            mId = std::exchange(other.mId, 0u);
            mContext = std::exchange(other.mContext, nullptr);
        }
        return *this;
    }

    unsigned Id() const { return mId; }
    explicit operator bool() const { return mId != 0; }
    // Gives the name up without deleting it (to an owner that takes a plain name).
    unsigned Disown() {
        mContext = nullptr;
        return std::exchange(mId, 0u);
    }
    // Deletes the object now (see the contract); the handle is empty after.
    void Reset() {
        if (mId) GlNames::Delete(Kind, mId, mContext);
        mId = 0;
        mContext = nullptr;
    }

private:
    unsigned mId = 0;
    void* mContext = nullptr; // the context the name belongs to
};

using GlBufferHandle = GlHandle<GlKind::Buffer>;
using GlVertexArrayHandle = GlHandle<GlKind::VertexArray>;
using GlTextureHandle = GlHandle<GlKind::Texture>;
using GlFramebufferHandle = GlHandle<GlKind::Framebuffer>;
using GlRenderbufferHandle = GlHandle<GlKind::Renderbuffer>;
using GlShaderHandle = GlHandle<GlKind::Shader>;
using GlProgramHandle = GlHandle<GlKind::Program>;

} // namespace vornask

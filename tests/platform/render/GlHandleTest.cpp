// GlHandle: a handle deletes its GL object when it goes and never before; a moved-from
// handle deletes nothing; a handle dropped while another context is current leaves the
// object alone. Each kind of object is asked of GL
// itself (glIs*), in a headless context.
#include <string>
#include <type_traits>
#include <utility>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "platform/render/GlHandle.h"
#include "platform/render/OffscreenContext.h"

namespace vornask {
namespace {

// How to make each kind of object so that GL counts it as existing (most names become
// objects only when first bound), and how to ask GL whether it still does.
struct BufferKind {
    using Handle = GlBufferHandle;
    static Handle Make() {
        Handle handle = Handle::Generate();
        glBindBuffer(GL_ARRAY_BUFFER, handle.Id());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return handle;
    }
    static bool Exists(unsigned id) { return glIsBuffer(id) == GL_TRUE; }
};
struct VertexArrayKind {
    using Handle = GlVertexArrayHandle;
    static Handle Make() {
        Handle handle = Handle::Generate();
        glBindVertexArray(handle.Id());
        glBindVertexArray(0);
        return handle;
    }
    static bool Exists(unsigned id) { return glIsVertexArray(id) == GL_TRUE; }
};
struct TextureKind {
    using Handle = GlTextureHandle;
    static Handle Make() {
        Handle handle = Handle::Generate();
        glBindTexture(GL_TEXTURE_2D, handle.Id());
        glBindTexture(GL_TEXTURE_2D, 0);
        return handle;
    }
    static bool Exists(unsigned id) { return glIsTexture(id) == GL_TRUE; }
};
struct FramebufferKind {
    using Handle = GlFramebufferHandle;
    static Handle Make() {
        Handle handle = Handle::Generate();
        glBindFramebuffer(GL_FRAMEBUFFER, handle.Id());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return handle;
    }
    static bool Exists(unsigned id) { return glIsFramebuffer(id) == GL_TRUE; }
};
struct RenderbufferKind {
    using Handle = GlRenderbufferHandle;
    static Handle Make() {
        Handle handle = Handle::Generate();
        glBindRenderbuffer(GL_RENDERBUFFER, handle.Id());
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        return handle;
    }
    static bool Exists(unsigned id) { return glIsRenderbuffer(id) == GL_TRUE; }
};
struct ShaderKind {
    using Handle = GlShaderHandle;
    static Handle Make() { return Handle(glCreateShader(GL_VERTEX_SHADER)); }
    static bool Exists(unsigned id) { return glIsShader(id) == GL_TRUE; }
};
struct ProgramKind {
    using Handle = GlProgramHandle;
    static Handle Make() { return Handle(glCreateProgram()); }
    static bool Exists(unsigned id) { return glIsProgram(id) == GL_TRUE; }
};

class KindName {
public:
    template <class K> static std::string GetName(int) {
        if (std::is_same_v<K, BufferKind>) return "Buffer";
        if (std::is_same_v<K, VertexArrayKind>) return "VertexArray";
        if (std::is_same_v<K, TextureKind>) return "Texture";
        if (std::is_same_v<K, FramebufferKind>) return "Framebuffer";
        if (std::is_same_v<K, RenderbufferKind>) return "Renderbuffer";
        if (std::is_same_v<K, ShaderKind>) return "Shader";
        return "Program";
    }
};

class GlContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(context.Create(GlApi::DesktopCore33, error)) << "no offscreen GL context: " << error;
    }
    OffscreenContext context;
};

template <class K> class GlHandleKinds : public GlContextTest {};
using Kinds = ::testing::Types<BufferKind, VertexArrayKind, TextureKind, FramebufferKind, RenderbufferKind, ShaderKind,
                               ProgramKind>;
TYPED_TEST_SUITE(GlHandleKinds, Kinds, KindName);

TYPED_TEST(GlHandleKinds, DestroyedHandleDeletesItsObject) {
    unsigned id = 0;
    {
        typename TypeParam::Handle handle = TypeParam::Make();
        id = handle.Id();
        ASSERT_NE(id, 0u);
        ASSERT_TRUE(TypeParam::Exists(id));
    }
    EXPECT_FALSE(TypeParam::Exists(id));
}

TYPED_TEST(GlHandleKinds, MovedFromHandleDeletesNothing) {
    typename TypeParam::Handle kept;
    unsigned id = 0;
    {
        typename TypeParam::Handle first = TypeParam::Make();
        id = first.Id();
        typename TypeParam::Handle second(std::move(first));
        EXPECT_EQ(first.Id(), 0u);
        EXPECT_FALSE(first);
        kept = std::move(second);
        EXPECT_EQ(second.Id(), 0u);
    } // both moved-from handles go here
    EXPECT_EQ(kept.Id(), id);
    EXPECT_TRUE(TypeParam::Exists(id));
    kept.Reset();
    EXPECT_FALSE(TypeParam::Exists(id));
}

TYPED_TEST(GlHandleKinds, AssignedOverHandleDeletesItsOldObject) {
    typename TypeParam::Handle target = TypeParam::Make();
    typename TypeParam::Handle source = TypeParam::Make();
    const unsigned old = target.Id(), fresh = source.Id();
    target = std::move(source);
    EXPECT_FALSE(TypeParam::Exists(old));
    EXPECT_TRUE(TypeParam::Exists(fresh));
    EXPECT_EQ(target.Id(), fresh);
}

using GlHandleOwnership = GlContextTest;

TEST_F(GlHandleOwnership, DisownedNameOutlivesTheHandle) {
    unsigned id = 0;
    {
        GlTextureHandle handle = TextureKind::Make();
        id = handle.Disown();
        EXPECT_EQ(handle.Id(), 0u);
    }
    EXPECT_TRUE(TextureKind::Exists(id));
    GlTextureHandle adopted(id);
    adopted.Reset();
    EXPECT_FALSE(TextureKind::Exists(id));
}

// Names are per context: deleting a name while another context is current would delete
// that context's object of the same name.
TEST_F(GlHandleOwnership, HandleDroppedWhileAnotherContextIsCurrentLeavesBoth) {
    GlTextureHandle first = TextureKind::Make();
    const unsigned id = first.Id();
    OffscreenContext other;
    std::string error;
    ASSERT_TRUE(other.Create(GlApi::DesktopCore33, error)) << error;
    GlTextureHandle second = TextureKind::Make(); // the other context's own names
    const unsigned otherId = second.Id();
    first.Reset(); // not this context's object: left alone
    EXPECT_TRUE(TextureKind::Exists(otherId));
    second.Reset();
    EXPECT_FALSE(TextureKind::Exists(otherId));
    ASSERT_TRUE(context.MakeCurrent());
    EXPECT_TRUE(TextureKind::Exists(id));
}

} // namespace
} // namespace vornask

// VertexLayout: each row becomes the vertex array's attribute at its location, with its
// component count, type, normalisation, the vertex's stride and the field's offset, as GL
// reports them back; locations not listed stay off.
#include <cstddef>
#include <cstdint>
#include <string>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "platform/render/GlHandle.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/VertexLayout.h"

namespace vornask {
namespace {

// With four-byte floats, position starts at byte 0, color at 12 and weight at 16, giving a stride
// of 20. The three offsets differ, so a swapped field shows up.
struct MixedVertex {
    float position[3];
    std::uint8_t color[4];
    float weight;
};

struct Expected {
    unsigned location;
    GLint components;
    GLenum type;
    GLint normalised;
    std::size_t offset;
};

// Reads from the currently bound vertex array, so the caller must keep it bound. A query that GL
// rejects leaves value at -1, which matches none of the expected results.
GLint Attribute(unsigned location, GLenum what) {
    GLint value = -1;
    glGetVertexAttribiv(location, what, &value);
    return value;
}

TEST(VertexLayout, AttributesReadBackAsTheTableSays) {
    OffscreenContext context;
    std::string error;
    ASSERT_TRUE(context.Create(GlApi::DesktopCore33, error)) << "no offscreen GL context: " << error;
    // Generated only once a context exists, and declared after it, so both handles are destroyed
    // before the context.
    const GlVertexArrayHandle vao = GlVertexArrayHandle::Generate();
    const GlBufferHandle buffer = GlBufferHandle::Generate();
    glBindVertexArray(vao.Id());
    // Each attribute records the buffer bound here when its pointer is set, so this must precede
    // Apply. The buffer needs no storage because nothing is drawn.
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Id());
    VertexLayout::Apply(sizeof(MixedVertex), {{0, 3, offsetof(MixedVertex, position)},
                                              {2, 4, offsetof(MixedVertex, color), AttributeType::UnitBytes},
                                              {5, 1, offsetof(MixedVertex, weight)}});
    // UnitBytes must read back as normalised unsigned bytes, so a stored 255 reaches the shader as
    // 1.0.
    const Expected rows[] = {
        {0, 3, GL_FLOAT, GL_FALSE, offsetof(MixedVertex, position)},
        {2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(MixedVertex, color)},
        {5, 1, GL_FLOAT, GL_FALSE, offsetof(MixedVertex, weight)},
    };
    for (const Expected& row : rows) {
        SCOPED_TRACE("location " + std::to_string(row.location));
        EXPECT_EQ(Attribute(row.location, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
        EXPECT_EQ(Attribute(row.location, GL_VERTEX_ATTRIB_ARRAY_SIZE), row.components);
        EXPECT_EQ(Attribute(row.location, GL_VERTEX_ATTRIB_ARRAY_TYPE), static_cast<GLint>(row.type));
        EXPECT_EQ(Attribute(row.location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED), row.normalised);
        EXPECT_EQ(Attribute(row.location, GL_VERTEX_ATTRIB_ARRAY_STRIDE), static_cast<GLint>(sizeof(MixedVertex)));
        EXPECT_EQ(Attribute(row.location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING), static_cast<GLint>(buffer.Id()));
        void* pointer = nullptr;
        // With a buffer bound, GL's "pointer" is really a byte offset, such as 12 for color.
        glGetVertexAttribPointerv(row.location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pointer), row.offset);
    }
    // These are the gaps between the listed locations 0, 2 and 5.
    for (unsigned off : {1u, 3u, 4u}) EXPECT_EQ(Attribute(off, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_FALSE) << off;
    glBindVertexArray(0);
}

} // namespace
} // namespace vornask

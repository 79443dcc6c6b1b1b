/*
 * Walks a table of attributes and describes each one to OpenGL as a float or a normalised byte
 * format.
 */
#include "platform/render/VertexLayout.h"

#include <cstdint>

#include <epoxy/gl.h>

namespace vornask {

void VertexLayout::Apply(std::size_t stride, std::initializer_list<VertexAttribute> attributes) {
    for (const VertexAttribute& attribute : attributes) {
        const bool bytes = attribute.type == AttributeType::UnitBytes;
        glEnableVertexAttribArray(attribute.location);
        // With a buffer bound, the pointer argument is read as a byte offset; normalising maps
        // byte 255 to 1.0.
        glVertexAttribPointer(attribute.location, attribute.components, bytes ? GL_UNSIGNED_BYTE : GL_FLOAT,
                              bytes ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<void*>(static_cast<std::uintptr_t>(attribute.offset)));
    }
}

} // namespace vornask

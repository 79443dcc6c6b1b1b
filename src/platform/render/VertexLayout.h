#pragma once
// VertexLayout: points the bound vertex array's attributes at the bound GL_ARRAY_BUFFER,
// one table row an attribute, so each vertex type's layout is written once where its
// vertex array is made. Needs a current GL context, the vertex array and buffer bound.
#include <cstddef>
#include <initializer_list>

namespace vornask {

enum class AttributeType {
    Float,     // 32-bit floats, read as they are
    UnitBytes, // unsigned bytes read as 0..1 (colours)
};

struct VertexAttribute {
    unsigned location;  // the shader's layout location
    int components;     // 1..4
    std::size_t offset; // bytes from the vertex's start (offsetof)
    AttributeType type = AttributeType::Float;
};

class VertexLayout {
public:
    // Enables each attribute and sets its format; `stride` is the vertex's size in bytes.
    static void Apply(std::size_t stride, std::initializer_list<VertexAttribute> attributes);
};

} // namespace vornask

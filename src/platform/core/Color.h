#pragma once
// Color: a linear RGBA colour, each channel a 32-bit float from 0 to 1.
#include "platform/core/Inspector.h"

namespace vornask {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const Color&) const = default;
    static Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

inline void WriteCustomField(FieldSink& sink, const char* name, const Color& c) {
    sink.BeginList(name);
    sink.Float(nullptr, c.r);
    sink.Float(nullptr, c.g);
    sink.Float(nullptr, c.b);
    sink.Float(nullptr, c.a);
    sink.EndList();
}

} // namespace vornask

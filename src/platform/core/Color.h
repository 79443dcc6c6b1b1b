#pragma once
// Color: an RGBA colour as it is authored and as a colour picker shows it: red, green and
// blue sRGB-encoded, alpha plain coverage, each a 32-bit float from 0 to 1. Every colour
// the game keeps (materials, lights, ambient and fog, particles, UI tints, the profile's
// colour text) is in this form. The renderer converts a colour to linear light once, where
// it enters lighting or blending (ToLinear here, SrgbToLinear in platform/render/ColorSpace.h),
// and encodes back to sRGB only for the screen.
#include <cmath>

#include "platform/core/Inspector.h"

namespace vornask {

// One sRGB-encoded channel (0..1) to linear light (0..1).
inline float SrgbToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const Color&) const = default;
    // The same colour in linear light (alpha unchanged), for lighting and blending sums.
    Color ToLinear() const { return {SrgbToLinear(r), SrgbToLinear(g), SrgbToLinear(b), a}; }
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

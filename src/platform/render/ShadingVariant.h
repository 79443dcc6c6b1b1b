#pragma once
// ShadingVariant: which build of the mesh program a draw needs. The source is one
// (standard.vert/.frag); each variant #defines in only what it uses: lit or unlit, a
// texture or none, the sun's shadow filter, point lights, the fog formula, reflections
// of the environment cube map or of the sky's gradient. Software
// rasterisers run both sides of every branch, so switching these on uniforms would cost
// every pixel all of them.
#include <string>

#include "platform/render/ShaderLibrary.h"

namespace vornask {

// Filtered (2 x 2 compare) shadow taps: none, one, or a 2 x 2 or 3 x 3 grid of them.
enum class ShadowFilter { None = 0, Single = 1, Grid2 = 2, Grid3 = 3 };
enum class FogFormula { Off = 0, Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct ShadingVariant {
    bool unlit = false;
    bool textured = false;
    ShadowFilter shadows = ShadowFilter::None; // none when unlit
    bool pointLights = false;                  // never when unlit
    FogFormula fog = FogFormula::Off;
    bool environment = false;                  // never when unlit

    static constexpr int kCount = 2 * 2 * 4 * 2 * 4 * 2;
    // Unlit variants ignore shadows, point lights and reflections, so those settle to none.
    ShadingVariant Normalised() const;
    int Index() const; // 0..kCount-1, of the normalised variant
    static ShadingVariant FromIndex(int index);
    // The program's recipe: `base` (the standard program's files) with this variant's defines.
    ProgramRecipe Recipe(const ProgramRecipe& base) const;
    bool operator==(const ShadingVariant&) const = default;
};

} // namespace vornask

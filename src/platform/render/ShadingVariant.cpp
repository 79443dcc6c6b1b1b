/*
 * Packs a shading variant into one integer, unpacks it again, and turns it into the #define lines
 * of a program recipe. Index and Recipe normalise first, so unlit variants that differ only in
 * lighting switches share one index, program name and set of defines.
 */
#include "platform/render/ShadingVariant.h"

namespace vornask {

ShadingVariant ShadingVariant::Normalised() const {
    ShadingVariant v = *this;
    if (v.unlit) {
        v.shadows = ShadowFilter::None;
        v.pointLights = false;
        v.environment = false;
    }
    return v;
}

int ShadingVariant::Index() const {
    // A mixed-radix number with unlit as the lowest digit; FromIndex takes the digits off in the
    // reverse order. Lit, textured, Grid2, point lights, linear fog and environment run through 1,
    // 5, 11, 46, 93 to 186.
    const ShadingVariant v = Normalised();
    int index = v.environment ? 1 : 0;
    index = index * 4 + static_cast<int>(v.fog);
    index = index * 2 + (v.pointLights ? 1 : 0);
    index = index * 4 + static_cast<int>(v.shadows);
    index = index * 2 + (v.textured ? 1 : 0);
    return index * 2 + (v.unlit ? 1 : 0);
}

ShadingVariant ShadingVariant::FromIndex(int index) {
    // The result is not normalised: 5 decodes to unlit with Single shadows, whose own Index is 1.
    ShadingVariant v;
    v.unlit = index % 2 != 0;
    index /= 2;
    v.textured = index % 2 != 0;
    index /= 2;
    v.shadows = static_cast<ShadowFilter>(index % 4);
    index /= 4;
    v.pointLights = index % 2 != 0;
    index /= 2;
    v.fog = static_cast<FogFormula>(index % 4);
    index /= 4;
    v.environment = index % 2 != 0;
    return v;
}

ProgramRecipe ShadingVariant::Recipe(const ProgramRecipe& base) const {
    const ShadingVariant v = Normalised();
    ProgramRecipe recipe = base;
    recipe.name = base.name + "#" + std::to_string(Index());
    if (v.unlit) recipe.defines.push_back("UNLIT 1");
    if (v.textured) recipe.defines.push_back("TEXTURED 1");
    recipe.defines.push_back("SHADOWS " + std::to_string(static_cast<int>(v.shadows)));
    if (v.pointLights) recipe.defines.push_back("POINT_LIGHTS 1");
    recipe.defines.push_back("FOG_FORMULA " + std::to_string(static_cast<int>(v.fog)));
    if (v.environment) recipe.defines.push_back("ENVIRONMENT_MAP 1");
    return recipe;
}

} // namespace vornask

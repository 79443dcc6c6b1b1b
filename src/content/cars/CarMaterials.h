#pragma once
// CarMaterials: the materials every car of a run shares (glass, trim, chrome, lamps,
// plates, interior, tyres, rims), and the paint pair of one car. The glass is tinted and
// see-through (it draws blended, over the interior); `solidGlass` is the same tint drawn
// opaque, for cars with no interior (traffic). The lamps glow (CarLights brightens a
// car's own tail and reversing lamps). Made on the main thread
// when the templates are built; copies of a car share them, so the garage's paint shows
// on every copy.
#include <memory>

#include <glm/vec4.hpp>

#include "platform/render/Material.h"

namespace vornask {

struct CarMaterials {
    std::shared_ptr<Material> glass, solidGlass, damagedGlass, trim, chrome, headLamp, tailLamp, reverseLamp, brokenLamp, plate,
        interior, tyre, rim, brake;

    static CarMaterials Make();
    // The body paint and its wrecked twin (darker, scorched, dull).
    static std::shared_ptr<Material> Paint(const glm::vec4& color, float metallic, float glossiness);
    static std::shared_ptr<Material> DestroyedPaint(const glm::vec4& color);
};

} // namespace vornask

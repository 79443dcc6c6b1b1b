#pragma once
// GarageCustomisePanels: the three customisation panels of the garage, hidden until
// their mode opens: paint (the colour wheel and the finish presets: matte, gloss,
// metallic, pearl), rims (previous, next, done) and the running gear (suspension and
// camber sliders, done). The finish presets are the materials whose "_Metallic" and
// "_Glossiness" the controller copies onto the car's paint; each swatch shows its finish
// with the lights drawn over it.
#include <memory>
#include <vector>

#include "content/garage/GarageTexts.h"
#include "platform/render/Material.h"

namespace vornask {

class UIManager;

// A light drawn over a finish's swatch: a disc at an offset from the swatch's centre.
struct Sheen {
    glm::vec2 at;  // canvas units
    float side;    // canvas units
    Color color;   // with its alpha
};

struct FinishPreset {
    Words words;
    float metallic;
    float glossiness;
    std::vector<Sheen> sheens; // the finish's look on its swatch
};

class GarageCustomisePanels {
public:
    static const std::vector<FinishPreset>& Finishes();

    static void Build(GameObject& canvas, UIManager& garage, GarageTexts& texts);

private:
    static void Paint(GameObject& canvas, UIManager& garage, GarageTexts& texts);
    static void Rims(GameObject& canvas, UIManager& garage, GarageTexts& texts);
    static void RunningGear(GameObject& canvas, UIManager& garage, GarageTexts& texts);
};

} // namespace vornask

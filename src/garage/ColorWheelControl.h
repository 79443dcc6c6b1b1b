#pragma once
// ColorWheelControl: the colour wheel of the paint panel. A ring of hues around a square
// that blends the chosen hue towards white (left) and black (bottom). A press on the ring
// drags the hue, a press in the square drags the shade; every change paints the car on
// the stand through the garage controller. While a drag runs the camera does not orbit.
//
// The wheel's material (its "_Color" is the pure hue) is what draws the ring and the
// square; the canvas draws the widget's image with WheelMaterial().
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/RectTransform.h"

namespace vornask {

class ColorWheelControl : public Component, public PointerTarget {
    VORNASK_COMPONENT(ColorWheelControl, Selection, MainCanvas, MaterialsImages)
public:
    static constexpr const char* kShader = "UI/ColorWheel";

    Color Selection{1.0f, 0.0f, 0.0f, 1.0f};
    Ref<GameObject> MainCanvas; // carries the garage controller
    std::vector<Ref<Image>> MaterialsImages; // tinted with Selection

    void Start() override;
    void Update() override;
    // A press on the widget.
    void OnClick();
    void OnPointerDown() override { OnClick(); }

    const std::shared_ptr<Material>& WheelMaterial() const { return mat; }
    void SetWheelMaterial(std::shared_ptr<Material> material) { mat = std::move(material); }

    // Shows a colour chosen elsewhere (a ready-made swatch): the markers move to where the
    // wheel makes it (the nearest hue on the ring; its white and black weights in the
    // square), Selection becomes it and the images are tinted. A grey keeps the hue. The
    // garage controller is not called: the caller paints the car.
    void ShowColor(const Color& colour);

    // The hue of an angle (radians, 0 up, clockwise): 0 red, 2π/3 green, 4π/3 blue.
    static Color HueColor(float angle);

private:
    void RefreshMaterial();
    void RefreshColor();
    void TintImages();
    void PlaceSelectors();
    void SetCanRotate(bool canRotate) const;
    glm::vec2 Centre() const;         // canvas units
    bool PointerPosition(glm::vec2& position) const; // canvas units; false without input
    bool PointerReleased() const;

    float outer = 0.0f;          // hue angle, radians
    glm::vec2 inner{0.0f};       // x: weight of white, y: weight of black
    bool dragOuter = false;
    bool dragInner = false;
    std::shared_ptr<Material> mat;
    Ref<RectTransform> RectTrans;
    Ref<RectTransform> SelectorOut;
    Ref<RectTransform> SelectorIn;
    float halfSize = 0.0f;       // canvas units
};

} // namespace vornask

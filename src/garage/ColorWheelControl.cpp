/*
 * Turns presses and drags on the wheel into a hue angle (outer) and white and black weights
 * (inner), and mixes them into Selection. OnClick picks the ring or the square by where the press
 * lands; Update then follows the pointer, has RefreshColor pass the new colour to the garage
 * controller, and places the markers. ShowColor runs the mixing backwards for a colour set from
 * outside. Start measures the wheel first, since hit tests and marker places scale with halfSize.
 */
#include "garage/ColorWheelControl.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "garage/OrbitListener.h"
#include "garage/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Units.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace vornask {
namespace {


// One channel of the hue ring: a plateau, a linear ramp, and zero.
float HueChannel(float angle) {
    // asin(cos) gives a triangle wave, stretched and clamped: 1 up to 60° either side of zero, 0.5
    // at 90°, 0 from 120° to 180°.
    return std::clamp(std::asin(std::cos(angle)) * (2.0f / units::kPi) * 1.5f + 0.5f, 0.0f, 1.0f);
}

Color Blend(const Color& from, const Color& to, float weight) {
    float w = std::clamp(weight, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * w, from.g + (to.g - from.g) * w, from.b + (to.b - from.b) * w,
            from.a + (to.a - from.a) * w};
}

// Depth first: a child is tested before its own subtree, and the first match wins. Null when no
// descendant has the name.
GameObject* FindDescendant(GameObject& root, std::string_view name) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        GameObject& child = root.Child(i);
        if (child.Name() == name) return &child;
        if (GameObject* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

} // namespace

Color ColorWheelControl::HueColor(float angle) {
    // The same curve shifted by a third of a turn per channel. At 60° red and green are both 1 and
    // blue is 0, which gives yellow.
    return {HueChannel(angle), HueChannel(2.0f * units::kPi / 3.0f - angle), HueChannel(4.0f * units::kPi / 3.0f - angle), 1.0f};
}

void ColorWheelControl::Start() {
    RectTrans = GetComponent<RectTransform>();
    float width = RectTrans ? RectTrans->WorldRect().Size().x : 0.0f;
    if (RectTrans) RectTrans->sizeDelta.y += width - RectTrans->WorldRect().Size().y; // square
    for (auto [slot, name] : {std::pair{&SelectorOut, "Selector_Out"}, std::pair{&SelectorIn, "Selector_In"}}) {
        GameObject* marker = FindDescendant(GetGameObject(), name);
        *slot = marker ? marker->GetComponent<RectTransform>() : nullptr;
        if (!*slot) continue;
        // Markers sit at an offset from the wheel's centre.
        (*slot)->anchorMin = (*slot)->anchorMax = glm::vec2(0.5f);
        (*slot)->sizeDelta = glm::vec2(width / 20.0f);
    }
    halfSize = width * 0.5f;
    // A material handed over through SetWheelMaterial before Start is kept.
    if (!mat) mat = Material::Make(kShader);
    Selection = {1.0f, 0.0f, 0.0f, 1.0f};
    TintImages();
    RefreshMaterial();
}

void ColorWheelControl::ShowColor(const Color& colour) {
    // The wheel makes channel = (hue + (1 - hue) * white) * (1 - black), and a pure hue
    // has a channel at 1 and one at 0: so the brightest channel is 1 - black and the
    // darkest white * (1 - black).
    const float top = std::max({colour.r, colour.g, colour.b});
    const float bottom = std::min({colour.r, colour.g, colour.b});
    // Example: (0.8, 0.4, 0.4) gives black 0.2 and white 0.4 / 0.8 = 0.5. Mixed forward, red
    // becomes (1, 0.5, 0.5), then (0.8, 0.4, 0.4) again.
    inner.y = std::clamp(1.0f - top, 0.0f, 1.0f);
    // Black has no white share to recover, and the test also avoids dividing by zero.
    inner.x = top > 1e-4f ? std::clamp(bottom / top, 0.0f, 1.0f) : 0.0f;
    // Near grey the stretch below would divide by almost zero, so outer keeps the last hue.
    if (top - bottom > 1e-3f) {
        // The ring's hue nearest the colour's own (its channels stretched to 0..1).
        const glm::vec3 wanted = (glm::vec3(colour.r, colour.g, colour.b) - bottom) / (top - bottom);
        constexpr int kSteps = 1440; // a quarter of a degree
        float best = outer, bestDistance = 1e9f;
        for (int i = 0; i < kSteps; ++i) {
            const float angle = 2.0f * units::kPi * static_cast<float>(i) / kSteps;
            const Color hue = HueColor(angle);
            const float distance = glm::distance(glm::vec3(hue.r, hue.g, hue.b), wanted);
            if (distance < bestDistance) bestDistance = distance, best = angle;
        }
        outer = best;
    }
    Selection = {colour.r, colour.g, colour.b, 1.0f};
    RefreshMaterial();
    TintImages();
    PlaceSelectors();
}

void ColorWheelControl::OnClick() {
    SetCanRotate(false);
    glm::vec2 pointer;
    if (!PointerPosition(pointer)) return;
    const float h = halfSize;
    glm::vec2 offset = pointer - Centre();
    float distance = glm::length(offset);
    // With h = 100 the ring runs from 75 to 100 and the square reaches 50 each way. The square's
    // corners lie about 70.7 out, so the two areas never overlap.
    if (distance >= 0.75f * h && distance <= h) dragOuter = true;
    else if (std::fabs(offset.x) <= h / 2.0f && std::fabs(offset.y) <= h / 2.0f) dragInner = true;
    // A press on neither leaves orbiting off until the next drag ends or mode closes.
}

void ColorWheelControl::Update() {
    glm::vec2 pointer;
    const float h = halfSize;
    if (dragOuter) {
        if (PointerPosition(pointer)) {
            glm::vec2 v = pointer - Centre();
            // The swapped arguments put 0 at the top and count clockwise, as HueColor expects. The
            // left half comes out negative, which is harmless because the hue curves repeat every
            // full turn. Only the direction counts, so the pointer may leave the ring during a
            // drag.
            outer = std::atan2(v.x, v.y);
            RefreshMaterial();
            RefreshColor();
        }
        // Tested after the colour update, so the pointer's place in the release frame still
        // counts.
        if (PointerReleased()) {
            dragOuter = false;
            SetCanRotate(true);
        }
    } else if (dragInner) {
        if (PointerPosition(pointer) && h > 0.0f) {
            // Centre minus pointer, so left and down are positive. With h = 100, a pointer 25 left
            // and 50 below gives white 0.75 and black 1. The clamp holds the shade at the edge
            // when the pointer leaves the square.
            glm::vec2 d = Centre() - pointer;
            inner = {(std::clamp(d.x, -h / 2.0f, h / 2.0f) + h / 2.0f) / h,
                     (std::clamp(d.y, -h / 2.0f, h / 2.0f) + h / 2.0f) / h};
            RefreshColor();
        }
        if (PointerReleased()) {
            dragInner = false;
            SetCanRotate(true);
        }
    }
    PlaceSelectors();
}

void ColorWheelControl::RefreshMaterial() {
    if (mat) mat->SetColor(HueColor(outer));
}

void ColorWheelControl::RefreshColor() {
    // White goes in before black; ShowColor's inverse relies on this order.
    Selection = Blend(Blend(HueColor(outer), Color{1.0f, 1.0f, 1.0f, 1.0f}, inner.x), Color{0.0f, 0.0f, 0.0f, 1.0f},
                      inner.y);
    if (UIManager* garage = MainCanvas ? MainCanvas->GetComponent<UIManager>() : nullptr) garage->ColorChanged(Selection);
    TintImages();
}

void ColorWheelControl::TintImages() {
    for (const Ref<Image>& image : MaterialsImages)
        if (image) image->color = Selection;
}

void ColorWheelControl::PlaceSelectors() {
    const float h = halfSize;
    // 0.85 of the radius keeps the marker inside the ring's band of 0.75 to 1.
    if (SelectorOut) SelectorOut->anchoredPosition = {std::sin(outer) * h * 0.85f, std::cos(outer) * h * 0.85f};
    // Inverse of the drag mapping in Update: with h = 100, white 0.75 puts the marker 25 left of
    // the centre.
    if (SelectorIn) SelectorIn->anchoredPosition = {h / 2.0f - h * inner.x, h / 2.0f - h * inner.y};
}

// Only sets the flag; OrbitListener applies it in its own Update. Without a main camera or
// listener nothing happens.
void ColorWheelControl::SetCanRotate(bool canRotate) const {
    Camera* camera = Camera::Main(GetEngine());
    OrbitListener* listener = camera ? camera->GetGameObject().GetComponent<OrbitListener>() : nullptr;
    if (listener) listener->CanRotate = canRotate;
}

glm::vec2 ColorWheelControl::Centre() const { return RectTrans ? RectTrans->WorldRect().Center() : glm::vec2(0.0f); }

bool ColorWheelControl::PointerPosition(glm::vec2& position) const {
    const Input* input = GetEngine().GetServices().Get<Input>();
    if (!input) return false;
    // A touch takes precedence over the mouse.
    glm::vec2 screen = input->TouchCount() > 0 ? input->GetTouch(0).position : input->MousePosition();
    // Screen pixels (top left, y down) to canvas units (bottom left, y up).
    Screen size;
    if (const Screen* shown = GetEngine().GetServices().Get<Screen>()) size = *shown;
    float scale = Canvas::ScaleFactor(size.width, size.height);
    // For a height of 1080 and a scale of 2, screen y 280 becomes (1080 - 280) / 2 = 400.
    position = {screen.x / scale, (static_cast<float>(size.height) - screen.y) / scale};
    return true;
}

bool ColorWheelControl::PointerReleased() const {
    const Input* input = GetEngine().GetServices().Get<Input>();
    if (input && input->TouchCount() > 0) return input->GetTouch(0).phase == Touch::Phase::Ended;
    // No touch: a mouse drag lasts while the pointer router holds the mouse (pointer 0).
    const PointerRouter* router = GetEngine().GetServices().Get<PointerRouter>();
    // Without a router the drag counts as released, so it cannot stay stuck.
    return !(router && router->IsPressed(0));
}

} // namespace vornask

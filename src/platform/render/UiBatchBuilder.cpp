// Index
//   Classify, StateOf, Tinted, FillOf      what an object's components make of it
//   Build, BuildCanvas, Visit              canvases in drawing order, masks, the focus outline
//   AddRawImage, AddImage                  a widget's texture or sprite
//   AddBox, AddBoxInterior                 rounded rectangles (opaque insides as flat cells)
//   AddIcon, AddIconCell                   icons from the atlas's strip
//   AddToggleLook, AddSliderLook, AddFocusRing   default looks and the focus outline
#include "platform/render/UiBatchBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Units.h"
#include "platform/render/UiBackgrounds.h"
#include "platform/render/UiBatch.h"
#include "platform/render/UiIconAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace vornask {
namespace {

// Canvas units around a box that its shadow (dropped 6 and blurred 18 in ui.frag) or its
// glow (14 in ui.frag) reaches, plus a pixel of edge; nothing is drawn further out.
constexpr float kShadowSide = 19.0f, kShadowBelow = 25.0f, kShadowAbove = 13.0f;
constexpr float kGlowMargin = 15.0f;
constexpr float kRimReach = 2.5f;    // canvas units inside a box's edge that its rim light reaches (ui.frag)
constexpr float kMinInterior = 8.0f; // output pixels: smaller insides stay with the box program
constexpr int kGlossSteps = 6;       // straight pieces that follow the gloss's smoothstep
constexpr float kFocusGap = 6.0f;             // canvas units between a widget and its focus outline
constexpr float kFocusWidth = 5.0f;           // canvas units
constexpr float kDisabledContentAlpha = 0.5f; // labels and icons on a disabled widget
constexpr float kWorldUnit = 0.01f;           // metres per canvas unit on a world-space canvas

const glm::vec4 kAccent{0.91f, 0.35f, 0.12f, 1.0f};   // sRGB: a toggle that is on, a slider's fill
const glm::vec4 kTrough{0.2f, 0.24f, 0.32f, 1.0f};    // sRGB: a toggle that is off
const glm::vec4 kFocusColor{1.0f, 0.79f, 0.28f, 1.0f}; // sRGB: the focus outline

// The widget kinds on one object, found in one pass over its components.
struct Parts {
    const RectTransform* rect = nullptr;
    const Canvas* canvas = nullptr;
    const Button* button = nullptr;
    const Toggle* toggle = nullptr;
    const Slider* slider = nullptr;
    bool image = false;
    bool mask = false;
};

bool Live(const Component& c) { return c.IsEnabled() && !c.IsDestroyed(); }

Parts Classify(const GameObject& object) {
    Parts parts;
    for (const auto& owned : object.Components()) {
        const Component* c = owned.get();
        if (!Live(*c)) continue;
        if (auto* r = dynamic_cast<const RectTransform*>(c)) parts.rect = r;
        else if (dynamic_cast<const Image*>(c)) parts.image = true;
        else if (dynamic_cast<const Text*>(c) || dynamic_cast<const RawImage*>(c)) continue;
        else if (dynamic_cast<const RectMask*>(c)) parts.mask = true;
        else if (auto* b = dynamic_cast<const Button*>(c)) parts.button = b;
        else if (auto* t = dynamic_cast<const Toggle*>(c)) parts.toggle = t;
        else if (auto* s = dynamic_cast<const Slider*>(c)) parts.slider = s;
        else if (auto* v = dynamic_cast<const Canvas*>(c)) parts.canvas = v;
    }
    return parts;
}

enum class WidgetState { Normal, Pressed, Disabled };

WidgetState StateOf(const Parts& parts) {
    const bool disabled = (parts.button && !parts.button->interactable) || (parts.toggle && !parts.toggle->interactable) ||
                          (parts.slider && !parts.slider->interactable);
    if (disabled) return WidgetState::Disabled;
    return parts.button && parts.button->pressed ? WidgetState::Pressed : WidgetState::Normal;
}

// A widget's colour in its state: pressed is darker, disabled greyer and see-through.
glm::vec4 Tinted(const Color& color, WidgetState state, float alpha) {
    glm::vec4 c{color.r, color.g, color.b, color.a * alpha};
    if (state == WidgetState::Pressed) return {glm::vec3(c) * 0.78f, c.a};
    if (state == WidgetState::Disabled) {
        const float grey = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
        return {glm::mix(glm::vec3(grey), glm::vec3(c), 0.4f) * 0.7f, c.a * 0.5f};
    }
    return c;
}

UiRect Shrunk(const UiRect& rect, float by) {
    UiRect r{rect.min + by, rect.max - by};
    r.max = glm::max(r.max, r.min);
    return r;
}

// The part of a bar that a horizontal or vertical fill shows.
UiRect FilledPart(const UiRect& rect, const Image& image, float fill) {
    UiRect r = rect;
    const glm::vec2 size = rect.Size();
    if (image.fillMethod == FillMethod::Horizontal) {
        if (image.LaidOutFillOrigin() == Image::kOriginRight) r.min.x = rect.max.x - size.x * fill;
        else r.max.x = rect.min.x + size.x * fill;
    } else if (image.fillMethod == FillMethod::Vertical) {
        if (image.fillOrigin == Image::kOriginTop) r.min.y = rect.max.y - size.y * fill;
        else r.max.y = rect.min.y + size.y * fill;
    }
    return r;
}

// 0..4 anticlockwise from +x, rising with the true angle (as the ui shader measures).
float DiamondAngle(glm::vec2 v) {
    const float r = v.x / std::max(std::abs(v.x) + std::abs(v.y), 1e-6f);
    return v.y >= 0.0f ? 1.0f - r : 3.0f + r;
}

// The shader's fill test for an image: linear (a direction and a limit along it, from
// the rect's centre) or radial (a start direction and a limiting angle).
glm::vec4 FillOf(const Image& image, float fill, glm::vec2 half) {
    const glm::vec4 everything{0.0f, 0.0f, 1.0f, 0.0f};
    if (fill >= 1.0f) return everything;
    switch (image.fillMethod) {
    case FillMethod::Horizontal:
        return {image.LaidOutFillOrigin() == Image::kOriginRight ? -1.0f : 1.0f, 0.0f, half.x * (2.0f * fill - 1.0f), 0.0f};
    case FillMethod::Vertical:
        return {0.0f, image.fillOrigin == Image::kOriginTop ? -1.0f : 1.0f, half.y * (2.0f * fill - 1.0f), 0.0f};
    case FillMethod::Radial360: {
        const glm::vec2 starts[4] = {{0.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}}; // bottom, right, top, left
        const glm::vec2 from = starts[std::clamp(image.fillOrigin, 0, 3)];
        const float angle = units::kTwoPi * fill;
        return {from, DiamondAngle({std::cos(angle), std::sin(angle)}), image.fillClockwise ? 1.0f : -1.0f};
    }
    }
    return everything;
}

// The active root canvases, screen overlays first, each kind in sorting order (stable:
// equal orders keep scene order).
std::vector<Canvas*> SortedCanvases(Engine& engine) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : engine.FindObjectsOfType<Canvas>())
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->worldSpace != b->worldSpace ? !a->worldSpace : a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

} // namespace

float UiBatchBuilder::PanelRadius(glm::vec2 size) {
    const float side = std::min(size.x, size.y);
    return std::min({28.0f, 0.5f * side, std::max(10.0f, 0.18f * side)});
}

void UiBatchBuilder::Build(Engine& engine, int width, int height, UiBatch& batch, bool backdrop) {
    const FocusNavigator* navigator = engine.GetSystem<FocusNavigator>();
    const Component* focused = navigator ? navigator->Focused() : nullptr;
    const std::vector<Canvas*> canvases = SortedCanvases(engine);
    const auto firstWorld = std::find_if(canvases.begin(), canvases.end(), [](const Canvas* c) { return c->worldSpace; });
    const std::vector<Canvas*> screen(canvases.begin(), firstWorld), world(firstWorld, canvases.end());

    Space screenSpace;
    screenSpace.scale = Canvas::ScaleFactor(width, height);
    screenSpace.snap = true;
    screenSpace.canvasRect = UiRect{{0.0f, 0.0f}, glm::vec2(std::max(width, 1), std::max(height, 1)) / screenSpace.scale};
    Space worldSpace;
    worldSpace.canvasRect = UiRect{{0.0f, 0.0f}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight}};

    // A full atlas is emptied while glyphs are placed; the places read before then are
    // stale, so the frame is laid out once more (the second pass finds them all).
    for (int pass = 0; pass < 2; ++pass) {
        const std::uint32_t generation = mText.Atlas().Generation();
        batch.Clear();
        batch.BeginRange(false);
        if (backdrop)
            UiBackgrounds::Add(UiBackground::Backdrop, screenSpace.canvasRect, glm::vec4(1.0f), screenSpace.scale, batch);
        for (Canvas* canvas : screen) {
            mFocus = FocusMark{focused ? &focused->GetGameObject() : nullptr, {}, false};
            BuildCanvas(*canvas, screenSpace, batch);
        }
        mFocus = FocusMark{};
        for (Canvas* canvas : world) {
            const glm::vec2 centre = worldSpace.canvasRect.Center();
            glm::mat4 model = canvas->GetTransform().LocalToWorld() * glm::scale(glm::mat4(1.0f), glm::vec3(kWorldUnit)) *
                              glm::translate(glm::mat4(1.0f), glm::vec3(-centre, 0.0f));
            batch.BeginRange(true, model);
            BuildCanvas(*canvas, worldSpace, batch);
        }
        batch.Finish();
        if (mText.Atlas().Generation() == generation) break;
    }
}

void UiBatchBuilder::BuildCanvas(Canvas& canvas, const Space& space, UiBatch& batch) {
    Visit(canvas.GetGameObject(), space.canvasRect, true, space, 1.0f, batch);
    if (mFocus.found) AddFocusRing(mFocus.rect, space, batch);
    mFocus.found = false;
}

// Mirrors RectTransform::WorldRect from the top down: a root canvas is the canvas
// rectangle, a RectTransform sits in its parent's rectangle, and below an object with
// none the rectangle is the canvas (or the reference canvas).
void UiBatchBuilder::Visit(GameObject& object, const UiRect& parentRect, bool canvasRoot, const Space& space,
                           float alpha, UiBatch& batch) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    const Parts parts = Classify(object);
    const UiRect rect = canvasRoot ? space.canvasRect : parts.rect ? parts.rect->RectIn(parentRect) : parentRect;
    const WidgetState state = StateOf(parts);
    const float contentAlpha = alpha * (state == WidgetState::Disabled ? kDisabledContentAlpha : 1.0f);

    if (parts.rect) {
        for (const auto& owned : object.Components()) {
            if (!Live(*owned)) continue;
            if (auto* image = dynamic_cast<const Image*>(owned.get()))
                AddImage(*image, rect, Tinted(image->color, state, alpha), space, batch);
            else if (auto* raw = dynamic_cast<const RawImage*>(owned.get()))
                AddRawImage(*raw, rect, Tinted(raw->color, state, alpha), space, batch);
            else if (auto* text = dynamic_cast<const Text*>(owned.get()))
                mText.Add(*text, rect, Tinted(text->color, WidgetState::Normal, contentAlpha), space.scale, space.snap,
                          batch);
        }
        const glm::vec4 lookTint = Tinted(Color{}, state, alpha);
        if (parts.toggle && !parts.image) AddToggleLook(parts.toggle->isOn, rect, lookTint, space, batch);
        if (parts.slider && !parts.image) {
            const bool fromRight = parts.slider->RunsRightToLeft();
            const float value = parts.slider->NormalizedValue();
            AddSliderLook(fromRight ? 1.0f - value : value, fromRight, rect, lookTint, space, batch);
        }
        if (&object == mFocus.object) mFocus = FocusMark{mFocus.object, rect, true};
    }

    const UiRect reference{{0.0f, 0.0f}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight}};
    const UiRect childParent = canvasRoot || parts.rect ? rect : parts.canvas ? space.canvasRect : reference;
    // A mask cuts its children to its rectangle (inside any outer mask's).
    const std::optional<UiRect> outerClip = batch.Clip();
    if (parts.mask && parts.rect) {
        UiRect clip{rect.min * space.scale, rect.max * space.scale};
        if (outerClip) {
            clip.min = glm::max(clip.min, outerClip->min);
            clip.max = glm::min(clip.max, outerClip->max);
        }
        clip.max = glm::max(clip.max, clip.min);
        batch.SetClip(clip);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Visit(object.Child(i), childParent, false, space, contentAlpha, batch);
    batch.SetClip(outerClip);
}

// The texture over the widget's rectangle, showing the part in its uv rectangle.
void UiBatchBuilder::AddRawImage(const RawImage& image, const UiRect& rect, const glm::vec4& tint, const Space& space,
                                 UiBatch& batch) {
    const glm::vec2 size = rect.Size();
    if (!image.texture || tint.a <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return;
    UiQuad quad = UiQuad::Axis(rect.min * space.scale, rect.max * space.scale, -size * 0.5f, size * 0.5f, tint);
    // Texture rows run top down (as the pixels are given): v = 0 is the top row.
    const glm::vec4 uv = image.uvRect;
    quad.SetUv({uv.x, 1.0f - uv.y}, {uv.x + uv.z, 1.0f - (uv.y + uv.w)});
    quad.shape = glm::vec4(size * 0.5f, 0.0f, 0.0f);
    batch.AddImageQuad(quad, image.texture);
}

void UiBatchBuilder::AddImage(const Image& image, const UiRect& rect, const glm::vec4& tint, const Space& space,
                              UiBatch& batch) {
    float fill = std::isnan(image.fillAmount) ? 0.0f : std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f || tint.a <= 0.0f) return;
    const UiSprite& sprite = mSprites.Find(image.sprite);
    if (sprite.kind == UiSpriteKind::Background) {
        UiBackgrounds::Add(sprite.background, rect, tint, space.scale, batch);
        return;
    }
    UiRect area = rect;
    if (sprite.bar) { // the bar sits inside its frame and a linear fill shortens it
        area = Shrunk(rect, std::max(3.0f, 0.14f * std::min(rect.Size().x, rect.Size().y)));
        if (fill < 1.0f && image.fillMethod != FillMethod::Radial360) {
            area = FilledPart(area, image, fill);
            fill = 1.0f;
        }
    }
    const glm::vec4 fillTest = FillOf(image, fill, area.Size() * 0.5f);
    if (sprite.kind == UiSpriteKind::Icon) AddIcon(sprite.icon, area, tint, fillTest, space, batch);
    else AddBox(sprite.box, area, tint, fillTest, space, batch);
}

void UiBatchBuilder::AddBox(const UiBoxLook& look, const UiRect& rect, const glm::vec4& color, const glm::vec4& fill,
                            const Space& space, UiBatch& batch) {
    const glm::vec2 half = rect.Size() * 0.5f;
    if (half.x <= 0.0f || half.y <= 0.0f || color.a <= 0.0f) return;
    float radius = look.radius == UiBoxLook::kPanelRadius ? PanelRadius(rect.Size())
                   : look.radius == UiBoxLook::kPill     ? std::min(half.x, half.y)
                                                         : look.radius;
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const float ringWidth =
        look.ringWidth > 0.0f ? std::max(look.ringWidth, look.ringShare * 2.0f * std::min(half.x, half.y)) : 0.0f;
    glm::vec2 below(0.0f), above(0.0f); // margins: left and bottom, right and top
    if (look.shadow) {
        below = {kShadowSide, kShadowBelow};
        above = {kShadowSide, kShadowAbove};
    } else if (look.glow > 0.0f) {
        below = above = glm::vec2(kGlowMargin);
    }
    UiQuad quad = UiQuad::Axis((rect.min - below) * space.scale, (rect.max + above) * space.scale, -(half + below),
                               half + above, color);
    quad.shape = glm::vec4(half, radius, ringWidth);
    quad.tone = glm::vec4(look.shadeBottom, look.shadeTop, look.rim, look.gloss);
    quad.ring = glm::vec4(look.ringAlpha, look.insideAlpha, look.insideShade, look.glow);
    quad.fill = fill;
    quad.SetUv(glm::vec2(look.shadow ? 1.0f : 0.0f, 0.0f), glm::vec2(look.shadow ? 1.0f : 0.0f, 0.0f)); // the shadow flag

    // An opaque solid box on the screen: its inside, clear of the rim light and of the
    // edge's smoothing, is only a vertical gradient, so it goes out as opaque flat cells
    // (a tall middle column between the corners and a shorter column on each side) and
    // the box program draws just the frame round them: the edges, the corners and the
    // shadow or glow.
    const bool everything = fill == glm::vec4(0.0f, 0.0f, 1.0f, 0.0f);
    const float edge = std::max(kRimReach, 1.5f / space.scale) + 1.0f / space.scale; // canvas units
    const float s = space.scale;
    const UiRect tall{(rect.min + glm::vec2(radius + edge, edge)) * s, (rect.max - glm::vec2(radius + edge, edge)) * s};
    UiRect wide{(rect.min + glm::vec2(edge, radius + edge)) * s, (rect.max - glm::vec2(edge, radius + edge)) * s};
    const glm::vec2 tallSize = tall.Size(); // output pixels
    if (!space.snap || !everything || ringWidth > 0.0f || look.ringAlpha < 1.0f || color.a < 1.0f ||
        tallSize.x < kMinInterior || tallSize.y < kMinInterior) {
        batch.AddQuad(quad, UiPass::Box);
        return;
    }
    if (wide.Size().y < kMinInterior) wide = UiRect{{tall.min.x, tall.Center().y}, {tall.max.x, tall.Center().y}};
    const UiRect o = quad.Bounds();
    // The inside first: it sits with the cells under the box, so what lies on the box
    // needs no extra layer (the frame does not overlap it).
    AddBoxInterior(look, quad, tall, half.y, color, batch);
    AddBoxInterior(look, quad, UiRect{wide.min, {tall.min.x, wide.max.y}}, half.y, color, batch);
    AddBoxInterior(look, quad, UiRect{{tall.max.x, wide.min.y}, wide.max}, half.y, color, batch);
    const UiRect frame[] = {
        {o.min, {o.max.x, tall.min.y}},                                 // below
        {{o.min.x, tall.max.y}, o.max},                                 // above
        {{o.min.x, tall.min.y}, {wide.min.x, tall.max.y}},              // left
        {{wide.max.x, tall.min.y}, {o.max.x, tall.max.y}},              // right
        {{wide.min.x, tall.min.y}, {tall.min.x, wide.min.y}},           // the corners
        {{wide.min.x, wide.max.y}, {tall.min.x, tall.max.y}},
        {{tall.max.x, tall.min.y}, {wide.max.x, wide.min.y}},
        {{tall.max.x, wide.max.y}, {wide.max.x, tall.max.y}},
    };
    for (const UiRect& part : frame) {
        UiQuad piece = quad;
        if (part.min.x < part.max.x && part.min.y < part.max.y && piece.ClipTo(part)) batch.AddQuad(piece, UiPass::Box);
    }
}

// Rows of flat cells whose corners carry the box's shade (a linear mix from the bottom
// to the top) and gloss (a smoothstep over the upper part, followed in short steps).
void UiBatchBuilder::AddBoxInterior(const UiBoxLook& look, const UiQuad& box, const UiRect& inner, float halfHeight,
                                    const glm::vec4& color, UiBatch& batch) {
    // Canvas units from the box's centre of an output y, and the shader's 0..1 height there.
    const float y0 = box.position[0].y, y1 = box.position[3].y;
    auto heightAt = [&](float y) {
        const float local = glm::mix(box.local[0].y, box.local[3].y, (y - y0) / (y1 - y0));
        return std::clamp(local / halfHeight * 0.5f + 0.5f, 0.0f, 1.0f);
    };
    auto colorAt = [&](float t) {
        const float shade = glm::mix(look.shadeBottom, look.shadeTop, t);
        const float light = look.gloss * glm::smoothstep(0.55f, 0.9f, t);
        return glm::vec4(glm::clamp(glm::vec3(color) * shade + light, 0.0f, 1.0f), color.a);
    };
    if (inner.min.x >= inner.max.x || inner.min.y >= inner.max.y) return;
    const float tLow = heightAt(inner.min.y), tHigh = heightAt(inner.max.y);
    std::vector<float> rows{tLow};
    if (look.gloss > 0.0f)
        for (int k = 0; k <= kGlossSteps; ++k) {
            const float t = 0.55f + 0.35f * static_cast<float>(k) / kGlossSteps;
            if (t > tLow && t < tHigh) rows.push_back(t);
        }
    rows.push_back(tHigh);
    const float span = std::max(tHigh - tLow, 1e-6f);
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const float lo = glm::mix(inner.min.y, inner.max.y, (rows[i] - tLow) / span);
        const float hi = glm::mix(inner.min.y, inner.max.y, (rows[i + 1] - tLow) / span);
        UiQuad cell = UiQuad::Axis({inner.min.x, lo}, {inner.max.x, hi}, glm::vec2(0.0f), glm::vec2(0.0f), colorAt(rows[i]));
        cell.color[2] = cell.color[3] = colorAt(rows[i + 1]);
        batch.AddQuad(cell, UiPass::Flat);
    }
}

// The coin is its disc with its face, groove and star in relief over it.
void UiBatchBuilder::AddIcon(UiIcon icon, const UiRect& rect, const glm::vec4& color, const glm::vec4& fill,
                             const Space& space, UiBatch& batch) {
    AddIconCell(icon, rect, color, fill, space, batch);
    if (icon != UiIcon::Coin) return;
    const std::pair<UiIcon, float> relief[] = {{UiIcon::CoinFace, 0.86f}, {UiIcon::CoinGroove, 0.66f}, {UiIcon::CoinStar, 1.0f}};
    for (const auto& [part, shade] : relief)
        AddIconCell(part, rect, glm::vec4(glm::vec3(color) * shade, color.a), fill, space, batch);
}

// An icon keeps its shape: it fills the largest square centred in the rectangle. Its
// cell lies in the strip below the glyphs in the atlas texture.
void UiBatchBuilder::AddIconCell(UiIcon icon, const UiRect& rect, const glm::vec4& color, const glm::vec4& fill,
                                 const Space& space, UiBatch& batch) {
    const glm::vec2 half = rect.Size() * 0.5f;
    if (half.x <= 0.0f || half.y <= 0.0f || color.a <= 0.0f) return;
    const float reach = std::min(half.x, half.y) * UiIconAtlas::kReach; // the cell's half side, canvas units
    const glm::vec2 centre = rect.Center();
    UiQuad quad = UiQuad::Axis((centre - reach) * space.scale, (centre + reach) * space.scale, glm::vec2(-reach),
                               glm::vec2(reach), color);
    glm::vec2 lo, hi;
    UiIconAtlas::CellOf(icon, lo, hi);
    const glm::vec2 strip(0.0f, static_cast<float>(mText.Atlas().Height()));
    quad.SetUv(lo + strip, hi + strip);
    quad.shape = glm::vec4(half, 0.0f, 0.0f);
    quad.fill = fill;
    batch.AddQuad(quad, UiPass::Icon);
}

// A check box at the left of the toggle's rectangle.
void UiBatchBuilder::AddToggleLook(bool on, const UiRect& rect, const glm::vec4& tint, const Space& space,
                                   UiBatch& batch) {
    const float side = std::min(rect.Size().x, rect.Size().y);
    const float y = rect.Center().y;
    const UiRect box{{rect.min.x, y - side * 0.5f}, {rect.min.x + side, y + side * 0.5f}};
    UiBoxLook look;
    look.radius = PanelRadius(box.Size()) * 0.6f;
    look.shadeBottom = 0.9f;
    look.rim = 0.07f;
    const glm::vec4 everything{0.0f, 0.0f, 1.0f, 0.0f};
    AddBox(look, box, (on ? kAccent : kTrough) * tint, everything, space, batch);
    if (on) AddIcon(UiIcon::Check, Shrunk(box, side * 0.2f), tint, everything, space, batch);
}

// A track across the slider, its filled part up to the value and a round handle there.
void UiBatchBuilder::AddSliderLook(float fraction, bool fromRight, const UiRect& rect, const glm::vec4& tint,
                                   const Space& space, UiBatch& batch) {
    const glm::vec2 size = rect.Size();
    const float y = rect.Center().y, trackHalf = size.y * 0.17f;
    const UiRect track{{rect.min.x, y - trackHalf}, {rect.max.x, y + trackHalf}};
    const glm::vec4 everything{0.0f, 0.0f, 1.0f, 0.0f};
    AddBox(mSprites.Find("bar-frame").box, track, tint, everything, space, batch);
    // `fraction` is the handle's place from the left; the filled part runs from the minimum's end.
    const float handleX = track.min.x + size.x * std::clamp(fraction, 0.0f, 1.0f);
    const UiRect fill = fromRight ? UiRect{{handleX, track.min.y}, track.max} : UiRect{track.min, {handleX, track.max.y}};
    AddBox(mSprites.Find("bar-fill").box, Shrunk(fill, 0.25f * trackHalf), kAccent * tint, everything, space, batch);
    const float handle = std::min(size.x, size.y) * 0.9f;
    const float x = std::clamp(handleX, rect.min.x + handle * 0.5f, rect.max.x - handle * 0.5f);
    AddIcon(UiIcon::Circle, UiRect{{x - handle * 0.5f, y - handle * 0.5f}, {x + handle * 0.5f, y + handle * 0.5f}}, tint,
            everything, space, batch);
}

// An amber ring just outside the widget, with a soft glow.
void UiBatchBuilder::AddFocusRing(const UiRect& rect, const Space& space, UiBatch& batch) {
    const float out = kFocusGap + kFocusWidth;
    UiBoxLook look;
    look.radius = PanelRadius(rect.Size()) + out;
    look.ringWidth = kFocusWidth;
    look.glow = 0.35f;
    AddBox(look, UiRect{rect.min - out, rect.max + out}, kFocusColor, glm::vec4(0.0f, 0.0f, 1.0f, 0.0f), space, batch);
}

} // namespace vornask

#pragma once
// UiBatchBuilder: lays out the run's canvases and turns their widgets into a UiBatch.
// Screen-overlay canvases come in sorting order (stable: scene order for ties), each
// depth first with later siblings over earlier ones: the order the PointerRouter
// hit-tests in, so what a player sees on top is what takes the press. World-space
// canvases follow, one range each. Images become sprite quads tinted by their colour and
// by their button's state (normal, pressed, disabled); RawImages become quads of their
// texture; texts become glyph quads; a Toggle or Slider with no Image of its own gets a
// default look; the widget with keyboard or gamepad focus gets an outline. Below a
// RectMask everything is cut to the mask's rectangle. The inside of an opaque box on the
// screen goes out as flat cells, leaving only its frame to the box program. No GL here.
#include <glm/vec4.hpp>

#include "platform/render/UiSpriteCatalog.h"
#include "platform/render/UiTextLayout.h"
#include "platform/ui/UiRect.h"

namespace vornask {

class Canvas;
class Engine;
class GameObject;
class Image;
class RawImage;
class UiBatch;
struct UiQuad;

class UiBatchBuilder {
public:
    // The panel corner radius for a rectangle of this size (canvas units).
    static float PanelRadius(glm::vec2 size);

    // Every active canvas for an output of width x height pixels; with `backdrop` the
    // screen range starts with the full-screen backdrop (no camera draws the world).
    void Build(Engine& engine, int width, int height, UiBatch& batch, bool backdrop = false);

    UiTextLayout& TextLayout() { return mText; }
    UiSpriteCatalog& Sprites() { return mSprites; }

private:
    // Where a canvas is drawn: output units per canvas unit, its rectangle, and whether
    // glyphs snap to whole pixels.
    struct Space {
        float scale = 1.0f;
        bool snap = false; // screen canvases: output pixels of one size everywhere
        UiRect canvasRect;
    };
    struct FocusMark {
        const GameObject* object = nullptr;
        UiRect rect;
        bool found = false;
    };

    void BuildCanvas(Canvas& canvas, const Space& space, UiBatch& batch);
    void Visit(GameObject& object, const UiRect& parentRect, bool canvasRoot, const Space& space, float alpha,
               UiBatch& batch);
    void AddImage(const Image& image, const UiRect& rect, const glm::vec4& tint, const Space& space, UiBatch& batch);
    static void AddRawImage(const RawImage& image, const UiRect& rect, const glm::vec4& tint, const Space& space,
                            UiBatch& batch);
    static void AddBox(const UiBoxLook& look, const UiRect& rect, const glm::vec4& color, const glm::vec4& fill,
                       const Space& space, UiBatch& batch);
    static void AddBoxInterior(const UiBoxLook& look, const UiQuad& box, const UiRect& inner, float halfHeight,
                               const glm::vec4& color, UiBatch& batch);
    void AddIcon(UiIcon icon, const UiRect& rect, const glm::vec4& color, const glm::vec4& fill, const Space& space,
                 UiBatch& batch);
    void AddIconCell(UiIcon icon, const UiRect& rect, const glm::vec4& color, const glm::vec4& fill,
                     const Space& space, UiBatch& batch);
    void AddToggleLook(bool on, const UiRect& rect, const glm::vec4& tint, const Space& space, UiBatch& batch);
    // `fraction`: the handle's place from the left (0..1); `fromRight`: the minimum is at the right end.
    void AddSliderLook(float fraction, bool fromRight, const UiRect& rect, const glm::vec4& tint, const Space& space,
                       UiBatch& batch);
    void AddFocusRing(const UiRect& rect, const Space& space, UiBatch& batch);

    UiTextLayout mText;
    UiSpriteCatalog mSprites;
    FocusMark mFocus;
};

} // namespace vornask

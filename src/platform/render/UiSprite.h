#pragma once
// UiSprite: how a sprite name is drawn. Every sprite is a shape drawn in code by the ui
// shaders (assets/shaders/ui_shapes.glsl numbers them the same way), so it stays crisp
// at any scale.
namespace vornask {

enum class UiShape : int {
    Glyph = 0, // a text glyph from the atlas
    Rect,      // a plain rectangle (an Image with no sprite)
    RoundedPanel,
    BarFill,
    BarFrame,
    Circle,
    Lock,
    Coin,
    Music,
    MusicOff,
    Sound,
    SoundOff,
    Gear,
    ArrowLeft,
    ArrowRight,
    Pause,
    Play,
    Check,
    FocusRing,
    Backdrop, // behind the canvases when no camera draws the world
    LoadingBackground,
    SplashBackground,
    DimOverlay,
};

struct UiSprite {
    UiShape shape = UiShape::RoundedPanel;
    bool rounded = false; // corners rounded to the panel radius, with a soft drop shadow
    bool pill = false;    // a bar: a horizontal or vertical fill shortens the bar itself
};

} // namespace vornask

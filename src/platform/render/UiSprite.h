#pragma once
// UiSprite: how a sprite name is drawn. Every sprite is drawn in code, so it stays crisp
// at any scale, in one of three ways:
// - a box: a rounded rectangle (or a ring of one) with its shading given by numbers,
//   worked out per pixel by the ui shader (panels, bars, circles, the focus outline);
// - an icon: a signed-distance shape from assets/shaders/ui_shapes.glsl, baked once
//   (UiIconAtlas) into a strip of the glyph atlas's texture and drawn from it;
// - a background: gradients, glows and streaks made on the CPU as vertex colours.
namespace vornask {

enum class UiSpriteKind { Box, Icon, Background };

// Icons, in the order of their cells in the icon strip (ui_shapes.glsl numbers them the
// same way). The coin is drawn as its disc with its face, groove and star over it.
enum class UiIcon : int {
    Circle = 0,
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
    CoinFace,
    CoinGroove,
    CoinStar,
    Count,
};

enum class UiBackground { Backdrop, Loading, Splash, Dim };

// A box's look. Lengths are canvas units; shades multiply the tint, light adds to it.
struct UiBoxLook {
    static constexpr float kPanelRadius = -1.0f; // the panel radius for the box's size
    static constexpr float kPill = -2.0f;        // half the shorter side

    float radius = 0.0f;
    float ringWidth = 0.0f; // 0: solid; else a ring at least this wide inside the edge
    float ringShare = 0.0f; // and at least this share of the shorter side
    float ringAlpha = 1.0f; // the ring (or the solid box)
    float insideAlpha = 0.0f;
    float insideShade = 1.0f;
    float shadeBottom = 1.0f;
    float shadeTop = 1.0f;
    float rim = 0.0f;   // light along the inside of the edge
    float gloss = 0.0f; // light on the upper part
    float glow = 0.0f;  // alpha of a glow outside the edge
    bool shadow = false;
};

struct UiSprite {
    UiSpriteKind kind = UiSpriteKind::Box;
    UiBoxLook box;
    UiIcon icon = UiIcon::Circle;
    UiBackground background = UiBackground::Backdrop;
    bool bar = false; // drawn inside its frame; a horizontal or vertical fill shortens it
};

} // namespace vornask

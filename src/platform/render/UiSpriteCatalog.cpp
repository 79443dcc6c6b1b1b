/*
 * Builds a fixed table from sprite names to drawing descriptions and looks names up in it. The
 * constructor fills the table once through three small helpers, one for each kind of sprite, and
 * nothing is added or removed afterwards. Find returns a reference into the catalog, so the result
 * is usable as long as the catalog lives. Unknown names are remembered in a set, which is why Find
 * is not const.
 */
#include "platform/render/UiSpriteCatalog.h"

#include "platform/core/Log.h"

namespace vornask {
namespace {

// The kind is left at UiSprite's default, which the two helpers below replace.
UiSprite Box(const UiBoxLook& look, bool bar = false) {
    UiSprite sprite;
    sprite.box = look;
    sprite.bar = bar;
    return sprite;
}

UiSprite Icon(UiIcon icon) {
    UiSprite sprite;
    sprite.kind = UiSpriteKind::Icon;
    sprite.icon = icon;
    return sprite;
}

UiSprite Background(UiBackground background) {
    UiSprite sprite;
    sprite.kind = UiSpriteKind::Background;
    sprite.background = background;
    return sprite;
}

} // namespace

UiSpriteCatalog::UiSpriteCatalog() {
    UiBoxLook panel;
    panel.radius = UiBoxLook::kPanelRadius;
    panel.shadeBottom = 0.9f;
    panel.rim = 0.07f;
    panel.shadow = true;
    // Set before the table is built, because the "rounded-panel" entry copies it.
    mFallback = Box(panel);

    UiBoxLook barFill;
    barFill.radius = UiBoxLook::kPill;
    barFill.shadeBottom = 0.78f;
    barFill.gloss = 0.1f;
    UiBoxLook barFrame; // a light outline around a dark, see-through trough
    barFrame.radius = UiBoxLook::kPill;
    barFrame.ringWidth = 2.0f;
    barFrame.ringShare = 0.08f;
    barFrame.ringAlpha = 0.6f;
    barFrame.insideAlpha = 0.4f;
    barFrame.insideShade = 0.1f;

    mSprites = {
        {"", Box(UiBoxLook{})},
        {"rounded-panel", mFallback},
        {"bar-fill", Box(barFill, true)},
        {"bar-frame", Box(barFrame)},
        {"circle", Icon(UiIcon::Circle)},
        {"lock", Icon(UiIcon::Lock)},
        {"coin", Icon(UiIcon::Coin)},
        {"music", Icon(UiIcon::Music)},
        {"music-off", Icon(UiIcon::MusicOff)},
        {"sound", Icon(UiIcon::Sound)},
        {"sound-off", Icon(UiIcon::SoundOff)},
        {"gear", Icon(UiIcon::Gear)},
        {"arrow-left", Icon(UiIcon::ArrowLeft)},
        {"arrow-right", Icon(UiIcon::ArrowRight)},
        {"pause", Icon(UiIcon::Pause)},
        {"play", Icon(UiIcon::Play)},
        {"check", Icon(UiIcon::Check)},
        {"loading-background", Background(UiBackground::Loading)},
        {"splash-background", Background(UiBackground::Splash)},
        {"dim-overlay", Background(UiBackground::Dim)},
    };
}

const UiSprite& UiSpriteCatalog::Find(const std::string& name) {
    if (auto found = mSprites.find(name); found != mSprites.end()) return found->second;
    // insert reports true just the first time a name goes in, so a widget that asks every frame
    // logs one warning.
    if (mReported.insert(name).second)
        Log::Warning("UI: no sprite named '", name, "'; drawn as a rounded panel");
    return mFallback;
}

} // namespace vornask

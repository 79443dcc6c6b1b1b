#include "platform/render/UiSpriteCatalog.h"

#include "platform/core/Log.h"

namespace vornask {

UiSpriteCatalog::UiSpriteCatalog() {
    mFallback = UiSprite{UiShape::RoundedPanel, true, false};
    mSprites = {
        {"", {UiShape::Rect, false, false}},
        {"rounded-panel", mFallback},
        {"bar-fill", {UiShape::BarFill, false, true}},
        {"bar-frame", {UiShape::BarFrame, false, false}},
        {"circle", {UiShape::Circle, false, false}},
        {"lock", {UiShape::Lock, false, false}},
        {"coin", {UiShape::Coin, false, false}},
        {"music", {UiShape::Music, false, false}},
        {"music-off", {UiShape::MusicOff, false, false}},
        {"sound", {UiShape::Sound, false, false}},
        {"sound-off", {UiShape::SoundOff, false, false}},
        {"gear", {UiShape::Gear, false, false}},
        {"arrow-left", {UiShape::ArrowLeft, false, false}},
        {"arrow-right", {UiShape::ArrowRight, false, false}},
        {"pause", {UiShape::Pause, false, false}},
        {"play", {UiShape::Play, false, false}},
        {"check", {UiShape::Check, false, false}},
        {"loading-background", {UiShape::LoadingBackground, false, false}},
        {"splash-background", {UiShape::SplashBackground, false, false}},
        {"dim-overlay", {UiShape::DimOverlay, false, false}},
    };
}

const UiSprite& UiSpriteCatalog::Find(const std::string& name) {
    if (auto found = mSprites.find(name); found != mSprites.end()) return found->second;
    if (mReported.insert(name).second)
        Log::Warning("UI: no sprite named '", name, "'; drawn as a rounded panel");
    return mFallback;
}

} // namespace vornask

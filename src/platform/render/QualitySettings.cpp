#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace vornask {
namespace {

// name, shadows, resolution, distance, PCF taps, MSAA, render scale, particles, post, point
// lights, edge smoothing. The settings screen uses 1 (Low), 3 (Medium) and 4 (High). One
// PCF tap is a filtered 2 x 2 compare; long shadow edges show steps with one, so High
// takes a 2 x 2 grid of them. Below Ultra, edges are smoothed in the final pass
// instead of multisampling: on a software rasteriser MSAA costs more than the rest of the
// frame together (clear, resolve, sky per sample), the edge pass a few taps a pixel.
const std::array<QualityPreset, QualitySettings::kLevelCount> kPresets{{
    {"Very Low", false, 512, 0.0f, 1, 1, 0.6f, 0.25f, false, 0, false},
    {"Low", true, 512, 40.0f, 1, 1, 0.8f, 0.5f, false, 2, false},
    {"Medium Low", true, 1024, 50.0f, 1, 1, 0.9f, 0.6f, false, 4, true},
    {"Medium", true, 1024, 60.0f, 1, 1, 1.0f, 0.75f, false, 4, true},
    {"High", true, 2048, 80.0f, 2, 1, 1.0f, 1.0f, true, 8, true},
    {"Ultra", true, 4096, 160.0f, 3, 8, 1.0f, 1.0f, true, 8, false},
}};

} // namespace

QualitySettings& QualitySettings::Of(Engine& engine) {
    Services& services = engine.GetServices();
    if (QualitySettings* quality = services.Get<QualitySettings>()) return *quality;
    auto quality = std::make_shared<QualitySettings>();
    services.Set(quality);
    return *quality;
}

const QualityPreset& QualitySettings::Preset(int level) {
    return kPresets[static_cast<std::size_t>(std::clamp(level, 0, kLevelCount - 1))];
}

void QualitySettings::SetQualityLevel(int level) {
    int clamped = std::clamp(level, 0, kLevelCount - 1);
    if (clamped != level) Log::Warning("Quality level ", level, " is out of 0..5; using ", clamped);
    if (clamped != mLevel) Log::Info("Quality level ", clamped, " (", Preset(clamped).name, ")");
    mLevel = clamped;
    mTuned.reset();
}

} // namespace vornask

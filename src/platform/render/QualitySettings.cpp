#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace vornask {
namespace {

// name, shadows, resolution, distance, PCF taps, MSAA, render scale, particles, post, point lights
const std::array<QualityPreset, QualitySettings::kLevelCount> kPresets{{
    {"Very Low", false, 512, 0.0f, 1, 1, 0.6f, 0.25f, false, 0},
    {"Low", true, 512, 40.0f, 1, 1, 0.8f, 0.5f, false, 2},
    {"Medium", true, 1024, 60.0f, 1, 2, 1.0f, 0.75f, false, 4},
    {"High", true, 2048, 80.0f, 2, 4, 1.0f, 1.0f, true, 4},
    {"Very High", true, 2048, 120.0f, 2, 4, 1.0f, 1.0f, true, 8},
    {"Ultra", true, 4096, 160.0f, 3, 8, 1.0f, 1.0f, true, 8},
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
}

} // namespace vornask

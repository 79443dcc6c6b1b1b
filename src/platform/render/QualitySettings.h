#pragma once
// QualitySettings: the run's quality level, 0 (lowest) to 5 (highest); the settings
// screen uses 1, 3 and 4. An engine service made on first use.
#include <array>

#include "platform/render/QualityPreset.h"

namespace vornask {

class Engine;

class QualitySettings {
public:
    static constexpr int kLevelCount = 6;
    static constexpr int kDefaultLevel = 3;

    static QualitySettings& Of(Engine& engine);
    static const QualityPreset& Preset(int level); // level clamped to 0..5

    // Clamped to 0..5; takes effect from the next rendered frame.
    void SetQualityLevel(int level);
    int GetQualityLevel() const { return mLevel; }
    const QualityPreset& Current() const { return Preset(mLevel); }

private:
    int mLevel = kDefaultLevel;
};

} // namespace vornask

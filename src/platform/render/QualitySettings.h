#pragma once
// QualitySettings: the run's quality level, 0 (lowest) to 5 (highest); the settings
// screen uses 1, 3 and 4. An engine service made on first use. A tuned preset (one of the
// caller's own, e.g. a level with one setting changed, for benchmarks that price each
// setting) stands in for the level's until the level is set again.
#include <array>
#include <optional>

#include "platform/render/QualityPreset.h"

namespace vornask {

class Engine;

class QualitySettings {
public:
    static constexpr int kLevelCount = 6;
    static constexpr int kDefaultLevel = 3;

    static QualitySettings& Of(Engine& engine);
    static const QualityPreset& Preset(int level); // level clamped to 0..5

    // Clamped to 0..5; takes effect from the next rendered frame and drops a tuned preset.
    void SetQualityLevel(int level);
    int GetQualityLevel() const { return mLevel; }
    // Draws with `preset` in place of the level's own from the next frame; the level
    // stays what it was (the overlay and the settings still show it).
    void Tune(const QualityPreset& preset) { mTuned = preset; }
    const QualityPreset& Current() const { return mTuned ? *mTuned : Preset(mLevel); }

private:
    int mLevel = kDefaultLevel;
    std::optional<QualityPreset> mTuned;
};

} // namespace vornask
